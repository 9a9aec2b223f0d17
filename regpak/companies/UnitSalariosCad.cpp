/*
 * Edits one row of FP_SALARIOS, identified by job title and date. The user works with a title's
 * code, and the lookup turns it into the ID_CARGO that is stored; code and name are filled by hand
 * from that id. The exit handlers correct or check each box early, and bbtnOkClick checks the
 * whole row again before the base form saves it. A second salary for the same title and date is
 * met twice, on leaving the date and as a unique key error while saving, with one shared message.
 */
#include "companies/UnitSalariosCad.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "Mensagens.h"
#include "companies/UnitCadastroAuxiliar.h"
#include "controls/DBControls.h"
#include "db/FbDatabase.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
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
    TMontador m(pnlCampos, campos, &tab);
    cbeCodigo = Largura(m.codigo("cbeCodigo", QStringLiteral("!9999;0;_"), &edtNome, "edtNome"), 70);
    dbdtData = Largura(m.data("dbdtData", "DATA"), 90);
    dbcedtValor = Largura(Tamanho(m.numero("dbcedtValor", "VALOR"), 14), 120);
    dbedtPercentual = Largura(Tamanho(m.numero("dbedtPercentual", "PERCENTUAL"), 6), 120);
    dbedtPercentual->setSuffix(QStringLiteral("%"));
    auto* cargo = new QHBoxLayout;
    cargo->addWidget(cbeCodigo);
    cargo->addWidget(edtNome);
    m.poe(QStringLiteral("Código Cargo "), cargo);
    m.poe(QStringLiteral("Data Referência"), dbdtData);
    m.poe(QStringLiteral("Valor do Salário"), dbcedtValor);
    m.poe(QStringLiteral("Percentual Reajuste"), dbedtPercentual);
    connect(cbeCodigo, &vcl::MaskEdit::onExit, this, &TfrmSalariosCad::cbeCodigoExit);
    connect(cbeCodigo, &vcl::ComboEdit::buttonClicked, this, &TfrmSalariosCad::cbeCodigoButtonClick);
    connect(dbdtData, &vcl::MaskEdit::onExit, this, &TfrmSalariosCad::dbdtDataExit);
    for (vcl::DBCurrencyEdit* e : {dbcedtValor, dbedtPercentual})
        connect(e, &vcl::DBCurrencyEdit::onExit, this, [this, e] { valorExit(e); });

    Datalink.SetSQL(QStringLiteral("SELECT ID_CARGO, DATA, VALOR, PERCENTUAL FROM FP_SALARIOS"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("ID_CARGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_SALARIOS"));
    // Both columns are needed to find the row again: a title has one salary per date, so ID_CARGO
    // alone would match its whole history.
    DataSetProvider.setKeyFields(QStringLiteral("ID_CARGO;DATA"));
    resize(420, 200);
}

// A new row starts with a percentage of zero instead of null, so a salary entered without a raise
// is stored with 0.
void TfrmSalariosCad::tabAfterInsert() { tab.fieldByName(QStringLiteral("PERCENTUAL")).setValue(QVariant::fromValue(vcl::Currency())); }

void TfrmSalariosCad::FormShow()
{
    TfrmPadraoCad::FormShow();
    mostraCargo();
    const bool novo = emInclusao();
    // Title and date form the row's key, so they are open only while inserting; for a stored
    // salary the focus goes straight to the value.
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
    // Cleared first, because a new row has a null ID_CARGO and skips the lookup; the boxes would
    // otherwise keep showing the previous title.
    limpaCargo();
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_CARGO"));
    if (!id.isNull())
        ConsultaCargos({&id, cbeCodigo, edtNome}, {QStringLiteral("ID"), QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                       false, 3, pvPreenche, nullptr, nullptr);
}

void TfrmSalariosCad::cbeCodigoExit(QWidget* proximo)
{
    // Going to Cancel skips the check, so an unknown code cannot hold the user back from leaving.
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    const QString codigo = TiraMask(cbeCodigo->text()).trimmed();
    // A short code is filled with zeros before the lookup reads the box: "12" becomes "0012".
    if (emInclusao() && !codigo.isEmpty())
        cbeCodigo->setFieldText(Strzero(codigo, 4));
    vcl::Field& id = tab.fieldByName(QStringLiteral("ID_CARGO"));
    if (codigo.isEmpty()
        || !ConsultaCargos({cbeCodigo, edtNome, &id}, ColunasCargo, false, 3, pvVerifica, nullptr,
                           CadastroAuxiliarCargos)) {
        // The id goes together with the texts. If it stayed, the row could be saved under the
        // former title while the code box is empty; once null, it makes bbtnOkClick refuse the
        // row.
        limpaCargo();
        id.clear();
    }
}

void TfrmSalariosCad::cbeCodigoButtonClick()
{
    // The lookup gets the ID_CARGO field among its targets, so a row that is only being browsed is
    // put into edit first.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    ConsultaCargos({cbeCodigo, edtNome, &tab.fieldByName(QStringLiteral("ID_CARGO"))}, ColunasCargo, true, 1,
                   pvConsulta, nullptr, nullptr);
}

namespace {
const QString SalarioExistente = QStringLiteral("Configuração de salário já existente, verificar !");
}

void TfrmSalariosCad::dbdtDataExit(QWidget* proximo)
{
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela || !dbdtData->isValidDate())
        return;
    // Tells the user about a taken date before the value is typed. It is only an early notice: a
    // salary stored by someone else after this moment is met in MostraErroGravacao.
    if (ConsultaSalarios(TiraMask(cbeCodigo->text()).trimmed(), dbdtData->date())) {
        MsgInformacao(SalarioExistente, this);
        dbdtData->setFocus();
    }
}

void TfrmSalariosCad::MostraErroGravacao(const vcl::ReconcileError& erro)
{
    // Only a broken unique key gets the form's own message; any other failure is left to the base
    // form.
    if (!dynamic_cast<const vcl::UniqueKeyError*>(&erro.error())) {
        TfrmPadraoCad::MostraErroGravacao(erro);
        return;
    }
    // Calls the inherited overload that takes texts, with the translated details of the original
    // error kept beside the shorter message.
    MostraErroGravacao(erro.error().className(), SalarioExistente,
                       TraduzErroGravacao(erro, &IBTransaction.database(), {}).detalhes);
}

// Shared by value and percentage: a negative amount becomes zero. For the percentage, zero can be
// saved; for the salary, bbtnOkClick then refuses it.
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
    // The code text alone is not enough, since ID_CARGO is what gets stored; a code that was never
    // resolved leaves it null.
    if (TiraMask(cbeCodigo->text()).trimmed().isEmpty() || tab.fieldByName(QStringLiteral("ID_CARGO")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, cbeCodigo);
    if (!dbdtData->isValidDate())
        SetaErroBotaoOk(erros, QStringLiteral("Data de referência."), -1, dbdtData);
    // The stored value is the field's: the edit may show a long one cut to its length.
    if (!(dbcedtValor->value() > vcl::Currency())
        || tab.fieldByName(QStringLiteral("VALOR")).asCurrency() > SalarioMaximo())
        SetaErroBotaoOk(erros, QStringLiteral("Valor do salário"), -1, dbcedtValor);
    // The errors are gathered first and shown together, and nothing is saved while there is one.
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    const bool salvo = TfrmPadraoCad::bbtnOkClick();
    // When the form is still inserting after a save, it is ready for the next salary. The code and
    // name boxes are emptied by hand, since they do not follow the row on their own.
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
        // Drops the row being inserted and then the pending changes before closing, so nothing of
        // the empty salary remains to be saved.
        tab.cancel();
        tab.cancelUpdates();
        reject();
        return;
    }
    TfrmPadraoCad::bbtnCancelaClick();
}
