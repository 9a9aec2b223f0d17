/*
 * Edits one row of FP_CARGOS. The occupation lives in two places: the field CBO holds its id,
 * while cbEdtCBO and mmDescCBO show its code and description and are not bound to the record.
 * Loading goes from the id to the controls through mostraCBO; leaving the edit or pressing its
 * button goes from the code to the id. A save is refused while either side is empty, so the two
 * have to be changed together.
 */
#include "companies/UnitCargosCad.h"

#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCargosCad, "Cadastro de Cargos", Empresas);

namespace {
// Paired by position with the targets passed to ConsultaCBO: code to cbEdtCBO, description to
// mmDescCBO, id to the CBO field. Reordering one list means reordering the other.
const QStringList ColunasCBO{QStringLiteral("codigo"), QStringLiteral("descri_CBO"), QStringLiteral("id")};
}

TfrmCargosCad::TfrmCargosCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Cargos"));
    dbedtNome = DefineDescricao(QStringLiteral("NOME"), 20, QStringLiteral("Nome"), "dbedtNome");
    TMontador m(pnlCampos, campos(), &tab);
    DBMemoDescricao = m.memo("DBMemoDescricao", "DESCRICAO", 60);
    cbEdtCBO = Largura(m.codigo("cbEdtCBO", QStringLiteral("9999\\-99;0;_")), 90);
    mmDescCBO = comNome(new QPlainTextEdit(pnlCampos), "mmDescCBO");
    mmDescCBO->setReadOnly(true);
    mmDescCBO->setFocusPolicy(Qt::NoFocus);
    mmDescCBO->setFixedHeight(45);
    m.poe(QStringLiteral("Descrição"), DBMemoDescricao);
    m.poe(QStringLiteral("C.B.O."), cbEdtCBO);
    m.poe(QString(), mmDescCBO);
    connect(cbEdtCBO, &vcl::MaskEdit::onExit, this, &TfrmCargosCad::cbEdtCBOExit);
    connect(cbEdtCBO, &vcl::ComboEdit::buttonClicked, this, &TfrmCargosCad::cbEdtCBOButtonClick);

    DefineCodigo(QStringLiteral("CODIGO"), 4, QString(), QStringLiteral("Código"));
    DefineConsulta(ConsultaCargos, dbedtNome, QStringLiteral("NOME"));
    regra.exigeCodigo = true;
    regra.recusaZero = true;

    Datalink.SetSQL(QStringLiteral("SELECT CODIGO, NOME, DESCRICAO, CBO FROM FP_CARGOS"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_CARGOS"));
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    resize(480, 300);
}

void TfrmCargosCad::FormShow()
{
    TfrmPadraoCadCodigo::FormShow();
    mmDescCBO->clear();
    // Only a stored row has an id to translate; a new one starts with an empty code.
    if (tab.state() == vcl::DataSetState::Edit)
        mostraCBO();
    else
        cbEdtCBO->clear();
}

void TfrmCargosCad::limpaCBO()
{
    cbEdtCBO->clear();
    mmDescCBO->clear();
}

// The stored occupation, by its id.
void TfrmCargosCad::mostraCBO()
{
    // Cleared first, so a record with a null CBO does not keep showing the previous record's
    // occupation.
    limpaCBO();
    vcl::Field& cbo = tab.fieldByName(QStringLiteral("CBO"));
    if (!cbo.isNull())
        ConsultaCBO({&cbo, cbEdtCBO, mmDescCBO}, {QStringLiteral("id"), QStringLiteral("codigo"), QStringLiteral("descri_CBO")},
                    false, 3, pvPreenche, nullptr, nullptr);
}

void TfrmCargosCad::CodigoCarregado() { mostraCBO(); }

void TfrmCargosCad::cbEdtCBOExit(QWidget* proximo)
{
    // On the way to Cancel the lookup must not run, nor touch a record that is being given up.
    if (tab.state() == vcl::DataSetState::Browse || proximo == bbtnCancela)
        return;
    vcl::Field& cbo = tab.fieldByName(QStringLiteral("CBO"));
    // An empty code skips the lookup. Empty or not found, the id is cleared along with the text,
    // so the id of an earlier code cannot be saved under a new one.
    if (TiraMask(cbEdtCBO->text()).trimmed().isEmpty()
        || !ConsultaCBO({cbEdtCBO, mmDescCBO, &cbo}, ColunasCBO, false, 3, pvVerifica, nullptr, nullptr)) {
        limpaCBO();
        cbo.clear();
    }
}

void TfrmCargosCad::cbEdtCBOButtonClick()
{
    // The lookup writes into the CBO field, which needs the record in edit state.
    if (tab.state() == vcl::DataSetState::Browse)
        tab.edit();
    ConsultaCBO({cbEdtCBO, mmDescCBO, &tab.fieldByName(QStringLiteral("CBO"))}, ColunasCBO, true, 1, pvConsulta,
                nullptr, nullptr);
}

bool TfrmCargosCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome."), -1, dbedtNome);
    // The text alone proves nothing: a code can stand in the edit while no id has been found for
    // it.
    if (TiraMask(cbEdtCBO->text()).trimmed().isEmpty() || tab.fieldByName(QStringLiteral("CBO")).isNull())
        SetaErroBotaoOk(erros, QStringLiteral("Código C.B.O."), -1, cbEdtCBO);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    const bool gravou = Grava();
    // The unbound controls would otherwise still show the saved row's occupation.
    if (gravou)
        limpaCBO();
    return gravou;
}
