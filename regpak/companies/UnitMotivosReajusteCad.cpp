/*
 * Edits one salary-adjustment reason, a two-digit code with a short description. The constructor
 * ties the fields, the lookup and the table FP_MOTIVO_REAJUSTE to the base form, and OK saves
 * through Grava once both fields are filled.
 */
#include "companies/UnitMotivosReajusteCad.h"

#include <QFormLayout>

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmMotivosReajusteCad, "Cadastro de Motivos de Reajuste", Empresas);

TfrmMotivosReajusteCad::TfrmMotivosReajusteCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Motivos de Reajuste"));
    dbedtDescricao = DefineDescricao(QStringLiteral("DESCRICAO"), 15, QStringLiteral("Descrição "));
    DefineCodigo(QStringLiteral("CODIGO"), 2, QString(), QStringLiteral("Código "));
    DefineConsulta(ConsultaMotivoReajuste);
    regra.exigeCodigo = true;
    regra.recusaZero = true;

    Datalink.SetSQL(QStringLiteral("select codigo, descricao from fp_motivo_reajuste"));
    // The code is the key both for loading the record and, through setKeyFields below, for
    // updating it.
    Datalink.GetKeyParams() = QStringList{QStringLiteral("codigo")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("FP_MOTIVO_REAJUSTE"));
    DataSetProvider.setKeyFields(QStringLiteral("CODIGO"));
    resize(380, 150);
}

// Both fields are tested before anything is shown, so one message covers them. Text made only of
// spaces counts as missing, and the result of Grava tells the caller whether the record was saved.
bool TfrmMotivosReajusteCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (TiraMask(dbedtDescricao->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Descrição."), -1, dbedtDescricao);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;
    return Grava();
}
