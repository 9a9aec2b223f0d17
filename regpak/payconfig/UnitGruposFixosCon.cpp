/*
 * Shows the groups of fixed events in a grid, opens their edit form and prints the groups of a
 * code range. The constructor gives the base form its SQL, columns, search and range settings, and
 * adds the choice between printing with or without items. On printing, bbtnOkRelClick takes the
 * range filter from the base form, builds the query of the groups and adds an "Itens" table in a
 * callback. The SQL helpers turn stored item codes into words inside the database.
 */
#include "payconfig/UnitGruposFixosCon.h"

#include <QVBoxLayout>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "payconfig/UnitGruposFixosCad.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "lookups/UnitConsultas.h"

FOLHA_REGISTRA_CLASSE(TfrmGruposFixosCon, "Fixos Empresa", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// Each stored code of an item printed as a word.
QString palavra(const char* coluna, const char* dois)
{
    // The two-argument arg() fills both uses of %1 in one go. For CALC_13 and "Média", a stored
    // '2' prints as Média under the name CALC_13; null or another code prints as empty text. The
    // word goes in between SQL quotes, so it must not contain an apostrophe.
    return QStringLiteral("case i.%1 when '0' then 'Não' when '1' then 'Integral' when '2' then '%2' else '' end as %1")
        .arg(QString::fromLatin1(coluna), s(dois));
}
QString simNao(const char* coluna)
{
    return QStringLiteral("case i.%1 when 'S' then 'Sim' when 'N' then 'Não' else '' end as %1").arg(QString::fromLatin1(coluna));
}

QString sqlItens()
{
    // Items are read without the range filter, for every group. ID_GRUPO_FIXOS goes along so that
    // each row can be matched to its group.
    QStringList colunas{s("i.ID_GRUPO_FIXOS"), s("e.CODIGO as CODIGO_EVENTO"), s("e.DESCRICAO as DESCRICAO_EVENTO"),
                        s("i.DATA_INICIAL"), s("i.DATA_FINAL"), s("i.REFERENCIA"), s("i.VALOR")};
    for (const char* c : {"ZERA_LANCAMENTO", "JANEIRO", "FEVEREIRO", "MARCO", "ABRIL", "MAIO", "JUNHO", "JULHO",
                          "AGOSTO", "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO", "CALC_ADIANTAMENTO",
                          "CALC_FUNCIONARIO", "CALC_SOCIO", "CALC_AUTONOMO", "CALC_DOMESTICA", "CALC_ESTAGIARIO"})
        colunas << simNao(c);
    for (const char* c : {"CALC_MENSAL_ADMISSAO", "CALC_MENSAL_MESFERIAS", "CALC_MENSAL_AFASTAMENTO", "CALC_RESCISAO",
                          "CALC_13"})
        colunas << palavra(c, "Proporcional");
    for (const char* c : {"TIPO_CALC_13_SALARIO", "TIPO_CALC_13_INDENIZADO", "TIPO_CALC_FERIAS",
                          "TIPO_CALC_FERIAS_RESCISAO", "TIPO_CALC_AVISO_INDENIZADO"})
        colunas << palavra(c, "Média");
    // Ordering by start date after the event code keeps the successive validities of one event in
    // time order.
    return s("select ") + colunas.join(s(", "))
           + s(" from fp_grupos_fixos_itens i join fp_eventos e on e.id = i.id_evento "
               "order by e.codigo, i.data_inicial");
}
}  // namespace

TfrmGruposFixosCon::TfrmGruposFixosCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(s("Fixos Empresa"));
    // Counting in a subselect keeps groups without items in the list, with 0, where an inner join
    // would drop them.
    Datalink.SetSQL(s("select gr.id, gr.codigo, gr.descricao, (select count(*) from fp_grupos_fixos_itens i join "
                      "fp_grupos_fixos g on i.id_grupo_fixos = g.id where i.id_grupo_fixos = gr.id) as num_itens "
                      "from fp_grupos_fixos gr"));
    Datalink.SetOrdem(s("codigo"));
    SetCadastro(TfrmGruposFixosCad::SqlPadrao(), {s("codigo")});
    DataSetProvider.setUpdateTable(s("FP_GRUPOS_FIXOS"));
    DataSetProvider.setKeyFields(s("ID"));
    DefineColunasGrade({{s("CODIGO"), s("Código"), Qt::AlignCenter},
                        {s("DESCRICAO"), s("Descrição")},
                        {s("NUM_ITENS"), s("Nº de itens"), Qt::AlignRight}});
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Simples,
                       .colunaCodigo = s("CODIGO"),
                       .colunaDescricao = s("DESCRICAO"),
                       .tamanhoDescricao = 50,
                       .mascaraCodigo = s("9999;0;_")});

    MontaFaixa({.mascara = s("9999;0;_"),
                .largura = 4,
                .msgSemFinal = s("Favor informar o parâmetro final para consulta !"),
                .consulta = [](vcl::ComboEdit* e) {
                    ConsultaGruposFixos({e}, {s("CODIGO")}, false, 1, 0, nullptr, nullptr);
                }});
    rgImprimir = new vcl::RadioGroup(grpOpcoes);
    rgImprimir->setObjectName(s("rgImprimir"));
    rgImprimir->setTitle(s(" Imprimir "));
    rgImprimir->setItems({s("Grupos Fixos e seus Respectivos Ítens"), s("Apenas Grupos Fixos")});
    rgImprimir->setItemIndex(0);
    layoutOpcoes()->addWidget(rgImprimir);
}

TfrmPadraoCad* TfrmGruposFixosCon::CriaCadastro() { return new TfrmGruposFixosCad(this); }

void TfrmGruposFixosCon::shtRelatorioShow()
{
    TfrmPadraoConFaixa::shtRelatorioShow();
    // The choice returns to printing with items each time the report page is shown.
    rgImprimir->setItemIndex(0);
}

void TfrmGruposFixosCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // A refused range ends here, before anything is printed.
    if (!FiltroFaixa(filtro, params))
        return;
    // Only the second option leaves the items out; with no option selected (-1) they are printed
    // too.
    const bool itens = rgImprimir->itemIndex() != 1;
    ImprimeRelatorio(s(":/reports/GruposFixosCon.json"),
                     s("select id, codigo, descricao from fp_grupos_fixos ") + filtro + s(" order by codigo"), params,
                     [&](vcl::Report& r) {
                         vcl::Transaction tr(IBTransaction.database());
                         tr.setCommitOnStop(true);
                         if (itens) {
                             vcl::Query q(tr, sqlItens());
                             r.setDataSource(s("Itens"), vcl::ReportTable::fromQuery(q));
                         } else {
                             // An empty table with just the link column stands in for the items,
                             // so "Itens" is set as a data source in both cases.
                             r.setDataSource(s("Itens"),
                                             std::make_shared<vcl::ReportTable>(QStringList{s("ID_GRUPO_FIXOS")}));
                         }
                     });
}
