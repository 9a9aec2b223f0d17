/*
 * Edits one row of GE_BANCOS: a three-digit bank code and its name. The constructor hands the
 * code, its mask and its lookup to the base form, which also does the saving; what is added here
 * is the focus in a quick add and the demand for a name.
 */
#include "companies/UnitBancosCad.h"

#include <QFormLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmBancosCad, "Cadastro de bancos", Empresas);

TfrmBancosCad::TfrmBancosCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de bancos"));
    dbedtNome = DefineDescricao(QStringLiteral("NOME"), 35, QStringLiteral("Nome"), "dbedtNome");
    DefineCodigo(QStringLiteral("CODIGO"), 3, QStringLiteral("999;0;_"), QStringLiteral("N° &Banco"));
    DefineConsulta(ConsultaBancos);
    focaCodigoSemEscolha = true;  // "000" is a valid bank number: no exigeCodigo

    Datalink.SetSQL(QStringLiteral("SELECT CODIGO, NOME FROM GE_BANCOS"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("CODIGO")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("GE_BANCOS"));
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    resize(400, 150);
}

void TfrmBancosCad::FormShow()
{
    // The base runs first, so that in a quick add the focus set below is the one that stays.
    TfrmPadraoCadCodigo::FormShow();
    if (bCadastroAuxiliar)
        dbedtNome->setFocus();
}

bool TfrmBancosCad::bbtnOkClick()
{
    // Trimmed, so a name made only of spaces is refused as well.
    if (dbedtNome->text().trimmed().isEmpty()) {
        MsgAviso(QStringLiteral("Informar um nome para o banco !"), this);
        dbedtNome->setFocus();
        return false;
    }
    return Grava();
}
