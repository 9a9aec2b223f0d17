#include "PastaPrivada.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <dirent.h>
#include <fcntl.h>
#include <arpa/inet.h>
#include <grp.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder that was open to others may hold what they planted: links to this user's files, which
// the programs would write (or the engine hand to its group) through. Kept only what this user's
// own programs make there (plain files of this user with no other name); false when something else
// could not be removed. The folder is closed already, so nothing new can appear meanwhile.
bool esvaziaPlantados(int pasta)
{
    bool ok = true;
    const bool lida = ParaCadaEntrada(pasta, [&](const char* nome, const struct stat* st) {
        if (!st)
            ok = false;
        else if (!(S_ISREG(st->st_mode) && st->st_uid == ::geteuid() && st->st_nlink == 1)
                 && ::unlinkat(pasta, nome, S_ISDIR(st->st_mode) ? AT_REMOVEDIR : 0) != 0)
            ok = false;
        return true;
    });
    return lida && ok;
}

// Empties the open folder, depth first, each entry looked at and removed through its folder's handle.
bool esvazia(int pasta, int profundidade)
{
    bool ok = true;
    const bool lida = ParaCadaEntrada(pasta, [&](const char* nome, const struct stat* st) {
        if (!st) {
            ok = false;
        } else if (S_ISDIR(st->st_mode)) {
            const int sub = profundidade < 64 ? ::openat(pasta, nome, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
            const bool vazia = sub >= 0 && esvazia(sub, profundidade + 1);
            if (sub >= 0)
                ::close(sub);
            ok = vazia && ::unlinkat(pasta, nome, AT_REMOVEDIR) == 0 && ok;
        } else if (::unlinkat(pasta, nome, 0) != 0) {
            ok = false;
        }
        return true;
    });
    return lida && ok;
}

}  // namespace

bool ParaCadaEntrada(int pasta, const std::function<bool(const char* nome, const struct stat* st)>& f)
{
    const int fd = ::dup(pasta);
    DIR* d = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!d) {
        if (fd >= 0)
            ::close(fd);
        return false;
    }
    ::rewinddir(d);  // the copy shares its position with the caller's handle
    while (const dirent* e = ::readdir(d)) {
        const char* nome = e->d_name;
        if (std::strcmp(nome, ".") == 0 || std::strcmp(nome, "..") == 0)
            continue;
        struct stat st {};
        const bool visto = ::fstatat(pasta, nome, &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!visto && errno == ENOENT)
            continue;  // gone meanwhile
        if (!f(nome, visto ? &st : nullptr))
            break;
    }
    ::closedir(d);
    return true;
}

bool RemovePastaPropria(int pai, const QByteArray& nome)
{
    const int pasta = ::openat(pai, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (pasta < 0)
        return false;
    struct stat st {};
    const bool minha = ::fstat(pasta, &st) == 0 && st.st_uid == ::geteuid();
    const bool vazia = minha && esvazia(pasta, 0);
    ::close(pasta);
    return vazia && ::unlinkat(pai, nome.constData(), AT_REMOVEDIR) == 0;
}

QString DonoDaPasta(unsigned uid)
{
    passwd registro {}, *achado = nullptr;
    char texto[1024];
    if (::getpwuid_r(uid_t(uid), &registro, texto, sizeof texto, &achado) == 0 && achado)
        return QString::fromLocal8Bit(achado->pw_name);
    return QString::number(uid);
}

namespace {
// The database server's account of this machine (firebird): its user and its own group.
std::optional<std::pair<uid_t, gid_t>> contaFirebird()
{
    passwd registro {}, *achado = nullptr;
    char texto[1024];
    if (::getpwnam_r("firebird", &registro, texto, sizeof texto, &achado) == 0 && achado)
        return std::make_pair(achado->pw_uid, achado->pw_gid);
    return std::nullopt;
}
}  // namespace

std::optional<uid_t> ContaDoServidor()
{
    const auto conta = contaFirebird();
    return conta ? std::optional<uid_t>(conta->first) : std::nullopt;
}

std::optional<gid_t> GrupoDoServidor()
{
    const auto conta = contaFirebird();
    return conta ? std::optional<gid_t>(conta->second) : std::nullopt;
}

QString MotivoPastaAlheia(unsigned uid) { return QStringLiteral("pertence a outro usuário (%1)").arg(DonoDaPasta(uid)); }

bool PreparaPastaPrivada(const QString& dir, QString* motivo)
{
    auto recusa = [&](const QString& porque) {
        if (motivo)
            *motivo = porque;
        return false;
    };
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return recusa(QStringLiteral("não pôde ser criada"));
    // Opened without following a link, then checked through the open folder itself: what is
    // checked is what will be used.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // What lies at the name, said as it is: another user's closed folder cannot be opened either.
        const int erro = errno;
        struct stat lido {};
        if (::lstat(path.constData(), &lido) != 0)
            return recusa(QStringLiteral("não pôde ser aberta (%1)").arg(QString::fromLocal8Bit(std::strerror(erro))));
        if (S_ISLNK(lido.st_mode))
            return recusa(QStringLiteral("é um link simbólico"));
        if (!S_ISDIR(lido.st_mode))
            return recusa(QStringLiteral("não é uma pasta"));
        if (lido.st_uid != ::geteuid())
            return recusa(MotivoPastaAlheia(lido.st_uid));
        return recusa(QStringLiteral("não pode ser lida por este usuário"));
    }
    const bool pronta = PreparaPastaAberta(fd, motivo);
    ::close(fd);
    return pronta;
}

bool PreparaPastaAberta(int fd, QString* motivo)
{
    auto recusa = [&](const QString& porque) {
        if (motivo)
            *motivo = porque;
        return false;
    };
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
    const bool minha = ok && st.st_uid == ::geteuid();
    const bool aberta = minha && (st.st_mode & 077) != 0;
    const bool fechada = minha && (!aberta || ::fchmod(fd, 0700) == 0);
    const bool limpa = fechada && (!aberta || esvaziaPlantados(fd));
    const bool gravavel = ::faccessat(fd, ".", W_OK | X_OK, AT_EACCESS) == 0;
    if (!ok)
        return recusa(QStringLiteral("não é uma pasta"));
    if (!minha)
        return recusa(MotivoPastaAlheia(st.st_uid));
    if (!fechada)
        return recusa(QStringLiteral("não pôde ser fechada aos outros usuários"));
    if (!limpa)
        return recusa(QStringLiteral("estava aberta a outros usuários e guarda o que não pôde ser removido"));
    if (!gravavel)
        return recusa(QStringLiteral("não aceita escrita deste usuário"));
    return true;
}

int AbrePastaPrivada(const QString& dir, QString* motivo, QString* acima, QString* real)
{
    const int fd = AbrePastaPeloCaminho(dir, true, motivo, acima, real, ContaDoServidor());
    if (fd >= 0 && !PreparaPastaAberta(fd, motivo)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString Plantado(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("um link simbólico");
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("algo que não é um arquivo comum");
    if (st.st_uid != ::geteuid())
        return QStringLiteral("um arquivo de outro usuário (%1)").arg(DonoDaPasta(st.st_uid));
    if (st.st_nlink != 1)
        return QStringLiteral("um arquivo com outro nome (link físico)");
    return {};
}

namespace {

QString motivoAberta(const struct stat& st)
{
    if (st.st_mode & S_IWOTH)
        return QStringLiteral("pode ser gravada por todos os usuários");
    const group* g = ::getgrgid(st.st_gid);
    return QStringLiteral("pode ser gravada pelo grupo %1").arg(g ? QString::fromLocal8Bit(g->gr_name) : QString::number(st.st_gid));
}

}  // namespace

namespace {

// The walk of PrimeiraPastaAberta on a real path: each folder from `inicio` down opened from the
// one above without following a link and judged on its handle. `finalDePassagem`: the last folder
// is one the path goes on through (a sticky one passes, what lies in it being judged by the caller).
QString caminha(const QString& real, QString inicio, QString* qual, std::optional<uid_t> servidor, int* fdFinal,
                bool finalDePassagem, std::optional<gid_t> grupoServidor = std::nullopt)
{
    auto achou = [&](const QString& onde, const QString& motivo) {
        if (qual)
            *qual = onde;
        return motivo;
    };
    if (fdFinal)
        *fdFinal = -1;
    if (inicio.isEmpty() || inicio == QStringLiteral("/") || !(real == inicio || real.startsWith(inicio + u'/')))
        inicio = QStringLiteral("/");
    const QStringList passos = real.mid(inicio.size()).split(u'/', Qt::SkipEmptyParts);
    auto dela = [&](const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0 || st.st_uid == servidor; };
    int fd = ::open(QFile::encodeName(inicio).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    QString atual = inicio;
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        const int e = errno;
        if (fd >= 0)
            ::close(fd);
        return achou(atual, QStringLiteral("não pôde ser lida: %1").arg(QString::fromLocal8Bit(std::strerror(e))));
    }
    for (qsizetype i = 0;; ++i) {
        const bool ultima = i == passos.size();
        if (!dela(st)) {
            ::close(fd);
            return achou(atual, MotivoPastaAlheia(st.st_uid));
        }
        struct stat proximo {};
        int fdProximo = -1;
        if (!ultima) {
            fdProximo = ::openat(fd, QFile::encodeName(passos[i]).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fdProximo < 0 || ::fstat(fdProximo, &proximo) != 0) {
                const int e = errno;
                if (fdProximo >= 0)
                    ::close(fdProximo);
                ::close(fd);
                return achou(atual + (atual.endsWith(u'/') ? QString() : QStringLiteral("/")) + passos[i],
                             QStringLiteral("não pôde ser lida: %1").arg(QString::fromLocal8Bit(std::strerror(e))));
            }
        }
        // A folder others may write lets them rename what is in it, unless it is sticky (the
        // temporary folder): then what the path goes through must be this user's or root's, which
        // the next step checks. The database's own folder never: they could put files beside it.
        // A folder of the server's own, open to the server's group alone, is the server's: the
        // administrator chooses who is in that group.
        const bool doServidor = grupoServidor && st.st_gid == *grupoServidor && !(st.st_mode & S_IWOTH)
                                && (st.st_uid == 0 || st.st_uid == servidor);
        if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !doServidor && ((ultima && !finalDePassagem) || !(st.st_mode & S_ISVTX))) {
            if (fdProximo >= 0)
                ::close(fdProximo);
            ::close(fd);
            return achou(atual, motivoAberta(st));
        }
        if (ultima)
            break;
        ::close(fd);
        fd = fdProximo;
        st = proximo;
        atual += (atual.endsWith(u'/') ? QString() : QStringLiteral("/")) + passos[i];
    }
    if (fdFinal)
        *fdFinal = fd;
    else
        ::close(fd);
    return {};
}

}  // namespace

QString PrimeiraPastaAberta(const QString& pasta, const QString& desde, QString* qual, std::optional<uid_t> servidor, int* fdFinal,
                            std::optional<gid_t> grupoServidor)
{
    if (fdFinal)
        *fdFinal = -1;
    // The real path, each of its folders then opened from the one above without following a link:
    // a link met on the way was put there after the path was read.
    const QString real = QFileInfo(pasta).canonicalFilePath();
    if (real.isEmpty()) {
        if (qual)
            *qual = pasta;
        return QStringLiteral("não pôde ser lida: %1").arg(QString::fromLocal8Bit(std::strerror(ENOENT)));
    }
    return caminha(real, QFileInfo(desde).canonicalFilePath(), qual, servidor, fdFinal, false, grupoServidor);
}

int AbrePastaPeloCaminho(const QString& pasta, bool cria, QString* motivo, QString* acima, QString* real,
                         std::optional<uid_t> servidor)
{
    acima->clear();
    const QFileInfo info(QDir::cleanPath(QDir(pasta).absolutePath()));
    const QByteArray nome = QFile::encodeName(info.fileName());
    // The folder above, links resolved once: what the walk then judges is what is opened. A name
    // that is no folder's (".", "..", the root) is none this program makes.
    const QString pai = info.absolutePath();
    const QString paiReal = QFileInfo(pai).canonicalFilePath();
    struct stat st {};
    if (nome.isEmpty() || nome == "." || nome == ".." || paiReal.isEmpty() || ::stat(QFile::encodeName(paiReal).constData(), &st) != 0
        || !S_ISDIR(st.st_mode)) {
        *motivo = QStringLiteral("não existe e não pôde ser criada (%1)")
                      .arg(QString::fromLocal8Bit(std::strerror(paiReal.isEmpty() ? ENOENT : ENOTDIR)));
        return -1;
    }
    int fdPai = -1;
    if (QString porque = caminha(paiReal, QString(), acima, servidor, &fdPai, true); !porque.isEmpty()) {
        *motivo = porque;
        return -1;
    }
    if (cria && ::mkdirat(fdPai, nome.constData(), 0700) != 0 && errno != EEXIST) {
        *motivo = QStringLiteral("não existe e não pôde ser criada (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(fdPai);
        return -1;
    }
    const int fd = ::openat(fdPai, nome.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // what lies at the name, said as it is: another user's closed folder cannot be opened either
        const int erro = errno;
        if (::fstatat(fdPai, nome.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            *motivo = QStringLiteral("não pôde ser aberta (%1)").arg(QString::fromLocal8Bit(std::strerror(erro)));
        else if (S_ISLNK(st.st_mode))
            *motivo = QStringLiteral("é um link simbólico");
        else if (!S_ISDIR(st.st_mode))
            *motivo = QStringLiteral("não é uma pasta");
        else if (st.st_uid != ::geteuid())
            *motivo = MotivoPastaAlheia(st.st_uid);
        else
            *motivo = QStringLiteral("não pode ser lida por este usuário");
    } else if (real) {
        *real = paiReal + (paiReal.endsWith(u'/') ? QString() : QStringLiteral("/")) + info.fileName();
    }
    ::close(fdPai);
    return fd;
}

QString MotivoPastaDoBancoAberta(const QString& banco, std::optional<uid_t> servidor, QString* qual)
{
    const QString pasta = QFileInfo(banco).absolutePath();
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        if (qual)
            *qual = pasta;
        return QStringLiteral("não pôde ser lida: %1").arg(QString::fromLocal8Bit(std::strerror(errno ? errno : ENOTDIR)));
    }
    return PrimeiraPastaAberta(pasta, QStringLiteral("/"), qual, servidor);
}

bool CriaPastasSoDoUsuario(const QString& pasta)
{
    const QString limpa = QDir::cleanPath(QDir(pasta).absolutePath());
    QStringList faltam;
    for (QString p = limpa; !QFileInfo::exists(p) && !QFileInfo(p).isSymLink(); p = QFileInfo(p).path()) {
        if (p == QFileInfo(p).path())
            break;
        faltam.prepend(p);
    }
    for (const QString& p : faltam) {
        const QByteArray nome = QFile::encodeName(p);
        if (::mkdir(nome.constData(), 0700) == 0)
            ::chmod(nome.constData(), 0700);
        else if (errno != EEXIST)
            return false;
    }
    return QFileInfo(limpa).isDir();
}

QString CaminhoBancoPadrao()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dir.isEmpty())
        dir = QDir::homePath();
    return dir + QStringLiteral("/Folha/folha.fdb");
}

QString RecusaBancoPadrao(const QString& banco, QString* real)
{
    const QString pasta = QFileInfo(banco).absolutePath();
    struct stat st {};
    if (::stat(QFile::encodeName(pasta).constData(), &st) != 0)
        return QStringLiteral("A pasta do banco de dados %1 não pôde ser criada (%2); verifique se você pode gravar na pasta "
                              "acima dela.")
            .arg(pasta, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("O caminho da pasta do banco de dados %1 não é uma pasta; remova ou renomeie o que está nele "
                              "e inicie o Folha de novo.")
            .arg(pasta);
    // Judged whole from the home down, as ssh judges ~/.ssh: another user who may rename in any
    // folder on the way can swap the database's folder for one of theirs between a check and the
    // open. What follows is checked on the folder's handle the walk ends on.
    QString qual;
    int fd = -1;
    const QString motivo = PrimeiraPastaAberta(pasta, QDir::homePath(), &qual, std::nullopt, &fd);
    const QString pastaReal = QFileInfo(pasta).canonicalFilePath();
    if (!motivo.isEmpty() && qual != pastaReal) {
        if (motivo.startsWith(QStringLiteral("pertence a outro usuário")))
            return QStringLiteral("A pasta %1, no caminho do banco de dados %2, %3: ele poderia trocar a pasta do banco de "
                                  "dados por uma dele, e os dados que você digitasse iriam para ela. Guarde o banco de "
                                  "dados numa pasta só sua (XDG_DATA_HOME) e inicie o Folha de novo.")
                .arg(qual, banco, motivo);
        return QStringLiteral("A pasta %1, no caminho do banco de dados %2, %3: outro usuário poderia trocar a pasta do banco "
                              "de dados por uma dele, e os dados que você digitasse iriam para ela. Feche-a (chmod go-w) e "
                              "inicie o Folha de novo.")
            .arg(qual, banco, motivo);
    }
    const bool lida = fd >= 0 && ::fstat(fd, &st) == 0;
    if (lida && st.st_uid != ::geteuid()) {
        ::close(fd);
        return QStringLiteral("A pasta do banco de dados %1 %2: os dados que você digitasse iriam para um banco de dados "
                              "que ele pode ler. Renomeie-a (ou peça ao administrador que a remova) e inicie o Folha de "
                              "novo: ele cria uma pasta só sua.")
            .arg(pasta, MotivoPastaAlheia(st.st_uid));
    }
    if (motivo.startsWith(QStringLiteral("pertence a outro usuário"))) {
        if (fd >= 0)
            ::close(fd);
        return QStringLiteral("A pasta do banco de dados %1 %2: os dados que você digitasse iriam para um banco de dados "
                              "que ele pode ler. Renomeie-a (ou peça ao administrador que a remova) e inicie o Folha de "
                              "novo: ele cria uma pasta só sua.")
            .arg(pasta, motivo);
    }
    if (!motivo.isEmpty() || !lida) {
        if (fd >= 0)
            ::close(fd);
        if (motivo.startsWith(QStringLiteral("pode ser gravada")))
            return QStringLiteral("A pasta do banco de dados %1 pode ser gravada por outros usuários, que poderiam trocar o "
                                  "banco de dados por um deles. Feche-a (chmod 700) e inicie o Folha de novo.")
                .arg(pasta);
        return QStringLiteral("A pasta do banco de dados %1 %2.").arg(pasta, motivo.isEmpty() ? QStringLiteral("não pôde ser lida") : motivo);
    }
    const int existe = ::fstatat(fd, QFile::encodeName(QFileInfo(banco).fileName()).constData(), &st, AT_SYMLINK_NOFOLLOW);
    ::close(fd);
    // The path the database is opened by: the one just checked, links resolved. The engine takes a
    // name, and no user but this one (or root) can change what it names now.
    if (real)
        *real = pastaReal + u'/' + QFileInfo(banco).fileName();
    if (existe != 0)
        return {};  // a first start builds it
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("O banco de dados %1 é um link simbólico (para %2): os dados que você digitasse iriam para "
                              "esse arquivo. Remova o link; para usar aquele banco de dados, inicie o Folha com --database.")
            .arg(banco, QFileInfo(banco).symLinkTarget());
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("O banco de dados %1 não é um arquivo comum; remova-o e inicie o Folha de novo.").arg(banco);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("O banco de dados %1 pertence a outro usuário (%2): os dados que você digitasse iriam para um "
                              "arquivo que ele pode ler. Renomeie-o (ou peça ao administrador que o remova) e inicie o "
                              "Folha de novo.")
            .arg(banco, DonoDaPasta(st.st_uid));
    return {};
}

QString ConselhoDaPastaRecusada(const QString& pasta, const QString& alternativa)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pasta).constData(), &st) != 0)
        return alternativa;
    if (st.st_uid == ::geteuid())
        return QStringLiteral("remova-a ou %1").arg(alternativa);
    return QStringLiteral("só %1 ou o administrador pode removê-la; %2").arg(DonoDaPasta(st.st_uid), alternativa);
}

namespace {

bool enderecoDestaMaquina(const sockaddr* a)
{
    if (a->sa_family == AF_INET) {
        const in_addr_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
        if ((ip >> 24) == 127)
            return true;
    } else if (a->sa_family == AF_INET6) {
        const in6_addr& ip = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr;
        if (IN6_IS_ADDR_LOOPBACK(&ip) || (IN6_IS_ADDR_V4MAPPED(&ip) && ip.s6_addr[12] == 127))
            return true;
    } else {
        return false;
    }
    ifaddrs* lista = nullptr;
    if (::getifaddrs(&lista) != 0)
        return false;
    bool achou = false;
    for (const ifaddrs* i = lista; i && !achou; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != a->sa_family)
            continue;
        if (a->sa_family == AF_INET)
            achou = reinterpret_cast<const sockaddr_in*>(i->ifa_addr)->sin_addr.s_addr
                    == reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr;
        else
            achou = std::memcmp(&reinterpret_cast<const sockaddr_in6*>(i->ifa_addr)->sin6_addr,
                                &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, sizeof(in6_addr)) == 0;
    }
    ::freeifaddrs(lista);
    return achou;
}

// A server's name or address is this machine: its names, or any address it resolves to is one of
// this machine's (the client library looks the name up the same way).
bool servidorDestaMaquina(QString host)
{
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty())
        return false;
    char nome[256] = {};
    const QString daMaquina = ::gethostname(nome, sizeof nome - 1) == 0 ? QString::fromLocal8Bit(nome) : QString();
    for (const QString& proprio : {QStringLiteral("localhost"), daMaquina, daMaquina.section(u'.', 0, 0)})
        if (!proprio.isEmpty() && host.compare(proprio, Qt::CaseInsensitive) == 0)
            return true;
    addrinfo dica {};
    dica.ai_socktype = SOCK_STREAM;
    addrinfo* achados = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), nullptr, &dica, &achados) != 0)
        return false;
    bool deste = false;
    for (const addrinfo* a = achados; a && !deste; a = a->ai_next)
        deste = enderecoDestaMaquina(a->ai_addr);
    ::freeaddrinfo(achados);
    return deste;
}

}  // namespace

bool ArquivoDestaMaquina(const QString& banco, QString* arquivo, QString* prefixo)
{
    static const QRegularExpression url(QStringLiteral("^(inet[46]?://(\\[[^\\]]*\\]|[^/:\\[]*)(:[^/]*)?)/(.*)$"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = url.match(banco); m.hasMatch()) {
        *arquivo = m.captured(4);
        *prefixo = m.captured(1) + u'/';
        return servidorDestaMaquina(m.captured(2));
    }
    // "[::1]/3050:caminho": the address's own colons are inside its brackets
    const qsizetype fimEndereco = banco.startsWith(u'[') ? banco.indexOf(u']') : 0;
    const qsizetype doisPontos = banco.indexOf(u':', std::max<qsizetype>(fimEndereco, 0));
    if (doisPontos <= 1) {  // a path (a drive letter's colon is at 1)
        *arquivo = banco;
        prefixo->clear();
        return true;
    }
    *prefixo = banco.left(doisPontos + 1);
    *arquivo = banco.mid(doisPontos + 1);
    const QString host = banco.startsWith(u'[') ? banco.left(fimEndereco + 1) : banco.left(doisPontos).section(u'/', 0, 0);
    return servidorDestaMaquina(host);
}
