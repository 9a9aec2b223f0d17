/*
 * Builds the two rubric lists from one shared constructor. Each derived form hands it a table name
 * and the select of its registration form, and from these it sets the list's query, order, key,
 * grid columns and search. What is left to the derived forms is the window title, the commands
 * they offer and CriaCadastro, which creates the matching registration form with the list as its
 * parent.
 */
#include "homolognet/UnitHomolognetRubricasCon.h"

#include <QAction>
#include <QRadioButton>

#include "homolognet/UnitHomolognetRubricasExternasCad.h"
#include "homolognet/UnitHomolognetRubricasInternasCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmHomolognetRubricasInternasCon, "Cadastro de Rubricas Internas", Arquivos);
FOLHA_REGISTRA_CLASSE(TfrmHomolognetRubricasExternasCon, "Cadastro de Rubricas Externas", Arquivos);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmHomolognetRubricasCon::TfrmHomolognetRubricasCon(QWidget* parent, const QString& tabela,
                                                     const QString& sqlCadastro)
    : TfrmPadraoCon(parent)
{
    // One arg call fills every %1, so "fp_hn_rub_int" gives "select fp_hn_rub_int.codigo,
    // fp_hn_rub_int.descricao from fp_hn_rub_int". The name goes in as plain text, so it must be
    // an identifier fixed in the code.
    Datalink.SetSQL(s("select %1.codigo, %1.descricao from %1").arg(tabela));
    Datalink.SetOrdem(s("codigo"));
    SetCadastro(sqlCadastro, {s("codigo")});
    DataSetProvider.setUpdateTable(tabela.toUpper());
    DataSetProvider.setKeyFields(s("CODIGO"));
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter}, {s("DESCRICAO"), s("Descrição")}});
    rbtnCodigo->setText(s("&Código"));
    rbtnDesc->setText(s("&Descrição"));
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 3,
                       .colunaCodigo = s("codigo"),
                       .colunaDescricao = s("descricao"),
                       .tamanhoDescricao = 200});
    SemRelatorio();
}

TfrmHomolognetRubricasInternasCon::TfrmHomolognetRubricasInternasCon(QWidget* parent)
    : TfrmHomolognetRubricasCon(parent, s("fp_hn_rub_int"), TfrmHomolognetRubricasInternasCad::SqlPadrao())
{
    setWindowTitle(s("Cadastro de Rubricas Internas"));
    // Each command exists twice, on the toolbar and in the menu, so both actions have to be turned
    // off together.
    for (QAction* a : {tlbtnIncluir, mnuIncluir, tlbtnExcluir, mnuExcluir}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
}

TfrmPadraoCad* TfrmHomolognetRubricasInternasCon::CriaCadastro() { return new TfrmHomolognetRubricasInternasCad(this); }

TfrmHomolognetRubricasExternasCon::TfrmHomolognetRubricasExternasCon(QWidget* parent)
    : TfrmHomolognetRubricasCon(parent, s("fp_hn_rub_ext"), TfrmHomolognetRubricasExternasCad::SqlPadrao())
{
    setWindowTitle(s("Cadastro de Rubricas Externas"));
}

TfrmPadraoCad* TfrmHomolognetRubricasExternasCon::CriaCadastro() { return new TfrmHomolognetRubricasExternasCad(this); }
