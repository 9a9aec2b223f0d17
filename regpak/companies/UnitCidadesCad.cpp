#include "companies/UnitCidadesCad.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCidadesCad);

namespace {
constexpr int LarguraCodigoCidade = 7;
}

TfrmCidadesCad::TfrmCidadesCad(QWidget* parent) : TfrmPadraoCad(parent), m_estadosProvider(IBTransaction)
{
    setWindowTitle(QStringLiteral("Cadastro de cidades"));
    auto* campos = new QFormLayout;
    layoutCampos()->addLayout(campos);

    dbedtCodigo = new vcl::DBComboEdit(pnlCampos);
    dbedtCodigo->setObjectName(QStringLiteral("dbedtCodigo"));
    dbedtCodigo->setDataSet(&tab);
    dbedtCodigo->setFieldName(QStringLiteral("CODIGO"));
    dbedtCodigo->setMaxLength(LarguraCodigoCidade);
    dbedtCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), dbedtCodigo));
    dbedtCodigo->setStatusTip(QStringLiteral("Código da Cidade|Informe o código da cidade. F2 - Consulta."));
    campos->addRow(QStringLiteral("Código"), dbedtCodigo);

    dbedtNome = new vcl::DBEdit(pnlCampos);
    dbedtNome->setObjectName(QStringLiteral("dbedtNome"));
    dbedtNome->setDataSet(&tab);
    dbedtNome->setFieldName(QStringLiteral("NOME"));
    dbedtNome->setMaxLength(50);
    dbedtNome->setUpperCase(true);
    dbedtNome->setStatusTip(QStringLiteral("Nome da cidade|Informe o nome da cidade."));
    campos->addRow(QStringLiteral("Nome "), dbedtNome);

    dbcboUF = new vcl::DBLookupComboBox(pnlCampos);
    dbcboUF->setObjectName(QStringLiteral("dbcboUF"));
    dbcboUF->setDataSet(&tab);
    dbcboUF->setFieldName(QStringLiteral("ID_UF"));
    dbcboUF->setListSource(&m_estados, QStringLiteral("ID"), QStringLiteral("SIGLA"));
    dbcboUF->setStatusTip(QStringLiteral("Estado|Escolha a sigla do estado dessa cidade."));
    campos->addRow(QStringLiteral("U.F."), dbcboUF);

    connect(dbedtCodigo, &vcl::MaskEdit::onExit, this, [this](QWidget* proximo) { dbedtCodigoExit(proximo); });
    connect(dbedtCodigo, &vcl::ComboEdit::buttonClicked, this, [this] { dbedtCodigoButtonClick(); });

    Datalink.SetSQL(QStringLiteral("SELECT CODIGO, NOME, UF, ID_UF FROM GE_CIDADES"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("GE_CIDADES"));
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    m_estadosProvider.setSelectSql(QStringLiteral("select ID, SIGLA from GE_UF order by SIGLA"));
    resize(420, 190);
}

void TfrmCidadesCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    m_estadosProvider.open(m_estados);
    dbedtCodigo->setEnabled(emInclusao());
    if (emInclusao())
        dbedtCodigo->setFocus();
    else
        dbedtNome->setFocus();
}

void TfrmCidadesCad::dbedtCodigoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    if (!emInclusao())
        return;
    const QString digitado = TiraMask(dbedtCodigo->text()).trimmed();
    if (!digitado.isEmpty())
        tab.fieldByName(QStringLiteral("CODIGO")).setText(Strzero(digitado, LarguraCodigoCidade));
    if (digitado.isEmpty() || Strzero(digitado, LarguraCodigoCidade).toLongLong() == 0) {
        dbedtCodigo->setFocus();
        return;
    }
    // An existing city typed into a new record turns the form into the edit of that city.
    if (ConsultaCidade({dbedtCodigo}, {QStringLiteral("CODIGO")}, false, 3, 2, &Datalink, nullptr)
        && tab.state() == vcl::DataSetState::Edit) {
        dbedtNome->setFocus();
        dbedtCodigo->setEnabled(false);
        return;
    }
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        dbedtCodigo->setFocus();
}

void TfrmCidadesCad::dbedtCodigoButtonClick()
{
    if (!ConsultaCidade({dbedtCodigo}, {QStringLiteral("CODIGO")}, true, 1, 0, nullptr, nullptr))
        dbedtCodigo->setFocus();
}

bool TfrmCidadesCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome."), -1, dbedtNome);
    if (dbcboUF->currentText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Estado."), -1, dbcboUF);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    tab.fieldByName(QStringLiteral("UF")).setValue(dbcboUF->currentText());
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    if (salvo && emInclusao() && dbedtNome->text().isEmpty()) {
        dbedtCodigo->setEnabled(true);
        dbedtCodigo->setFocus();
    }
    return salvo;
}

void TfrmCidadesCad::tabAfterInsert()
{
    // The quick-add statement also selects ISENTO_ICM: a new city is not exempt unless said so.
    if (vcl::Field* isento = tab.findField(QStringLiteral("ISENTO_ICM")); isento && isento->isNull())
        isento->setValue(QStringLiteral("N"));
}

bool TfrmCidadesCad::FormCloseQuery()
{
    const bool fecha = TfrmPadraoCad::FormCloseQuery();
    if (!fecha) {
        if (emInclusao())
            dbedtCodigo->setFocus();
        else
            dbedtNome->setFocus();
    }
    return fecha;
}
