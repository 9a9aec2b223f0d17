#include "screens/UnitPadraoLancamentoEventoCCCAD.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/UnitTrataErros.h"
#include "dataset/RecordSet.h"

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

TfrmPadraoLancamentoEventoCCCad::TfrmPadraoLancamentoEventoCCCad(TDonoLancamento& Dono, QWidget* parent)
    : TFormPadrao(parent), m_dono(Dono)
{
    setObjectName(QStringLiteral("frmPadraoLancamentoEventoCCCad"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    vcl::RecordSet& linha = m_dono.LancamentosCentrosCusto();

    const TMolduraLancamento quadro = MolduraLancamento(this);
    QFrame* moldura = quadro.Moldura;
    QGridLayout* g = quadro.Campos;

    lblCentroCusto = new QLabel(s("Centro de custo:"), moldura);
    lblCentroCusto->setObjectName(QStringLiteral("lblCentroCusto"));
    EdtCentroCusto = EditCentroCustoLancamento(moldura, linha);
    dbtCentroCusto = TextoDoCampoLancamento(moldura, "dbtCentroCusto", linha, QStringLiteral("CentroCusto"), 110);
    lblReferencia = new QLabel(s("Dias trabalhados:"), moldura);
    lblReferencia->setObjectName(QStringLiteral("lblReferencia"));
    edtReferencia = new vcl::DBCurrencyEdit(moldura);
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setDataSet(&linha);
    edtReferencia->setFieldName(QStringLiteral("Referencia"));
    edtReferencia->setMaximumWidth(90);
    edtReferencia->setAllowNegative(false);  // days worked
    g->addWidget(lblCentroCusto, 0, 0);
    g->addWidget(EdtCentroCusto, 0, 1);
    g->addWidget(dbtCentroCusto, 0, 2);
    g->addWidget(lblReferencia, 1, 0);
    g->addWidget(edtReferencia, 1, 1);
    g->setColumnStretch(2, 1);
    BotoesLancamento(this, quadro, bbtnOk, bbtnCancela);

    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(EdtCentroCusto, &vcl::ComboEdit::buttonClicked, this,
            Protegido(this, [this] { EdtCentroCustoButtonClick(); }));
    connect(EdtCentroCusto, &vcl::MaskEdit::onExit, this,
            Protegido(this, [this](QWidget* proximo) { EdtCentroCustoExit(proximo); }));
    resize(337, 149);
}

void TfrmPadraoLancamentoEventoCCCad::FormShow()
{
    if (parentWidget())
        move(parentWidget()->window()->geometry().center() - rect().center());
    (EdtCentroCusto->isEnabled() ? static_cast<QWidget*>(EdtCentroCusto) : edtReferencia)->setFocus();
}

void TfrmPadraoLancamentoEventoCCCad::EdtCentroCustoButtonClick()
{
    EscolheCentroCustoLancamento(m_dono.LancamentosCentrosCusto(), m_dono.EmpresaDosLancamentos());
}

bool TfrmPadraoLancamentoEventoCCCad::EdtCentroCustoExit(QWidget* Proximo)
{
    return SaidaCentroCustoLancamento(m_dono.LancamentosCentrosCusto(), EdtCentroCusto, bbtnCancela, Proximo,
                                      m_dono.EmpresaDosLancamentos(), true);
}

void TfrmPadraoLancamentoEventoCCCad::bbtnOkClick()
{
    if (CodigoDigitado(EdtCentroCusto).isEmpty()) {
        MessageBox(s("É necessário informar o centro de custo!"), QString(), TMsgIcone::Erro, mbOK, mbOK, this);
        EdtCentroCusto->setFocus();
        return;
    }
    accept();
}
