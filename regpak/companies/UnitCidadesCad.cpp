/*
 * Builds and runs the edit form for one row of GE_CIDADES: code, name and state. The constructor
 * creates the controls and ties the form to the table by CODIGO, while the list of states comes
 * from GE_UF when the form is shown. OK gathers the empty fields into one error list, and only a
 * complete record goes on to Grava. The state is held twice in the row, as an id in ID_UF and as
 * an abbreviation in UF.
 */
#include "companies/UnitCidadesCad.h"

#include <QFormLayout>

#include "controls/DBControls.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "lookups/UnitConsultas.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmCidadesCad, "Cadastro de cidades", Empresas);

TfrmCidadesCad::TfrmCidadesCad(QWidget* parent) : TfrmPadraoCadCodigo(parent), m_estadosProvider(IBTransaction)
{
    setWindowTitle(QStringLiteral("Cadastro de cidades"));
    DefineCodigo(QStringLiteral("CODIGO"), 7, QString(), QStringLiteral("Código"));
    DefineConsulta(ConsultaCidade);
    dbedtCodigo->setStatusTip(QStringLiteral("Código da Cidade|Informe o código da cidade. F2 - Consulta."));
    regra.exigeCodigo = true;  // an empty code or one of value zero only sends the focus back
    focaCodigoSemEscolha = true;

    dbedtNome = Dica(DefineDescricao(QStringLiteral("NOME"), 50, QStringLiteral("Nome "), "dbedtNome"),
                     QStringLiteral("Nome da cidade|Informe o nome da cidade."));
    TMontador m(pnlCampos, campos(), &tab);
    // Bound to ID_UF: the list is keyed by ID but shows SIGLA, so the text of the box is the
    // abbreviation.
    dbcboUF = Dica(m.lista("dbcboUF", "ID_UF", &m_estados, QStringLiteral("ID"), QStringLiteral("SIGLA")),
                   QStringLiteral("Estado|Escolha a sigla do estado dessa cidade."));
    m.poe(QStringLiteral("U.F."), dbcboUF);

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
    // The states are loaded before the inherited step, so the list already has its rows when that
    // step runs.
    m_estadosProvider.open(m_estados);
    TfrmPadraoCadCodigo::FormShow();
}

bool TfrmCidadesCad::bbtnOkClick()
{
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (TiraMask(dbedtCodigo->text()).trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Código."), -1, dbedtCodigo);
    if (dbedtNome->text().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("Nome."), -1, dbedtNome);
    if (dbcboUF->currentText().trimmed().isEmpty())
        SetaErroBotaoOk(erros, QStringLiteral("U.F."), -1, dbcboUF);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return false;

    // The box covers only ID_UF, so UF is copied here from the same choice to keep both columns on
    // one state. It follows the checks because an empty box would blank UF.
    tab.fieldByName(QStringLiteral("UF")).setValue(dbcboUF->currentText());
    return Grava();
}

void TfrmCidadesCad::tabAfterInsert()
{
    // The quick-add statement also selects ISENTO_ICM: a new city is not exempt unless said so.
    if (vcl::Field* isento = tab.findField(QStringLiteral("ISENTO_ICM")); isento && isento->isNull())
        isento->setValue(QStringLiteral("N"));
}

bool TfrmCidadesCad::FormCloseQuery()
{
    const bool fecha = TfrmPadraoCadCodigo::FormCloseQuery();
    // A refused close keeps the form open: the focus returns to the code on an insert, otherwise
    // to the name.
    if (!fecha)
        (emInclusao() ? static_cast<QWidget*>(dbedtCodigo) : dbedtNome)->setFocus();
    return fecha;
}
