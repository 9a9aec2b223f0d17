#include "helpers/UnitGravacaoSegura.h"

#include "GravaTudo.h"
#include "PastaPrivada.h"

#include "core/PlainFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QString naoGravado(const QString& caminho, const QString& motivo)
{
    return QStringLiteral("Erro ao gravar o arquivo: %1\n%2").arg(QDir::toNativeSeparators(caminho), motivo);
}


bool discoCheio(int erro) { return erro == ENOSPC || erro == EDQUOT; }

// The reason of a full disk, with the folder and what is free in it.
QString semEspaco(const QString& pasta, std::optional<quint64> livre, qsizetype tamanho)
{
    return QStringLiteral("Não há espaço livre no disco da pasta %1 (livre: %2; o arquivo precisa de %3). "
                          "Libere espaço ou escolha outra pasta.")
        .arg(QDir::toNativeSeparators(pasta), livre ? vcl::readableSize(*livre) : QStringLiteral("desconhecido"),
             vcl::readableSize(quint64(tamanho)));
}

std::optional<quint64> livreEm(int pasta)
{
    struct statvfs sv {};
    if (::fstatvfs(pasta, &sv) != 0)
        return std::nullopt;
    return quint64(sv.f_bavail) * quint64(sv.f_frsize);
}

// What a new file gets when nothing was there: this user's alone, whatever the umask. The files
// hold pay data and settings; the clerk who shares one widens it.
constexpr mode_t ModoNovo = 0600;

// The mode of the file that replaces another: the old one's permission bits when the old file was
// the user's own (a clerk who made SEFIP.RE private keeps it private); never its set-id or sticky
// bits, and never the mode of a file someone else planted under that name, which would hand the
// new file to them.
mode_t modoSubstituto(bool existia, const struct stat& antes)
{
    if (existia && antes.st_uid == ::geteuid())
        return antes.st_mode & 0777;
    return ModoNovo;
}

bool gravaTudo(int fd, const QByteArray& conteudo)
{
    return GravaTudo(fd, conteudo.constData(), conteudo.size()) && ::fsync(fd) == 0;
}

// The name's own entry, links not followed: the reason it is refused, or empty.
QString recusaEntrada(const QString& caminho, const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("O arquivo %1 é um link simbólico; por segurança ele não é substituído. "
                              "Escolha outro nome ou remova o link.")
            .arg(QDir::toNativeSeparators(caminho));
    if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 não é um arquivo comum; escolha outro nome.").arg(QDir::toNativeSeparators(caminho));
    return {};
}

}  // namespace

QString RecusaArquivo(const QString& caminho)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
        return {};
    return recusaEntrada(caminho, st);
}

bool GravaArquivoSeguro(const QString& caminho, const QByteArray& conteudo, QString* erro)
{
    auto falha = [&](const QString& motivo) {
        if (erro)
            *erro = motivo;
        return false;
    };
    const QFileInfo info(caminho);
    const QByteArray nome = QFile::encodeName(info.fileName());
    if (nome.isEmpty())
        return falha(naoGravado(caminho, QStringLiteral("Falta o nome do arquivo.")));
    // The folder is the one the user chose; only the name inside it is never followed.
    const int pasta = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pasta < 0)
        return falha(naoGravado(caminho, QStringLiteral("Não foi possível abrir a pasta (%1).").arg(vcl::systemReason(errno))));
    struct stat antes {};
    const bool existia = ::fstatat(pasta, nome.constData(), &antes, AT_SYMLINK_NOFOLLOW) == 0;
    if (existia) {
        const QString recusa = recusaEntrada(caminho, antes);
        if (!recusa.isEmpty()) {
            ::close(pasta);
            return falha(recusa);
        }
    }
    // O_EXCL creates the temporary name itself or fails, whatever stands there
    QByteArray temporario;
    int fd = -1;
    for (int tentativa = 0; fd < 0 && tentativa < 100; ++tentativa) {
        temporario = '.' + nome + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::openat(pasta, temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const int e = errno;
        const std::optional<quint64> livre = livreEm(pasta);
        ::close(pasta);
        return falha(naoGravado(caminho, discoCheio(e) ? semEspaco(info.absolutePath(), livre, conteudo.size())
                                                       : QStringLiteral("Não foi possível criar o arquivo (%1).").arg(vcl::systemReason(e))));
    }
    const bool gravado = gravaTudo(fd, conteudo) && ::fchmod(fd, modoSubstituto(existia, antes)) == 0;
    const int erroGravacao = errno;
    struct stat escrito {};
    const bool identificado = ::fstat(fd, &escrito) == 0;
    ::close(fd);
    QString motivo;
    if (!gravado) {
        // the free space is measured once the partial file is gone: it filled the disk itself
        ::unlinkat(pasta, temporario.constData(), 0);
        motivo = discoCheio(erroGravacao) ? semEspaco(info.absolutePath(), livreEm(pasta), conteudo.size())
                                          : QStringLiteral("A gravação falhou (%1).").arg(vcl::systemReason(erroGravacao));
    } else if (::renameat(pasta, temporario.constData(), pasta, nome.constData()) != 0) {
        motivo = QStringLiteral("Não foi possível substituir o arquivo anterior (%1).").arg(vcl::systemReason(errno));
        ::unlinkat(pasta, temporario.constData(), 0);
    } else if (struct stat agora {};
               !identificado || ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &agora) != 0
               || agora.st_dev != escrito.st_dev || agora.st_ino != escrito.st_ino) {
        // the folder was moved or renamed while the file was written: the file went with it, and
        // the path chosen holds nothing (or another file)
        motivo = QStringLiteral("A pasta %1 foi movida ou renomeada durante a gravação: o arquivo ficou nela, com o nome "
                                "escolhido, e não está nesse caminho. Escolha a pasta de novo e gere o arquivo outra vez.")
                     .arg(info.absolutePath());
    }
    ::close(pasta);
    return motivo.isEmpty() || falha(naoGravado(caminho, motivo));
}

QString GravaArquivoTemporario(const QString& modelo, const QByteArray& conteudo, QString* erro)
{
    // Judged as the engine's lock folder is: every folder above it walked from the root, the
    // folder itself then judged on the handle the file is made through.
    const QString pasta = QDir::tempPath() + QStringLiteral("/folha-saida-%1").arg(::getuid());
    QString motivo, acima, real;
    const int fdPasta = AbrePastaPrivada(pasta, &motivo, &acima, &real);
    if (fdPasta < 0) {
        if (erro)
            *erro = acima.isEmpty()
                        ? QStringLiteral("A pasta %1 %2; %3")
                              .arg(pasta, motivo, ConselhoDaPastaRecusada(pasta, QStringLiteral("escolha o arquivo de saída.")))
                        : QStringLiteral("A pasta %1 está dentro da pasta %2, que %3: outro usuário poderia trocá-la por uma "
                                         "dele; %4")
                              .arg(pasta, acima, motivo,
                                   motivo.startsWith(QStringLiteral("pode ser gravada"))
                                       ? QStringLiteral("feche a pasta %1 (chmod go-w) ou escolha o arquivo de saída.").arg(acima)
                                       : QStringLiteral("escolha o arquivo de saída."));
        return {};
    }
    // O_EXCL makes the name itself or fails, whatever stands there
    const QByteArray padrao = QFile::encodeName(modelo);
    const qsizetype unica = padrao.lastIndexOf("XXXXXX");
    static constexpr char Letras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray nome;
    int fd = -1;
    for (int tentativa = 0; fd < 0 && tentativa < 100; ++tentativa) {
        nome = padrao;
        for (qsizetype i = 0; unica >= 0 && i < 6; ++i)
            nome[unica + i] = Letras[QRandomGenerator::global()->bounded(int(sizeof Letras - 1))];
        fd = ::openat(fdPasta, nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ModoNovo);
        if (fd < 0 && (errno != EEXIST || unica < 0))
            break;
    }
    const QString caminho = real + u'/' + QFile::decodeName(nome);
    if (fd < 0) {
        const int e = errno;
        const std::optional<quint64> livre = livreEm(fdPasta);
        ::close(fdPasta);
        if (erro)
            *erro = naoGravado(caminho, discoCheio(e) ? semEspaco(real, livre, conteudo.size())
                                                      : QStringLiteral("Não foi possível criar o arquivo (%1).").arg(vcl::systemReason(e)));
        return {};
    }
    const bool gravado = gravaTudo(fd, conteudo) && ::fchmod(fd, ModoNovo) == 0;
    const int e = errno;
    ::close(fd);
    if (!gravado) {
        // measured once the partial file is gone: it filled the disk itself
        ::unlinkat(fdPasta, nome.constData(), 0);
        const std::optional<quint64> livre = livreEm(fdPasta);
        ::close(fdPasta);
        const bool cheio = discoCheio(e) || (livre && *livre < quint64(conteudo.size()) + 4096);
        if (erro)
            *erro = naoGravado(caminho, cheio ? semEspaco(real, livre, conteudo.size())
                                              : QStringLiteral("A gravação falhou (%1).").arg(vcl::systemReason(e)));
        return {};
    }
    ::close(fdPasta);
    return caminho;
}
