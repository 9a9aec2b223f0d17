/*
 * Reads a whole regular file into memory up to a byte limit, or returns nullopt with a Portuguese
 * sentence for the clerk that says why. The path is opened first and judged afterwards through the
 * descriptor, so type, owner, link count and size belong to the very file that is then read. Once
 * the open succeeds, each return closes the descriptor first. The helpers put system error codes
 * and byte counts into the words those sentences use.
 */
#include "core/PlainFile.h"

#include "PastaPrivada.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcl {

// The system's reason in the clerk's language: the C library says it in English whatever the
// locale the program runs under.
QString systemReason(int erro)
{
    switch (erro) {
    case EACCES:
        return QStringLiteral("permissão negada");
    case EPERM:
        return QStringLiteral("operação não permitida");
    case ENOENT:
        return QStringLiteral("arquivo ou pasta inexistente");
    case ENOTDIR:
        return QStringLiteral("um nome do caminho não é uma pasta");
    case EISDIR:
        return QStringLiteral("o nome é de uma pasta");
    case EROFS:
        return QStringLiteral("disco somente para leitura");
    case ENOSPC:
        return QStringLiteral("não há espaço livre no disco");
    case EDQUOT:
        return QStringLiteral("cota de disco excedida");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    case ENAMETOOLONG:
        return QStringLiteral("nome de arquivo longo demais");
    case EEXIST:
        return QStringLiteral("o arquivo já existe");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("arquivo em uso");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("arquivos abertos demais");
    case ELOOP:
        return QStringLiteral("links simbólicos demais no caminho");
    case EFBIG:
        return QStringLiteral("arquivo grande demais");
    case EINVAL:
        return QStringLiteral("argumento inválido");
    default:
        return QStringLiteral("erro %1 do sistema").arg(erro);
    }
}

// A size as the clerk reads it: "512 bytes", "40,0 KB", "1,5 MB", "2,3 GB".
QString readableSize(quint64 bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    const char* const unidades[] = {"KB", "MB", "GB", "TB"};
    double valor = double(bytes) / 1024;
    int u = 0;
    // Stops at TB, the last unit in the table. 1572864 bytes are 1536 KB, then 1.5 MB, shown as
    // "1,5 MB".
    while (valor >= 1024 && u < 3) {
        valor /= 1024;
        ++u;
    }
    return QString::number(valor, 'f', 1).replace(u'.', u',') + u' ' + QLatin1String(unidades[u]);
}

std::optional<QByteArray> readPlainFile(const QString& caminho, qint64 limite, QString* erro, bool doUsuario)
{
    const QString nome = QDir::toNativeSeparators(caminho);
    // erro may be null; it is written only on refusal, so a caller must look at the result and not
    // at the text.
    auto recusa = [&](const QString& motivo) -> std::optional<QByteArray> {
        if (erro)
            *erro = motivo;
        return std::nullopt;
    };
    // Without blocking: the open of a pipe with no writer would wait for one for good.
    const int fd = ::open(QFile::encodeName(caminho).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (doUsuario ? O_NOFOLLOW : 0));
    if (fd < 0) {
        // Saved at once because lstat may overwrite errno. ELOOP comes from O_NOFOLLOW on a link
        // but also from too many links along the path, and lstat tells the two apart.
        const int e = errno;
        struct stat lido {};
        if (doUsuario && e == ELOOP && ::lstat(QFile::encodeName(caminho).constData(), &lido) == 0 && S_ISLNK(lido.st_mode))
            return recusa(QStringLiteral("O arquivo %1 é um link simbólico; o Folha não o lê.").arg(nome));
        return recusa(QStringLiteral("Não foi possível abrir o arquivo %1 (%2).").arg(nome, systemReason(e)));
    }
    // The first reason that applies wins. The type is settled before the size, and doUsuario adds
    // that the file belongs to the effective user and has a single name; a file of exactly limite
    // bytes passes.
    struct stat st {};
    QString motivo;
    if (::fstat(fd, &st) != 0)
        motivo = QStringLiteral("Não foi possível ler o arquivo %1 (%2).").arg(nome, systemReason(errno));
    else if (S_ISFIFO(st.st_mode))
        motivo = QStringLiteral("%1 é um pipe, não um arquivo comum; o Folha não o lê.").arg(nome);
    else if (S_ISDIR(st.st_mode))
        motivo = QStringLiteral("%1 é uma pasta, não um arquivo; o Folha não a lê.").arg(nome);
    else if (!S_ISREG(st.st_mode))
        motivo = QStringLiteral("%1 não é um arquivo comum (é um dispositivo ou um soquete); o Folha não o lê.").arg(nome);
    else if (doUsuario && st.st_uid != ::geteuid())
        motivo = QStringLiteral("O arquivo %1 pertence a outro usuário (%2); o Folha não o lê.").arg(nome, DonoDaPasta(st.st_uid));
    else if (doUsuario && st.st_nlink != 1)
        motivo = QStringLiteral("O arquivo %1 tem outro nome (link físico); o Folha não o lê.").arg(nome);
    else if (st.st_size > limite)
        motivo = QStringLiteral("O arquivo %1 tem %2, mais do que um arquivo desse tipo pode ter (%3); o Folha não o lê.")
                     .arg(nome, readableSize(quint64(st.st_size)), readableSize(quint64(limite)));
    if (!motivo.isEmpty()) {
        ::close(fd);
        return recusa(motivo);
    }
    // bounded also while it grows under the reader
    QByteArray bytes;
    // One byte more than the file's size, so a file that has not grown does not fill the buffer:
    // with 100 bytes the first read takes 100 of 101 and the next returns 0 as the end.
    bytes.resize(qsizetype(std::min<qint64>(st.st_size, limite) + 1));
    qint64 lidos = 0;
    for (;;) {
        const ssize_t n = ::read(fd, bytes.data() + lidos, size_t(bytes.size() - lidos));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int e = errno;
            ::close(fd);
            return recusa(QStringLiteral("Não foi possível ler o arquivo %1 (%2).").arg(nome, systemReason(e)));
        }
        if (n == 0)
            break;
        lidos += n;
        if (lidos > limite) {
            ::close(fd);
            return recusa(QStringLiteral("O arquivo %1 tem mais do que um arquivo desse tipo pode ter (%2); o Folha não o lê.")
                              .arg(nome, readableSize(quint64(limite))));
        }
        // A full buffer must grow, since a read of zero bytes would return 0 and pass for the end
        // of the file. The cap of limite + 1 leaves room for the one byte that proves the file too
        // long.
        if (lidos == bytes.size())
            bytes.resize(std::min<qint64>(limite + 1, bytes.size() * 2 + 4096));
    }
    ::close(fd);
    // An empty file gives an empty array, which is not the same as nullopt.
    bytes.truncate(qsizetype(lidos));
    return bytes;
}

}  // namespace vcl
