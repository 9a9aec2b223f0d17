/*
 * Edits one state of GE_UF, with the abbreviation as both code and key. The constructor adapts the
 * base class's code edit to letters and sets the query; OK goes to the base class's Grava, and
 * ChecaCampos adds this form's own checks.
 */
#include "companies/UnitEstadosCad.h"

#include <QFormLayout>
#include <QRegularExpressionValidator>

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEstadosCad, "Cadastro de Estado", Empresas);

TfrmEstadosCad::TfrmEstadosCad(QWidget* parent) : TfrmPadraoCadCodigo(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Estado"));
    dbedtNome = DefineDescricao(QStringLiteral("NOME"), 30, QStringLiteral("Nome"), "dbedtNome");
    DefineCodigo(QStringLiteral("SIGLA"), 2, QString(), QStringLiteral("Sigla"));
    // The same control as the base's dbedtCodigo under a second name, so a setting made through
    // one pointer holds for both.
    dbedtSigla = dbedtCodigo;
    dbedtSigla->setObjectName(QStringLiteral("dbedtSigla"));
    dbedtSigla->setUpperCase(true);
    // Lower case is let in because the edit is set to upper case; digits and signs are refused.
    dbedtSigla->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]*")), dbedtSigla));
    regra.largura = 0;  // letters: nothing to fill
    regra.letras = true;

    Datalink.SetSQL(QStringLiteral("select SIGLA, NOME FROM GE_UF"));
    Datalink.GetKeyParams() = QStringList{QStringLiteral("SIGLA")};
    Datalink.GetKeyParamsValues() = QStringList{QString()};
    DataSetProvider.setUpdateTable(QStringLiteral("GE_UF"));
    DataSetProvider.setKeyFields(QStringLiteral("SIGLA"));
    resize(380, 150);
}

bool TfrmEstadosCad::ConsultaPropria()
{
    // Passes the form's Datalink to the lookup, while ConsultaEscolha passes none and names just
    // the two edits to fill.
    return ConsultaEstados({dbedtSigla, dbedtNome}, {QStringLiteral("SIGLA"), QStringLiteral("NOME")}, true, 3, 2,
                           &Datalink, nullptr);
}

bool TfrmEstadosCad::ConsultaEscolha()
{
    return ConsultaEstados({dbedtSigla, dbedtNome}, {QStringLiteral("sigla"), QStringLiteral("nome")}, true, 1, 0,
                           nullptr, nullptr);
}

bool TfrmEstadosCad::bbtnOkClick()
{
    return Grava();
}

// "S" is reported and "SP" is accepted. An empty abbreviation is not reported here, but an empty
// name is.
void TfrmEstadosCad::ChecaCampos(TErrosBotaoOk& erros)
{
    // a state is known by its two letters (the files and the city register use them)
    if (const QString sigla = dbedtSigla->text().trimmed(); !sigla.isEmpty() && sigla.size() != 2)
        SetaErroBotaoOk(erros, QStringLiteral("Sigla."), -1, dbedtSigla);
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome."), -1, dbedtNome);
}
