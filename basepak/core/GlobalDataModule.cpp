#include "core/GlobalDataModule.h"
#include "core/UnitArquivosDoUsuario.h"

#include "DatabaseSetup.h"
#include "db/FbPapel.h"
#include "InterruptedUpdate.h"

#include "PastaPrivada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TGlobalDataModule GlobalDataModule;

qint64 iIDEmp = 0;
QString sCodEmp;
QString sNomeEmp;

namespace {
std::unique_ptr<vcl::Transaction>& globalTransaction()
{
    static std::unique_ptr<vcl::Transaction> t;
    return t;
}
}  // namespace

vcl::Transaction& GlobalTransaction()
{
    auto& t = globalTransaction();
    if (!t) {
        // Open all day: read only, so it holds back no other user's garbage collection. It still
        // fills the lists of GE_LISTA_IDS, a temporary table, for the reports it runs.
        t = std::make_unique<vcl::Transaction>(GlobalDataModule.IBGeral);
        t->setReadOnly(true);
    }
    return *t;
}

void SetEmpresaAtual(qint64 id, const QString& codigo, const QString& nome)
{
    iIDEmp = id;
    sCodEmp = codigo;
    sNomeEmp = nome;
}

QList<TEmpresaResumo> ListaEmpresas()
{
    QList<TEmpresaResumo> empresas;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select ID, CODIGO, NOME_RED from GE_EMPRESAS order by CODIGO"));
    q.open();
    while (q.next())
        empresas.append({q.asInt64(QStringLiteral("ID")), q.asString(QStringLiteral("CODIGO")),
                         q.asString(QStringLiteral("NOME_RED"))});
    return empresas;
}

namespace {

// A read-only database is refused before a clerk meets a refused save. An update under way was
// said already where its note is in reach (releaseInterruptedUpdate); read-only is then the
// database's own state, and from another workstation either may be: the clerk reads which.
void recusaBancoSomenteLeitura(vcl::Database& db)
{
    vcl::Transaction tr(db);
    tr.setReadOnly(true);
    if (vcl::selectValue(tr, QStringLiteral("SELECT MON$READ_ONLY FROM MON$DATABASE")).toInt() == 1)
        throw vcl::DatabaseError(AvisoBancoSomenteLeitura(db.params().database));
}

}  // namespace

namespace {

// A login other than SYSDBA cannot keep the file's own triggers from running, so the file it opens
// must be the one looked at: no other user may rename in any folder on its path nor change the
// file itself between the look and each attachment (the program's, a batch run's, a reconnection's,
// all by name). Through this machine's server the same: the server runs the file's triggers under
// that login as soon as it attaches. A folder of the server's own that this user cannot enter is
// the server's: only it and its group put files there. Why not (a sentence), or empty with the
// path judged, links resolved, in *real.
QString recusaArquivoDeOutroLogin(const QString& banco, const QString& arquivo, bool peloServidor, const QString& usuario,
                                  QString* real)
{
    // Never the server's route: it would run the file's code before anything judged it.
    const QString conselho = QStringLiteral("Copie o banco de dados para uma pasta só sua e abra a cópia pelo caminho do "
                                            "arquivo, sem servidor: o Folha verifica o código dela antes que ele rode.");
    const auto pastaAlheia = [&](const QString& qual, const QString& motivo) {
        return QStringLiteral("O banco de dados %1 está dentro da pasta %2, que %3: outro usuário poderia trocá-lo por um dele "
                              "depois de verificado, e o usuário %4 não pode impedir que o código desse outro arquivo rode. %5")
            .arg(banco, qual, motivo, usuario.toUpper(), conselho);
    };
    const std::optional<gid_t> grupo = peloServidor ? GrupoDoServidor() : std::nullopt;
    const QString caminho = QFileInfo(arquivo).canonicalFilePath();
    if (caminho.isEmpty()) {
        *real = arquivo;  // nothing there: the engine says so, and nothing runs
        if (!peloServidor)
            return {};
        // Missing (the server says so), or behind a folder this user cannot enter: that folder is
        // looked at from the one above it, the path to it judged as any.
        const QString limpo = QDir::cleanPath(QFileInfo(arquivo).absoluteFilePath());
        QString fechada = QFileInfo(limpo).absolutePath();
        while (fechada != QStringLiteral("/") && QFileInfo(fechada).canonicalFilePath().isEmpty())
            fechada = QFileInfo(fechada).absolutePath();
        QString abaixo = limpo;
        while (abaixo != QStringLiteral("/") && QFileInfo(abaixo).absolutePath() != fechada)
            abaixo = QFileInfo(abaixo).absolutePath();
        struct stat st {};
        if (::lstat(QFile::encodeName(abaixo).constData(), &st) == 0 || errno != EACCES
            || ::lstat(QFile::encodeName(fechada).constData(), &st) != 0)
            return {};
        QString qual;
        if (const QString motivo = PrimeiraPastaAberta(QFileInfo(fechada).absolutePath(), QStringLiteral("/"), &qual,
                                                       ContaDoServidor(), nullptr, grupo);
            !motivo.isEmpty())
            return pastaAlheia(qual, motivo);
        const bool doServidor = S_ISDIR(st.st_mode) && (st.st_uid == 0 || st.st_uid == ContaDoServidor())
                                && !(st.st_mode & S_IWOTH) && (!(st.st_mode & S_IWGRP) || st.st_gid == grupo);
        if (!doServidor)
            return pastaAlheia(fechada, st.st_uid != 0 && st.st_uid != ContaDoServidor() ? MotivoPastaAlheia(st.st_uid)
                                                                                           : QStringLiteral("não pôde ser lida"));
        return {};
    }
    const QString pasta = QFileInfo(caminho).absolutePath();
    QString qual;
    int fd = -1;
    const QString motivo = PrimeiraPastaAberta(pasta, QStringLiteral("/"), &qual, ContaDoServidor(), &fd, grupo);
    if (!motivo.isEmpty())
        return pastaAlheia(qual, motivo);
    struct stat st {};
    const bool visto = ::fstatat(fd, QFile::encodeName(QFileInfo(caminho).fileName()).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(fd);
    if (!visto || !S_ISREG(st.st_mode))
        return QStringLiteral("O banco de dados %1 não é um arquivo comum.").arg(banco);
    if (st.st_uid != ::geteuid() && st.st_uid != 0 && st.st_uid != ContaDoServidor())
        return QStringLiteral("O banco de dados %1 pertence a outro usuário (%2): ele poderia mudá-lo depois de verificado, e "
                              "o usuário %3 não pode impedir que o código dele rode. %4")
            .arg(banco, DonoDaPasta(st.st_uid), usuario.toUpper(), conselho);
    *real = caminho;
    return {};
}

}  // namespace

void ConectaBancoDeDados(const vcl::ConnectionParams& pedido)
{
    DesconectaBancoDeDados();
    vcl::ConnectionParams params = pedido;
    // Only SYSDBA attaches with the file's database triggers off: a local file opened by another
    // login is judged by its path first, then looked at through such an attachment, and every
    // later attachment goes by the path judged.
    const bool sysdba = params.user.compare(QStringLiteral("SYSDBA"), Qt::CaseInsensitive) == 0;
    QString arquivo, prefixo;
    const bool destaMaquina = ArquivoDestaMaquina(params.database, &arquivo, &prefixo);
    const bool local = destaMaquina && prefixo.isEmpty();
    // through the server, a name that is no path is an alias of the server's administrator
    if (!sysdba && destaMaquina && (local || QDir::isAbsolutePath(arquivo))) {
        QString real;
        if (const QString recusa = recusaArquivoDeOutroLogin(pedido.database, arquivo, !local, params.user, &real);
            !recusa.isEmpty()) {
            // a login the server does not know is said as such first
            if (!local)
                RecusaLoginQueOServidorNaoConhece(prefixo + QStringLiteral("service_mgr"), params);
            throw vcl::DatabaseError(recusa);
        }
        params.database = prefixo + real;
    }
    releaseInterruptedUpdate(params);
    // a clerk's rights come with the role, on this attachment and the batch's own
    vcl::setUserRole(PapelUsuario());
    if (!sysdba && local) {
        vcl::ConnectionParams previa = params;
        previa.user = QStringLiteral("SYSDBA");
        previa.password.clear();
        vcl::Database db;
        db.open(previa);
        VerificaCodigoDoBanco(db);
        db.close();
    }
    GlobalDataModule.IBGeral.open(params);
    try {
        // before any statement of the program's own
        VerificaCodigoDoBanco(GlobalDataModule.IBGeral);
        recusaBancoSomenteLeitura(GlobalDataModule.IBGeral);
        VerificaVersaoBanco(GlobalDataModule.IBGeral);
    } catch (const vcl::DatabaseError&) {
        GlobalDataModule.IBGeral.close();
        throw;
    }
}

void DesconectaBancoDeDados()
{
    auto& t = globalTransaction();
    if (t && t->isActive())
        t->commit();
    t.reset();
    if (GlobalDataModule.IBGeral.isOpen())
        GlobalDataModule.IBGeral.close();
    SetEmpresaAtual(0, {}, {});
}

namespace {

// The folders of the program's own files of this user, under the system's folders for them.
QString pastaDeConfiguracao()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/TAVORIS");
}

// What an older release left open to the group below the system's folder (its TAVORIS, made 0775)
// is closed, through handles opened without following a link: only this user's own folders.
void fechaPastasAntigas(const QString& base, const QString& pasta)
{
    const QStringList passos = QDir(base).relativeFilePath(pasta).split(u'/', Qt::SkipEmptyParts);
    if (passos.isEmpty() || passos.first() == QStringLiteral(".."))
        return;
    int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString& passo : passos) {
        const int proximo =
            fd < 0 ? -1 : ::openat(fd, QFile::encodeName(passo).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            ::close(fd);
        fd = proximo;
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())
            break;
        if (st.st_mode & 077)
            ::fchmod(fd, st.st_mode & 0700);
    }
    if (fd >= 0)
        ::close(fd);
}

// Why the folder of this user's own files cannot be used (a Portuguese sentence naming it), empty
// when it can. Made for this user alone when missing, it is judged whole from the home down, as the
// database's: no folder on the way another user may write, and the folder itself this user's.
// Another user who could swap it would have the program read their settings and write the user's.
QString recusaPasta(const QString& pasta, const QString& base, const QString& oQue)
{
    CriaPastasSoDoUsuario(pasta);
    fechaPastasAntigas(base, pasta);
    QString qual;
    int fd = -1;
    const QString motivo = PrimeiraPastaAberta(pasta, QDir::homePath(), &qual, ContaDoServidor(), &fd);
    struct stat st {};
    const bool lida = fd >= 0 && ::fstat(fd, &st) == 0;
    if (fd >= 0)
        ::close(fd);
    if (!motivo.isEmpty()) {
        const QString conselho = motivo.startsWith(QStringLiteral("pode ser gravada")) ? QStringLiteral("Feche-a (chmod go-w)")
                                 : motivo.startsWith(QStringLiteral("pertence a outro usuário"))
                                     ? QStringLiteral("Renomeie-a (ou peça ao administrador que a remova)")
                                     : QStringLiteral("Verifique-a");
        if (qual == QFileInfo(pasta).canonicalFilePath())
            return QStringLiteral("A pasta %1 %2 %3: outro usuário poderia pôr nela o que o Folha lesse, e o Folha não a usa. "
                                  "%4 e inicie o Folha de novo.")
                .arg(oQue, pasta, motivo, conselho);
        return QStringLiteral("A pasta %1, no caminho da pasta %2 %3, %4: outro usuário poderia trocar a pasta %2 por uma "
                              "dele, e o Folha leria o que ele pusesse ali; o Folha não a usa. %5 e inicie o Folha de novo.")
            .arg(qual, oQue, pasta, motivo, conselho);
    }
    if (!lida || st.st_uid != ::geteuid())
        return QStringLiteral("A pasta %1 %2 %3: o Folha leria o que outro usuário pusesse ali e não a usa. Renomeie-a (ou "
                              "peça ao administrador que a remova) e inicie o Folha de novo: ele cria uma pasta só sua.")
            .arg(oQue, pasta, lida ? MotivoPastaAlheia(st.st_uid) : QStringLiteral("não pôde ser lida"));
    return {};
}

}  // namespace

QString RecusaPastaDeConfiguracao()
{
    return recusaPasta(pastaDeConfiguracao(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                       QStringLiteral("de configuração"));
}

QString RecusaPastaDoPrograma()
{
    return recusaPasta(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation),
                       QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
                       QStringLiteral("de arquivos do Folha"));
}

QString PastaDoPrograma()
{
    if (!RecusaPastaDoPrograma().isEmpty())
        return {};
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString RecusaArquivoDeConfiguracao(const QString& arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};  // missing, or QSettings says it cannot be read
    struct stat st {};
    const bool comum = ::fstat(fd, &st) != 0 || S_ISREG(st.st_mode);
    ::close(fd);
    if (comum)
        return {};
    const QString oQue = S_ISFIFO(st.st_mode)  ? QStringLiteral("é um pipe")
                         : S_ISDIR(st.st_mode) ? QStringLiteral("é uma pasta")
                                               : QStringLiteral("não é um arquivo comum");
    return QStringLiteral("O arquivo de configuração %1 %2: o Folha não o lê. Remova-o (o Folha o faz de novo ao gravar uma "
                          "configuração) e inicie o Folha de novo.")
        .arg(arquivo, oQue);
}

std::unique_ptr<QSettings> RegistroUsuario(const QString& aplicacao)
{
    const QString pasta = pastaDeConfiguracao();
    const QString arquivo = pasta + u'/' + aplicacao + QStringLiteral(".conf");
    // A folder refused is never read nor written (the start of the program says why): the
    // settings are then the defaults, kept by no file.
    if (!RecusaPastaDeConfiguracao().isEmpty())
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    // QSettings replaces the file keeping its mode, and makes a missing one as the umask leaves it:
    // it is made first, for this user alone.
    {
        const int fd = ::open(QFile::encodeName(arquivo).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::fchmod(fd, 0600);
            ::close(fd);
        }
    }
    // QSettings reads the file whole as soon as it is made: what is not a plain file (a pipe would
    // hold the screen for good) is not read, and nothing is kept until it is removed. The start of
    // the program says so.
    if (!RecusaArquivoDeConfiguracao(arquivo).isEmpty())
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("TAVORIS"), aplicacao);
}

std::unique_ptr<QSettings> RegistroUsuario() { return RegistroUsuario(QStringLiteral("Folha")); }

std::unique_ptr<QSettings> RegistroMaquina()
{
    return std::make_unique<QSettings>(QSettings::SystemScope, QStringLiteral("Tavoris"), QStringLiteral("Folha"));
}
