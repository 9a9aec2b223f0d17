/*
 * Prints the launches typed for one payment kind, period, complement and sequence, with the
 * automatic events of each person when at least one of three boxes is ticked. bbtnOkRelClick()
 * drives it: it validates the selection, loads the template, fills the selection and runs the
 * launch statement in one transaction. When launches come back they are the main rows, and
 * dsLinkDataChange() answers the automatic events for a row. When none do and a box is ticked,
 * apenasEventosAutomaticos() gathers those events into cdsEventosAutomaticos, which becomes the
 * report's source. Both ways read through eventosAutomaticos(), which takes the ticked boxes from
 * tabImprimir.
 */
#include "payroll/UnitRelatorioLancamentoDigitado.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioLancamentoDigitado, "Lançamento Digitado", Relatorios);

namespace {

// The literals hold accented letters in UTF-8, where "ç" takes two bytes; read as Latin-1 each
// such letter would show as two wrong characters.
QString s(const char* t) { return QString::fromUtf8(t); }

// A control of the order panel hidden with the caption laid beside it.
void escondeComRotulo(QWidget* painel, QWidget* w)
{
    // Hiding w does not take it out of the grid, so its position can still be asked for
    // afterwards. The caption is looked for one column to the left in the same row: for w at row
    // 2, column 1, the item at (2, 0). A control in column 0 has no caption to hide, and an item
    // there that is not a QLabel stays visible. The panel's layout must be a QGridLayout.
    w->hide();
    auto* g = qobject_cast<QGridLayout*>(painel->layout());
    int linha = 0, coluna = 0, linhas = 0, colunas = 0;
    g->getItemPosition(g->indexOf(w), &linha, &coluna, &linhas, &colunas);
    if (QLayoutItem* rotulo = coluna > 0 ? g->itemAtPosition(linha, coluna - 1) : nullptr)
        if (auto* l = qobject_cast<QLabel*>(rotulo->widget()))
            l->hide();
}

}  // namespace

TfrmRelatorioLancamentoDigitado::TfrmRelatorioLancamentoDigitado(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("Lançamento Digitado"));
    lblTituloRelatorio->setText(s("Lançamento Digitado"));
    // tipoPagamento() answers just 1090 or 1089, so what these boxes stand for could not reach the
    // statements.
    for (QWidget* w : {cbAvulsa, cbSemanal, cbQuinzenal, cb13Sal})
        w->hide();
    escondeComRotulo(pnlOrdem, cbSeparaCCusto);
    escondeComRotulo(pnlOrdem, cbOrdenarCCusto);

    // One record holds the three flags. The columns have to be declared before createDataSet(),
    // and the record must exist with its "N" values before the boxes below are built over it. The
    // same three names are read again in automaticos() and eventosAutomaticos(), so a renamed
    // column must change in all these places.
    for (const char* c : {"FIXOS_EMPRESA", "FIXOS_FUNCIONARIO", "CAS"})
        tabImprimir.addField(QString::fromLatin1(c), vcl::FieldType::String, 1);
    tabImprimir.createDataSet();
    tabImprimir.append();
    for (const char* c : {"FIXOS_EMPRESA", "FIXOS_FUNCIONARIO", "CAS"})
        tabImprimir.fieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("N"));
    tabImprimir.post();
    auto* grupo = new QGroupBox(s("Imprimir"), this);
    grupo->setObjectName(QStringLiteral("gbImprimir"));
    {
        TMontador m(grupo, &tabImprimir);
        ckbFixosEmpresa = m.caixa("ckbFixosEmpresa", QStringLiteral("FIXOS_EMPRESA"), s("Fixos Empresa"));
        m.poe(ckbFixosEmpresa, 1);
        ckbFixosFuncionario = m.caixa("ckbFixosFuncionario", QStringLiteral("FIXOS_FUNCIONARIO"), s("Fixos Funcionário"));
        m.poe(ckbFixosFuncionario, 1);
        m.quebra();
        ckbCAS = m.caixa("ckbCAS", QStringLiteral("CAS"), s("Código Automático Sindicato (C.A.S)"));
        m.poe(ckbCAS, 2);
        m.fim();
    }
    layoutCorpo()->addWidget(grupo);
}

void TfrmRelatorioLancamentoDigitado::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
}

qint64 TfrmRelatorioLancamentoDigitado::tipoPagamento() const
{
    // 1090 wins when it is among the ticked kinds, whatever else is ticked; every other case, an
    // empty list included, gives 1089. The tipoPgto variable of the report repeats this test, so
    // the two must change together or the heading would name another payment than the one read.
    return TiposPgto().contains(1090) ? 1090 : 1089;
}

bool TfrmRelatorioLancamentoDigitado::automaticos() const
{
    // One "S" is enough; "N" or an empty value counts as not ticked.
    for (const char* c : {"FIXOS_EMPRESA", "FIXOS_FUNCIONARIO", "CAS"})
        if (tabImprimir.fieldByName(QString::fromLatin1(c)).asString() == QLatin1String("S"))
            return true;
    return false;
}

bool TfrmRelatorioLancamentoDigitado::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    if (!TemEmpresa())
        return false;
    // The base fills the dialog's parameters first and the statement is set after it, so this
    // form's own list of persons is the one that stays. Without a company nothing is loaded and
    // false is returned.
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d);
    d.SQL = SQLSelecaoFuncionarios(QStringLiteral("GET_FUNC_DO_LAN"));
    return true;
}

bool TfrmRelatorioLancamentoDigitado::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    if (!TemEmpresa())
        return false;
    TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(d);
    // Set after the base call for the same reason as in the dialog of persons: a statement set
    // before it could be overwritten.
    d.SQL = SQLSelecaoCentrosCusto(QStringLiteral("GET_CENTROSCUSTO_CADASTRO"));
    return true;
}

std::shared_ptr<vcl::ReportTable> TfrmRelatorioLancamentoDigitado::eventosAutomaticos(qint64 empresa, qint64 funcionario) const
{
    // Each call opens a read-only transaction of its own, which ends when the method returns. The
    // table handed back therefore has to hold its rows already, and the caller needs no
    // transaction open.
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral(
                         "select empresa, codigo_empresa, nome_empresa, funcionario, codigo_funcionario, nome_funcionario,"
                         " codigo_cc, centrocusto, origem, evento, classe, tipo, referencia, valor"
                         " from eventos_automaticos(:id_empresas,:id_funcionarios, :data_referencia, :tp_pagamento, :complemento,"
                         " :FixosFuncionario,:FixosEmpresa,:CAS)"
                         " order by  eventos_automaticos.origem desc , eventos_automaticos.evento"));
    q.setParam(QStringLiteral("id_empresas"), empresa);
    q.setParam(QStringLiteral("id_funcionarios"), funcionario);
    // The procedure takes a single date, the end of the period, where the launch statement takes
    // both ends.
    q.setParam(QStringLiteral("data_referencia"), get_Periodo().Fim);
    q.setParam(QStringLiteral("tp_pagamento"), tipoPagamento());
    q.setParam(QStringLiteral("complemento"), Complemento());
    // The flags go in as the "S" or "N" stored in tabImprimir, so the procedure itself leaves out
    // the kinds not ticked; with FIXOS_EMPRESA alone ticked it receives N, S, N.
    q.setParam(QStringLiteral("FixosFuncionario"), tabImprimir.fieldByName(QStringLiteral("FIXOS_FUNCIONARIO")).asString());
    q.setParam(QStringLiteral("FixosEmpresa"), tabImprimir.fieldByName(QStringLiteral("FIXOS_EMPRESA")).asString());
    q.setParam(QStringLiteral("CAS"), tabImprimir.fieldByName(QStringLiteral("CAS")).asString());
    return vcl::ReportTable::fromQuery(q);
}

std::shared_ptr<vcl::ReportDataSource> TfrmRelatorioLancamentoDigitado::dsLinkDataChange(const vcl::ReportRow& lancamento)
{
    // The keys are the plural column names of the launch statement, so id_empresas and
    // id_funcionarios must stay in its select list even if the template prints neither.
    return eventosAutomaticos(lancamento.value(QStringLiteral("ID_EMPRESAS")).toLongLong(),
                              lancamento.value(QStringLiteral("ID_FUNCIONARIOS")).toLongLong());
}

void TfrmRelatorioLancamentoDigitado::apenasEventosAutomaticos()
{
    // Dropped first so that the events of an earlier print are not mixed in. It stays null when no
    // person is chosen, which is why the caller tests the pointer before the row count.
    cdsEventosAutomaticos.reset();
    QSet<qint64> listados;  // a person chosen in two cost centres is listed once
    for (const QVariantMap& f : FuncionariosClientDataSet) {
        // The rows of the selection use singular names, ID_FUNCIONARIO and ID_EMPRESA, unlike the
        // launch rows. For persons 7, 9, 7 the procedure is read twice, and the second 7 is
        // skipped.
        const qint64 id = f.value(QStringLiteral("ID_FUNCIONARIO")).toLongLong();
        if (listados.contains(id))
            continue;
        listados.insert(id);
        const std::shared_ptr<vcl::ReportTable> eventos = eventosAutomaticos(f.value(QStringLiteral("ID_EMPRESA")).toLongLong(), id);
        // The first person's result gives the columns. Later results come from the same statement,
        // so their rows fit the table by position.
        if (!cdsEventosAutomaticos)
            cdsEventosAutomaticos = std::make_shared<vcl::ReportTable>(eventos->columns());
        for (const QVariantList& l : eventos->rows())
            cdsEventosAutomaticos->append(l);
    }
}

void TfrmRelatorioLancamentoDigitado::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    // The flags are read from the record further down, so it must be out of edit mode before that.
    tabImprimir.checkBrowseMode();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros, true);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/RelatorioLancamentoDigitado.json"), this))
        return;
    relatorio.setVariable(QStringLiteral("MesReferencia"), MesReferencia());
    relatorio.setVariable(QStringLiteral("tipoPgto"), TiposPgto().contains(1090) ? s("Mensal") : s("Adiantamento"));
    relatorio.setVariable(QStringLiteral("Complemento"), Complemento() == QLatin1String("S") ? s("Sim") : s("Não"));
    relatorio.setVariable(QStringLiteral("Sequencia"), QString::number(Sequencia()));

    // "A" sorts by name within the company; any other value sorts by the person's code. The choice
    // changes just the middle of the ORDER BY, after the company and before cost centre and event,
    // where lines without a cost centre come first.
    const bool porNome = tabOpcoes.fieldByName(QStringLiteral("ORDEM")).asString() == QLatin1String("A");
    // two persons of one name stay apart
    SQLRelatorio = QStringLiteral(
                       "select distinct id_empresas, codigo_empresa, nome_empresa, id_funcionarios, codigo_funcionario,"
                       " nome_funcionario, codigo_cc, centrocusto, evento, classe, tipo, referencia, valor"
                       " from relatorio_lancamentos_digitados(:tp_pagamento,:complemento,:data_Ini,"
                       ":data_Fim,:sequencia)"
                       " order by relatorio_lancamentos_digitados.codigo_empresa, ")
                   + (porNome ? QStringLiteral("relatorio_lancamentos_digitados.nome_funcionario, "
                                               "relatorio_lancamentos_digitados.id_funcionarios, ")
                              : QStringLiteral("relatorio_lancamentos_digitados.codigo_funcionario, "))
                   + QStringLiteral("relatorio_lancamentos_digitados.codigo_cc nulls first, relatorio_lancamentos_digitados.evento ");
    const TPeriodoIniFin periodo = get_Periodo();
    // The keys must match the names after the colons in SQLRelatorio exactly, since the loop below
    // binds them by key.
    ParametrosRelatorio = {{QStringLiteral("tp_pagamento"), tipoPagamento()},
                           {QStringLiteral("complemento"), Complemento()},
                           {QStringLiteral("data_Ini"), periodo.Inicio},
                           {QStringLiteral("data_Fim"), periodo.Fim},
                           {QStringLiteral("sequencia"), QString::number(Sequencia())}};
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // The statement has no parameter for persons or cost centres, so the selection has to be
    // filled in this same transaction before the query runs.
    PreencheSelecao(tr);
    vcl::Query q(tr, SQLRelatorio);
    for (auto it = ParametrosRelatorio.cbegin(); it != ParametrosRelatorio.cend(); ++it)
        q.setParam(it.key(), it.value());
    const std::shared_ptr<vcl::ReportTable> lancamentos = vcl::ReportTable::fromQuery(q);

    const bool comAutomaticos = automaticos();
    if (lancamentos->rowCount() > 0) {
        relatorio.setVariable(QStringLiteral("apenasAutomaticos"), QStringLiteral("N"));
        relatorio.setVariable(QStringLiteral("EventosAutomaticos"), comAutomaticos ? QStringLiteral("S") : QStringLiteral("N"));
        relatorio.setDataSource(QStringLiteral("Lancamentos"), lancamentos);
        // The detail is registered whether or not a box is ticked; EventosAutomaticos is what
        // tells the template. The lambda holds this form by pointer, so the form must live as long
        // as the report can call it.
        relatorio.setDetailQuery(QStringLiteral("Automaticos"),
                                 [this](const vcl::ReportRow& linha) { return dsLinkDataChange(linha); });
        ProcessPreview(relatorio, nullptr, true);
        return;
    }
    // Here the automatic events are the main rows themselves, not a detail under launches, hence
    // "N" even when boxes are ticked. With no box ticked, or no event found, control falls through
    // to the message.
    relatorio.setVariable(QStringLiteral("EventosAutomaticos"), QStringLiteral("N"));
    if (comAutomaticos) {
        relatorio.setVariable(QStringLiteral("apenasAutomaticos"), QStringLiteral("S"));
        apenasEventosAutomaticos();
        if (cdsEventosAutomaticos && cdsEventosAutomaticos->rowCount() > 0) {
            relatorio.setDataSource(QStringLiteral("Automaticos"), cdsEventosAutomaticos);
            ProcessPreview(relatorio, nullptr, true);
            return;
        }
    }
    MsgInformacao(s("Não há dados compatíveis com a opção informada !"), this);
}
