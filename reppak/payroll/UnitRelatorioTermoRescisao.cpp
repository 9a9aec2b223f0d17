/*
 * Lets the clerk pick one company, a period inside one month and the dismissed persons, then
 * prints their termination terms page by page. The OK handler checks the form, stores the
 * selection in the global transaction, reads one row per printed page and adds the totals to each
 * person's last page. While the report runs, a detail callback has VencDesc rebuild the shared
 * table of amounts for the page at hand. The options live in a one-record table bound to the
 * controls, so a pending edit is settled before they are read. The amounts and the net come from
 * the stored movement; nothing is written back to it.
 */
#include "payroll/UnitRelatorioTermoRescisao.h"

#include <QHash>
#include <QSet>

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <vector>

#include "Mensagens.h"
#include "controls/DBControls.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitErrosBotaoOk.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoRel.h"
#include "helpers/UnitFuncoes.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitReciboBase.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"

FOLHA_REGISTRA_CLASSE(TfrmRelatorioTermoRescisao, "Termo de Rescisão", Relatorios);
FOLHA_NOMES_DO_FORMULARIO(TfrmRelatorioTermoRescisao, "TRCT", "Termo de Rescisão do Contrato de Trabalho");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Column names are plain ASCII, so Latin-1 is enough here, while the captions with accents go
// through s() as UTF-8.
QStringList colunas(std::initializer_list<const char*> nomes)
{
    QStringList c;
    for (const char* n : nomes)
        c << QString::fromLatin1(n);
    return c;
}

// This one list gives the select its columns, the table its headings and bbtnOkRelClick its
// positions by indexOf, so a column added here must also be returned by RELATORIO_TERMORESCISAO.
const QStringList& ColunasTermo()
{
    static const QStringList c = colunas(
        {"ID_FUNC_SADE", "TIPO_EMP", "DOC_EMP", "NOME_EMP", "LOG_EMP", "END_EMP", "NUM_EMP", "COMP_EMP", "BAIRRO_EMP",
         "NOME_RESPONSAVEL", "TIPO_DOC_RESPONSAVEL", "NUM_DOC_RESPONSAVEL", "CIDADE_EMP", "UF_EMP", "CEP_EMP", "CNAE_EMP",
         "PIS", "NOME_FUNC", "LOG_FUNC", "END_FUNC", "BAIRRO_FUNC", "CIDADE_FUNC", "UF_FUNC", "CEP_FUNC", "DOCUMENTO",
         "NUMERO_CARTEIRA", "SERIE_CARTEIRA", "UF_CARTEIRA", "DATA_NASCIMENTO", "NOME_MAE", "NOME_MAE_RED",
         "DATA_ADMISSAO", "TOMADOR", "CC_TIPO_DOC", "CC_NUM_DOC", "CATSEFIP", "DATAAVISO", "DATADESLIG", "CAUSAFAST",
         "SAQUE_FGTS", "SAL_CONTRATUAL", "SEQUENCIA", "ULTIMO"});
    return c;
}

// What TERMORESCISAO_VALORES returns.
const QStringList& ColunasDosValores()
{
    static const QStringList c =
        colunas({"ID_EMPRESA", "CODIGO_EVENTO", "DESCRICAO_EVENTO", "CLASSE", "TIPO", "VALOR", "REFERENCIA"});
    return c;
}

// The page's amounts: those, and the twelfths as printed.
const QStringList& ColunasValores()
{
    // AVOS goes last because the procedure does not return it; linhaValores fills the columns by
    // position and must keep this same order.
    static const QStringList c = ColunasDosValores() + QStringList{QStringLiteral("AVOS")};
    return c;
}

// Twelfths as the law counts them (CLT arts. 146 and 147): "2/12".
QString textoAvos(vcl::Currency Avos)
{
    // The decimal point becomes a comma, so 2 gives "2/12" and 2.5 gives "2,5/12".
    return QString::number(Avos.toDouble(), 'g', 6).replace(u'.', u',') + QStringLiteral("/12");
}

// Turns one amount into a row of the page's table. A null pointer or a company of 0 gives a row of
// empty values, which is how both the filler lines and the separator before the informative
// amounts are made.
QVariantList linhaValores(const TfrmRelatorioTermoRescisao::TlistaEventos* e)
{
    if (!e || e->idEmpresa == 0)
        return QVariantList(ColunasValores().size());
    // TIPO is left empty. The twelfths are printed only for an event flagged as paid by the
    // twelfth and with a reference above zero, so a missing reference never shows as "0/12".
    return {e->idEmpresa, e->codigo, e->descricao, e->classe, QVariant(), QVariant::fromValue(e->valor),
            QVariant::fromValue(e->referencia),
            e->avos && e->referencia > vcl::Currency() ? textoAvos(e->referencia) : QString()};
}

}  // namespace

// Builds the options on top of the inherited selection form: first the record that holds them,
// then the controls bound to it, then the layout, the tab order and the signals.
TfrmRelatorioTermoRescisao::TfrmRelatorioTermoRescisao(QWidget* parent) : TfrmPadraoSelecaoEmpFilaCCFunc(parent)
{
    setWindowTitle(s("Termo de Rescisão"));
    lblTituloRelatorio->setText(s("Termo de Rescisão"));
    ClientDataSetValores = std::make_shared<vcl::ReportTable>(ColunasValores());

    // The fields have to be declared before createDataSet, and the record must exist before the
    // controls below are bound to its columns. The dates start empty, so the clerk has to type
    // them.
    tabTermo.addField(QStringLiteral("DATA_INI"), vcl::FieldType::Date);
    tabTermo.addField(QStringLiteral("DATA_FIM"), vcl::FieldType::Date);
    for (const char* c : {"TERMO", "TIPO_RELATORIO", "FUNCIONARIO", "SADE"})
        tabTermo.addField(QString::fromLatin1(c), vcl::FieldType::String, 1);
    tabTermo.createDataSet();
    tabTermo.append();
    // The flags are the letters S and N, and opcao tests for S. The term starts ticked and both
    // classes unticked, so a class has to be chosen before OK accepts the form.
    tabTermo.fieldByName(QStringLiteral("TERMO")).setValue(QStringLiteral("S"));
    tabTermo.fieldByName(QStringLiteral("TIPO_RELATORIO")).setValue(QStringLiteral("1"));
    tabTermo.fieldByName(QStringLiteral("FUNCIONARIO")).setValue(QStringLiteral("N"));
    tabTermo.fieldByName(QStringLiteral("SADE")).setValue(QStringLiteral("N"));
    tabTermo.post();

    // one company and the period typed: no list, payroll kinds, cost centres or order
    rbSelecaoFila->hide();
    // Hidden but still in use: dtRefiniExit copies the start date into dtRef for the inherited
    // form.
    lblDtRef->hide();
    dtRef->hide();
    gbTipoPgto->hide();
    gbCentroCusto->hide();
    pnlOrdem->hide();

    auto* opcoes = new QWidget(this);
    auto* linha = new QHBoxLayout(opcoes);
    linha->setContentsMargins(0, 0, 0, 0);
    gbDatas = comNome(new QGroupBox(s(" Data de Referência "), opcoes), "gbDatas");
    gbRelatorio = comNome(new QGroupBox(s(" Relatório "), opcoes), "gbRelatorio");
    gbClasse = comNome(new QGroupBox(s(" Classe "), opcoes), "gbClasse");
    {
        TMontador m(gbDatas, &tabTermo);
        dtRefini = Largura(m.data("dtRefini", QStringLiteral("DATA_INI")), TMontador::LarguraData);
        dtRefFim = Largura(m.data("dtRefFim", QStringLiteral("DATA_FIM")), TMontador::LarguraData);
        m.poe(s("Inicial"), dtRefini);
        m.poe(s("Final"), dtRefFim);
        m.fim();
    }
    {
        TMontador m(gbRelatorio, &tabTermo);
        CheckBoxTermos = m.caixa("CheckBoxTermos", QStringLiteral("TERMO"), s("Termo"));
        m.poe(CheckBoxTermos, 2);
        m.quebra();
        // The first list holds the captions and the second the values stored in TIPO_RELATORIO;
        // the "1" set above selects the only item, whose index 0 bbtnOkRelClick tests.
        ComboBoxTipoRelatorio = m.combo("ComboBoxTipoRelatorio", QStringLiteral("TIPO_RELATORIO"), {s("1 -  AVULSO")}, {"1"});
        m.poe(s("Tipo "), ComboBoxTipoRelatorio);
        m.fim();
    }
    {
        TMontador m(gbClasse, &tabTermo);
        CheckBoxFuncionario = m.caixa("CheckBoxFuncionario", QStringLiteral("FUNCIONARIO"), s("Funcionário"));
        m.poe(CheckBoxFuncionario, 1);
        m.quebra();
        CheckBoxSade = m.caixa("CheckBoxSade", QStringLiteral("SADE"), s("SADE"));
        m.poe(CheckBoxSade, 1);
        m.fim();
    }
    linha->addWidget(gbDatas);
    linha->addWidget(gbRelatorio);
    linha->addWidget(gbClasse);
    // the persons are chosen over the period and class: their group comes after them
    layout()->removeWidget(gbFuncionarios);
    layoutCorpo()->addWidget(opcoes);
    layoutCorpo()->addWidget(gbFuncionarios);
    // the period and the options come before the persons chosen over them
    QWidget::setTabOrder(ComboEditSelecaoEmpresaFila, dtRefini);
    QWidget::setTabOrder(dtRefini, dtRefFim);
    QWidget::setTabOrder(dtRefFim, CheckBoxTermos);
    QWidget::setTabOrder(CheckBoxTermos, ComboBoxTipoRelatorio);
    QWidget::setTabOrder(ComboBoxTipoRelatorio, CheckBoxFuncionario);
    QWidget::setTabOrder(CheckBoxFuncionario, CheckBoxSade);
    QWidget::setTabOrder(CheckBoxSade, ComboEditSelecaoFuncionario);

    // The clicked signal comes from the user's action and not from a value set by code, so the
    // defaults stored above do not run these handlers.
    connect(CheckBoxTermos, &QCheckBox::clicked, this, Protegido(this, [this] { CheckBoxTermosClick(); }));
    connect(CheckBoxFuncionario, &QCheckBox::clicked, this, Protegido(this, [this] { ClasseClick(); }));
    connect(CheckBoxSade, &QCheckBox::clicked, this, Protegido(this, [this] { ClasseClick(); }));
    connect(dtRefini, &vcl::MaskEdit::onExit, this, Protegido(this, [this](QWidget*) { dtRefiniExit(); }));
}

void TfrmRelatorioTermoRescisao::FormShow()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::FormShow();
    // the term of the company in use, whose termination the clerk just calculated
    escolheEmpresaAtual();
}

// Reads the record and not the check box, so callers run checkBrowseMode first; otherwise a tick
// just made could still be missing from it.
bool TfrmRelatorioTermoRescisao::opcao(const char* coluna) const
{
    return tabTermo.fieldByName(QString::fromLatin1(coluna)).asString() == QLatin1String("S");
}

void TfrmRelatorioTermoRescisao::CheckBoxTermosClick()
{
    tabTermo.checkBrowseMode();
    if (opcao("TERMO"))
        ComboBoxTipoRelatorio->setEnabled(true);
}

// Names the group of persons after the class ticked, and Funcionário wins when both are. The title
// is more than decoration: bbtnOkRelClick uses it as the error text when no person was chosen.
void TfrmRelatorioTermoRescisao::ClasseClick()
{
    tabTermo.checkBrowseMode();
    if (opcao("FUNCIONARIO")) {
        gbFuncionarios->setTitle(s("Funcionários"));
        ComboEditSelecaoFuncionario->setToolTip(s("Seleção de funcionários."));
    } else if (opcao("SADE")) {
        gbFuncionarios->setTitle(s("SADE"));
        ComboEditSelecaoFuncionario->setToolTip(s("Seleção de SADE."));
    }
}

void TfrmRelatorioTermoRescisao::dtRefiniExit()
{
    // persons chosen for another period are chosen again
    const QDate data = dtRefini->date();
    // Leaving the field with the date unchanged must not lose the choice already made. m_inicio
    // starts as a null date, so the first date typed counts as a change.
    if (data == m_inicio)
        return;
    m_inicio = data;
    dtRef->setDate(data);
    // The cost centres go together with the persons, and mostraSelecao comes last so that the form
    // shows the emptied choice.
    FuncionariosClientDataSet.clear();
    tabCCusto.clear();
    mostraSelecao();
}

TPeriodoIniFin TfrmRelatorioTermoRescisao::get_Periodo() const { return {dtRefini->date(), dtRefFim->date()}; }

// Returns the first message that applies, and both dates must already be valid. From 31/01 to
// 01/02 of one year the day test answers first, as 1 is below 31; from 10/03/2024 to 15/03/2025
// the days are in order and the last test refuses the year. Two equal dates are accepted, a period
// of one day.
QString TfrmRelatorioTermoRescisao::RegraDatas(QDate inicio, QDate fim)
{
    const bool mesDifere = inicio.month() != fim.month(), anoDifere = inicio.year() != fim.year();
    if (mesDifere && anoDifere)
        return s("As datas tem que estar dentro do mesmo mês/ano.");
    if (fim.day() < inicio.day())
        return s("Data final deve ser maior que a data inicial.");
    if (mesDifere || anoDifere)
        return s("As datas tem que estar dentro do mesmo mês/ano.");
    return {};
}

bool TfrmRelatorioTermoRescisao::datasAceitas()
{
    const QString recusa = RegraDatas(dtRefini->date(), dtRefFim->date());
    if (recusa.isEmpty())
        return true;
    MessageBox(recusa, QApplication::applicationName(), TMsgIcone::Informacao, mbOK, mbOK, this);
    dtRefFim->setFocus();
    return false;
}

bool TfrmRelatorioTermoRescisao::SelecaoFuncionarioLoadParams(TfrmPadraoSelecaoEmpFilaCCFuncDlgAux& d)
{
    tabTermo.checkBrowseMode();
    // Shows the message, moves the focus to the control to be corrected and returns false, so that
    // each check below can refuse and leave in one statement.
    const auto recusa = [this](const char* texto, QWidget* controle) {
        MessageBox(s(texto), QApplication::applicationName(), TMsgIcone::Informacao, mbOK, mbOK, this);
        controle->setFocus();
        return false;
    };
    if (ComboEditSelecaoEmpresaFila->text().trimmed().isEmpty())
        return recusa("Informe a empresa.!", ComboEditSelecaoEmpresaFila);
    if (!dtRefini->isValidDate())
        return recusa("Informe a data inicial válida.!", dtRefini);
    if (!dtRefFim->isValidDate())
        return recusa("Informe a data final válida.!", dtRefFim);
    // The order matters: the rule on the dates needs the two valid dates checked above, and the
    // base class fills the dialog before the lines below replace its period and filter.
    if (!datasAceitas() || !TemEmpresa() || !TfrmPadraoSelecaoEmpFilaCCFunc::SelecaoFuncionarioLoadParams(d))
        return false;
    SelecaoMovimentoRescisao(d, false);
    // the termination movement is of the month, the dismissal of the period typed
    const QDate inicio = dtRefini->date(), fim = dtRefFim->date();
    // For a period of 10/03 to 20/03 the movement is looked for from 01/03 to 20/03, but the
    // dismissal only from 10/03 to 20/03. With the typed start in both places, a movement dated on
    // the first of the month would be left out.
    d.DataIni = QDate(inicio.year(), inicio.month(), 1);
    d.DataFim = fim;
    // The values are bound as parameters beside the condition's text. Funcionário again wins over
    // SADE when both are ticked, in agreement with the title ClasseClick shows.
    d.Filtro = TSQLCondicoes(QStringLiteral("TIPO = :CLASSE AND DATADESLIGAMENTO BETWEEN :DESLIGADO_DE AND :DESLIGADO_ATE"),
                             {{QStringLiteral("CLASSE"), opcao("FUNCIONARIO") ? QStringLiteral("F") : QStringLiteral("S")},
                              {QStringLiteral("DESLIGADO_DE"), inicio},
                              {QStringLiteral("DESLIGADO_ATE"), fim}});
    return true;
}

void TfrmRelatorioTermoRescisao::bbtnOkRelClick()
{
    TfrmPadraoSelecaoEmpFilaCCFunc::bbtnOkRelClick();
    tabTermo.checkBrowseMode();
    // both buttons come back whatever happens while the terms are read or shown
    TBotaoDesabilitado ok(bbtnOkRel), cancela(bbtnCancelRel);
    // The faults are gathered and shown together, each tied to the control it concerns, so the
    // clerk can correct the whole form at once.
    TErrosBotaoOk erros = InicializaErroBotaoOk();
    if (ComboEditSelecaoEmpresaFila->text().trimmed().isEmpty() || EmpresasClientDataSet.empty())
        SetaErroBotaoOk(erros, s("Empresa."), -1, ComboEditSelecaoEmpresaFila);
    if (!dtRefini->isValidDate())
        SetaErroBotaoOk(erros, s("Data inicial."), -1, dtRefini);
    if (!dtRefFim->isValidDate())
        SetaErroBotaoOk(erros, s("Data final."), -1, dtRefFim);
    if (!opcao("TERMO"))
        SetaErroBotaoOk(erros, s("Relatório."), -1, CheckBoxTermos);
    if (!opcao("FUNCIONARIO") && !opcao("SADE"))
        SetaErroBotaoOk(erros, s("Classe."), -1, CheckBoxFuncionario);
    if (FuncionariosClientDataSet.empty())
        SetaErroBotaoOk(erros, gbFuncionarios->title() + u'.', -1, ComboEditSelecaoFuncionario);
    // The rule on the dates runs only when the list of errors is empty, so it never compares a
    // missing or invalid date.
    if (ExibeErrosBotaoOk(erros, nullptr, this) || !datasAceitas())
        return;

    const QDate inicio = dtRefini->date(), fim = dtRefFim->date();
    // the chosen companies and persons, whatever their number, in the lists of the report's transaction
    vcl::Transaction& tr = GlobalTransaction();
    // Has to come before the query: the procedure receives nothing but the two dates, so the
    // chosen companies and persons reach it through these lists, in the same transaction.
    PreencheSelecao(tr);
    vcl::Query termos(tr, QStringLiteral("select ") + ColunasTermo().join(QStringLiteral(", "))
                              + QStringLiteral(" from RELATORIO_TERMORESCISAO(:DATA_INI, :DATA_FIM)"));
    termos.setParam(QStringLiteral("DATA_INI"), inicio);
    termos.setParam(QStringLiteral("DATA_FIM"), fim);
    const std::shared_ptr<vcl::ReportTable> linhas = vcl::ReportTable::fromQuery(termos);
    if (linhas->rowCount() == 0) {
        MessageBox(s("Não há dados compatíveis com a opção informada !"), QApplication::applicationName(),
                   TMsgIcone::Informacao, mbOK, mbOK, this);
        return;
    }
    if (ComboBoxTipoRelatorio->currentIndex() != 0)
        return;
    // the totals close the person's last page; the pages before it leave them blank
    const QStringList totais{QStringLiteral("TOTAL_BRUTO"), QStringLiteral("TOTAL_DEDUCOES"), QStringLiteral("VALOR_LIQUIDO")};
    // The positions are taken from the original columns and stay right after setColumns, because
    // the totals are added at the end.
    const int iPessoa = int(ColunasTermo().indexOf(QStringLiteral("ID_FUNC_SADE")));
    const int iUltimo = int(ColunasTermo().indexOf(QStringLiteral("ULTIMO")));
    const int iNome = int(ColunasTermo().indexOf(QStringLiteral("NOME_FUNC")));
    linhas->setColumns(ColunasTermo() + totais);
    QStringList semLiquido;
    // Each row must gain exactly three values, in the order of the totais columns, to match the
    // new headings.
    for (QVariantList& linha : linhas->rows()) {
        if (linha.value(iUltimo).toLongLong() != 1) {
            linha << QVariant() << QVariant() << QVariant();
            continue;
        }
        // Asked only for a last page, so each person's totals are read once however many pages the
        // term has.
        const TTotaisTermo t = Totais(linha.value(iPessoa).toLongLong());
        linha << QVariant::fromValue(t.bruto) << QVariant::fromValue(t.deducoes)
              << (t.liquido ? QVariant::fromValue(*t.liquido) : QVariant());
        // Only the names are collected here, so the clerk gets one message for all of them and the
        // terms are still printed.
        if (!t.liquido)
            semLiquido << linha.value(iNome).toString().trimmed();
    }
    // a net the movement does not hold is never printed as zero: box 55 stays blank and the clerk is told
    if (!semLiquido.isEmpty())
        MessageBox(s("Rescisão sem líquido no movimento; o campo 55 sai em branco:\n") + semLiquido.join(u'\n'),
                   QApplication::applicationName(), TMsgIcone::Aviso, mbOK, mbOK, this);

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/TermoRescisao.json"), this))
        return;
    const auto data = [](QDate d) { return u'\'' + d.toString(QStringLiteral("dd/MM/yyyy")) + u'\''; };
    relatorio.setVariable(QStringLiteral("DataIni"), data(inicio));
    relatorio.setVariable(QStringLiteral("Datafim"), data(fim));
    relatorio.setDataSource(QStringLiteral("frxDBDatasetTermo"), linhas);
    // Called for each page's row as the report reaches it. It runs VencDesc for that person and
    // page and hands over a table of its own, since the next call clears ClientDataSetValores.
    relatorio.setDetailQuery(QStringLiteral("Valores"), [this](const vcl::ReportRow& termo) -> vcl::ReportDataSourcePtr {
        VencDesc(termo.value(QStringLiteral("ID_FUNC_SADE")).toLongLong(), termo.value(QStringLiteral("SEQUENCIA")).toLongLong(),
                 termo.value(QStringLiteral("ULTIMO")).toLongLong());
        // the page's table is ruled to its full height: blank lines fill it
        auto pagina = std::make_shared<vcl::ReportTable>(ColunasValores(), ClientDataSetValores->rows());
        // A printed line takes two rows, an earning and a deduction, so a full page of 24 lines is
        // 48 rows. A page with 10 rows gets 38 blank ones; one that already has 48 or more is left
        // as it is.
        while (pagina->rowCount() < 2 * LinhasPorPagina)
            pagina->append(linhaValores(nullptr));
        return pagina;
    });
    ProcessPreview(relatorio, nullptr, true);
}

// A condition to be placed in a where clause that names FP_MOVIMENTO as M; its three parameters
// are bound by ParametrosMovimento. A complement flag left null counts as 'N', so those movements
// are kept.
QString TfrmRelatorioTermoRescisao::SqlMovimentoDoTermo()
{
    // the movement the amounts come from: the month's first termination, not a complement
    return QStringLiteral("M.ID_FUNC_SADE = :ID_FUNC_SADE and M.ID_TP_PAGAMENTO = 1095 and M.SEQUENCIA = '1'"
                          " and coalesce(M.COMPLEMENTO, 'N') = 'N' and M.DATA_REF between :DATAINI and :DATAFIM");
}

// Goes with SqlMovimentoDoTermo and must be called before the query is opened. The search starts
// on the first of the month, whatever day was typed: a start of 10/03 searches from 01/03.
void TfrmRelatorioTermoRescisao::ParametrosMovimento(vcl::Query& q, qint64 idFuncSade) const
{
    const QDate inicio = dtRefini->date();
    q.setParam(QStringLiteral("ID_FUNC_SADE"), idFuncSade);
    q.setParam(QStringLiteral("DATAINI"), QDate(inicio.year(), inicio.month(), 1));
    q.setParam(QStringLiteral("DATAFIM"), dtRefFim->date());
}

// Adds up the person's amounts over all pages, class 1 as earnings and class 2 as deductions. The
// net is read from the movement and not worked out as the difference of the two.
TfrmRelatorioTermoRescisao::TTotaisTermo TfrmRelatorioTermoRescisao::Totais(qint64 idFuncSade) const
{
    TTotaisTermo t;
    vcl::Query valores(GlobalTransaction(), QStringLiteral("select CLASSE, VALOR"
                                                           " from TERMORESCISAO_VALORES(:ID_EMPRESA, :DATAINI, :DATAFIM, :ID_FUNC_SADE)"));
    valores.setParam(QStringLiteral("ID_EMPRESA"), get_Empresa());
    valores.setParam(QStringLiteral("DATAINI"), dtRefini->date());
    valores.setParam(QStringLiteral("DATAFIM"), dtRefFim->date());
    valores.setParam(QStringLiteral("ID_FUNC_SADE"), idFuncSade);
    // Other classes are left out, the reduction of the income tax among them. VencDesc prints that
    // reduction as a negative deduction but raises the tax above it to match, so these sums still
    // describe the printed lines.
    for (valores.open(); valores.next();) {
        const QString classe = valores.asString(QStringLiteral("CLASSE"));
        if (classe == QLatin1String("1"))
            t.bruto += valores.asCurrency(QStringLiteral("VALOR"));
        else if (classe == QLatin1String("2"))
            t.deducoes += valores.asCurrency(QStringLiteral("VALOR"));
    }
    // its net is the movement's own net pay (4350 is the net a monthly payroll takes over from it)
    vcl::Query liquido(GlobalTransaction(),
                       QStringLiteral("select sum(L.VALOR) from FP_MOVIMENTO M"
                                      " join FP_MOVIMENTO_EVENTOS L on L.ID_MOVIMENTO = M.ID"
                                      " join FP_EVENTOS_SISTEMA_CONFIG S on S.IDEVENTO = L.ID_EVENTO"
                                      " where %1 and S.IDEVENTOSISTEMA = 4750")
                           .arg(SqlMovimentoDoTermo()));
    ParametrosMovimento(liquido, idFuncSade);
    liquido.open();
    // A sum without group by returns a row even when nothing matched, with a null in it. The null
    // test is therefore what tells a missing net from a net of zero.
    if (liquido.next() && !liquido.value(0).isNull())
        t.liquido = liquido.value(0).value<vcl::Currency>();
    return t;
}

// Groups the termination's income tax lines by event, adding their bases over the movements found,
// and asks ImpostoDaTabela for the tax on each sum at the latest payment date. The code is the key
// because the lines VencDesc reads carry the code and not the event's ID.
QHash<QString, std::optional<vcl::Currency>> TfrmRelatorioTermoRescisao::ImpostosDaTabela(qint64 idFuncSade) const
{
    // the income taxes of the termination, on their bases over the cost centres
    vcl::Query q(GlobalTransaction(),
                 QStringLiteral("select E.CODIGO, L.ID_EVENTO, max(M.DATAPAGAMENTO) as PAGO, sum(L.VALOR_BASE) as BASE"
                                " from FP_MOVIMENTO M join FP_MOVIMENTO_EVENTOS L on L.ID_MOVIMENTO = M.ID"
                                " join FP_EVENTOS E on E.ID = L.ID_EVENTO where %1 and %2 group by 1, 2")
                     .arg(SqlMovimentoDoTermo(), SqlImpostoComReducao(QStringLiteral("L.ID_EVENTO")).texto()));
    // The condition brings parameters of its own; they are bound here, besides those of the
    // movement, before the query is opened.
    SqlImpostoComReducao(QStringLiteral("L.ID_EVENTO")).aplica(q);
    ParametrosMovimento(q, idFuncSade);
    QHash<QString, std::optional<vcl::Currency>> impostos;
    // A base with no value goes in as zero. The codes are trimmed here and in VencDesc, or padding
    // would keep them from matching.
    for (q.open(); q.next();)
        impostos.insert(q.asString(QStringLiteral("CODIGO")).trimmed(),
                        ImpostoDaTabela(GlobalTransaction(), q.asInt64(QStringLiteral("ID_EVENTO")),
                                        q.value(QStringLiteral("PAGO")).toDate(),
                                        q.isNull(QStringLiteral("BASE")) ? vcl::Currency() : q.asCurrency(QStringLiteral("BASE"))));
    return impostos;
}

// Reads all the person's amounts on each call, sorts them into earnings, deductions and
// informative lines, shows the tax reduction among the deductions and only then cuts out the page
// asked for. The result stays in ClientDataSetValores until the next call.
bool TfrmRelatorioTermoRescisao::VencDesc(qint64 idFuncSade, qint64 sequencia, qint64 ultimo)
{
    Sequencia = sequencia;
    Ultimo = ultimo;
    ClientDataSetValores->clear();
    vcl::Query valores(GlobalTransaction(),
                       QStringLiteral("select ") + ColunasDosValores().join(QStringLiteral(", "))
                           + QStringLiteral(" from TERMORESCISAO_VALORES(:ID_EMPRESA, :DATAINI, :DATAFIM, :ID_FUNC_SADE)"));
    valores.setParam(QStringLiteral("ID_EMPRESA"), get_Empresa());
    valores.setParam(QStringLiteral("DATAINI"), dtRefini->date());
    valores.setParam(QStringLiteral("DATAFIM"), dtRefFim->date());
    valores.setParam(QStringLiteral("ID_FUNC_SADE"), idFuncSade);

    // the income taxes the monthly reduction lowers and the reduction itself, by code
    QSet<QString> impostos, reducoes;
    const TSQLCondicoes imposto = SqlImpostoComReducao(QStringLiteral("fp_eventos.id"));
    vcl::Query codigos(GlobalTransaction(),
                       QStringLiteral("select fp_eventos.codigo, case when %1 then 1 else 0 end from fp_eventos where %1 or %2")
                           .arg(SqlReducaoIRRF(QStringLiteral("fp_eventos.id")), imposto.texto()));
    imposto.aplica(codigos);
    // The second column tells the two kinds apart: 1 marks the reduction itself, 0 a tax it
    // lowers. An event meeting both conditions counts as the reduction.
    for (codigos.open(); codigos.next();)
        (codigos.value(1).toInt() == 1 ? reducoes : impostos).insert(codigos.asString(QStringLiteral("CODIGO")).trimmed());

    // the proportional vacation and the notice's, paid by the twelfth
    QSet<QString> emAvos;
    vcl::Query avos(GlobalTransaction(), QStringLiteral("select e.CODIGO from FP_EVENTOS e join FP_EVENTOS_SISTEMA_CONFIG c on "
                                                        "c.IDEVENTO = e.ID where c.IDEVENTOSISTEMA in (3850, 7500)"));
    for (avos.open(); avos.next();)
        emAvos.insert(avos.asString(QStringLiteral("CODIGO")).trimmed());

    // The lines keep the order in which the procedure returns them, which decides the page each
    // one falls on.
    std::vector<TlistaEventos> todosProventos, todosDescontos, informativos;
    vcl::Currency reducao;
    std::optional<TlistaEventos> linhaReducao;
    for (valores.open(); valores.next();) {
        TlistaEventos e;
        e.idEmpresa = valores.asInt64(QStringLiteral("ID_EMPRESA"));
        e.codigo = valores.asString(QStringLiteral("CODIGO_EVENTO"));
        e.descricao = valores.asString(QStringLiteral("DESCRICAO_EVENTO"));
        e.classe = valores.asString(QStringLiteral("CLASSE"));
        e.valor = valores.asCurrency(QStringLiteral("VALOR"));
        e.referencia = valores.asCurrency(QStringLiteral("REFERENCIA"));
        e.avos = emAvos.contains(e.codigo.trimmed());
        if (e.classe == QLatin1String("1"))
            todosProventos.push_back(e);
        else if (e.classe == QLatin1String("2"))
            todosDescontos.push_back(e);
        else if (e.classe == QLatin1String("3") && reducoes.contains(e.codigo.trimmed()) && e.valor > vcl::Currency()) {
            // Several reduction lines become one: the values are added up and the first line lends
            // its code and description. One with no positive value does not get here and stays
            // among the informative lines.
            reducao += e.valor;
            if (!linhaReducao)
                linhaReducao = e;
        } else if (e.classe == QLatin1String("3"))
            informativos.push_back(e);
    }
    // The law takes the reduction off the tax the table found: each income tax it lowered prints
    // that tax and the reduction follows the last of them, less, so that the deductions add up to
    // box 54 once.
    if (linhaReducao) {
        linhaReducao->valor = -reducao;
        // The reference is cleared because it belonged to a single source line and would not
        // describe the sum.
        linhaReducao->referencia = vcl::Currency();
        std::vector<size_t> posicoes;
        std::vector<std::pair<vcl::Currency, std::optional<vcl::Currency>>> tabelas;
        const QHash<QString, std::optional<vcl::Currency>> daTabela = ImpostosDaTabela(idFuncSade);
        // posicoes and tabelas grow together, so index i means the same tax in both and in the
        // parts worked out from them. A code missing from daTabela gives an empty optional, not a
        // tax of zero.
        for (size_t k = 0; k < todosDescontos.size(); ++k)
            if (impostos.contains(todosDescontos[k].codigo.trimmed())) {
                posicoes.push_back(k);
                tabelas.emplace_back(todosDescontos[k].valor, daTabela.value(todosDescontos[k].codigo.trimmed()));
            }
        const std::vector<TParteDaReducao> partes = PartesDaReducao(reducao, tabelas);
        vcl::Currency naoRetido;
        for (size_t i = 0; i < posicoes.size(); ++i) {
            // Raises the printed tax by what the lines below take off. With 100 withheld and a
            // reduction of 50 given wholly to this tax, it prints 150 followed by -50, still 100
            // in all. With 0 withheld, 120 of reduction and 30 not withheld, it prints 150, -120
            // and -30, which add up to 0.
            todosDescontos[posicoes[i]].valor += partes[i].reducao + partes[i].naoRetido;
            naoRetido += partes[i].naoRetido;
        }
        std::vector<TlistaEventos> abaixo{*linhaReducao};
        // The part not withheld gets a second line, a copy of the reduction's with its own
        // description, and only when there is such a part.
        if (naoRetido > vcl::Currency()) {
            abaixo.push_back(*linhaReducao);
            abaixo.back().descricao = DescricaoIRRFNaoRetido;
            abaixo.back().valor = -naoRetido;
        }
        // Goes right after the last income tax: with taxes at indexes 1 and 3 the new lines start
        // at index 4. With no income tax among the deductions they go to the end. This comes
        // before the paging, so the new lines count in the page's ordinals.
        todosDescontos.insert(posicoes.empty() ? todosDescontos.end() : todosDescontos.begin() + std::ptrdiff_t(posicoes.back() + 1),
                              abaixo.begin(), abaixo.end());
    }
    // this page's ordinals of each kind: (page - 1) x 24 + 1 to page x 24; the informative amounts
    // on the last page only
    const size_t primeiro = size_t((Sequencia - 1) * LinhasPorPagina);
    const auto pagina = [&](const std::vector<TlistaEventos>& todos) {
        std::vector<TlistaEventos> v;
        for (size_t k = primeiro; k < todos.size() && k < primeiro + LinhasPorPagina; ++k)
            v.push_back(todos[k]);
        return v;
    };
    const std::vector<TlistaEventos> proventos = pagina(todosProventos);
    std::vector<TlistaEventos> descontos = pagina(todosDescontos);
    // The separator is added only when there is something to separate, so a last page without
    // informative amounts gets no stray blank line.
    if (Ultimo != 1)
        informativos.clear();
    else if (!informativos.empty())
        informativos.insert(informativos.begin(), TlistaEventos{});  // the blank line before them
    descontos.insert(descontos.end(), informativos.begin(), informativos.end());
    // The rows must alternate strictly, earning then deduction, because the template tells the two
    // sides apart by position. With 3 earnings and 5 deductions there are 10 rows, and the 7th and
    // 9th are blank to keep the last deductions on their side.
    for (size_t k = 0; k < std::max(proventos.size(), descontos.size()); ++k) {
        ClientDataSetValores->append(linhaValores(k < proventos.size() ? &proventos[k] : nullptr));
        ClientDataSetValores->append(linhaValores(k < descontos.size() ? &descontos[k] : nullptr));
    }
    return true;
}
