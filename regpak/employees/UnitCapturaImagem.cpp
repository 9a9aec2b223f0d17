/*
 * Shows a picture in a zoomable view, lets the user mark a 4:3 region with the mouse, and replaces
 * the picture through crop, turn, undo, paste, file or scan. The view keeps image and selection in
 * image pixels and applies the zoom when it paints or reads the mouse. The dialog's replacements
 * go through TrocaImagem, which loads the image, refits the zoom and sets a fresh selection.
 * Actions that bring in a new picture call GuardaDesfazer first, since it stores what the view
 * holds at that moment. The view's signals carry wheel zooms and mouse selections back to the
 * dialog.
 */
#include "employees/UnitCapturaImagem.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "Mensagens.h"
#include "core/PlainFile.h"
#include "employees/UnitScanner.h"

namespace {

// Rotated by the angle (degrees, clockwise) onto a white background as large as it needs.
QImage rotaciona(const QImage& img, double angulo)
{
    // Turning moves the corners to negative coordinates, so the bounding box gives both the new
    // size and the shift back to the origin. At 90 degrees a 400x300 image gets a 300x400 box that
    // starts at x = -300.
    const QTransform t = QTransform().rotate(angulo);
    const QRect caixa = t.mapRect(QRectF(img.rect())).toAlignedRect();
    QImage out(caixa.size(), QImage::Format_RGB32);
    // The corners that the turned image leaves uncovered stay white; without the fill they would
    // hold uninitialised pixels.
    out.fill(Qt::white);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.translate(-caixa.topLeft());
    // Combining with true puts the rotation before the translation already set: a pixel is turned
    // first, then moved into the box. Replacing the transform instead would lose the shift and cut
    // off part of the image.
    p.setTransform(t, true);
    p.drawImage(0, 0, img);
    return out;
}

}  // namespace

// The scroll area is kept because its viewport size sets both the fit and the smallest widget
// size.
TImagemView::TImagemView(QScrollArea* area) : QWidget(area), m_area(area)
{
    setObjectName(QStringLiteral("ImageEnView"));
    setMouseTracking(false);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
}

// A null image empties the view. The old selection is dropped because it is measured in the pixels
// of the image being replaced.
void TImagemView::setImagem(const QImage& imagem)
{
    m_imagem = imagem.isNull() ? QImage() : imagem.convertToFormat(QImage::Format_RGB32);
    m_selecao = {};
    redimensiona();
}

// Emits no zoomAlterado, so the slider can call it without being called back; wheelEvent emits the
// signal itself.
void TImagemView::setZoom(double zoom)
{
    m_zoom = std::clamp(zoom, 1.0, 1000.0);
    redimensiona();
}

void TImagemView::ajusta()
{
    if (vazia())
        return;
    const QSize area = m_area->viewport()->size();
    // The tighter of the two ratios wins, so both dimensions fit: 4000x3000 in an 800x500 viewport
    // gives min(0.2, 0.1667), a zoom of about 16.7. Small images are enlarged in the same way, and
    // the limits of setZoom do not apply here.
    const double z = std::min(double(area.width()) / m_imagem.width(), double(area.height()) / m_imagem.height());
    m_zoom = z * 100;
    redimensiona();
}

// Clips to the image and emits nothing, which lets SelecaoAlterada restore a selection without
// triggering itself again.
void TImagemView::setSelecao(const QRect& r)
{
    m_selecao = r.intersected(m_imagem.rect());
    update();
}

void TImagemView::redimensiona()
{
    // At least one pixel per side remains for a non-empty image, however small the zoom.
    const QSize s = vazia() ? QSize(0, 0)
                            : QSize(std::max(1, int(std::lround(m_imagem.width() * m_zoom / 100))),
                                    std::max(1, int(std::lround(m_imagem.height() * m_zoom / 100))));
    // The widget fills at least the viewport, so its white background covers the area around a
    // small image; when it is larger, the scroll area scrolls it.
    resize(s.expandedTo(m_area->viewport()->size()));
    update();
}

// Results are clamped to the full width and height, not to the last pixel, because they serve as
// edges of a selection. With a 200 pixel wide image at 50 percent, x = 120 becomes 240 and is held
// at 200.
QPoint TImagemView::paraImagem(const QPointF& p) const
{
    const double f = m_zoom / 100;
    return QPoint(std::clamp(int(p.x() / f), 0, m_imagem.width()), std::clamp(int(p.y() / f), 0, m_imagem.height()));
}

void TImagemView::paintEvent(QPaintEvent*)
{
    if (vazia())
        return;
    QPainter p(this);
    const double f = m_zoom / 100;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, m_imagem.width() * f, m_imagem.height() * f), m_imagem);
    if (!m_selecao.isEmpty()) {
        const QRectF r(m_selecao.x() * f, m_selecao.y() * f, m_selecao.width() * f, m_selecao.height() * f);
        // A solid white outline under a dashed black one keeps the selection visible on dark and
        // light pictures alike.
        p.setPen(QPen(Qt::white, 1));
        p.drawRect(r);
        p.setPen(QPen(Qt::black, 1, Qt::DashLine));
        p.drawRect(r);
    }
}

void TImagemView::mousePressEvent(QMouseEvent* e)
{
    if (vazia() || e->button() != Qt::LeftButton)
        return;
    m_arrastando = true;
    // The anchor is stored in image pixels and stays fixed for the whole drag; the old selection
    // disappears at once, so a plain click ends with an empty one.
    m_inicio = paraImagem(e->position());
    m_selecao = {};
    update();
}

void TImagemView::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_arrastando)
        return;
    const QPoint fim = paraImagem(e->position());
    // The width leads; the height follows the fixed aspect, both kept inside the image.
    int largura = std::abs(fim.x() - m_inicio.x());
    const int sx = fim.x() < m_inicio.x() ? -1 : 1;
    const int sy = fim.y() < m_inicio.y() ? -1 : 1;
    // Room left between the anchor and the image edge in the direction of the drag.
    const int maxL = sx > 0 ? m_imagem.width() - m_inicio.x() : m_inicio.x();
    const int maxA = sy > 0 ? m_imagem.height() - m_inicio.y() : m_inicio.y();
    // The available height is turned into a width limit, so the shape survives at the border: with
    // 10 rows left, int(10 * 4/3) = 13 columns, and the height is ceil(9.75) = 10, which still
    // fits.
    largura = std::min({largura, maxL, int(maxA * Proporcao)});
    const int altura = int(std::ceil(largura / Proporcao));
    // Dragging left or up gives negative sizes; normalized() turns them into a rectangle with a
    // proper top-left corner.
    m_selecao = QRect(QPoint(m_inicio.x(), m_inicio.y()), QSize(sx * largura, sy * altura)).normalized();
    update();
}

void TImagemView::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_arrastando)
        return;
    // The release position counts as the last move. This must come before m_arrastando is cleared,
    // or mouseMoveEvent would return at once.
    mouseMoveEvent(e);
    m_arrastando = false;
    // Less than two pixels wide counts as a click, and the signal then reports an empty selection.
    if (m_selecao.width() < 2)
        m_selecao = {};
    emit selecaoAlterada();
}

void TImagemView::wheelEvent(QWheelEvent* e)
{
    if (vazia() || !(e->modifiers() & Qt::ControlModifier)) {
        // Without Ctrl the event is passed on to the scroll area, which scrolls.
        e->ignore();
        return;
    }
    setZoom(m_zoom * (e->angleDelta().y() > 0 ? 1.1 : 1 / 1.1));
    // Sends m_zoom rather than the requested value, because setZoom may have clamped it.
    emit zoomAlterado(m_zoom);
}

TfrmCapturaImagem::TfrmCapturaImagem(QWidget* parent) : TFormPadrao(parent)
{
    setObjectName(QStringLiteral("frmCapturaImagem"));
    setWindowTitle(QStringLiteral("Captura de imagem"));
    // These flags give a title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(760, 600);

    auto* root = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto botao = [&](const QString& texto, const char* nome) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Keeps Enter in the dialog from pressing one of the toolbar buttons.
        b->setAutoDefault(false);
        b->setFlat(true);
        barra->addWidget(b);
        return b;
    };
    btnRecortar = botao(QStringLiteral("&Recortar"), "btnRecortar");
    btnGirar = botao(QStringLiteral("&Girar 90º"), "btnGirar");
    btnDesfazer = botao(QStringLiteral("&Desfazer"), "btnDesfazer");
    btnCopiar = botao(QStringLiteral("&Copiar"), "btnCopiar");
    btnColar = botao(QStringLiteral("Co&lar"), "btnColar");
    btnArquivo = botao(QStringLiteral("&Arquivo"), "btnArquivo");
    btnScanner = new QToolButton(this);
    btnScanner->setObjectName(QStringLiteral("btnScanner"));
    btnScanner->setText(QStringLiteral("&Scanner"));
    barra->addWidget(btnScanner);
    pmFontes = new QMenu(this);
    pmFontes->setObjectName(QStringLiteral("pmFontes"));
    root->addWidget(barra);

    auto* meio = new QHBoxLayout;
    scrImagem = new QScrollArea(this);
    scrImagem->setFrameShape(QFrame::NoFrame);
    // The view sizes itself in redimensiona; a resizable scroll area would override that size.
    scrImagem->setWidgetResizable(false);
    ImageEnView = new TImagemView(scrImagem);
    scrImagem->setWidget(ImageEnView);
    meio->addWidget(scrImagem, 1);
    tbRotacao = new QSlider(Qt::Vertical, this);
    tbRotacao->setObjectName(QStringLiteral("tbRotacao"));
    tbRotacao->setRange(-180, 180);
    tbRotacao->setValue(0);
    tbRotacao->setToolTip(QStringLiteral("Rotação"));
    meio->addWidget(tbRotacao);
    root->addLayout(meio, 1);
    tbZoom = new QSlider(Qt::Horizontal, this);
    tbZoom->setObjectName(QStringLiteral("tbZoom"));
    tbZoom->setRange(5, 400);
    tbZoom->setValue(100);
    tbZoom->setToolTip(QStringLiteral("Zoom"));
    root->addWidget(tbZoom);
    MontaBotoesOkCancela(root, bbtnOk, bbtnCancela);

    connect(btnRecortar, &QPushButton::clicked, this, [this] { btnRecortarClick(); });
    connect(btnGirar, &QPushButton::clicked, this, [this] { btnGirarClick(); });
    connect(btnDesfazer, &QPushButton::clicked, this, [this] { btnDesfazerClick(); });
    connect(btnCopiar, &QPushButton::clicked, this, [this] { btnCopiarClick(); });
    connect(btnColar, &QPushButton::clicked, this, [this] { btnColarClick(); });
    connect(btnArquivo, &QPushButton::clicked, this, [this] { btnArquivoClick(); });
    connect(btnScanner, &QToolButton::clicked, this, [this] { btnScannerClick(); });
    connect(tbRotacao, &QSlider::valueChanged, this, [this](int v) { tbRotacaoChange(v); });
    connect(tbZoom, &QSlider::valueChanged, this, [this](int v) { tbZoomChange(v); });
    connect(ImageEnView, &TImagemView::zoomAlterado, this, [this](double z) {
        // The slider stops at 400 while the wheel can go to 1000. Unblocked, a wheel zoom to 450
        // would set the slider to 400, and tbZoomChange would pull the view back to 400.
        const QSignalBlocker b(tbZoom);
        tbZoom->setValue(int(std::lround(z)));
    });
    connect(ImageEnView, &TImagemView::selecaoAlterada, this, [this] { SelecaoAlterada(); });
    connect(bbtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCapturaImagem::~TfrmCapturaImagem() = default;

void TfrmCapturaImagem::FormShow()
{
    MontaFontes();
    // An image set before the dialog was shown is fitted again, now that the layout has given the
    // viewport its real size.
    if (!ImageEnView->vazia())
        AcertaImagem();
}

void TfrmCapturaImagem::MontaFontes()
{
    pmFontes->clear();
    const QStringList fontes = FontesScanner();
    for (const QString& f : fontes)
        pmFontes->addAction(f, this, [this, f] { Adquire(f); });
    btnScanner->setEnabled(!fontes.isEmpty());
    // Stays empty for no source and for several, so btnScannerClick scans directly for exactly
    // one.
    m_fonteUnica = fontes.size() == 1 ? fontes.front() : QString();
    // One source: the button scans at once; several: it only drops their menu down.
    btnScanner->setMenu(fontes.size() >= 2 ? pmFontes : nullptr);
    btnScanner->setPopupMode(fontes.size() >= 2 ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}

void TfrmCapturaImagem::btnScannerClick()
{
    if (btnScanner->menu() == nullptr && !m_fonteUnica.isEmpty())
        Adquire(m_fonteUnica);
}

void TfrmCapturaImagem::Adquire(const QString& fonte)
{
    QImage img;
    if (!AdquireScanner(fonte, img))
        return;  // the previous image stays
    // Stored after the scan has succeeded, so a cancelled one uses up no undo step.
    GuardaDesfazer();
    TrocaImagem(img);
    raise();
    activateWindow();
}

void TfrmCapturaImagem::DefineImagem(const QImage& imagem)
{
    ImageEnView->setImagem(imagem);
    AcertaImagem();
}

void TfrmCapturaImagem::AcertaImagem()
{
    if (ImageEnView->vazia())
        return;
    ImageEnView->ajusta();
    const QSize s = ImageEnView->imagem().size();
    const int lado = std::min(s.width(), s.height());
    // The width is the shorter image side: 1000x600 gives a 600x450 selection at the top-left
    // corner.
    ImageEnView->setSelecao(QRect(0, 0, lado, int(std::ceil(3.0 * lado / 4))));
    m_selecaoGuardada = ImageEnView->selecao();
    // Blocked so that the rounded slider value does not replace the exact fitted zoom.
    const QSignalBlocker b(tbZoom);
    tbZoom->setValue(int(std::lround(ImageEnView->zoom())));
}

QImage TfrmCapturaImagem::Selecao() const
{
    if (ImageEnView->vazia())
        return {};
    const QRect r = ImageEnView->selecao();
    return r.isEmpty() ? ImageEnView->imagem() : ImageEnView->imagem().copy(r);
}

// Must run before the image is replaced. An empty view is stored as a null image, so undoing the
// first paste empties it again. Beyond PassosDesfazer entries the oldest is dropped.
void TfrmCapturaImagem::GuardaDesfazer()
{
    m_desfazer.push_back(ImageEnView->imagem());
    if (int(m_desfazer.size()) > PassosDesfazer)
        m_desfazer.erase(m_desfazer.begin());
}

void TfrmCapturaImagem::TrocaImagem(const QImage& imagem)
{
    ImageEnView->setImagem(imagem);
    AcertaImagem();
}

void TfrmCapturaImagem::btnRecortarClick()
{
    if (ImageEnView->vazia() || ImageEnView->selecao().isEmpty())
        return;
    GuardaDesfazer();
    // The cropped picture gets a new selection in turn: a 600x450 crop starts with one of 450x338.
    TrocaImagem(ImageEnView->imagem().copy(ImageEnView->selecao()));
}

void TfrmCapturaImagem::btnGirarClick()
{
    if (ImageEnView->vazia())
        return;
    GuardaDesfazer();
    m_selecaoGuardada = {};
    TrocaImagem(rotaciona(ImageEnView->imagem(), 90));
}

void TfrmCapturaImagem::btnDesfazerClick()
{
    if (m_desfazer.empty())
        return;
    // Copied before pop_back, which destroys the stored entry.
    const QImage anterior = m_desfazer.back();
    m_desfazer.pop_back();
    {
        // Unblocked, resetting the slider would run tbRotacaoChange and replace the image in the
        // middle of the undo.
        const QSignalBlocker b(tbRotacao);
        tbRotacao->setValue(0);
    }
    TrocaImagem(anterior);
}

// Copies the whole image, not the selected region.
void TfrmCapturaImagem::btnCopiarClick()
{
    if (!ImageEnView->vazia())
        QApplication::clipboard()->setImage(ImageEnView->imagem());
}

void TfrmCapturaImagem::btnColarClick()
{
    const QImage img = QApplication::clipboard()->image();
    if (img.isNull())
        return;
    GuardaDesfazer();
    m_selecaoGuardada = {};
    TrocaImagem(img);
}

void TfrmCapturaImagem::btnArquivoClick()
{
    QFileDialog d(this, QStringLiteral("Abrir imagem"), NomeArquivo,
                  QStringLiteral("Imagens (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;Todos os arquivos (*)"));
    d.setObjectName(QStringLiteral("OpenImageDialog"));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setFileMode(QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return;
    const QString nome = d.selectedFiles().front();
    // A photo of a camera is a few megabytes: a pipe or a device at the name is refused, never
    // waited on.
    constexpr qint64 LimiteFoto = qint64(64) << 20;
    QString recusa;
    // Reads at most 64 MiB; on refusal the reason arrives in recusa and is shown to the user.
    const std::optional<QByteArray> lido = vcl::readPlainFile(nome, LimiteFoto, &recusa);
    if (!lido) {
        MsgErro(recusa, this);
        return;  // the previous image stays
    }
    QImage img;
    if (!img.loadFromData(*lido))
        return;  // the previous image stays
    // Set once the data has decoded as an image, so the next dialog opens at the last file that
    // really loaded.
    NomeArquivo = nome;
    GuardaDesfazer();
    TrocaImagem(img);
}

void TfrmCapturaImagem::tbRotacaoChange(int angulo)
{
    if (ImageEnView->vazia())
        return;
    // The slider turns the image as it was before the slider moved, not step upon step.
    if (m_desfazer.empty())
        GuardaDesfazer();
    TrocaImagem(rotaciona(m_desfazer.back(), angulo));
}

void TfrmCapturaImagem::tbZoomChange(int zoom)
{
    if (!ImageEnView->vazia())
        ImageEnView->setZoom(zoom);
}

void TfrmCapturaImagem::SelecaoAlterada()
{
    // The dialog never loses its last selection: a click that removed it brings it back.
    if (ImageEnView->selecao().isEmpty())
        ImageEnView->setSelecao(m_selecaoGuardada);
    // Also takes in a newly drawn selection, which becomes the one restored after the next click.
    m_selecaoGuardada = ImageEnView->selecao();
}
