#pragma once
// The photo of a person (GE_PESSOAS.FOTO) on the forms that edit the person: the picture, shown
// read-only and fitted into its box, with "Carregar Imagem" (the capture dialog) and
// "Excluir Imagem".

#include <QGroupBox>
#include <QImage>

#include <functional>

#include "controls/ControlsFwd.h"

class QLabel;
class QPushButton;

namespace vcl {
class FieldLink;
}

class TGrupoFoto : public QGroupBox {
    Q_OBJECT
public:
    // pessoa: the person row; its column FOTO holds the picture.
    TGrupoFoto(vcl::RecordSet* pessoa, QWidget* parent);

    static constexpr int QualidadeJpeg = 75;
    // The picture as it is stored: JPEG of that quality.
    static QByteArray Jpeg(const QImage& imagem);

    QLabel* imgFoto;
    QPushButton* btnCarregarImagem;
    QPushButton* btnExcluirImagem;

    // Before the dialog's picture is written: the form opens its person row when it is closed.
    std::function<void()> abrePessoa;

    const QImage& Imagem() const { return m_imagem; }

    void btnCarregarImagemClick();
    void btnExcluirImagemClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void mostra();
    bool pessoaEditando() const;

    vcl::RecordSet* m_pessoa;
    vcl::FieldLink* m_link;
    QImage m_imagem;
};
