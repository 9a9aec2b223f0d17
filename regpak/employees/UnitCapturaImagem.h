#pragma once
// "Captura de imagem": takes a person's photo from a scanner, a file or the clipboard, and lets
// the user crop it to a 4:3 selection, rotate, zoom and undo before handing the selection back.

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

#include "forms/UnitFormPadrao.h"

class QMenu;
class QPushButton;
class QScrollArea;
class QSlider;
class QToolButton;

// The image with its zoom and the selection the user draws with the mouse, held to 4:3.
class TImagemView : public QWidget {
    Q_OBJECT
public:
    explicit TImagemView(QScrollArea* area);

    static constexpr double Proporcao = 4.0 / 3.0;  // width / height of the selection

    const QImage& imagem() const { return m_imagem; }
    void setImagem(const QImage& imagem);
    bool vazia() const { return m_imagem.isNull(); }

    double zoom() const { return m_zoom; }  // percent
    void setZoom(double zoom);
    // The whole image inside the visible area.
    void ajusta();

    QRect selecao() const { return m_selecao; }  // in image pixels; empty when none
    void setSelecao(const QRect& r);

signals:
    void zoomAlterado(double zoom);
    // The user drew a selection, or a click removed it (the new one is empty then).
    void selecaoAlterada();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QPoint paraImagem(const QPointF& p) const;
    void redimensiona();

    QScrollArea* m_area;
    QImage m_imagem;
    double m_zoom = 100;
    QRect m_selecao;
    QPoint m_inicio;
    bool m_arrastando = false;
};

class TfrmCapturaImagem : public TFormPadrao {
    Q_OBJECT
public:
    explicit TfrmCapturaImagem(QWidget* parent = nullptr);
    ~TfrmCapturaImagem() override;

    static constexpr int PassosDesfazer = 3;

    QScrollArea* scrImagem;
    TImagemView* ImageEnView;
    QSlider* tbZoom;
    QSlider* tbRotacao;
    QPushButton* btnRecortar;
    QPushButton* btnGirar;
    QPushButton* btnDesfazer;
    QPushButton* btnCopiar;
    QPushButton* btnColar;
    QPushButton* btnArquivo;
    QToolButton* btnScanner;
    QMenu* pmFontes;
    QPushButton* bbtnOk;
    QPushButton* bbtnCancela;
    QString NomeArquivo;  // the last file opened

    // The picture to start from (the person's current photo); runs the initial fit.
    void DefineImagem(const QImage& imagem);
    // Fits the image into the view and selects the largest 4:3 rectangle at its top-left corner
    // whose longer side is the image's shorter dimension.
    void AcertaImagem();
    // What Ok hands back: the selected region (the whole image when nothing is selected); a null
    // image when the view is empty.
    QImage Selecao() const;
    int PassosGuardados() const { return int(m_desfazer.size()); }

    void btnRecortarClick();
    void btnGirarClick();
    void btnDesfazerClick();
    void btnCopiarClick();
    void btnColarClick();
    void btnArquivoClick();
    void btnScannerClick();
    void Adquire(const QString& fonte);
    void tbRotacaoChange(int angulo);
    void tbZoomChange(int zoom);

protected:
    void FormShow() override;

private:
    void GuardaDesfazer();
    void TrocaImagem(const QImage& imagem);
    void MontaFontes();
    void SelecaoAlterada();

    std::vector<QImage> m_desfazer;  // oldest first
    QRect m_selecaoGuardada;
    QString m_fonteUnica;
};
