#include "companies/UnitSalariosCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitSalarioMaximo.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmSalariosCad, "Cadastro de Salários", Empresas);

namespace {
const QStringList ColunasCargo{QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("ID")};
}

TfrmSalariosCad::TfrmSalariosCad(QWidget* parent) : TfrmPadraoCad(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Salários"));
    auto* campos = new QFormLayout;
    layoutCampos()->addLayout(campos);

    cbeCodigo = new vcl::ComboEdit(pnlCampos);
    cbeCodigo->setObjectName(QStringLiteral("cbeCodigo"));
    cbeCodigo->setEditMask(QStringLiteral("!9999;0;_"));
    cbeCodigo->setFixedWidth(70);
    edtNome = new QLineEdit(pnlCampos);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setReadOnly(true);
    edtNome->setFocusPolicy(Qt::NoFocus);
    auto* cargo = new QHBoxLayout;
    cargo->addWidget(cbeCodigo);
    cargo->addWidget(edtNome);
    campos->addRow(QStringLiteral("Código Cargo "), cargo);
    connect(cbeCodigo, &vcl::MaskEdit::onExit, this, &TfrmSalariosCad::cbeCodigoExit);
    connect(cbeCodigo, &vcl::ComboEdit::buttonClicked, this, &TfrmSalariosCad::cbeCodigoButtonClick);

    dbdtData = new vcl::DBDateEdit(pnlCampos);
    dbdtData->setObjectName(QStringLiteral("dbdtData"));
    dbdtData->setDataSet(&tab);
    dbdtData->setFieldName(QStringLiteral("DATA"));
    dbdtData->setFixedWidth(90);
    connect(dbdtData, &vcl::MaskEdit::onExit, this, &TfrmSalariosCad::dbdtDataExit);
    campos->addRow(QStringLiteral("Data Referência"), dbdtData);

    auto valor = [this](const char* nome, const char* campo, int tamanho) {
        auto* e = new vcl::DBCurrencyEdit(pnlCampos);
        e->setObjectName(QString::fromLatin1(nome));
        e->setDataSet(&tab);
        e->setFieldName(QString::fromLatin1(campo));
        e->setDecimals(2);
        e->setMaxLength(tamanho);
        e->setFixedWidth(120);
        connect(e, &vcl::DBCurrencyEdit::onExit, this, [this, e] { valorExit(e); });
        return e;
    };
    dbcedtValor = valor("dbcedtValor", "VALOR", 14);
    dbedtPercentual = valor("dbedtPercentual", "PERCENTUAL", 6);
    dbedtPercentual->setSuffix(QStringLiteral("%"));
    campos->addRow(QStringLiteral("Valor do Salário"), dbcedtValor);
    campos->addRow(QStringLiteral("Percentual Reajuste"), dbedtPercentual);

    Datalink.SetSQL(QStringLiteral("SELECT ID_CARGO, DATA, VALOR, PERCENTUAL FROM FP_SALARIOS"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("ID_CARGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_SALARIOS"));
    DataSetProvider.setKeyFields(QStringLiteral("ID_CARGO;DATA"));
    resize(420, 200);
}

void TfrmSalariosCad::tabAfterInsert() { tab.fieldByName(QStringLiteral("PERCENTUAL")).setValue(QVariant::fromValue(vcl::Currency())); }

void TfrmSalariosCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    mostraCargo();
    const bool novo = emInclusao();
    cbeCodigo->setEnabled(novo);
    dbdtData->setEnabled(novo);
    (novo ? static_cast<QWidget*>(cbeCodigo) : dbcedtValor)->setFocus();
}

void TfrmSalariosCad::limpaCargo()
{
    cbeCodigo->clear();
    edtNome->clear();
}

// The job title of the stored salary, by its id.
void TfrmSalariosCad::mostraCargo()
{
    limpaCargo();
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_CARGO"));
    if (!id.isNull())
        ConsultaCargos({&id, cbeCodigo, edtNome}, {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                       false, 3, pvPreenche, nullptr, nullptr);
}

void TfrmSalariosCad::cbeCodigoExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    const QString codigo = TiraMask(cbeCodigo->text()).trimmed();
    if (emInclusao() && !codigo.isEmpty())
        cbeCodigo->setFieldText(Strzero(codigo, 4));
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_CARGO"));
    if (codigo.isEmpty()
        || !ConsultaCargos({cbeCodigo, edtNome, &id}, ColunasCargo, false, 3, pvVerifica, nullptr,
                           CadastroAuxiliarCargos)) {
        limpaCargo();
        id.clear();
    }
}

void TfrmSalariosCad::cbeCodigoButtonClick()
{
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    ConsultaCargos({cbeCodigo, edtNome, &tab.fieldByName(QStringLiteral("ID_CARGO"))}, ColunasCargo, true, 1,
                   pvConsulta, nullptr, nullptr);
}

void TfrmSalariosCad::dbdtDataExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela || !dbdtData->isValidDate())
        return;
    if (ConsultaSalarios(TiraMask(cbeCodigo->text()).trimmed(), dbdtData->date())) {
        MsgInformacao(QStringLiteral("Configuração de salário já existente, verificar !"), this);
        dbdtData->setFocus();
    }
}

void TfrmSalariosCad::valorExit(vcl::DBCurrencyEdit* edit)
{
    if (tab.state() != vcl::DataSetState::Insert && tab.state() != vcl::DataSetState::Edit)
        return;
    if (edit->value() < vcl::Currency())
        edit->setValue(vcl::Currency());
}

bool TfrmSalariosCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(cbeCodigo->text()).trimmed().isEmpty() || tab.fieldByName(QStringLiteral("ID_CARGO")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, cbeCodigo);
    if (!dbdtData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data de referência."), -1, dbdtData);
    // The stored value is the field's: the edit may show a long one cut to its length.
    if (!(dbcedtValor->value() > vcl::Currency())
        || tab.fieldByName(QStringLiteral("VALOR")).asCurrency() > SalarioMaximo())
        SetaErroBotaoOk(erros, QStringLiteral("Valor do salário"), -1, dbcedtValor);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    if (salvo && emInclusao()) {
        limpaCargo();
        cbeCodigo->setFocus();
    }
    return salvo;
}

void TfrmSalariosCad::bbtnCancelaClick()
{
    // A new salary with nothing typed closes without a question.
    if (emInclusao() && TiraMask(cbeCodigo->text()).trimmed().isEmpty() && dbdtData->isEmptyDate()) {
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}
