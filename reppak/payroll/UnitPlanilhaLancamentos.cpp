/*
 * Prints a sheet to be filled in by hand, one box per person, six or nine to a page. Ok checks the
 * selection, reads the month's rows in a read-only transaction and hands them to geraRelatorio,
 * which rebuilds cdsDados and closes the last page of each group with empty boxes; the template
 * then receives that table and three variables. The grouping key follows the separation combo, and
 * geraRelatorio needs the rows of a group to arrive one after another. That is why separating by
 * cost centre also forces the order by cost centre.
 */
#include "payroll/UnitPlanilhaLancamentos.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "impressao/UnitImpressao.h"
#include "registry/ClassRegistry.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmPlanilhaLancamentos, "Planilha de Lançamentos", Relatorios);

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// The positions here are also the positions inside a box: geraRelatorio copies a row's columns in
// this order and finds COD_EMP and CODIGO_CC by their index.
const QStringList Colunas{QStringLiteral("ID_EMP"),       QStringLiteral("COD_EMP"),   QStringLiteral("NOME_EMP"),
                          QStringLiteral("ID_FUNC_SADE"), QStringLiteral("CODIGO_FUNC"), QStringLiteral("NOME_FUNC"),
                          QStringLiteral("ID_CC"),        QStringLiteral("CODIGO_CC"), QStringLiteral("SALARIO"),
                          QStringLiteral("TIPO_SALARIO")};
// What a filler box keeps of its group: company and cost centre.
const QStringList ColunasGrupo{QStringLiteral("ID_EMP"), QStringLiteral("COD_EMP"), QStringLiteral("NOME_EMP"),
                               QStringLiteral("ID_CC"), QStringLiteral("CODIGO_CC")};

}  // namespace

TfrmPlanilhaLancamentos::TfrmPlanilhaLancamentos(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("Planilha de Lançamentos"));
    lblTituloRelatorio->setText(s("Planilha de Lançamentos"));
    lblDtRef->setText(s("Mês/Ano de Referência"));
    gbTipoPgto->hide();
    Dica(cbOrdem, s("Ordem|Informe a ordem de impressão dos dados."));
    // separated by cost centre at start, and so ordered by it
    DefineOpcao(tabOpcoes, "SEPARA_CCUSTO", QStringLiteral("S"));

    // The one row has to exist, with its default of 6, before the combo below is tied to the
    // QUADROS column.
    tabPlanilha.addField(QStringLiteral("QUADROS"), vcl::FieldType::String, 1);
    tabPlanilha.createDataSet();
    tabPlanilha.append();
    tabPlanilha.fieldByName(QStringLiteral("QUADROS")).setValue(QStringLiteral("6"));
    tabPlanilha.post();
    auto* grupo = new QGroupBox(s("Planilha"), this);
    grupo->setObjectName(QStringLiteral("gbPlanilha"));
    {
        TMontador m(grupo, &tabPlanilha);
        cmbQuadros = Largura(m.combo("cmbQuadros", QStringLiteral("QUADROS"), {s("6"), s("9")}, {"6", "9"}), 60);
        m.poe(s("Quantidade de Quadros : "), cmbQuadros);
        m.fim();
    }
    layoutCorpo()->addWidget(grupo);

    // activated fires when the user picks an item, not when code sets the value, so FormShow has
    // to apply the rule once by itself.
    for (QComboBox* c : {static_cast<QComboBox*>(cbSeparaCCusto), static_cast<QComboBox*>(cmbQuadros)})
        connect(c, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaCCustoExit(); }));
}

void TfrmPlanilhaLancamentos::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    cbSeparaCCustoExit();
}

bool TfrmPlanilhaLancamentos::separaCC() const { return cbSeparaCCusto->currentIndex() == 0; }

// Writes ORDENA_CCUSTO both ways, S while separating and N otherwise, and leaves the order combo
// open to the user just while nothing is separated.
void TfrmPlanilhaLancamentos::cbSeparaCCustoExit()
{
    const bool separa = separaCC();
    DefineOpcao(tabOpcoes, "ORDENA_CCUSTO", separa ? QStringLiteral("S") : QStringLiteral("N"));
    cbOrdenarCCusto->setEnabled(!separa);
}

// When TemEmpresa answers false the dialog's parameters are left unfilled.
bool TfrmPlanilhaLancamentos::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoFuncionarioCadastro(d);
}

bool TfrmPlanilhaLancamentos::SelecaoCentroCustoLoadParams(TfrmPadraoSelecaoEmpFilaCCustoFuncDlgAux& d)
{
    return TemEmpresa() && SelecaoCentroCustoCadastro(d);
}

void TfrmPlanilhaLancamentos::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    // Settles a pending edit of the box count before QUADROS is read further down.
    tabPlanilha.checkBrowseMode();
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    ValidaSelecao(erros, true);
    if (ExibeErrosBotaoOk(erros, nullptr, this))
        return;

    // Separation keeps ORDENA_CCUSTO at S, which holds a cost centre's rows together inside its
    // company; nulls first puts people without a cost centre at the head.
    const bool ordenaCC = tabOpcoes.fieldByName(QStringLiteral("ORDENA_CCUSTO")).asString() == QLatin1String("S");
    const bool porNome = tabOpcoes.fieldByName(QStringLiteral("ORDEM")).asString() == QLatin1String("A");
    const QString sql =
        QStringLiteral("select ID_EMP, COD_EMP, NOME_EMP, ID_FUNC_SADE, CODIGO_FUNC, NOME_FUNC, TIPO_SALARIO, ID_CC, CODIGO_CC,"
                       " SALARIO from planilha_lancamentos(:mesIni,:mesFim)"
                       " order by  planilha_lancamentos.COD_EMP,  ")
        + (ordenaCC ? QStringLiteral(" planilha_lancamentos.CODIGO_CC nulls first, ") : QString())
        + (porNome ? QStringLiteral(" planilha_lancamentos.NOME_FUNC  ") : QStringLiteral(" planilha_lancamentos.CODIGO_FUNC "));
    const TPeriodoIniFin periodo = get_Periodo();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    // The statement's own text carries just the two dates, so the selection goes in beforehand,
    // through the same transaction.
    PreencheSelecao(tr);
    vcl::Query q(tr, sql);
    q.setParam(QStringLiteral("mesIni"), periodo.Inicio);
    q.setParam(QStringLiteral("mesFim"), periodo.Fim);
    const std::shared_ptr<vcl::ReportTable> linhas = vcl::ReportTable::fromQuery(q);
    const QString quadros = tabPlanilha.fieldByName(QStringLiteral("QUADROS")).asString();
    geraRelatorio(*linhas, quadros.toInt());
    // Also reached when QUADROS holds something other than 6 or 9, since geraRelatorio then leaves
    // the table empty.
    if (cdsDados->rowCount() == 0) {
        MsgInformacao(s("Não há dados compatíveis com a opção informada !"), this);
        return;
    }

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/PlanilhaLancamentos.json"), this))
        return;
    relatorio.setVariable(QStringLiteral("MesReferencia"), MesReferencia());
    relatorio.setVariable(QStringLiteral("Quadros"), quadros == QLatin1String("9") ? QStringLiteral("NOVE") : QStringLiteral("SEIS"));
    relatorio.setVariable(QStringLiteral("SeparaCC"), separaCC() ? QStringLiteral("SIM") : QStringLiteral("NAO"));
    relatorio.setDataSource(QStringLiteral("Dados"), cdsDados);
    ProcessPreview(relatorio, nullptr, true);
}

// Works in a single pass: a new key closes the previous group with fillers and starts its own
// count. At six boxes a page, a group of 8 people takes 2 pages with 4 fillers, and a group of 12
// takes 2 pages with none.
void TfrmPlanilhaLancamentos::geraRelatorio(const vcl::ReportDataSource& linhas, int n)
{
    // Made anew before n is checked, so a refused n leaves an empty table and not the rows of the
    // last print.
    cdsDados = std::make_shared<vcl::ReportTable>(Colunas);
    if (n != 6 && n != 9)
        return;
    const bool separa = separaCC();
    const int empresa = int(Colunas.indexOf(QStringLiteral("COD_EMP")));
    const int centro = int(Colunas.indexOf(QStringLiteral("CODIGO_CC")));
    // The separator keeps keys apart: company 1 with centre 12 gives "1;12" and company 11 with
    // centre 2 gives "11;2", where plain joining would make both "112". The final sort compares
    // these keys as text.
    auto chave = [&](const QVariantList& caixa) {
        return caixa[empresa].toString() + (separa ? u';' + caixa[centro].toString() : QString());
    };
    QSet<QString> grupos;
    QVariantList vazia;  // the filler box of the current group
    int contador = 0;
    auto completa = [&] {
        // Rounds up to whole pages: 8 boxes at 6 a page give (8 + 5) / 6 = 2 pages, so i runs from
        // 8 to 11.
        const int paginas = (contador + n - 1) / n;
        for (int i = contador; i < paginas * n; ++i)
            cdsDados->append(vazia);
    };
    for (int r = 0; r < linhas.rowCount(); ++r) {
        QVariantList caixa;
        for (const QString& c : Colunas)
            caixa << linhas.value(r, c);
        const QString k = chave(caixa);
        if (!grupos.contains(k)) {
            // The first group has none before it to complete, and vazia is still without columns
            // then.
            if (cdsDados->rowCount() > 0)
                completa();
            grupos.insert(k);
            vazia.clear();
            // Blank columns stay in place as nulls, so a filler has the same width as a person's
            // box and yields the same key as its group in the sort.
            for (const QString& c : Colunas)
                vazia << (ColunasGrupo.contains(c) ? linhas.value(r, c) : QVariant());
            contador = 0;
        }
        cdsDados->append(caixa);
        ++contador;
    }
    // No new key follows the last group, so it is completed here; with no rows at all there is
    // nothing to fill.
    if (cdsDados->rowCount() > 0)
        completa();
    // each group's boxes together, as the pages print them
    std::stable_sort(cdsDados->rows().begin(), cdsDados->rows().end(),
                     [&](const QVariantList& a, const QVariantList& b) { return chave(a) < chave(b); });
}
