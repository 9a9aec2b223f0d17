/*
 * Lists the SANE devices and scans one page into a QImage, or answers with stubs when
 * FOLHA_COM_SANE is not defined. Each public call opens its own session, and the session and
 * device objects release what they hold on every return path. AdquireScanner starts the device,
 * gathers the raw bytes until end of frame and has imagemDoQuadro turn them into pixels. The
 * caller's image is assigned only after that conversion succeeds.
 */
#include "employees/UnitScanner.h"

#ifdef FOLHA_COM_SANE

#include <sane/sane.h>

#include <QByteArray>

namespace {

// SANE is initialised for each use and left at once, so devices plugged in meanwhile show up
// and no handle outlives the dialog.
class Sessao {
public:
    Sessao() { m_ok = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    // sane_exit is paired only with a sane_init that succeeded.
    ~Sessao()
    {
        if (m_ok)
            sane_exit();
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

class Dispositivo {
public:
    explicit Dispositivo(const QString& nome)
    {
        const QByteArray n = nome.toLocal8Bit();
        // A failed open leaves the handle null, which AdquireScanner tests and the destructor uses
        // to skip the release.
        if (sane_open(n.constData(), &m_h) != SANE_STATUS_GOOD)
            m_h = nullptr;
    }
    ~Dispositivo()
    {
        if (m_h) {
            // The cancel ends a scan that stopped halfway, as after a read error, before the
            // handle is closed.
            sane_cancel(m_h);
            sane_close(m_h);
        }
    }
    SANE_Handle handle() const { return m_h; }

private:
    SANE_Handle m_h = nullptr;
};

// One frame of 8-bit grey, 8-bit RGB or 1-bit line art into an image; null for other formats.
QImage imagemDoQuadro(const SANE_Parameters& p, const QByteArray& dados)
{
    const int largura = p.pixels_per_line;
    // The height comes from the bytes received, because SANE may report the line count as unknown.
    // An incomplete last row is dropped: 1000 bytes at 300 per line give 3 rows. The max avoids a
    // division by zero.
    const int linhas = dados.size() / std::max(p.bytes_per_line, 1);
    if (largura <= 0 || linhas <= 0)
        return {};
    QImage img(largura, linhas, QImage::Format_RGB32);
    for (int y = 0; y < linhas; ++y) {
        const auto* l = reinterpret_cast<const uchar*>(dados.constData()) + qsizetype(y) * p.bytes_per_line;
        auto* out = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < largura; ++x) {
            if (p.format == SANE_FRAME_GRAY && p.depth == 8)
                out[x] = qRgb(l[x], l[x], l[x]);
            else if (p.format == SANE_FRAME_GRAY && p.depth == 1)
                out[x] = (l[x / 8] & (0x80 >> (x % 8))) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            else if (p.format == SANE_FRAME_RGB && p.depth == 8)
                out[x] = qRgb(l[3 * x], l[3 * x + 1], l[3 * x + 2]);
            else
                return {};
        }
    }
    return img;
}

}  // namespace

bool ScannerSuportado() { return true; }

QStringList FontesScanner()
{
    Sessao s;
    if (!s.ok())
        return {};
    const SANE_Device** lista = nullptr;
    if (sane_get_devices(&lista, SANE_FALSE) != SANE_STATUS_GOOD || !lista)
        return {};
    QStringList nomes;
    // The list ends with a null pointer and belongs to SANE, so the names are copied while the
    // session is still open.
    for (int i = 0; lista[i]; ++i)
        nomes << QString::fromLocal8Bit(lista[i]->name);
    return nomes;
}

bool AdquireScanner(const QString& fonte, QImage& imagem)
{
    Sessao s;
    if (!s.ok())
        return false;
    // Declared after the session so that it is destroyed first: the device must be closed before
    // sane_exit.
    Dispositivo d(fonte);
    if (!d.handle() || sane_start(d.handle()) != SANE_STATUS_GOOD)
        return false;
    // Asked after sane_start, when SANE reports the actual values of the frame rather than an
    // estimate.
    SANE_Parameters p;
    if (sane_get_parameters(d.handle(), &p) != SANE_STATUS_GOOD)
        return false;
    QByteArray dados;
    SANE_Byte buffer[32768];
    for (;;) {
        SANE_Int lidos = 0;
        const SANE_Status st = sane_read(d.handle(), buffer, sizeof buffer, &lidos);
        // End of frame is the one status that leaves the loop with data to convert; other failures
        // discard what was read.
        if (st == SANE_STATUS_EOF)
            break;
        if (st != SANE_STATUS_GOOD)
            return false;
        dados.append(reinterpret_cast<const char*>(buffer), lidos);
    }
    const QImage img = imagemDoQuadro(p, dados);
    if (img.isNull())
        return false;
    imagem = img;
    return true;
}

#else

bool ScannerSuportado() { return false; }
QStringList FontesScanner() { return {}; }
bool AdquireScanner(const QString&, QImage&) { return false; }

#endif
