/*
 * Shows a person's photo out of the FOTO column and lets the user replace or clear it. The row is
 * the source of what is seen: a field link reports the column, its callback decodes the bytes into
 * m_imagem, and mostra() draws that into the label. Both buttons therefore write to the column and
 * not to the label. The row stays unposted here; saving it is left to the form that owns the
 * record set.
 */
#include "employees/UnitGrupoFoto.h"

#include <QBuffer>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/FieldLink.h"
#include "dataset/RecordSet.h"
#include "employees/UnitCapturaImagem.h"

TGrupoFoto::TGrupoFoto(vcl::RecordSet* pessoa, QWidget* parent) : QGroupBox(QStringLiteral("Foto"), parent), m_pessoa(pessoa)
{
    setObjectName(QStringLiteral("grpFoto"));
    auto* l = new QVBoxLayout(this);
    imgFoto = new QLabel(this);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(160, 120);
    imgFoto->setAlignment(Qt::AlignCenter);
    imgFoto->setAutoFillBackground(true);
    QPalette pal = imgFoto->palette();
    pal.setColor(QPalette::Window, Qt::white);
    imgFoto->setPalette(pal);
    imgFoto->setFrameShape(QFrame::StyledPanel);
    l->addWidget(imgFoto, 0, Qt::AlignHCenter);
    btnCarregarImagem = new QPushButton(QStringLiteral("Carre&gar Imagem"), this);
    btnCarregarImagem->setObjectName(QStringLiteral("btnCarregarImagem"));
    btnCarregarImagem->setStatusTip(QStringLiteral("Carregar Imagem."));
    btnCarregarImagem->setToolTip(QStringLiteral("Carregar Imagem"));
    btnCarregarImagem->setAutoDefault(false);
    btnExcluirImagem = new QPushButton(QStringLiteral("E&xcluir Imagem"), this);
    btnExcluirImagem->setObjectName(QStringLiteral("btnExcluirImagem"));
    btnExcluirImagem->setStatusTip(QStringLiteral("Excluir Imagem."));
    btnExcluirImagem->setToolTip(QStringLiteral("Excluir Imagem"));
    btnExcluirImagem->setAutoDefault(false);
    l->addWidget(btnCarregarImagem);
    l->addWidget(btnExcluirImagem);
    l->addStretch();

    m_link = new vcl::FieldLink(imgFoto);
    // The old picture is dropped first, so a null field or bytes that do not decode leave a null
    // image and mostra() empties the box.
    m_link->onShow = [this](vcl::Field* f) {
        m_imagem = QImage();
        if (f && !f->isNull())
            m_imagem.loadFromData(f->value().toByteArray());
        mostra();
    };
    m_link->onReadOnly = [](bool) {};
    // The callbacks are in place before the link gets its record set and column, so a notification
    // raised while binding already finds them.
    m_link->setDataSet(pessoa);
    m_link->setFieldName(QStringLiteral("FOTO"));

    connect(btnCarregarImagem, &QPushButton::clicked, this, [this] { btnCarregarImagemClick(); });
    connect(btnExcluirImagem, &QPushButton::clicked, this, [this] { btnExcluirImagemClick(); });
}

QByteArray TGrupoFoto::Jpeg(const QImage& imagem)
{
    QByteArray dados;
    QBuffer b(&dados);
    b.open(QIODevice::WriteOnly);
    // JPEG holds no transparency, so the picture is brought to plain RGB before it is written
    // through the buffer into dados.
    imagem.convertToFormat(QImage::Format_RGB32).save(&b, "JPEG", QualidadeJpeg);
    return dados;
}

bool TGrupoFoto::pessoaEditando() const
{
    return m_pessoa->isActive()
           && (m_pessoa->state() == vcl::DataSetState::Insert || m_pessoa->state() == vcl::DataSetState::Edit);
}

void TGrupoFoto::btnCarregarImagemClick()
{
    TfrmCapturaImagem d(window());
    if (!m_imagem.isNull())
        d.DefineImagem(m_imagem);
    if (d.exec() != QDialog::Accepted)
        return;
    const QImage foto = d.Selecao();
    if (foto.isNull())
        return;  // Ok on an empty view stores nothing
    // A closed row is opened only once a picture was accepted, so cancelling the dialog leaves the
    // form as it was. Without the hook, or if the row stays closed, the picture is dropped.
    if (!m_pessoa->isActive() && abrePessoa)
        abrePessoa();
    if (!m_pessoa->isActive())
        return;
    // An open but empty set gets a new row; otherwise the current one goes into edit. A row
    // already being edited is written as it stands.
    if (!pessoaEditando()) {
        if (m_pessoa->isEmpty())
            m_pessoa->append();
        else
            m_pessoa->edit();
    }
    // The picture shown is the one stored: read back from the column.
    if (m_link->write(Jpeg(foto)))
        m_link->refresh();
}

void TGrupoFoto::btnExcluirImagemClick()
{
    // Unlike loading, this never starts an edit: on a row that is only being browsed the click
    // does nothing.
    if (pessoaEditando())
        m_pessoa->fieldByName(QStringLiteral("FOTO")).clear();
}

void TGrupoFoto::mostra()
{
    // Scaling starts from the full picture each time, so repeated redraws lose no quality. In the
    // 160 x 120 box a 300 x 600 picture becomes 60 x 120.
    if (m_imagem.isNull())
        imgFoto->clear();
    else
        imgFoto->setPixmap(QPixmap::fromImage(m_imagem.scaled(imgFoto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TGrupoFoto::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    mostra();
}
