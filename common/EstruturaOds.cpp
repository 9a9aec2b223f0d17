#include "EstruturaOds.h"

#include <QFile>
#include <QRegularExpression>

#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header's major version, as written (the first page: the page's own 16 bytes, its size, then
// the version, little-endian). Looked at without following a link nor waiting on a pipe.
std::optional<unsigned> versaoGravada(const QString& arquivo)
{
    const int fd = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    unsigned char bytes[2] {};
    const bool lido = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::pread(fd, bytes, 2, 18) == 2;
    ::close(fd);
    if (!lido)
        return std::nullopt;
    return unsigned(bytes[0]) | unsigned(bytes[1]) << 8;
}

constexpr unsigned MarcaDoFirebird = 0x8000;
constexpr unsigned UltimaSemMarca = 10;

}  // namespace

EstruturaRecusada AvaliaEstruturaRecusada(const QString& mensagem, const QString& arquivoLocal)
{
    EstruturaRecusada r;
    const QRegularExpressionMatch achada = QRegularExpression(QStringLiteral("found (\\d+)\\.(\\d+)")).match(mensagem);
    const QRegularExpressionMatch suporta = QRegularExpression(QStringLiteral("support (\\d+)\\.(\\d+)")).match(mensagem);
    std::optional<unsigned> maior;
    unsigned menor = 0;
    if (achada.hasMatch()) {
        maior = achada.captured(1).toUInt();
        menor = achada.captured(2).toUInt();
    }
    bool doFirebird = true;
    if (const std::optional<unsigned> gravada = arquivoLocal.isEmpty() ? std::nullopt : versaoGravada(arquivoLocal)) {
        const unsigned semMarca = *gravada & ~MarcaDoFirebird;
        doFirebird = (*gravada & MarcaDoFirebird) || semMarca <= UltimaSemMarca;
        if (maior != semMarca)
            menor = 0;  // the engine spoke of another file (swapped meanwhile): only the major is known
        maior = semMarca;
    } else if (maior) {
        // only the engine's words (a server's file): it reports the major without the mark, and no
        // Firebird structure was ever numbered past a byte
        doFirebird = *maior <= 0xFF;
    }
    if (!doFirebird) {
        r.tipo = EstruturaRecusada::Tipo::NaoEDoFirebird;
        return r;
    }
    if (maior)
        r.versao = QStringLiteral("%1.%2").arg(*maior).arg(menor);
    if (maior && suporta.hasMatch() && *maior > suporta.captured(1).toUInt())
        r.tipo = EstruturaRecusada::Tipo::MaisNova;
    return r;
}
