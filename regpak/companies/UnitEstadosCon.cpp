/*
 * Lists the states, searches them by abbreviation or name and prints them. The constructor sets up
 * the query, the grid and the search for the base list, which gets its edit form from
 * CriaCadastro.
 */
#include "companies/UnitEstadosCon.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "companies/UnitEstadosCad.h"
#include "controls/MaskEdit.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmEstadosCon, "Cadastro de Estados", Empresas);

TfrmEstadosCon::TfrmEstadosCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Estados"));
    Datalink.SetSQL(QStringLiteral("SELECT ID, SIGLA, NOME FROM GE_UF"));
    Datalink.SetOrdem(QStringLiteral("SIGLA"));
    // The edit form has a query of its own, keyed by SIGLA; the ID that the list reads plays no
    // part in it.
    SetCadastro(QStringLiteral("select SIGLA, NOME FROM GE_UF"), {QStringLiteral("SIGLA")});
    DataSetProvider.setUpdateTable(QStringLiteral("GE_UF"));
    DefineColunasGrade({{QStringLiteral("SIGLA"), QStringLiteral("Sigla"), Qt::AlignCenter},
                        {QStringLiteral("NOME"), QStringLiteral("Nome")}});

    rbtnCodigo->setText(QStringLiteral("&Sigla"));
    rbtnDesc->setText(QStringLiteral("&Nome"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples,
                       .colunaCodigo = QStringLiteral("SIGLA"),
                       .colunaDescricao = QStringLiteral("NOME"),
                       .tamanhoDescricao = 30});

    lblRelatorio = new QLabel(
        QStringLiteral("Pressione OK para listar os estados ou Cancelar para voltar à consulta."), grpOpcoes);
    lblRelatorio->setWordWrap(true);
    layoutOpcoes()->addWidget(lblRelatorio);
}

TfrmPadraoCad* TfrmEstadosCon::CriaCadastro() { return new TfrmEstadosCad(this); }

void TfrmEstadosCon::rbtnCodigoClick()
{
    TfrmPadraoCon::rbtnCodigoClick();
    // Set after the base handler, so that this limit of two letters is the one that stays.
    medtProc->setMaxLength(2);
}

void TfrmEstadosCon::mnuAlterarClick()
{
    // An empty list opens the edit form on a new state.
    if (!tab.isActive() || tab.isEmpty()) {
        // One blank value for the single key column SIGLA, which matches no stored state.
        AbreCadastro({QString()});
        return;
    }
    TfrmPadraoCon::mnuAlterarClick();
}

void TfrmEstadosCon::bbtnOkRelClick()
{
    // The report runs its own query with no parameters, so a search or order in the grid does not
    // change what is printed.
    ImprimeRelatorio(QStringLiteral(":/reports/EstadosCon.json"),
                     QStringLiteral("select SIGLA, NOME FROM GE_UF order by sigla"), {});
}
