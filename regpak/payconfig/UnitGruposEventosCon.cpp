/*
 * Sets up the list of event groups, with its query, columns and search, and supplies the form in
 * which a group is edited.
 */
#include "payconfig/UnitGruposEventosCon.h"

#include <QGroupBox>
#include <QAction>

#include "payconfig/UnitGruposEventosCad.h"
#include "registry/ClassRegistry.h"

FOLHA_REGISTRA_CLASSE(TfrmGruposEventosCon, "Grupos de eventos", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }
}  // namespace

TfrmGruposEventosCon::TfrmGruposEventosCon(QWidget* parent) : TfrmPadraoCon(parent)
{
    setWindowTitle(s("Grupos de eventos"));
    SemRelatorio();
    // Deletion is hidden in both toolbar and menu, and the click handler is overridden as empty.
    tlbtnExcluir->setVisible(false);
    mnuExcluir->setVisible(false);
    // The count is a subquery per group, so a group without events is still listed, with 0.
    Datalink.SetSQL(s("SELECT gr.ID, gr.CODIGO, gr.DESCRICAO, (select count(*) from fp_eventos_grupos_itens i left join "
                      "fp_eventos_grupos g on i.id = g.id where i.id = gr.id) as num_itens from FP_EVENTOS_GRUPOS gr"));
    Datalink.SetOrdem(s("CODIGO"));
    SetCadastro(s("SELECT grupo.id,grupo.codigo,grupo.descricao FROM fp_eventos_grupos  grupo"), {s("codigo")});
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter},
                        {s("DESCRICAO"), s("Descrição")},
                        {s("NUM_ITENS"), s("Núm.Itens"), Qt::AlignRight}});
    // Five digits, the same size the edit form gives the code.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples,
                       .colunaCodigo = s("CODIGO"),
                       .colunaDescricao = s("Descricao"),
                       .tamanhoDescricao = 40,
                       .mascaraCodigo = s("99999;0;_")});
}

TfrmPadraoCad* TfrmGruposEventosCon::CriaCadastro() { return new TfrmGruposEventosCad(this); }
