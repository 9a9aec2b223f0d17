/*
 * Lists the payroll events, opens their editing form and prints them with their averages,
 * composition and incidences. The constructor sets up the list query, the search and the report
 * options, leaving the common behaviour to the base form. Printing turns the code range and the
 * ticked classes into one filter for the main query, then supplies the three detail sets from a
 * callback. The same ticks decide which details are read, which headers appear and whether a
 * separator is drawn. A refused delete is explained through a table of names and messages.
 */
#include "payconfig/UnitEventosCon.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

#include "Mensagens.h"
#include "forms/UnitErroGravacao.h"
#include "forms/UnitFuncoesForm.h"
#include "controls/MaskEdit.h"
#include "lookups/UnitConsultas.h"
#include "payconfig/UnitEventosCad.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"

FOLHA_REGISTRA_CLASSE(TfrmEventosCon, "Cadastro de Eventos", Folha);

namespace {
QString s(const char* texto) { return QString::fromUtf8(texto); }

// The explanation of a refused delete, by the table that still uses the event.
const std::pair<const char*, const char*> Explicacoes[] = {
    {"FP_EVENTOS_COMPOSICAO", "Este registro está sendo utilizado na Composição ou Incidência de outro evento."},
    {"FP_EVENTOS_MEDIAS", "Existem Médias associadas a este evento, ou ele está sendo utilizado como Média em outro."},
    {"FP_CONFIG_PENSAO", "Este evento está sendo utilizado em configurações de pensão."},
    {"FP_EVENTOS_GRUPOS_ITENS", "Este código está sendo utilizado em grupos de eventos."},
    {"FP_EVENTOS_SISTEMA_CONFIG", "Este código está sendo utilizado na Configuração de Eventos."},
    {"FP_CODIGO_AFASTAMENTO_CONF", "Este código está sendo utilizado nos Afastamentos."},
    {"FP_FUNCIONARIO_SADE_FIXOS", "Este código está sendo utilizado nos Fixos dos Funcionários ."},
    {"FP_GRUPOS_FIXOS_ITENS", "Este código está sendo utilizado na configuração dos Grupos Fixos."},
    {"FP_INFR_EVENTOS", "Este código está sendo utilizado na Configuração de Informe de Rendimentos."},
    {"FP_LANCAMENTO_EVENTOS", "Este código está sendo utilizado nos Lançamentos."},
    {"FP_MOVIMENTO_EVENTOS", "Este código está sendo utilizado nos Movimentos."},
    {"FP_RESCISAO_CONFIG", "Este código está sendo utilizado na Configuração de Rescisão."},
    {"FP_SIND_CAS", "Este código está sendo utilizado no Sindicato CAS."},
    {"FP_SIND_MAIOR_REMUN", "Este código está sendo utilizado no Sindicato Maior Remuneração."},
    {"FP_VALORES", "Este código está sendo utilizado na Tabela de Valores."}};

// Runs the query and hands back the table built from it. The query object itself ends with this
// call; the transaction belongs to the caller.
std::shared_ptr<vcl::ReportTable> tabela(vcl::Transaction& tr, const QString& sql)
{
    vcl::Query q(tr, sql);
    return vcl::ReportTable::fromQuery(q);
}
}  // namespace

TfrmEventosCon::TfrmEventosCon(QWidget* parent) : TfrmPadraoConFaixa(parent)
{
    setWindowTitle(s("Cadastro de Eventos"));
    Datalink.SetSQL(QStringLiteral(
        "select ID, CODIGO, DESCRICAO, CLASSE, DESC_CLASSE, TIPO, DESC_TIPO, INDICE, PROPORCIONAL, DESC_PROPORCIONAL, "
        "EMITE_REFER, DESC_EMITE_REF, NUMERADOR, DENOMINADOR, TIPOINDICE, DESC_TPINDICE, ID_EV_TABVALORES, "
        "TIPO_CALCULO_CC from eventos_view"));
    // Class comes first, so events are grouped by class and sorted by code within it; both search
    // orders below keep that grouping.
    Datalink.SetOrdem(QStringLiteral("CLASSE, CODIGO"));
    SetCadastro(TfrmEventosCad::SqlPadrao(), {QStringLiteral("codigo")});
    // The list reads from a view, so the table that changes are applied to has to be named.
    DataSetProvider.setUpdateTable(QStringLiteral("FP_EVENTOS"));
    DefineColunasGrade({{QStringLiteral("DESC_CLASSE"), s("Classe")},
                        {QStringLiteral("CODIGO"), s("Código"), Qt::AlignCenter},
                        {QStringLiteral("DESCRICAO"), s("Descrição")},
                        {QStringLiteral("DESC_TIPO"), s("Tipo")}});
    // Codes are searched as four digits and descriptions up to 30 characters.
    ConfiguraPesquisa({.estilo = EstiloPesquisa::Zeros,
                       .digitos = 4,
                       .colunaCodigo = QStringLiteral("codigo"),
                       .colunaDescricao = QStringLiteral("descricao"),
                       .tamanhoDescricao = 30,
                       .ordemCodigo = QStringLiteral("classe, codigo"),
                       .ordemDescricao = QStringLiteral("classe, descricao")});
    // Deletion goes through the menu command only.
    tlbtnExcluir->setEnabled(false);

    // The range column carries the prefix a because its condition is appended to the report query,
    // where eventos_view has that alias. Renaming the alias there means changing it here.
    MontaFaixa({.mascara = QString(), .tamanhoMaximo = 4,
                .rotuloInicial = s("Código &inicial"),
                .rotuloFinal = s("Código &final"),
                .coluna = QStringLiteral("a.CODIGO"),
                .consulta =
                    [](vcl::ComboEdit* e) {
                        // Only the code is brought back, into whichever end of the range asked for
                        // it.
                        ConsultaEventos({e}, {QStringLiteral("CODIGO")}, false, 1, pvConsulta, nullptr, nullptr);
                    }},
               {s("Código"), s("Descrição")});
    // Builds one titled group of check boxes. It receives the addresses of the member pointers and
    // fills them in, so the members are not usable before these calls.
    auto caixas = [this](const char* titulo, std::initializer_list<std::pair<QCheckBox**, const char*>> itens) {
        auto* g = new QGroupBox(s(titulo), grpOpcoes);
        auto* l = new QHBoxLayout(g);
        for (const auto& [caixa, texto] : itens) {
            *caixa = new QCheckBox(s(texto), g);
            (*caixa)->setChecked(true);
            l->addWidget(*caixa);
        }
        layoutOpcoes()->addWidget(g);
    };
    caixas(" Classe ", {{&chkVencimento, "Vencimento"}, {&chkDesconto, "Desconto"}, {&chkOutros, "Outros"}});
    caixas(" Imprimir ", {{&chkMedias, "Médias"}, {&chkComposicao, "Composição"}, {&chkIncidencias, "Incidências"}});
    resize(680, 480);
}

TfrmPadraoCad* TfrmEventosCon::CriaCadastro() { return new TfrmEventosCad(this); }

// Ticks everything again whenever the report page is shown, so choices made for an earlier print
// are not carried over.
void TfrmEventosCon::shtRelatorioShow()
{
    TfrmPadraoConFaixa::shtRelatorioShow();
    for (QCheckBox* c : {chkVencimento, chkDesconto, chkOutros, chkMedias, chkComposicao, chkIncidencias})
        c->setChecked(true);
}

// Translates a refused delete into the reason for it. The table name taken from the error is put
// in upper case because the match is exact; FP_VALORES, for instance, leads to the message about
// the values table. Names that are not listed go to the base form's handling.
void TfrmEventosCon::tabReconcileError(const vcl::ReconcileError& erro)
{
    const QString tabela = DescricaoTabela(erro.error()).toUpper();
    for (const auto& [nome, explicacao] : Explicacoes) {
        if (tabela == QLatin1String(nome)) {
            MsgAviso(s("Este registro está associado a outra tabela e não pode ser excluído !") + QStringLiteral("\n\r")
                         + s(explicacao),
                     this);
            return;
        }
    }
    TfrmPadraoConFaixa::tabReconcileError(erro);
}

void TfrmEventosCon::RelatorioSemDados()
{
    MsgInformacao(s("Não há dados disponíveis com a opção informada !"), this);
}

// True when at least one detail section is ticked; it governs the footer of the report.
bool TfrmEventosCon::bImprimir() const
{
    return chkMedias->isChecked() || chkComposicao->isChecked() || chkIncidencias->isChecked();
}

// Builds the main query and its parameters, then prints. The range filter comes first because the
// class condition has to know whether a where clause already exists.
void TfrmEventosCon::bbtnOkRelClick()
{
    QString filtro;
    QVariantMap params;
    // A range that is not accepted ends the print here, before any query runs.
    if (!FiltroFaixa(filtro, params))
        return;
    // No class ticked prints every class, as all three do.
    QStringList classes;
    if (chkVencimento->isChecked())
        classes << QStringLiteral("'1'");
    if (chkDesconto->isChecked())
        classes << QStringLiteral("'2'");
    if (chkOutros->isChecked())
        classes << QStringLiteral("'3'");
    // With Vencimento and Outros ticked and no range, the filter becomes " where a.classe in (
    // '1','3' )"; with a range it continues with " and". The values are fixed literals, so they
    // need no parameters.
    if (!classes.isEmpty() && classes.size() < 3)
        filtro += (filtro.isEmpty() ? QStringLiteral(" where") : QStringLiteral(" and"))
                  + QStringLiteral(" a.classe in ( ") + classes.join(QLatin1Char(',')) + QStringLiteral(" )");
    // The casts give the parameters a type, which Firebird cannot infer from a comparison between
    // a parameter and a literal. Composition and incidences test the same table from opposite
    // sides: ID_EVENTOS for the first, ID_EVENTOS_COMPOSICAO for the second. The words " order by
    // " are removed from the chosen order because the text already adds them.
    const QString sql =
        QStringLiteral("select a.id, a.CODIGO, a.DESCRICAO, a.classe, a.DESC_CLASSE, a.TIPO, a.DESC_TIPO, a.INDICE, "
                       "a.PROPORCIONAL, a.DESC_PROPORCIONAL, a.EMITE_REFER, a.DESC_EMITE_REF, a.NUMERADOR, "
                       "a.DENOMINADOR, a.TIPOINDICE, a.DESC_TPINDICE, a.ID_EV_TABVALORES, a.TIPO_CALCULO_CC, "
                       "case a.TIPO_CALCULO_CC when '1' then 'INTEGRAL' when '2' then 'DIST. BASE SOMADA CC' "
                       "else 'DIST. BASE DO CC' end as DESC_CALCULO_CC, "
                       // A separator follows an event only when one of its printed sections has a line.
                       "case when (cast(:MED as char(1)) = 'S' and exists(select 1 from FP_EVENTOS_MEDIAS m "
                       "where m.ID_EVENTO = a.ID)) or (cast(:COMP as char(1)) = 'S' and exists(select 1 from "
                       "FP_EVENTOS_COMPOSICAO c where c.ID_EVENTOS = a.ID)) or (cast(:INC as char(1)) = 'S' and "
                       "exists(select 1 from FP_EVENTOS_COMPOSICAO c where c.ID_EVENTOS_COMPOSICAO = a.ID)) "
                       "then cast(:TRACO as varchar(100)) else '' end as SEPARADOR from eventos_view a")
        + filtro + QStringLiteral(" order by ")
        + OrdemRelatorio({QStringLiteral("a.classe, a.codigo"), QStringLiteral("a.classe, a.descricao")})
              .remove(QStringLiteral(" order by "));
    // Read once, so the separator in the query and the sections prepared in the callback follow
    // the same choices.
    const bool medias = chkMedias->isChecked(), composicao = chkComposicao->isChecked(),
               incidencias = chkIncidencias->isChecked(), imprimir = bImprimir();
    auto sn = [](bool b) { return b ? QStringLiteral("S") : QStringLiteral("N"); };
    // These names must match the ones in the query; they join the range parameters already in the
    // map.
    params.insert(QStringLiteral("MED"), sn(medias));
    params.insert(QStringLiteral("COMP"), sn(composicao));
    params.insert(QStringLiteral("INC"), sn(incidencias));
    // 95 dashes fit the varchar(100) of the cast; a longer line than that would be refused by the
    // database.
    params.insert(QStringLiteral("TRACO"), QString(95, QLatin1Char('-')));
    // The callback refers to local variables, so it has to run before this method returns.
    ImprimeRelatorio(QStringLiteral(":/reports/EventosCon.json"), sql, params, [&](vcl::Report& r) {
        // The detail queries share one transaction of their own.
        vcl::Transaction tr(IBTransaction.database());
        tr.setCommitOnStop(true);
        // An unticked section still gets its data source, as an empty table with just the column
        // that identifies the event, and its query is not run.
        auto vazia = [](const QStringList& colunas) { return std::make_shared<vcl::ReportTable>(colunas); };
        // Averages are read for all events, without the range or class filter; ID_EVENTO tells
        // which event a row belongs to. Types 1 to 4 have their own labels and any other value
        // falls to 'Med.13o.Ind'.
        r.setDataSource(QStringLiteral("Medias"),
                        medias ? tabela(tr, QStringLiteral(
                                     "select m.ID_EVENTO, e.CODIGO, e.DESCRICAO, case m.TP_MEDIA when '1' then "
                                     "'Med.Ferias' when '2' then 'Med.13o.Sal' when '3' then 'Med.Av.Ind' when '4' "
                                     "then 'Med.Fer.Res' else 'Med.13o.Ind' end as TIPO_MEDIA from FP_EVENTOS_MEDIAS m "
                                     "left outer join FP_EVENTOS e on e.ID = m.ID_EVENTOS_MEDIA order by e.CODIGO"))
                               : vazia({QStringLiteral("ID_EVENTO")}));
        // Here the owner is ID_EVENTOS and the printed code is the component's.
        r.setDataSource(QStringLiteral("Composicao"),
                        composicao ? tabela(tr, QStringLiteral(
                                         "select c.ID_EVENTOS, e.CODIGO, e.DESCRICAO from FP_EVENTOS_COMPOSICAO c "
                                         "left outer join FP_EVENTOS e on e.ID = c.ID_EVENTOS_COMPOSICAO "
                                         "order by e.CODIGO"))
                                   : vazia({QStringLiteral("ID_EVENTOS")}));
        // The same rows seen from the other side. A row with ID_EVENTOS 10 and
        // ID_EVENTOS_COMPOSICAO 20 appears under event 10 in the composition, naming 20, and under
        // event 20 here, naming 10. The renamed column gives both sets the same key.
        r.setDataSource(QStringLiteral("Incidencias"),
                        incidencias ? tabela(tr, QStringLiteral(
                                          "select c.ID_EVENTOS_COMPOSICAO as ID_EVENTOS, e.CODIGO, e.DESCRICAO "
                                          "from FP_EVENTOS_COMPOSICAO c left outer join FP_EVENTOS e "
                                          "on e.ID = c.ID_EVENTOS order by e.CODIGO"))
                                    : vazia({QStringLiteral("ID_EVENTOS")}));
        r.setVariable(QStringLiteral("Imprime_Footer"), sn(imprimir));
        // Empty data alone would not hide a section's heading, so the header bands are switched by
        // the same ticks.
        r.setBandVisible(QStringLiteral("HeaderMedias"), medias);
        r.setBandVisible(QStringLiteral("HeaderComposicao"), composicao);
        r.setBandVisible(QStringLiteral("HeaderIncidencias"), incidencias);
        // The footer band follows the same condition as Imprime_Footer: it goes when the report
        // lists events alone.
        r.setBandVisible(QStringLiteral("PageFooter1"), imprimir);
    });
}
