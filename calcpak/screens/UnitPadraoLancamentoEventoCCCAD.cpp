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

    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    auto* moldura = new QFrame(this);
    moldura->setObjectName(QStringLiteral("Bevel"));
    moldura->setFrameShape(QFrame::Box);
    moldura->setFrameShadow(QFrame::Raised);
    fora->addWidget(moldura);
    auto* v = new QVBoxLayout(moldura);
    auto* g = new QGridLayout;
    v->addLayout(g);

    lblCentroCusto = new QLabel(s("Centro de custo:"), moldura);
    lblCentroCusto->setObjectName(QStringLiteral("lblCentroCusto"));
    EdtCentroCusto = new vcl::DBComboEdit(moldura);
    EdtCentroCusto->setObjectName(QStringLiteral("EdtCentroCusto"));
    EdtCentroCusto->setStatusTip(s("Centro de custo|Informe o código do centro de custo."));
    EdtCentroCusto->setDataSet(&linha);
    EdtCentroCusto->setFieldName(QStringLiteral("CODCentroCusto"));
    EdtCentroCusto->setMinimumWidth(125);
    EdtCentroCusto->setMaximumWidth(125);
    dbtCentroCusto = TextoDoCampoLancamento(moldura, "dbtCentroCusto", linha, QStringLiteral("CentroCusto"), 110);
    lblReferencia = new QLabel(s("Dias trabalhados:"), moldura);
    lblReferencia->setObjectName(QStringLiteral("lblReferencia"));
    edtReferencia = new vcl::DBCurrencyEdit(moldura);
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setDataSet(&linha);
    edtReferencia->setFieldName(QStringLiteral("Referencia"));
    edtReferencia->setMaximumWidth(90);
    g->addWidget(lblCentroCusto, 0, 0);
    g->addWidget(EdtCentroCusto, 0, 1);
    g->addWidget(dbtCentroCusto, 0, 2);
    g->addWidget(lblReferencia, 1, 0);
    g->addWidget(edtReferencia, 1, 1);
    g->setColumnStretch(2, 1);
    v->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    bbtnOk = new QPushButton(s("&OK"), moldura);
    bbtnOk->setObjectName(QStringLiteral("bbtnOk"));
    bbtnOk->setStatusTip(s("OK|Confirma operação."));
    bbtnCancela = new QPushButton(s("&Cancela"), moldura);
    bbtnCancela->setObjectName(QStringLiteral("bbtnCancela"));
    bbtnCancela->setStatusTip(s("Cancela|Cancela a operação."));
    for (QPushButton* b : {bbtnOk, bbtnCancela}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    v->addLayout(botoes);

    ConectaBotao(bbtnOk, [this] { bbtnOkClick(); });
    connect(bbtnCancela, &QPushButton::clicked, this, &QDialog::reject);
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
