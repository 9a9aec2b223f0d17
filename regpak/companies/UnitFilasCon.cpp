/*
 * Shows the company lists by name with the number of companies in each, and opens TfrmFilasCad to
 * edit one. The constructor sets up the query, the columns and a search by name; the overrides
 * after it create the editor, give it its database and decide which record it opens on.
 */
#include "companies/UnitFilasCon.h"

#include <QRadioButton>

#include "companies/UnitFilasCad.h"
#include "controls/MaskEdit.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmFilasCon, "Cadastro de Filas", Empresas);

TfrmFilasCon::TfrmFilasCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(QStringLiteral("Cadastro de Filas"));
    // A list with no rows in ge_empresas_filas produces no group, so the subquery is null and
    // coalesce turns it into 0.
    Datalink.SetSQL(QStringLiteral("select ge_filas.id, ge_filas.nome, "
                                   "coalesce((select count(*) from ge_empresas_filas ef "
                                   "where ef.id_fila = ge_filas.id group by ef.id_fila), 0) as qtd_emp "
                                   "from ge_filas"));
    Datalink.SetOrdem(QStringLiteral("nome"));
    SetCadastro(TfrmFilasCad::SqlPadrao(), {QStringLiteral("id")});
    DataSetProvider.setUpdateTable(QStringLiteral("GE_FILAS"));
    DefineColunasGrade({{QStringLiteral("NOME"), QStringLiteral("Nome")},
                        {QStringLiteral("QTD_EMP"), QStringLiteral("Empresas"), Qt::AlignRight | Qt::AlignVCenter}});
    // Searched by name only.
    rbtnCodigo->hide();
    rbtnDesc->setText(QStringLiteral("&Nome"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples,
                       .colunaCodigo = QStringLiteral("NOME"),
                       .colunaDescricao = QStringLiteral("NOME"),
                       .tamanhoDescricao = 20});
    medtProc->setUpperCase(true);
    SemRelatorio();
}

TfrmPadraoCad* TfrmFilasCon::CriaCadastro() { return new TfrmFilasCad(this); }

void TfrmFilasCon::PreparaCadastro(TfrmPadraoCad* cadastro)
{
    // The cast holds because CriaCadastro builds nothing but a TfrmFilasCad. Its extra transaction
    // works on the same database as this list.
    static_cast<TfrmFilasCad*>(cadastro)->IBTransactionEmp.setDatabase(IBTransaction.database());
}

void TfrmFilasCon::mnuAlterarClick()
{
    // With no list to alter, the editor opens on a new one.
    AbreCadastro({tab.isActive() && !tab.isEmpty() ? tab.fieldByName(QStringLiteral("ID")).asString() : QString()});
}

void TfrmFilasCon::ProcuraExibida(bool visivel)
{
    if (!visivel) {
        TfrmPadraoCon::ProcuraExibida(false);
        return;
    }
    // In Qt setChecked() emits no clicked signal, so the handler is called by hand.
    rbtnDesc->setChecked(true);
    rbtnDescClick();
}
