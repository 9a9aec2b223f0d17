/*
 * Carries the common course of the listings over fp_movimento, while a derived form supplies the
 * statement's pieces through Select(), Condicoes(), Ordem() and Modelo(). bbtnOkRelClick()
 * validates, puts the pieces together, loads the template, fills the selection, runs the query and
 * hands the rows to Imprime(). Values travel as bound parameters inside TSQLCondicoes, except the
 * period's two dates, which the code running a statement binds itself. The form's options live in
 * the single record of tabRelatorio, read through opcao() and valorOpcao(). Statements run in
 * GlobalTransaction(), so the selection filled there is at hand for PessoasSemLiquido() too.
 */
#include "payroll/UnitRelatorioMovimento.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitListaIds.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitResumoFolha.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

// The record is created here, so a derived form must name all its option columns in opcoes;
// grupo() can then lay controls over them. With situacao false both controls stay null but the two
// columns still exist, holding "A" and "N", and those are the values CondicaoSituacao() and
// OrdemTipo() then read.
TfrmRelatorioMovimento::TfrmRelatorioMovimento(const QString& titulo, const QStringList& opcoes, QWidget* parent,
                                               bool situacao)
    : TfrmPadraoSelecaoEmpFilaCCFunc(parent), ComboBoxSituacao(nullptr), CbSeparaTipo(nullptr)
{
    setWindowTitle(titulo);
    lblTituloRelatorio->setText(titulo);
    tabRelatorio.addField(QStringLiteral("SITUACAO"), vcl::FieldType::String, 1);
    tabRelatorio.addField(QStringLiteral("SEPARA_TIPO"), vcl::FieldType::String, 1);
    for (const QString& c : opcoes)
        tabRelatorio.addField(c, vcl::FieldType::String, 80);  // flags and typed texts alike
    tabRelatorio.createDataSet();
    tabRelatorio.append();
    tabRelatorio.fieldByName(QStringLiteral("SITUACAO")).setValue(QStringLiteral("A"));
    tabRelatorio.fieldByName(QStringLiteral("SEPARA_TIPO")).setValue(QStringLiteral("N"));
    // Each of the form's columns starts at "N", a column meant for typed text included, until the
    // form sets something else.
    for (const QString& c : opcoes)
        tabRelatorio.fieldByName(c).setValue(QStringLiteral("N"));
    tabRelatorio.post();

    if (situacao) {
        auto* pnl = new QWidget(this);
        pnl->setObjectName(QStringLiteral("pnlRelatorio"));
        TMontador m(pnl, &tabRelatorio);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        ComboBoxSituacao = Largura(m.combo("ComboBoxSituacao", "SITUACAO", {s("Ativos"), s("Demitidos"), s("Ambos")},
                                           {"A", "D", "T"}),
                                   110);
        m.poe(s("Situação :"), ComboBoxSituacao);
        CbSeparaTipo = m.caixa("CbSeparaTipo", "SEPARA_TIPO", s("Separar por tipo "));
        m.poe(CbSeparaTipo, 1);
        m.fim();
        layoutCorpo()->addWidget(pnl);
    }

    // QComboBox::activated and QCheckBox::clicked are emitted for the user's actions, not when
    // code changes the control. FormShow() therefore calls the first handler itself. The lambdas
    // call virtual methods, so a derived form's override is the one that runs.
    connect(cbSeparaCCusto, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaCCustoClick(); }));
    connect(cb13Sal, &QCheckBox::clicked, this, Protegido(this, [this] { cb13SalClick(); }));
}

// declara lays its controls out between the creation of the TMontador and fim(), so it must not
// call fim() itself. Groups appear in the order of the calls.
QGroupBox* TfrmRelatorioMovimento::grupo(const QString& titulo, const std::function<void(TMontador&)>& declara)
{
    auto* g = new QGroupBox(titulo, this);
    TMontador m(g, &tabRelatorio);
    declara(m);
    m.fim();
    layoutCorpo()->addWidget(g);
    return g;
}

void TfrmRelatorioMovimento::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    // Brings ORDENA_CCUSTO into line with the combo as it stands when the form opens, before the
    // user has touched it.
    cbSeparaCCustoClick();
}

bool TfrmRelatorioMovimento::opcao(const char* coluna) const { return valorOpcao(coluna) == QLatin1String("S"); }

QString TfrmRelatorioMovimento::valorOpcao(const char* coluna) const
{
    // Trimmed, so a value of blanks alone reads as empty and "S" followed by blanks still counts
    // as ticked in opcao().
    return tabRelatorio.fieldByName(QString::fromLatin1(coluna)).asString().trimmed();
}

void TfrmRelatorioMovimento::cbSeparaCCustoClick()
{
    // Index 0 is the entry that separates; any other index, and -1 for no entry, gives "N". The
    // value chosen earlier for ORDENA_CCUSTO is overwritten each time.
    const bool separa = cbSeparaCCusto->currentIndex() == 0;
    DefineOpcao(tabOpcoes, "ORDENA_CCUSTO", separa ? QStringLiteral("S") : QStringLiteral("N"));
    cbOrdenarCCusto->setEnabled(separa);
}

void TfrmRelatorioMovimento::cb13SalClick() { DefineOpcao(tabOpcoes, "SEQUENCIA", QStringLiteral("2")); }

void TfrmRelatorioMovimento::Valida(TErrosBotaoOk& erros) { ValidaSelecao(erros); }

void TfrmRelatorioMovimento::Variaveis(vcl::Report& relatorio) const
{
    // The template receives "SIM" or "NAO", without accent, not the "S" and "N" of the record. An
    // override that adds variables should call this one too, or SeparaCC and SeparaTipo go unset.
    auto simNao = [](bool v) { return v ? QStringLiteral("SIM") : QStringLiteral("NAO"); };
    relatorio.setVariable(QStringLiteral("SeparaCC"), simNao(separaCC()));
    relatorio.setVariable(QStringLiteral("SeparaTipo"), simNao(opcao("SEPARA_TIPO")));
}

bool TfrmRelatorioMovimento::Imprime(vcl::Report& relatorio, const std::shared_ptr<vcl::ReportTable>&)
{
    return ProcessPreview(relatorio, nullptr, true);
}

TSQLCondicoes TfrmRelatorioMovimento::SQL_TipoPgto(const QString& coluna) const
{
    // the base's condition on the kinds ticked, bound to the kinds read
    const TSQLCondicoes ticados = TfrmPadraoSelecaoEmpFilaCCFunc::SQL_TipoPgto(coluna);
    // No kind ticked means no condition, and TiposDoMovimento() is not asked. Otherwise the base's
    // text is kept and its value replaced: with 1090 ticked and an override answering 1089 and
    // 1090, both are read. The new object carries TIPOS_PGTO alone, so the base's text must need
    // no other parameter.
    if (ticados.vazia())
        return ticados;
    const QList<qint64> tipos = TiposDoMovimento();
    return TSQLCondicoes(ticados.texto(),
                         {{QStringLiteral("TIPOS_PGTO"), MontaListaParaSQL(std::vector<int64_t>(tipos.cbegin(), tipos.cend()))}});
}

bool TfrmRelatorioMovimento::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& dialogo)
{
    if (!TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(dialogo))
        return false;
    // Replaces the kinds the base put in the dialog by those the statement will read; otherwise
    // the dialog could offer persons by other payments than the listing shows.
    const QList<qint64> tipos = TiposDoMovimento();
    dialogo.Pagamentos = MontaListaParaSQL(std::vector<int64_t>(tipos.cbegin(), tipos.cend()));
    return true;
}

bool TfrmRelatorioMovimento::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& dialogo)
{
    if (!TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoCentroCustoLoadParams(dialogo))
        return false;
    // The same replacement as for persons, so that both dialogs and the statement agree on the
    // kinds.
    const QList<qint64> tipos = TiposDoMovimento();
    dialogo.Pagamentos = MontaListaParaSQL(std::vector<int64_t>(tipos.cbegin(), tipos.cend()));
    return true;
}

QString TfrmRelatorioMovimento::SelectMovimento(const QString& colunas, const QString& juncoes)
{
    // The result has one row for each line of a movement: three lines give three rows, and a
    // movement without lines gives none. The cost centre alone is a left join, since a line may
    // have none. juncoes stands right after ge_pessoas, so it must begin with a space and can
    // refer only to the three tables before it.
    return QStringLiteral("select ") + colunas
           + QStringLiteral(
               " from fp_movimento"
               " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
               " join ge_pessoas on ge_pessoas.id = fp_funcionario_sade.id_pessoas")
           + juncoes
           + QStringLiteral(
               " join ge_help on ge_help.id = fp_movimento.id_tp_pagamento"
               " join fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id"
               " left join fp_centro_custo on fp_centro_custo.id = fp_movimento_eventos.id_centro_custo"
               " join ge_empresas on ge_empresas.id = fp_funcionario_sade.id_empresa");
}

QString TfrmRelatorioMovimento::PessoasSemLiquido(const TSQLCondicoes& selecao, const QList<int>& sistemas) const
{
    // each person's net summed over the chosen movement's lines, null where no net line holds a value
    const TSQLCondicoes liquido = CondicaoEventos(sistemas);
    // The net events are tested inside the sum and not in the WHERE clause, because a filter there
    // would drop the very persons looked for. SUM skips nulls, so a person without a net line gets
    // null and one with 500 and -500 gets zero; both count. If no net event is configured the test
    // is 1 = 0 and everyone in the selection counts.
    TSQLCondicoes c = CondicaoPeriodo();
    c.e(selecao);
    vcl::Query q(GlobalTransaction(),
                 SelectMovimento(QStringLiteral("fp_movimento.id_func_sade, sum(iif(") + liquido.texto()
                                 + QStringLiteral(", fp_movimento_eventos.valor, null))"))
                     + QStringLiteral(" where ") + c.texto() + QStringLiteral(" group by fp_movimento.id_func_sade"));
    // Both sets of values go into one query, so selecao must not use parameter names beginning
    // with CondicaoEventos()'s default prefix, EVENTO_.
    c.aplica(q);
    liquido.aplica(q);
    const TPeriodoIniFin periodo = PeriodoRelatorio();
    q.setParam(QStringLiteral("DATA_INI"), periodo.Inicio);
    q.setParam(QStringLiteral("DATA_FIM"), periodo.Fim);
    qint64 pessoas = 0;
    for (q.open(); q.next();)
        if (SemLiquido(q.value(1)))
            ++pessoas;
    return TextoSemLiquido(pessoas);
}

bool TfrmRelatorioMovimento::SemLiquido(const QVariant& liquido)
{
    // The null tests come first, so MoedaDaCelula() receives only a real value.
    return liquido.isNull() || !liquido.isValid() || MoedaDaCelula(liquido).isZero();
}

QString TfrmRelatorioMovimento::TextoSemLiquido(qint64 pessoas)
{
    if (pessoas <= 0)
        return QString();
    return pessoas == 1 ? s("1 pessoa sem líquido no movimento") : s("%1 pessoas sem líquido no movimento").arg(pessoas);
}

TSQLCondicoes TfrmRelatorioMovimento::CondicaoPeriodo() const
{
    // The two dates are named but carry no value here: whoever runs the statement must bind
    // DATA_INI and DATA_FIM from PeriodoRelatorio().
    return TSQLCondicoes(QStringLiteral("fp_movimento.data_ref between :DATA_INI and :DATA_FIM"));
}

TSQLCondicoes TfrmRelatorioMovimento::CondicaoSequencia() const
{
    return TSQLCondicoes(QStringLiteral("fp_movimento.sequencia = :SEQUENCIA"),
                         {{QStringLiteral("SEQUENCIA"), QString::number(Sequencia())}});
}

TSQLCondicoes TfrmRelatorioMovimento::CondicaoSituacao() const
{
    return SQL_Situacao(QStringLiteral("fp_movimento.id_func_sade"), QStringLiteral("fp_movimento.data_ref"),
                        valorOpcao("SITUACAO"));
}

TSQLCondicoes TfrmRelatorioMovimento::CondicaoPagamento() const
{
    // SQL_TipoPgto() and CondicaoSequencia() are virtual, so a form that widens the kinds or
    // changes the sequence changes this condition without rewriting it.
    TSQLCondicoes c = SQL_TipoPgto(QStringLiteral("fp_movimento.id_tp_pagamento"));
    c.e(set_SQL_Complemento(QStringLiteral("fp_movimento.complemento")));
    c.e(CondicaoSequencia());
    c.e(CondicaoSituacao());
    return c;
}

TSQLCondicoes TfrmRelatorioMovimento::CondicaoEventos(const QList<int>& sistemas, const QString& prefixo)
{
    // The events configured for the system events, read once: the lines are then found by their
    // event's index instead of asking the configuration for each line. A system event may have
    // several configured events: each of them is listed.
    QStringList nomes;
    QVariantMap valores;
    vcl::Query q(GlobalTransaction(), QStringLiteral("select IDEVENTO from BUSCA_EVENTO_SISTEMA(:NUMERO)"));
    for (int n : sistemas) {
        q.setParam(QStringLiteral("NUMERO"), n);
        q.open();
        while (q.next()) {
            // The number runs on over the whole list and does not restart for each system event.
            // If the first of two gives two events and the second gives one, the names are
            // EVENTO_1, EVENTO_2 and EVENTO_3. The colon goes into the text only, as the map is
            // keyed by the bare name.
            const QString p = prefixo + QString::number(nomes.size() + 1);
            nomes << u':' + p;
            valores.insert(p, q.asInt64(QStringLiteral("IDEVENTO")));
        }
        // Closed before the next number is bound and the same query opened again.
        q.close();
    }
    // An empty list would give "in ()", which is not valid SQL.
    if (nomes.isEmpty())
        return TSQLCondicoes(QStringLiteral("1 = 0"));  // none of them configured: no line
    // "+ 0" keeps the event's index out of the plan: where the index statistics were never
    // recomputed, Firebird joined it to the movement's index for every movement read, which cost
    // most of a year's listing
    return TSQLCondicoes(QStringLiteral("fp_movimento_eventos.id_evento + 0 in (%1)").arg(nomes.join(QStringLiteral(", "))), valores);
}

QString TfrmRelatorioMovimento::OrdemTipo() const
{
    // Separating sorts by tipo_sade alone; otherwise tipo comes first and tipo_sade decides within
    // it. The text ends without a comma, so a form adding columns after it must supply one.
    return (opcao("SEPARA_TIPO") ? QStringLiteral("fp_funcionario_sade.tipo_sade, ") : QStringLiteral("fp_funcionario_sade.tipo, "))
           + QStringLiteral("fp_funcionario_sade.tipo_sade");
}

void TfrmRelatorioMovimento::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabRelatorio.checkBrowseMode();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    Valida(erros);
    // ConfereDatas() is reached only when the error list is clear, so its own messages never come
    // on top of that one.
    if (ExibeErrosBotaoOk(erros, nullptr, this) || !ConfereDatas())
        return;

    TSQLCondicoes condicoes = CondicaoPeriodo();
    condicoes.e(Condicoes());
    // Agrupamento() is joined directly to the text before it, so its clause must begin with a
    // space. The WHERE disappears when neither the period nor the form gives a condition.
    SQLRelatorio = Select() + (condicoes.vazia() ? QString() : QStringLiteral(" where ") + condicoes.texto())
                   + Agrupamento() + QStringLiteral(" order by ") + Ordem();
    const TPeriodoIniFin periodo = PeriodoRelatorio();
    ParametrosRelatorio = condicoes.parametros();
    // The conditions do not carry the dates, so they are added here to keep the stored values
    // complete for SQLRelatorio.
    ParametrosRelatorio.insert(QStringLiteral("DATA_INI"), periodo.Inicio);
    ParametrosRelatorio.insert(QStringLiteral("DATA_FIM"), periodo.Fim);

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, Modelo(), this))
        return;
    Variaveis(relatorio);
    // the chosen persons and cost centres, whatever their number, in the lists of the report's transaction
    PreencheSelecao(GlobalTransaction());
    vcl::Query q(GlobalTransaction(), SQLRelatorio);
    condicoes.aplica(q);
    // Bound even when CondicaoPeriodo() is overridden to give nothing; the statement must then
    // name both dates elsewhere, as in a procedure's arguments.
    q.setParam(QStringLiteral("DATA_INI"), periodo.Inicio);
    q.setParam(QStringLiteral("DATA_FIM"), periodo.Fim);
    const std::shared_ptr<vcl::ReportTable> linhas = vcl::ReportTable::fromQuery(q);
    if (linhas->rowCount() == 0) {
        MsgInformacao(s("Não há dados compatíveis com a opção informada !"), this);
        return;
    }
    relatorio.setDataSource(QStringLiteral("Movimento"), linhas);
    Imprime(relatorio, linhas);
}
