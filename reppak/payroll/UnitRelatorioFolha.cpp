/*
 * Prints the payroll register of the chosen companies: a block per person and cost centre with its
 * event lines and footer, then summaries by group. The options sit in tabRelatorio, one row of
 * flags that the rule methods keep consistent and the Monta methods turn into SQL conditions and
 * parameters. On OK the event ids are read and the summaries cleared, then preparaRelatorio
 * queries company by company into tables and hashes keyed by person and cost centre. Its callbacks
 * read these while the report is rendered and feed m_resumo, so the order in which bands print
 * matters.
 */
#include "payroll/UnitRelatorioFolha.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QFocusEvent>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLocale>
#include <QSet>

#include <algorithm>
#include <cmath>

#include "Mensagens.h"
#include "UnitTreeComboEmpresas.h"
#include "controls/DBControls.h"
#include "controls/MaskEdit.h"
#include "core/Currency.h"
#include "core/GlobalDataModule.h"
#include "core/UnitTrataErros.h"
#include "db/FbDatabase.h"
#include "forms/UnitFuncoesForm.h"
#include "forms/UnitMontador.h"
#include "forms/UnitPadraoSelecaoEmpFilaCCFunc.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitListaIds.h"
#include "impressao/UnitImpressao.h"
#include "payroll/UnitRelatorioMovimento.h"
#include "registry/ClassRegistry.h"
#include "registry/NomesDoFormulario.h"
#include "report/Report.h"
#include "report/ReportDataSource.h"
#include "report/ReportFormat.h"

FOLHA_REGISTRA_CLASSE_TITULO(TfrmRelatorioFolha, "Relatório de Folha", "Relatório de Folha de Pagamento", Relatorios);
FOLHA_NOMES_DO_FORMULARIO(TfrmRelatorioFolha, "Resumo da Folha");

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A box declared over its option and laid in the next cell.
vcl::DBCheckBox* caixa(TMontador& m, const char* nome, const char* coluna, const QString& texto)
{
    vcl::DBCheckBox* c = m.caixa(nome, QString::fromLatin1(coluna), texto);
    m.poe(c, 1);
    return c;
}

// The payment kinds by their boxes' columns, in the order of precedence when several are ticked.
struct Tipo {
    const char* coluna;
    qint64 id;
};
// RetornaID_TP_Folha returns the first ticked entry, so UNIFICADO has to stay at the top:
// regraUnificado ticks the monthly, weekly, fortnightly and single kinds along with it, and with
// SEMANAL ahead a unified register would be taken for a weekly one, 1091 instead of 1098.
const Tipo Tipos[] = {{"UNIFICADO", 1098}, {"DECIMO_TERCEIRO", 1093}, {"SEMANAL", 1091}, {"AVULSA", 1096},
                      {"QUINZENAL", 1092}, {"MENSAL", 1090}, {"ADIANTAMENTO", 1089}};
// What the unified kind stands for.
const QList<qint64> TiposUnificados{1090, 1091, 1092, 1096};

// Classes of insured persons in the order their conditions are written.
struct Classe {
    // The tipoSade code is text because MontaClasse joins the codes into a bar-separated list that
    // the database searches as text.
    const char* coluna;
    const char* tipoSade;
};
const Classe Classes[] = {{"SOCIO", "1"}, {"AUTONOMO", "2"}, {"DOMESTICA", "3"}, {"ESTAGIARIO", "4"}, {"FUNCIONARIO", "0"}};

// The system events of the INSS bases (the first nine) and of FGTS.
const QList<int> SistemasINSS{900, 5400, 5450, 3100, 5500, 5550, 450, 3500, 5700};
// VerificaIDBases keeps an event id only for the system events listed here. The list is built from
// SistemasINSS and must stay declared after it, since constants of one source file are initialised
// from top to bottom.
const QList<int> SistemasBases = SistemasINSS + QList<int>{750, 3600};

// The seven figures of a person's footer, in the order they print.
struct Figura {
    const char* coluna;
    QList<int> sistemas;
    // Whichever is chosen, the wanted sum is the first column MontaRodape selects. That lets
    // preparaRelatorio read it at position 0, or at position 2 once person and cost centre are put
    // in front.
    bool valores;   // VALOR; else the bases
    bool rescisao;  // FGTS: the termination's destination decides
};
// Positions in this table are used as indexes elsewhere: the variaveis names in preparaRelatorio
// run parallel to it, each footer list follows its order, and the header callback takes FGTS by
// the number 5. Moving or inserting an entry means changing those places as well.
const Figura Figuras[] = {
    {"TOTAL_VENCIMENTOS", {4500}, true, false},
    {"TOTAL_DESCONTOS", {4550}, true, false},
    {"VALOR_LIQUIDO", {4750}, true, false},
    {"BASE_INSS", SistemasINSS, false, false},
    {"BASE_FGTS", {750, 3600}, false, true},
    {"FGTS", {750, 3600, 760, 3610}, true, true},  // with the domestic worker's 3,2 %
    // every income tax of the payments the register holds, the terminations' own among them, as the
    // IRRF listing gives them; the vacation's are its own payment's
    {"BASE_IRRF", {800, 3550, 5750, 5350, 5100, 5200, 5150, 850, 5300, 3000, 5900, 5950, 6000, 5850, 5800, 4400}, false, false},
};

// A person's footer before the movement answers: a total (earnings, deductions, net pay) the
// movement does not hold stays null and prints blank, never 0,00; the bases and FGTS are 0.
QVariantList figurasVazias()
{
    // The three totals are recognised by their exact event lists, so a changed list in Figuras has
    // to be changed here too, or its blank would turn into a zero. The result is three nulls
    // followed by four zeros.
    QVariantList figuras;
    for (const Figura& f : Figuras)
        figuras << (f.sistemas == QList<int>{4500} || f.sistemas == QList<int>{4550} || f.sistemas == QList<int>{4750}
                        ? QVariant()
                        : QVariant::fromValue(vcl::Currency()));
    return figuras;
}

// This key joins header rows, event lines and footers. Person 15 in centre 7 gives 15|7, and
// without a centre 15|, so movement without a cost centre forms a block of its own. The person
// must stay before the bar, because the count of people without net pay cuts the key there.
QString chave(const QVariant& pessoa, const QVariant& centro)
{
    return pessoa.toString() + u'|' + (centro.isNull() || !centro.isValid() ? QString() : centro.toString());
}

// Declared ahead because somaSegurado calls it before its definition, which itself needs
// textoDecimal.
vcl::Currency moeda(const QVariant& v);

// The insured's INSS base of each block (person|cost centre) of the rows (person, cost centre,
// employer's base, in the order of the person's blocks), added to the blocks': each family's base
// up to the ceiling, the first blocks of a person taking it before the later ones, so that the
// person's blocks never add up past it. No ceiling known: the employer's base.
void somaSegurado(QHash<QString, vcl::Currency>& blocos, const vcl::ReportTable& linhas, const std::optional<vcl::Currency>& teto)
{
    // The ceiling is tracked for the length of one call. Callers make one call per INSS family, so
    // each family has a full ceiling. With a ceiling of 7000 and blocks of 5000 and 4000, the
    // person's first block takes 5000 and the second the remaining 2000.
    TTetoPorPessoa segurado(teto);
    for (int i = 0; i < linhas.rowCount(); ++i) {
        const QVariant p = linhas.value(i, 0), c = linhas.value(i, 1);
        // Adding rather than assigning matters: the same block comes back in the call for the next
        // family, and its insured base is the sum over the families.
        blocos[chave(p, c)] += segurado.Parte(p.toString(), moeda(linhas.value(i, 2)));
    }
}

// A number as the decimal-comma text FormataFloat reads, without grouping.
QString textoDecimal(const QVariant& v)
{
    // Currency values keep their own text, while other numbers are written with four decimals, so
    // 1234.5 becomes 1234,5000. A value that reportNumber does not take as a number is returned as
    // its plain text, and the caller decides what to make of it.
    double d = 0;
    vcl::Currency c;
    bool moeda = false;
    if (!vcl::reportNumber(v, &d, &c, &moeda))
        return v.toString();
    return (moeda ? c.toString() : QString::number(d, 'f', 4)).replace(u'.', u',');
}

// Going through the decimal-comma text gives one route for currency and floating values. Text that
// does not parse counts as zero, so sums go on without an error.
vcl::Currency moeda(const QVariant& v) { return vcl::Currency::parse(textoDecimal(v)).value_or(vcl::Currency()); }

// The company's document as the page header prints it.
QString Documento(const QString& tipo, const QString& numero)
{
    // Kind and length must agree before a mask is applied: kind 1 with 12345678901 prints
    // CPF:123.456.789-01. With another kind or an unexpected length the trimmed number prints as
    // it is, so nothing is lost from an incomplete document.
    const QString d = numero.trimmed();
    if (tipo == QLatin1String("1") && d.size() == 11)
        return QStringLiteral("CPF:%1.%2.%3-%4").arg(d.left(3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    if (tipo == QLatin1String("2") && d.size() >= 13)
        return QStringLiteral("CEI:%1.%2.%3/%4").arg(d.left(2), d.mid(2, 3), d.mid(5, 4), d.mid(9, 4));
    if (tipo == QLatin1String("3") && d.size() == 14)
        return QStringLiteral("CNPJ:%1.%2.%3/%4-%5").arg(d.left(2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    return d;
}

}  // namespace

// Expects a comma as the decimal mark and returns grouped text with two decimals. The minus sign
// is set aside first so that it does not count as a digit when grouping. Thus -1234567,895 becomes
// -1.234.567,89, and empty text becomes 0,00.
QString FormataFloat(const QString& numero)
{
    QString t = numero.trimmed();
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    const int virgula = t.indexOf(u',');
    QString inteiro = virgula < 0 ? t : t.left(virgula);
    QString decimais = virgula < 0 ? QString() : t.mid(virgula + 1);
    // Dots already present are removed before grouping, otherwise an amount that arrives grouped
    // would be counted with its dots and grouped a second time at the wrong places.
    inteiro.remove(u'.');
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    // groups of three however long the amount
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    // Decimals are padded or cut, not rounded: 5 becomes 50 and 895 becomes 89.
    decimais = decimais.leftJustified(2, u'0').left(2);
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + u',' + decimais;
}

QString CodigoCentro(const QString& c)
{
    // The code is padded to ten characters and split 3, 3 and 4, so 0010020003 prints as
    // 001.002.0003. A shorter code keeps the dots with blanks between them, and characters beyond
    // the tenth are dropped. The same first 3 and first 6 characters identify department and
    // sector in ListasGrupo.
    const QString t = c.leftJustified(10, u' ');
    return t.left(3) + u'.' + t.mid(3, 3) + u'.' + t.mid(6, 4);
}

// Turns decimal hours into a number whose decimals read as minutes: 7.5 becomes 7.30. The result
// is for printing only; adding such values would be wrong, which is why the stored hours travel
// beside it to the summaries.
double DecToMin(double horas)
{
    double inteiro = std::floor(horas);
    double minutos = std::round((horas - inteiro) * 60.0);
    // Rounding can reach a full hour: 7.999 gives 59.94 minutes, rounded to 60, and without this
    // carry it would print as 7.60 instead of 8.00.
    if (minutos >= 60) {
        inteiro += 1;
        minutos -= 60;
    }
    return inteiro + minutos / 100.0;
}

TfrmRelatorioFolha::TfrmRelatorioFolha(QWidget* parent) : TfrmPadraoMultiselecaoCCusto(parent)
{
    setWindowTitle(s("Relatório de Folha"));
    lblTituloRelatorio->setText(s("Relatório de Folha de Pagamento"));

    const char* colunas[] = {"MENSAL", "ADIANTAMENTO", "AVULSA", "SEMANAL", "QUINZENAL", "DECIMO_TERCEIRO", "UNIFICADO",
                             "COMPLEMENTO", "ORDEM", "SOCIO", "AUTONOMO", "ESTAGIARIO", "FUNCIONARIO", "DOMESTICA",
                             "TOTAL_CLASSE", "SEPARA_CLASSE", "ATIVOS", "DEMITIDOS", "TOTAL_SITUACAO", "SEPARA_SITUACAO",
                             "SEPARA_VENC_DESC", "GERAL_FILA", "SOMENTE_RESUMO", "AFASTAMENTO", "RESUMO_DEPT",
                             "RESUMO_SETOR", "RESUMO_SECAO", "CC_NULO"};
    for (const char* c : colunas)
        tabRelatorio.addField(QString::fromLatin1(c), vcl::FieldType::String, 1);
    tabRelatorio.createDataSet();
    tabRelatorio.append();
    // Each column first gets N, then the lines below raise some to S and give ORDEM its letter.
    // DOMESTICA is not among those raised, so domestic workers are left out until their box is
    // ticked.
    for (const char* c : colunas)
        tabRelatorio.fieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("N"));
    for (const char* c : {"SOCIO", "AUTONOMO", "ESTAGIARIO", "FUNCIONARIO", "ATIVOS", "DEMITIDOS", "SEPARA_VENC_DESC"})
        tabRelatorio.fieldByName(QString::fromLatin1(c)).setValue(QStringLiteral("S"));
    tabRelatorio.fieldByName(QStringLiteral("ORDEM")).setValue(QStringLiteral("C"));
    tabRelatorio.post();

    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlOpcoes"));
    auto* grade = new QGridLayout(painel);
    grade->setContentsMargins(0, 0, 0, 0);
    // Builds one titled box bound to tabRelatorio. The caller's function declares the controls,
    // then fim closes the layout before the box enters the grid. The linhas argument is the row
    // span: the payroll box takes two rows, beside the two boxes stacked in each other column.
    auto grupo = [&](const QString& titulo, int linha, int coluna, int linhas, const std::function<void(TMontador&)>& declara) {
        auto* g = new QGroupBox(titulo, painel);
        TMontador m(g, &tabRelatorio);
        declara(m);
        m.fim();
        grade->addWidget(g, linha, coluna, linhas, 1);
        return g;
    };
    gbFolha = grupo(s("Folha"), 0, 0, 2, [this](TMontador& m) {
        cbMensal = caixa(m, "cbMensal", "MENSAL", s("Mensal"));
        cbAdiantamento = caixa(m, "cbAdiantamento", "ADIANTAMENTO", s("Adiantamento"));
        m.quebra();
        cbAvulsa = caixa(m, "cbAvulsa", "AVULSA", s("Avulsa"));
        cbSemanal = caixa(m, "cbSemanal", "SEMANAL", s("Semanal"));
        m.quebra();
        cbQuinzenal = caixa(m, "cbQuinzenal", "QUINZENAL", s("Quinzenal"));
        cb13Sal = caixa(m, "cb13Sal", "DECIMO_TERCEIRO", s("13º  Salário"));
        m.quebra();
        cbUnificado = caixa(m, "cbUnificado", "UNIFICADO", s("Unificado"));
        cbComplemento = caixa(m, "cbComplemento", "COMPLEMENTO", s("Complemento"));
        m.quebra();
        // The sequence has no column in tabRelatorio. Carrega_cbSequencia fills it according to
        // the kind, and the statements use its position plus one, not its text.
        cbSequencia = comNome(new QComboBox(m.pagina()), "cbSequencia");
        m.poe(s("Sequência :"), cbSequencia);
        m.quebra();
        dtMesRef = comNome(new vcl::MonthEdit(m.pagina()), "dtMesRef");
        TrabalhaNaCompetencia(dtMesRef);
        m.poe(s("Mês de Referência"), dtMesRef);
        m.quebra();
        // The combo stores A or C, but MontaOrdem looks at the position, so the alphabetical entry
        // has to remain first.
        cbOrdem = m.combo("cbOrdem", "ORDEM", {s("Alfabética"), s("Cód.do Func/SADE")}, {"A", "C"});
        m.poe(s("Ordem :"), cbOrdem);
    });
    grupo(s("Classe"), 0, 1, 1, [this](TMontador& m) {
        cbSocio = caixa(m, "cbSocio", "SOCIO", s("Sócio"));
        cbAutonomo = caixa(m, "cbAutonomo", "AUTONOMO", s("Autônomo"));
        m.quebra();
        cbEstagiario = caixa(m, "cbEstagiario", "ESTAGIARIO", s("Estagiário"));
        cbFuncionario = caixa(m, "cbFuncionario", "FUNCIONARIO", s("Funcionário"));
        m.quebra();
        cbDomestica = caixa(m, "cbDomestica", "DOMESTICA", s("Doméstica"));
        m.quebra();
        cbTotalizarClasse = caixa(m, "cbTotalizarClasse", "TOTAL_CLASSE", s("Totalizar"));
        cbSepararClasse = caixa(m, "cbSepararClasse", "SEPARA_CLASSE", s("Separar"));
    });
    grupo(s("Situação"), 1, 1, 1, [this](TMontador& m) {
        cbAtivos = caixa(m, "cbAtivos", "ATIVOS", s("Ativos"));
        cbDemitidos = caixa(m, "cbDemitidos", "DEMITIDOS", s("Demitidos"));
        m.quebra();
        cbTotalizarSituacao = caixa(m, "cbTotalizarSituacao", "TOTAL_SITUACAO", s("Totalizar"));
        cbSepararSituacao = caixa(m, "cbSepararSituacao", "SEPARA_SITUACAO", s("Separar"));
    });
    grupo(s("Venc. / Desc."), 0, 2, 1, [this](TMontador& m) {
        cbSeparaVencDesc = caixa(m, "cbSeparaVencDesc", "SEPARA_VENC_DESC", s("Separar"));
        m.quebra();
        cbImprimirAfastamento = caixa(m, "cbImprimirAfastamento", "AFASTAMENTO", s("Imprimir Afastamento ?"));
    });
    grupo(s("Totais"), 1, 2, 1, [this](TMontador& m) {
        cbGeralFila = caixa(m, "cbGeralFila", "GERAL_FILA", s("Geral da Fila"));
        m.quebra();
        cbSomenteResumo = caixa(m, "cbSomenteResumo", "SOMENTE_RESUMO", s("Somente Resumos"));
    });
    layoutCorpo()->addWidget(painel);
    {
        // the summaries by cost-centre level go with the cost centres
        auto* resumos = new QWidget(gbCentroCusto);
        resumos->setObjectName(QStringLiteral("pnlResumosCCusto"));
        // Relies on the inherited cost-centre box being laid out by a QGridLayout, since the cast
        // is used directly. The summaries go into a new last row and span its columns.
        auto* g = qobject_cast<QGridLayout*>(gbCentroCusto->layout());
        g->addWidget(resumos, g->rowCount(), 0, 1, -1);
        TMontador m(resumos, &tabRelatorio);
        m.grade()->setContentsMargins(0, 0, 0, 0);
        cbResumoDept = caixa(m, "cbResumoDept", "RESUMO_DEPT", s("Resumo por Departamento"));
        cbResumoSetor = caixa(m, "cbResumoSetor", "RESUMO_SETOR", s("Resumo por Setor"));
        cbResumoSecao = caixa(m, "cbResumoSecao", "RESUMO_SECAO", s("Resumo por Seção"));
        cbCCNulo = caixa(m, "cbCCNulo", "CC_NULO", s("Sem Centro Custo"));
        m.fim();
    }
    cbDesigner = comNome(new QCheckBox(s("Debugar o Relatório em Run Time"), this), "cbDesigner");
    // Hidden until FormShow finds developer mode. The print also tests visibility, so a tick
    // counts only while the box can be seen.
    cbDesigner->setVisible(false);
    layoutCorpo()->addWidget(cbDesigner);

    // The seven kinds act as one choice through these handlers. Qt emits clicked for a user's
    // action and not for setChecked, so a box refreshed by the rules does not start its handler
    // again.
    for (vcl::DBCheckBox* c : {cbMensal, cbAdiantamento, cbAvulsa, cbSemanal, cbQuinzenal, cb13Sal, cbUnificado}) {
        connect(c, &QCheckBox::clicked, this, Protegido(this, [this, c] { escolheTipo(c); }));
        // leaving a ticked kind re-applies its rule; one passed by with Tab was not chosen
        connect(c, &vcl::DBCheckBox::onExit, this, Protegido(this, [this, c](QWidget*) {
            if (c->isChecked())
                regraTipo(c);
        }));
        // The filter is what lets eventFilter see focus entering these boxes.
        c->installEventFilter(this);
    }
    connect(cbTotalizarClasse, &QCheckBox::clicked, this,
            Protegido(this, [this] { totalizar("TOTAL_CLASSE", cbSepararClasse); }));
    connect(cbTotalizarSituacao, &QCheckBox::clicked, this,
            Protegido(this, [this] { totalizar("TOTAL_SITUACAO", cbSepararSituacao); }));
    for (vcl::DBCheckBox* c : {cbResumoDept, cbResumoSetor, cbResumoSecao})
        connect(c, &QCheckBox::clicked, this, Protegido(this, [this] { ConfigCCusto(); }));
    // The activated signal comes from the user's choice, not from a change of index made by code,
    // so setting the option in ConfigCCusto does not run this handler.
    connect(cbSeparaCCusto, &QComboBox::activated, this, Protegido(this, [this] { cbSeparaCCustoChange(); }));
}

bool TfrmRelatorioFolha::eventFilter(QObject* objeto, QEvent* evento)
{
    // entering a payment kind's box chooses it, but Tab and Shift+Tab only pass by (Space
    // chooses): walking the form with the keys changes no kind and skips none
    const auto passa = [evento] {
        // The cast to a focus event is valid only because the caller tests the event type first
        // and the && stops there for other events.
        const Qt::FocusReason r = static_cast<QFocusEvent*>(evento)->reason();
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
    };
    if (evento->type() == QEvent::FocusIn && !passa())
        if (auto* c = qobject_cast<vcl::DBCheckBox*>(objeto); c && c->isEnabled() && !c->isChecked()) {
            // Only the flag and the sequence list change on entry. The other kinds are cleared by
            // regraTipo, which runs when the box is clicked or left, so two kinds can be ticked
            // for as long as the focus stays here.
            define(colunaTipo(c), true);
            Carrega_cbSequencia();
        }
    // The event is passed on in each case, so the box still receives its focus normally.
    return TfrmPadraoMultiselecaoCCusto::eventFilter(objeto, evento);
}

void TfrmRelatorioFolha::FormShow()
{
    TfrmPadraoMultiselecaoCCusto::FormShow();
    cbDesigner->setVisible(ModoDesenvolvedor());
    const QDate hoje = QDate::currentDate();
    dtMesRef->setDate(QDate(hoje.year(), hoje.month(), 15));
    // The flag is set before the rule runs, because regraTipo clears the other kinds only when its
    // own column is already ticked. Monthly is thus the opening choice each time the form is
    // shown.
    define("MENSAL", true);
    regraTipo(cbMensal);
    tabCCusto.clear();
    mostraSelecao();
    // the register opens on the company in use, as the clerk's other papers do
    escolheEmpresaAtual();
}

// ---- options

bool TfrmRelatorioFolha::marcado(const char* coluna) const
{
    // Anything other than S, a null included, counts as not ticked.
    return tabRelatorio.fieldByName(QString::fromLatin1(coluna)).asString() == QLatin1String("S");
}

void TfrmRelatorioFolha::define(const char* coluna, bool valor)
{
    // Edit is called only from browse state; a row already being edited is used as it is. The post
    // that follows therefore also stores whatever else was pending in the row, and leaves it in
    // browse state for the next call.
    if (tabRelatorio.state() == vcl::DataSetState::Browse)
        tabRelatorio.edit();
    tabRelatorio.fieldByName(QString::fromLatin1(coluna)).setValue(valor ? QStringLiteral("S") : QStringLiteral("N"));
    tabRelatorio.post();
}

const char* TfrmRelatorioFolha::colunaTipo(const vcl::DBCheckBox* c) const
{
    // The table is filled at each call because it holds the boxes' addresses, which exist only
    // after the constructor has made them.
    const std::pair<const vcl::DBCheckBox*, const char*> caixas[] = {
        {cbMensal, "MENSAL"},   {cbAdiantamento, "ADIANTAMENTO"}, {cbAvulsa, "AVULSA"},       {cbSemanal, "SEMANAL"},
        {cbQuinzenal, "QUINZENAL"}, {cb13Sal, "DECIMO_TERCEIRO"}, {cbUnificado, "UNIFICADO"},
    };
    for (const auto& [caixa, coluna] : caixas)
        if (caixa == c)
            return coluna;
    return "";
}

void TfrmRelatorioFolha::escolheTipo(vcl::DBCheckBox* caixa)
{
    // The flag is set to ticked whatever the click did, so clicking a kind already chosen does not
    // untick it. The boxes behave like radio buttons, and a kind is left only by choosing another.
    define(colunaTipo(caixa), true);
    regraTipo(caixa);
}

void TfrmRelatorioFolha::regraTipo(vcl::DBCheckBox* caixa)
{
    const char* coluna = colunaTipo(caixa);
    // Clearing comes before the unified rule, and the order matters: choosing unified first clears
    // the monthly, weekly, fortnightly and single kinds, then regraUnificado ticks them again as
    // its parts.
    if (marcado(coluna))
        for (const Tipo& t : Tipos)
            if (qstrcmp(t.coluna, coluna) != 0)
                define(t.coluna, false);
    // A disabled monthly box means that unified was in force. Choosing 13th salary or advance then
    // has just cleared UNIFICADO, so the rule runs once more to untick the four parts and enable
    // their boxes, which would otherwise stay locked.
    if (caixa == cbUnificado || ((caixa == cb13Sal || caixa == cbAdiantamento) && !cbMensal->isEnabled()))
        regraUnificado();
    Carrega_cbSequencia();
}

void TfrmRelatorioFolha::regraUnificado()
{
    const bool unificado = marcado("UNIFICADO");
    // The four parts follow the unified flag both ways: ticked with it, and cleared when it goes.
    for (const char* c : {"MENSAL", "SEMANAL", "QUINZENAL", "AVULSA"})
        define(c, unificado);
    if (unificado) {
        define("DECIMO_TERCEIRO", false);
        define("ADIANTAMENTO", false);
    }
    // While unified is on its parts cannot be changed one by one; the way out is through 13th
    // salary or advance, whose boxes stay enabled.
    for (vcl::DBCheckBox* c : {cbMensal, cbSemanal, cbQuinzenal, cbAvulsa})
        c->setEnabled(!unificado);
}

void TfrmRelatorioFolha::Carrega_cbSequencia()
{
    // A box with the focus counts as chosen even without its tick, so the list can already fit a
    // kind being entered before the box shows its new state.
    auto escolhido = [this](vcl::DBCheckBox* c) { return c->isChecked() || c->hasFocus(); };
    cbSequencia->clear();
    if (escolhido(cbSemanal)) {
        cbSequencia->addItems({"1", "2", "3", "4", "5"});
        cbSequencia->setEnabled(true);
    } else if (escolhido(cbQuinzenal)) {
        cbSequencia->addItems({"1", "2"});
        cbSequencia->setEnabled(true);
    } else {
        cbSequencia->addItem(QStringLiteral("1"));
        cbSequencia->setEnabled(false);
    }
    // Tested last on purpose. Unified also ticks the weekly box, so the first branch has just
    // offered five sequences; this replaces them with one fixed entry. Its position gives sequence
    // 1, but porSequencia is false for 1098, so the movement is not filtered by it.
    if (escolhido(cbUnificado)) {
        cbSequencia->clear();
        cbSequencia->addItem(QStringLiteral("1; 2; 3; 4; 5"));
        cbSequencia->setEnabled(false);
    }
    cbSequencia->setCurrentIndex(0);
}

void TfrmRelatorioFolha::totalizar(const char* total, vcl::DBCheckBox* separar)
{
    // Totals by class or situation need the rows separated by it, so the separation is forced and
    // its box locked. Removing the total unlocks the box but leaves the separation ticked.
    if (marcado(total))
        define(separar == cbSepararClasse ? "SEPARA_CLASSE" : "SEPARA_SITUACAO", true);
    separar->setEnabled(!marcado(total));
}

void TfrmRelatorioFolha::ConfigCCusto()
{
    // A summary by department, sector or section adds up neighbouring blocks, so one ticked level
    // forces both separating and ordering by cost centre and locks the two choices. With no level
    // ticked, separating becomes available again only if the chosen companies have cost centres.
    if (marcado("RESUMO_DEPT") || marcado("RESUMO_SETOR") || marcado("RESUMO_SECAO")) {
        if (tabOpcoes.state() == vcl::DataSetState::Browse)
            tabOpcoes.edit();
        tabOpcoes.fieldByName(QStringLiteral("SEPARA_CCUSTO")).setValue(QStringLiteral("S"));
        tabOpcoes.fieldByName(QStringLiteral("ORDENA_CCUSTO")).setValue(QStringLiteral("S"));
        tabOpcoes.post();
        cbSeparaCCusto->setEnabled(false);
        cbOrdenarCCusto->setEnabled(false);
    } else {
        cbSeparaCCusto->setEnabled(m_comCentros);
    }
}

void TfrmRelatorioFolha::cbSeparaCCustoChange()
{
    // The first entry means yes. Separating brings ordering with it, because a group closes when
    // the cost centre changes from one row to the next, and unordered rows would split one centre
    // into several groups.
    const bool separa = cbSeparaCCusto->currentIndex() == 0;
    if (separa) {
        if (tabOpcoes.state() == vcl::DataSetState::Browse)
            tabOpcoes.edit();
        tabOpcoes.fieldByName(QStringLiteral("ORDENA_CCUSTO")).setValue(QStringLiteral("S"));
        tabOpcoes.post();
    }
    cbOrdenarCCusto->setEnabled(!separa);
}

void TfrmRelatorioFolha::ComboEditSelecaoIndividualButtonClick()
{
    // The earlier cost centres are dropped and the display refreshed before the inherited
    // selection opens, so centres of a former choice do not mix with the new one.
    tabCCusto.clear();
    mostraSelecao();
    TfrmPadraoMultiselecaoCCusto::ComboEditSelecaoIndividualButtonClick();
}

void TfrmRelatorioFolha::odTreeComboBoxEmpresasFilasChange()
{
    // The inherited handler runs first. The list-wide total makes sense only for a queue and the
    // option without cost centre only outside one, so the flag that does not fit is cleared, not
    // just disabled: a disabled box left at S would still reach the statements.
    TfrmPadraoMultiselecaoCCusto::odTreeComboBoxEmpresasFilasChange();
    const bool fila = odTreeComboBoxEmpresasFilas->filaEscolhida();
    if (!fila)
        define("GERAL_FILA", false);
    else
        define("CC_NULO", false);
    cbGeralFila->setEnabled(fila);
    habilitaCentros();
}

void TfrmRelatorioFolha::habilitaCentros()
{
    // the cost centres of the chosen companies, a list's too
    m_comCentros = false;
    if (!EmpresasClientDataSet.empty()) {
        vcl::Transaction tr(GlobalDataModule.IBGeral);
        tr.setReadOnly(true);
        PreencheEmpresas(tr);
        // One row is enough, since only the existence of a cost centre matters. The company list
        // must be filled first and in the same transaction, because the condition reads it by
        // name.
        vcl::Query q(tr, QStringLiteral("select first 1 id from fp_centro_custo where ")
                             + NaLista(QStringLiteral("EMPRESAS"), QStringLiteral("fp_centro_custo.id_empresa")));
        q.open();
        m_comCentros = q.next();
    }
    // Without cost centres the dependent choices are reset as well as disabled, so that a former
    // company's centres, summaries or ordering do not shape the next print unseen.
    if (!m_comCentros) {
        tabCCusto.clear();
        mostraSelecao();
        for (const char* c : {"RESUMO_DEPT", "RESUMO_SETOR", "RESUMO_SECAO", "CC_NULO"})
            define(c, false);
        if (tabOpcoes.state() == vcl::DataSetState::Browse)
            tabOpcoes.edit();
        tabOpcoes.fieldByName(QStringLiteral("ORDENA_CCUSTO")).setValue(QStringLiteral("N"));
        tabOpcoes.post();
    }
    const bool fila = odTreeComboBoxEmpresasFilas->filaEscolhida();
    for (QWidget* w : std::initializer_list<QWidget*>{ComboEditSelecaoIndividual, cbSeparaCCusto, cbOrdenarCCusto,
                                                      cbResumoDept, cbResumoSetor, cbResumoSecao})
        w->setEnabled(m_comCentros);
    cbCCNulo->setEnabled(m_comCentros && !fila);
    // Runs after the loop on purpose: the loop enables the separating and ordering boxes, and a
    // ticked summary level has to lock them again.
    if (m_comCentros)
        ConfigCCusto();
}

// ---- checks and flags

int TfrmRelatorioFolha::VerificaClasse() const
{
    // Counts the ticked classes; the print only asks whether the count is zero.
    int n = 0;
    for (const Classe& c : Classes)
        n += marcado(c.coluna) ? 1 : 0;
    return n;
}

bool TfrmRelatorioFolha::Verifica_TipoFolha_Selecionado() const { return RetornaID_TP_Folha() != 0; }

qint64 TfrmRelatorioFolha::RetornaID_TP_Folha() const
{
    // The first hit in the precedence order of Tipos wins. None of the ids is 0, so 0 can stand
    // for no kind chosen, and Verifica_TipoFolha_Selecionado relies on that.
    for (const Tipo& t : Tipos)
        if (marcado(t.coluna))
            return t.id;
    return 0;
}

bool TfrmRelatorioFolha::porSequencia() const
{
    // only the weekly and fortnightly kinds hold several payments in one month
    const qint64 tipo = RetornaID_TP_Folha();
    // Weekly 1091 and fortnightly 1092 return true; unified 1098 does not, even though it takes
    // both in, so a unified register reads the payments of the whole month.
    return tipo == 1091 || tipo == 1092;
}

QVariantMap TfrmRelatorioFolha::VerificaParametro() const
{
    // The keys are the names of the report's variables. The same map also steers preparaRelatorio,
    // which reads several of these flags back, so renaming a key means changing it there as well
    // as in the template.
    return {
        {QStringLiteral("sComplemento"), flag("COMPLEMENTO")},
        {QStringLiteral("sTotaisFila"), flag("GERAL_FILA")},
        {QStringLiteral("sSomenteResumos"), flag("SOMENTE_RESUMO")},
        {QStringLiteral("sTotalClasse"), flag("TOTAL_CLASSE")},
        {QStringLiteral("sSeparaClasse"), flag("SEPARA_CLASSE")},
        {QStringLiteral("sTotalSituacao"), flag("TOTAL_SITUACAO")},
        {QStringLiteral("sSeparaSituacao"), flag("SEPARA_SITUACAO")},
        {QStringLiteral("sSeparaVencDesc"), flag("SEPARA_VENC_DESC")},
        {QStringLiteral("sAfastamento"), flag("AFASTAMENTO")},
        {QStringLiteral("sResumoSetor"), flag("RESUMO_SETOR")},
        {QStringLiteral("sResumoSecao"), flag("RESUMO_SECAO")},
        {QStringLiteral("sResumoDepartamento"), flag("RESUMO_DEPT")},
        {QStringLiteral("sSeparaCCusto"), SeparaCCusto() ? QStringLiteral("S") : QStringLiteral("N")},
    };
}

// Has to run before preparaRelatorio: the ids go to m_resumo.Inicia, and MontaSqlEventos takes
// from them the INSS events that print at zero. Starting from an empty set keeps ids of an earlier
// print from surviving.
void TfrmRelatorioFolha::VerificaIDBases()
{
    // a system event with several events keeps the last one read
    m_bases = TBases();
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select IDEVENTOSISTEMA, IDEVENTO from SELECIONA_BASES_SISTEMA_VIEW order by DESC_EVENTO"));
    q.open();
    while (q.next()) {
        const int sistema = int(q.asInt64(QStringLiteral("IDEVENTOSISTEMA")));
        // The view also returns system events the register has no use for; they are skipped. A
        // later row overwrites an earlier one, so among several events the last by description
        // remains.
        if (SistemasBases.contains(sistema))
            m_bases.ids[sistema] = q.asString(QStringLiteral("IDEVENTO"));
    }
}

// ---- statements

TSQLCondicoes TfrmRelatorioFolha::MontaMovimento(const QString& tabela) const
{
    // the movement is stored under the first day of its month; a kind with several payments in a
    // month is told apart by its sequence
    TSQLCondicoes c(tabela + QStringLiteral(".data_ref between :MES_INI and :MES_FIM"));
    // Only names of parameters are written here. The month limits, and the sequence where nothing
    // else gave it, are bound by executa for each company.
    if (porSequencia())
        c.e(tabela + QStringLiteral(".sequencia = :SEQUENCIA"));
    return c;
}

QList<qint64> TfrmRelatorioFolha::TiposDoRegistro() const
{
    // Unified is widened to its four kinds, and any other choice becomes a list of one.
    // TiposDaCompetencia may then add 1095, which preparaRelatorio looks for to decide whether the
    // heading names a termination.
    const qint64 tipo = RetornaID_TP_Folha();
    // the monthly payroll, alone or unified, with the month's terminations
    return TiposDaCompetencia(tipo == 1098 ? TiposUnificados : QList<qint64>{tipo});
}

TSQLCondicoes TfrmRelatorioFolha::MontaTPFolha(const QString& coluna) const
{
    // The kinds travel as one text parameter, so the statement is the same for one kind or
    // several. Bars on both sides of the searched id prevent partial matches: |1095| is found in
    // |1090|1095|, while |109| is not. The SQL adds the first bar, so the list has to end with
    // one.
    const QList<qint64> tipos = TiposDoRegistro();
    std::vector<int64_t> ids(tipos.cbegin(), tipos.cend());
    return TSQLCondicoes(QStringLiteral("POSITION('|' || %1 || '|' IN '|' || CAST(:TIPOS_PGTO AS VARCHAR(100))) > 0").arg(coluna),
                         {{QStringLiteral("TIPOS_PGTO"), MontaListaParaSQL(ids)}});
}

TSQLCondicoes TfrmRelatorioFolha::MontaComplementar(const QString& coluna) const
{
    // The flag is compared with the column itself, so a tick takes the complementary movement
    // alone, and no tick takes only the movement that is not complementary; the two are not mixed
    // in one register.
    return TSQLCondicoes(coluna + QStringLiteral(" = :COMPLEMENTO"), {{QStringLiteral("COMPLEMENTO"), flag("COMPLEMENTO")}});
}

TSQLCondicoes TfrmRelatorioFolha::MontaEmpresas(const QString& coluna) const
{
    // Serves the footer over the whole list; the statements run for one company bind ID_EMPRESA
    // instead.
    return TSQLCondicoes(NaLista(QStringLiteral("EMPRESAS"), coluna));
}

std::vector<qint64> TfrmRelatorioFolha::CentrosEscolhidos() const
{
    std::vector<qint64> centros;
    // Entries without an id are passed over, so a selection holding only such entries counts as no
    // cost centre chosen.
    for (const QVariantMap& c : tabCCusto)
        if (!c.value(QStringLiteral("ID")).isNull())
            centros.push_back(c.value(QStringLiteral("ID")).toLongLong());
    return centros;
}

TSQLCondicoes TfrmRelatorioFolha::MontaCCusto() const
{
    // There are four cases: nothing chosen gives no restriction, only the box without cost centre
    // gives the null test, only centres give the list, and both together give either. The null
    // test has to be written apart because a null never matches a list in SQL.
    const bool nulo = marcado("CC_NULO");
    const QString lista = NaLista(QStringLiteral("CENTROS"), QStringLiteral("fp_movimento_eventos.id_centro_custo"));
    if (CentrosEscolhidos().empty())
        return nulo ? TSQLCondicoes(QStringLiteral("fp_movimento_eventos.id_centro_custo is null")) : TSQLCondicoes();
    if (nulo)
        return TSQLCondicoes(QStringLiteral("fp_movimento_eventos.id_centro_custo is null or ") + lista);
    return TSQLCondicoes(lista);
}

TSQLCondicoes TfrmRelatorioFolha::MontaClasse(const QString& coluna) const
{
    // With the opening options, partner, self-employed, trainee and employee, the list is
    // 1|2|4|0|, in the order of Classes. The closing bar is needed because the search looks for
    // the code between two bars.
    QStringList tipos;
    for (const Classe& c : Classes)
        if (marcado(c.coluna))
            tipos << QString::fromLatin1(c.tipoSade);
    return TSQLCondicoes(QStringLiteral("POSITION('|' || %1 || '|' IN '|' || CAST(:CLASSES AS VARCHAR(20))) > 0").arg(coluna),
                         {{QStringLiteral("CLASSES"), tipos.join(u'|') + u'|'}});
}

namespace {
// Both situations ticked give an empty result, which the two callers turn into no condition at
// all. Neither ticked would give the same, but bbtnOkRelClick refuses that before printing.
QString situacaoEscolhida(bool ativos, bool demitidos)
{
    if (ativos && !demitidos)
        return QStringLiteral("A");
    if (demitidos && !ativos)
        return QStringLiteral("D");
    return QString();
}
}  // namespace

TSQLCondicoes TfrmRelatorioFolha::MontaAtivo() const
{
    // The situation is worked out for the last day of the company's period, not for today, so a
    // person dismissed after the period is still active in its register.
    const QString situacao = situacaoEscolhida(marcado("ATIVOS"), marcado("DEMITIDOS"));
    if (situacao.isEmpty())
        return {};
    return TSQLCondicoes(QStringLiteral("(select verifica_situacao.situacao_abrv from verifica_situacao(fp_movimento.id_func_sade,"
                                        " :DATA_FIM)) = :SITUACAO"),
                         {{QStringLiteral("SITUACAO"), situacao}});
}

TSQLCondicoes TfrmRelatorioFolha::MontaAtivoRodape() const
{
    // The footer view has the situation as a column, so no procedure is called here; otherwise the
    // rule is the one in MontaAtivo.
    const QString situacao = situacaoEscolhida(marcado("ATIVOS"), marcado("DEMITIDOS"));
    if (situacao.isEmpty())
        return {};
    return TSQLCondicoes(QStringLiteral("relatorio_folha_rodape_view.situacao = :SITUACAO"), {{QStringLiteral("SITUACAO"), situacao}});
}

QString TfrmRelatorioFolha::MontaOrdem() const
{
    // The order has to follow the nesting of the report's groups, because a group ends when its
    // value changes between neighbouring rows. Company leads, then cost centre when ordering by
    // it, then class and situation.
    QString ordem = QStringLiteral("fp_funcionario_sade.id_empresa");
    if (OrdenaCCusto())
        ordem += QStringLiteral(", fp_centro_custo.c_custo");
    // the situation orders as the groups take it: by the person's situation in the period
    const bool classe = marcado("SEPARA_CLASSE"), situacao = marcado("SEPARA_SITUACAO");
    // With the situation separated alone it goes before the class, so that each situation stays in
    // one piece; with both separated the class is the outer level.
    if (situacao && !classe)
        ordem += QStringLiteral(", SITUACAO, fp_funcionario_sade.tipo_sade");
    else if (situacao)
        ordem += QStringLiteral(", fp_funcionario_sade.tipo_sade, SITUACAO");
    else
        ordem += QStringLiteral(", fp_funcionario_sade.tipo_sade");
    // The code follows the name, which keeps two people with the same name from having their
    // blocks interleaved.
    ordem += cbOrdem->currentIndex() == 0 ? QStringLiteral(", ge_pessoas.nome_red, fp_funcionario_sade.codigo")
                                          : QStringLiteral(", fp_funcionario_sade.codigo");
    // Closing with the cost centre gives a person's several blocks a fixed order when the centres
    // do not lead the sort.
    return ordem + QStringLiteral(", fp_centro_custo.c_custo");
}

TfrmRelatorioFolha::TSqlImpresso TfrmRelatorioFolha::MontaSqlCabecalho() const
{
    // Joining the movement's events is what yields one block per cost centre in which a person has
    // events. Grouping then merges the payments of several kinds, such as monthly and termination,
    // into that block, and min picks one kind id to represent them.
    TSQLCondicoes c = MontaMovimento(QStringLiteral("fp_movimento"));
    c.e(MontaTPFolha(QStringLiteral("fp_movimento.id_tp_pagamento")));
    c.e(QStringLiteral("fp_funcionario_sade.id_empresa = :ID_EMPRESA"));
    c.e(MontaComplementar(QStringLiteral("fp_movimento.complemento")));
    c.e(MontaCCusto());
    c.e(MontaClasse(QStringLiteral("fp_funcionario_sade.tipo_sade")));
    c.e(MontaAtivo());
    const QString texto = QStringLiteral(
        "select fp_funcionario_sade.id as ID_FUNCIONARIO, fp_funcionario_sade.codigo as CODIGO,"
        " ge_pessoas.nome_red as NOME_RED, fp_funcionario_sade.data_admissao as DATA_ADMISSAO,"
        " fp_movimento_eventos.id_centro_custo as ID_CENTRO_CUSTO, fp_centro_custo.c_custo as C_CUSTO,"
        " fp_centro_custo.nome as NOME_CC, fp_funcionario_sade.tipo_sade as TIPO_SADE,"
        " fp_funcionario_sade.id_empresa as ID_EMPRESA, fp_funcionario_sade.data_desligamento as DATA_DESLIGAMENTO,"
        " min(fp_movimento.id_tp_pagamento) as ID_TP_PAGAMENTO,"
        " (select first 1 a.data_afastamento from verifica_afastamento(fp_funcionario_sade.id, :DATA_INI, :DATA_FIM) a) as DATA_AFAST,"
        " (select first 1 a.desc_afast from verifica_afastamento(fp_funcionario_sade.id, :DATA_INI, :DATA_FIM) a) as DESC_AFAST,"
        " (select v.situacao_abrv from verifica_situacao(fp_funcionario_sade.id, :DATA_FIM) v) as SITUACAO,"
        " (select b.sal_contratual from busca_salario_contratual(:DATA_FIM, fp_funcionario_sade.id, :TIPO_SALARIO,"
        " :SEQUENCIA, :COMPLEMENTO) b) as SAL_BASE,"
        " (select b.tp_sal from busca_salario(:DATA_FIM, fp_funcionario_sade.id) b) as TP_SAL,"
        " (select d.qtd_dep_sf from dependentes_sf(fp_funcionario_sade.id, :DATA_FIM) d) as QTD_DEP_SF,"
        " (select d.qtd_dep_ir from dependentes_ir(fp_funcionario_sade.id, :DATA_FIM) d) as QTD_DEP_IR"
        " from fp_movimento"
        " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
        " join ge_pessoas on ge_pessoas.id = fp_funcionario_sade.id_pessoas"
        " join fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id"
        " left join fp_centro_custo on fp_centro_custo.id = fp_movimento_eventos.id_centro_custo"
        " where %1"
        // a person of the unified kind prints one block per cost centre holding the four kinds
        " group by fp_funcionario_sade.id, fp_funcionario_sade.codigo, ge_pessoas.nome_red,"
        " fp_funcionario_sade.data_admissao, fp_movimento_eventos.id_centro_custo, fp_centro_custo.c_custo,"
        " fp_centro_custo.nome, fp_funcionario_sade.tipo_sade, fp_funcionario_sade.id_empresa,"
        " fp_funcionario_sade.data_desligamento"
        " order by %2");
    QVariantMap p = c.parametros();
    // These three values feed the salary lookup in the select list as well as the conditions. The
    // sequence is given even for kinds that are not filtered by it, since the salary procedure
    // asks for it.
    const qint64 tipo = RetornaID_TP_Folha();
    // the contract salary of the unified kind is the monthly payment's
    p.insert(QStringLiteral("TIPO_SALARIO"), tipo == 1098 ? qint64(1090) : tipo);
    p.insert(QStringLiteral("SEQUENCIA"), QString::number(cbSequencia->currentIndex() + 1));
    p.insert(QStringLiteral("COMPLEMENTO"), flag("COMPLEMENTO"));
    // The two-argument form of arg fills both places in one pass, so text inside the conditions is
    // not searched for further placeholders.
    return {texto.arg(c.texto(), MontaOrdem()), p};
}

TfrmRelatorioFolha::TSqlImpresso TfrmRelatorioFolha::MontaSqlEventos() const
{
    TSQLCondicoes c = MontaMovimento(QStringLiteral("fp_movimento"));
    // an INSS line prints even at zero
    QStringList inss;
    // System events for which VerificaIDBases found no event are skipped, so the list holds only
    // real ids.
    for (int sistema : SistemasINSS)
        if (!m_bases.id(sistema).isEmpty())
            inss << m_bases.id(sistema);
    // The events are joined with a left join, yet a line without its event drops out here, since
    // comparing a null class with 3 is not true in SQL.
    c.e(QStringLiteral("fp_eventos.classe <> '3'"));
    // Lines above zero pass; a zero passes only for an INSS event, and negative values are left
    // out. The ids are searched between bars, as in MontaTPFolha.
    c.e(QStringLiteral("fp_movimento_eventos.valor > 0 or (fp_movimento_eventos.valor = 0 and POSITION('|' ||"
                       " fp_movimento_eventos.id_evento || '|' IN '|' || CAST(:EVENTOS_INSS AS VARCHAR(1000))) > 0)"),
        {{QStringLiteral("EVENTOS_INSS"), inss.isEmpty() ? QString() : inss.join(u'|') + u'|'}});
    c.e(MontaTPFolha(QStringLiteral("fp_movimento.id_tp_pagamento")));
    c.e(MontaComplementar(QStringLiteral("fp_movimento.complemento")));
    // There is no cost-centre condition here. Lines are later looked up by the key of a header
    // row, so those of centres not chosen are read but find no block to print in.
    c.e(QStringLiteral("fp_funcionario_sade.id_empresa = :ID_EMPRESA"));
    c.e(MontaClasse(QStringLiteral("fp_funcionario_sade.tipo_sade")));
    c.e(MontaAtivo());
    // Person and cost centre must remain the first two columns: preparaRelatorio builds the key
    // from positions 0 and 1, and finds the other columns by name. Ordering by event code sets the
    // order of the lines within a block.
    return {QStringLiteral("select fp_movimento.id_func_sade as ID_FUNCIONARIO,"
                           " fp_movimento_eventos.id_centro_custo as ID_CENTRO_CUSTO, fp_movimento.data_ref as DATA_REF,"
                           " fp_movimento_eventos.referencia as REFERENCIA, fp_movimento_eventos.valor as VALOR,"
                           " fp_movimento_eventos.valor_base as VALOR_BASE, fp_eventos.codigo as COD_EVENTO,"
                           " fp_eventos.descricao as DESC_EVENTO, fp_eventos.classe as CLASSE, fp_eventos.id as ID_EVENTO,"
                           " fp_eventos.tipo as TIPO"
                           " from fp_movimento"
                           " join fp_movimento_eventos on fp_movimento_eventos.id_movimento = fp_movimento.id"
                           " left join fp_eventos on fp_eventos.id = fp_movimento_eventos.id_evento"
                           " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade"
                           " left join fp_centro_custo on fp_centro_custo.id = fp_movimento_eventos.id_centro_custo"
                           " where ")
                + c.texto() + QStringLiteral(" order by fp_eventos.codigo"),
            c.parametros()};
}

TfrmRelatorioFolha::TSqlImpresso TfrmRelatorioFolha::MontaSqlRescisao() const
{
    // Only existence matters, hence the first row alone. Complement, class and situation restrict
    // it as they do the register, so a termination the register would leave out for one of these
    // does not change the heading.
    TSQLCondicoes c = MontaMovimento(QStringLiteral("fp_movimento"));
    c.e(QStringLiteral("fp_movimento.id_tp_pagamento = 1095"));
    c.e(MontaComplementar(QStringLiteral("fp_movimento.complemento")));
    c.e(QStringLiteral("fp_funcionario_sade.id_empresa = :ID_EMPRESA"));
    c.e(MontaClasse(QStringLiteral("fp_funcionario_sade.tipo_sade")));
    c.e(MontaAtivo());
    return {QStringLiteral("select first 1 fp_movimento.id from fp_movimento"
                           " join fp_funcionario_sade on fp_funcionario_sade.id = fp_movimento.id_func_sade where ")
                + c.texto(),
            c.parametros()};
}

TfrmRelatorioFolha::TSqlImpresso TfrmRelatorioFolha::MontaRodape(const QList<int>& sistemas, bool valores, bool rescisao) const
{
    // Builds one footer sum over the system events given. Being an aggregate without grouping it
    // answers one row even when nothing matches, with a null sum that the callers must handle.
    TSQLCondicoes c = MontaMovimento(QStringLiteral("relatorio_folha_rodape_view"));
    c.e(MontaTPFolha(QStringLiteral("relatorio_folha_rodape_view.id_tp_pagamento")));
    QStringList ids;
    for (int s : sistemas)
        ids << QString::number(s);
    c.e(QStringLiteral("POSITION('|' || relatorio_folha_rodape_view.ideventosistema || '|' IN '|' || CAST(:SISTEMAS AS VARCHAR(100))) > 0"),
        {{QStringLiteral("SISTEMAS"), ids.join(u'|') + u'|'}});
    c.e(MontaComplementar(QStringLiteral("relatorio_folha_rodape_view.complemento")));
    c.e(MontaClasse(QStringLiteral("relatorio_folha_rodape_view.tipo_sade")));
    c.e(MontaAtivoRodape());
    // For FGTS a row counts when the person has no termination, when the termination's destination
    // is 2 or 3, or when it is 1 and param_exibir_fgts is 1. A termination with destination 1 and
    // another parameter value stays out of the figure.
    if (rescisao)
        c.e(QStringLiteral("relatorio_folha_rodape_view.tem_rescisao = 'N'"
                           " or (relatorio_folha_rodape_view.tem_rescisao = 'S' and relatorio_folha_rodape_view.destino_fgts in ('2', '3'))"
                           " or (relatorio_folha_rodape_view.destino_fgts = '1' and relatorio_folha_rodape_view.param_exibir_fgts = '1')"));
    // The base is given the name VALOR when it is the figure wanted, so the first column has the
    // same name and place in both forms.
    const QString colunas = valores ? QStringLiteral("sum(relatorio_folha_rodape_view.valor) as VALOR,"
                                                     " sum(relatorio_folha_rodape_view.valor_base) as VALOR_BASE")
                                    : QStringLiteral("sum(relatorio_folha_rodape_view.valor_base) as VALOR");
    // Callers extend this text, so its shape is fixed: it must begin with the seven characters of
    // select and a space, which they replace to add key columns, and end inside the where clause,
    // so that another condition can follow with and.
    return {QStringLiteral("select %1 from relatorio_folha_rodape_view where %2").arg(colunas, c.texto()), c.parametros()};
}

// ---- printing

std::shared_ptr<vcl::ReportTable> TfrmRelatorioFolha::executa(const TSqlImpresso& sql, const TEmpresa& e) const
{
    // Runs in the global transaction, the one in which preparaRelatorio filled the company and
    // cost-centre lists; in another transaction the list conditions could not count on those rows.
    vcl::Query q(GlobalTransaction(), sql.texto);
    // Binding goes by the names the statement really holds, so the map may carry more values than
    // needed and one call serves all the Monta statements.
    const QStringList nomes = q.paramNames();
    QVariantMap p = sql.parametros;
    p.insert(QStringLiteral("ID_EMPRESA"), e.id);
    p.insert(QStringLiteral("DATA_INI"), e.inicio);
    p.insert(QStringLiteral("DATA_FIM"), e.fim);
    // The month is taken from the start of the company's period, because movement is stored under
    // the first of the month. A period from 16/03/2024 to 31/03/2024 searches from 01/03/2024 to
    // 31/03/2024, and its sequence tells the payments apart.
    const QDate mes(e.inicio.year(), e.inicio.month(), 1);
    p.insert(QStringLiteral("MES_INI"), mes);
    p.insert(QStringLiteral("MES_FIM"), mes.addMonths(1).addDays(-1));
    // A sequence brought by the statement is kept; otherwise the position chosen on the form is
    // used.
    p.insert(QStringLiteral("SEQUENCIA"), p.value(QStringLiteral("SEQUENCIA"), QString::number(cbSequencia->currentIndex() + 1)));
    for (const QString& n : nomes)
        q.setParam(n, p.value(n.toUpper()));
    return vcl::ReportTable::fromQuery(q);
}

TfrmRelatorioFolha::TEmpresa TfrmRelatorioFolha::dadosEmpresa(qint64 id) const
{
    TEmpresa e;
    e.id = id;
    // The period can differ between companies, so it is looked up for each. Unified has no period
    // of its own here and borrows that of the monthly kind, 1090.
    const TPeriodoIniFin periodo =
        SelecionaPeriodo(id, cbSequencia->currentIndex() + 1, RetornaID_TP_Folha() == 1098 ? 1090 : RetornaID_TP_Folha(),
                         dtMesRef->date());
    e.inicio = periodo.Inicio;
    e.fim = periodo.Fim;
    vcl::Transaction tr(GlobalDataModule.IBGeral);
    tr.setReadOnly(true);
    vcl::Query q(tr, QStringLiteral("select CODIGO, NOME_RED, NOME, NUM_DOC, TIPO_DOC from GE_EMPRESAS where ID = :ID"));
    q.setParam(QStringLiteral("ID"), id);
    q.open();
    if (q.next()) {
        // The short name is preferred, and the full name steps in only when the short one is null.
        // If the company is not found, the heading line stays empty.
        const QString nome = q.isNull(QStringLiteral("NOME_RED")) ? q.asString(QStringLiteral("NOME")) : q.asString(QStringLiteral("NOME_RED"));
        e.linha = q.asString(QStringLiteral("CODIGO")).trimmed() + QStringLiteral(" - ") + nome.trimmed().toUpper() + u' '
                  + Documento(q.asString(QStringLiteral("TIPO_DOC")).trimmed(), q.asString(QStringLiteral("NUM_DOC")));
    }
    vcl::Query p(tr, QStringLiteral("select VALOR from BUSCA_PARAMENTRO_POR_DATA_REF(30, :ID, :DATA)"));
    p.setParam(QStringLiteral("ID"), id);
    p.setParam(QStringLiteral("DATA"), e.fim);
    p.open();
    // True unless the parameter exists and is exactly 1 after trimming, so a company without it
    // prints decimal hours. Only a value of 1 leads to DecToMin, where 7.5 is printed as 7.30. The
    // lookup uses the end of the period, which therefore has to be known first.
    e.fracaoEmHoras = !(p.next() && p.asString(QStringLiteral("VALOR")).trimmed() == QLatin1String("1"));
    return e;
}

// This and the next three methods hand over to m_resumo, which holds the running totals; the form
// keeps no copy of them.
void TfrmRelatorioFolha::Resumo(const QStringList& argumentos) { m_resumo.Resumo(argumentos); }
void TfrmRelatorioFolha::Totaliza(const QString& sTotaliza, const QString& sField, const QString& sValor)
{
    m_resumo.Totaliza(sTotaliza, sField, sValor);
}
void TfrmRelatorioFolha::ZeraResumo() { m_resumo.ZeraResumo(); }
void TfrmRelatorioFolha::ResumoINSS(const QString& sBanda, const QString& sField, const QString& sValor)
{
    m_resumo.ResumoINSS(sBanda, sField, sValor);
}

void TfrmRelatorioFolha::ListasGrupo(const QString& banda, const vcl::ReportRow& row, QString* campos, QString* valores) const
{
    // the company, then each level the options summarise, down to the group's own
    const QString centro = row.value(QStringLiteral("C_CUSTO")).toString().trimmed();
    // A missing cost centre becomes 0 in the group path, at department, sector and centre level
    // alike, so blocks without one still form a group.
    const QVariant idCentro = row.value(QStringLiteral("ID_CENTRO_CUSTO"));
    // The rows go from the outermost level to the innermost, and that order is what lets the loop
    // stop at the asked band. A null option marks the company level, which is always part of the
    // path.
    const struct {
        const char *banda, *campo, *opcao;
        QString valor;
    } niveis[] = {
        {"EMPRESA", "ID_EMPRESA", nullptr, row.value(QStringLiteral("ID_EMPRESA")).toString()},
        {"DEPARTAMENTO", "DEPARTAMENTO", "RESUMO_DEPT", centro.isEmpty() ? QStringLiteral("0") : centro.left(3)},
        {"SETOR", "SETOR", "RESUMO_SETOR", centro.isEmpty() ? QStringLiteral("0") : centro.left(6)},
        {"C_CUSTO", "ID_CENTRO_CUSTO", "RESUMO_SECAO", idCentro.isNull() || !idCentro.isValid() ? QStringLiteral("0") : idCentro.toString()},
        {"CLASSE", "TIPO_SADE", "TOTAL_CLASSE", row.value(QStringLiteral("TIPO_SADE")).toString().trimmed()},
        {"SITUACAO", "SITUACAO", "TOTAL_SITUACAO", row.value(QStringLiteral("SITUACAO")).toString().trimmed()},
    };
    campos->clear();
    valores->clear();
    for (const auto& n : niveis) {
        // Levels not summarised are left out of the path. For the sector band of company 5 with
        // centre 0010020003, both summaries on give ID_EMPRESA|DEPARTAMENTO|SETOR| with
        // 5|001|001002|, and without the department summary ID_EMPRESA|SETOR| with 5|001002|.
        if (!n.opcao || marcado(n.opcao)) {
            *campos += QLatin1String(n.campo) + u'|';
            *valores += n.valor + u'|';
        }
        if (banda == QLatin1String(n.banda))
            break;
    }
}

void TfrmRelatorioFolha::bbtnOkRelClick()
{
    // Edits still open in both option rows are posted first, since the checks and statements read
    // the rows and not the controls.
    tabRelatorio.checkBrowseMode();
    tabOpcoes.checkBrowseMode();
    const char* falta = nullptr;
    // The checks form one chain, so only the first thing missing is reported. The Monta methods
    // count on them: they assume at least one situation, class and kind.
    if (!marcado("ATIVOS") && !marcado("DEMITIDOS"))
        falta = "Selecione uma situação válida.";
    else if (VerificaClasse() == 0)
        falta = "Selecione uma classe válida.";
    else if (!Verifica_TipoFolha_Selecionado())
        falta = "Selecione um Tipo de Pagamento válido.";
    else if (EmpresasClientDataSet.empty())
        falta = "Selecione uma empresa válida.";
    if (falta) {
        MsgInformacao(s(falta), this);
        return;
    }
    // Both calls belong before preparaRelatorio: it passes the event ids on, and totals left from
    // an earlier print would be added to the new ones.
    VerificaIDBases();
    ZeraResumo();

    vcl::Report relatorio;
    if (!CarregaModelo(relatorio, QStringLiteral(":/reports/RelatorioFolha.json"), this))
        return;
    // A false result means that no company had an event line in its period; the report is then
    // discarded without a preview.
    if (!preparaRelatorio(relatorio)) {
        MsgInformacao(s("Empresa sem movimento no período selecionado."), this);
        return;
    }
    if (cbDesigner->isVisible() && cbDesigner->isChecked())
        GravaSqlDesenvolvedor(QStringLiteral("RelatorioFolha.sql"), SqlImpressos);
    ProcessPreview(relatorio, nullptr, true);
}

void TfrmRelatorioFolha::GravaSqlDesenvolvedor(const QString& arquivo, const QMap<QString, TSqlImpresso>& sql)
{
    QByteArray dump;
    // The map runs in key order, so two dumps of the same options list the statements in the same
    // order, each followed by its parameters as JSON.
    for (auto it = sql.cbegin(); it != sql.cend(); ++it)
        dump += it.key().toUtf8() + ":\n" + it.value().texto.toUtf8() + "\n"
                + QJsonDocument::fromVariant(it.value().parametros).toJson() + "\n";
    GravaArquivoDesenvolvedor(arquivo, dump);
}

bool TfrmRelatorioFolha::preparaRelatorio(vcl::Report& relatorio)
{
    // Does the querying up front and leaves callbacks on the report for the rendering, which
    // happens in ProcessPreview after this method has returned. Data the callbacks need is
    // therefore held in shared pointers captured by value, not in plain locals captured by
    // reference.
    const QVariantMap flags = VerificaParametro();
    // the chosen companies and cost centres, read by the statements of this run's transaction
    PreencheEmpresas(GlobalTransaction());
    PreencheLista(GlobalTransaction(), QStringLiteral("CENTROS"), CentrosEscolhidos());
    std::vector<TEmpresa> empresas;
    std::vector<qint64> ids;
    for (const QVariantMap& e : EmpresasClientDataSet)
        ids.push_back(e.value(QStringLiteral("ID_EMPRESA")).toLongLong());
    // Header rows are appended company by company, so this sort decides the order in which
    // companies print: ascending by id.
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids)
        empresas.push_back(dadosEmpresa(id));
    // the selected company's period heads the list-wide page
    const TEmpresa selecionada = dadosEmpresa(get_Empresa());
    // The PIS callback given to m_resumo receives only a company id; this map gives it back the
    // period that executa needs.
    auto porId = std::make_shared<QHash<qint64, TEmpresa>>();
    QHash<qint64, QDate> fins;
    for (const TEmpresa& e : empresas) {
        porId->insert(e.id, e);
        fins.insert(e.id, e.fim);
    }
    // the PIS on payroll of a group: the register's PIS lines under the group's conditions
    m_resumo.Inicia(&GlobalTransaction(), m_bases.ids, fins, [this, porId](qint64 empresa, const TSQLCondicoes& grupo) {
        // The group's conditions are appended to the footer statement and their parameters merged
        // in, so the PIS obeys the same month, kinds, classes and situation as the rest. A null or
        // unreadable sum counts as zero.
        TSqlImpresso sql = MontaRodape({4450}, true, false);
        sql.texto += QStringLiteral(" and ") + grupo.texto();
        sql.parametros.insert(grupo.parametros());
        auto r = executa(sql, porId->value(empresa));
        vcl::Currency soma;
        if (r->rowCount() > 0)
            soma = vcl::Currency::parse(textoDecimal(r->value(0, 0))).value_or(vcl::Currency());
        return soma;
    });

    VariaveisImpressas = flags;
    // the heading names a termination only when the month's terminations the register takes beside
    // the kind chosen hold one
    bool rescisao = false;
    // Companies are asked only when the register takes in terminations, and once one is found the
    // || skips the query for those left.
    if (TiposDoRegistro().contains(1095)) {
        const TSqlImpresso sql = MontaSqlRescisao();
        for (const TEmpresa& e : empresas)
            rescisao = rescisao || executa(sql, e)->rowCount() > 0;
    }
    VariaveisImpressas.insert(QStringLiteral("sRescisao"), rescisao ? QStringLiteral("S") : QStringLiteral("N"));
    VariaveisImpressas.insert(QStringLiteral("data_ref"), dtMesRef->date().toString(QStringLiteral("dd/MM/yyyy")));
    VariaveisImpressas.insert(QStringLiteral("id_tp_pagamento"), RetornaID_TP_Folha());
    // These are the dates of the selected company. The blocks carry their own, added to each
    // header row below, as companies may differ.
    VariaveisImpressas.insert(QStringLiteral("Data_Ini"), selecionada.inicio.toString(QStringLiteral("dd/MM/yyyy")));
    VariaveisImpressas.insert(QStringLiteral("Data_Fim"), selecionada.fim.toString(QStringLiteral("dd/MM/yyyy")));
    for (auto it = VariaveisImpressas.cbegin(); it != VariaveisImpressas.cend(); ++it)
        relatorio.setVariable(it.key(), it.value());

    // Statements are stored by name, then run from here for each company. GravaSqlDesenvolvedor
    // writes out this same map, so the dump shows the texts as built, before the key columns are
    // added.
    SqlImpressos.clear();
    SqlImpressos.insert(QStringLiteral("sSQL_Cabecalho"), MontaSqlCabecalho());
    SqlImpressos.insert(QStringLiteral("sSQL_Eventos"), MontaSqlEventos());
    // Runs parallel to Figuras: the name at position i stores the statement of the figure at
    // position i.
    const char* variaveis[] = {"sSQL_TotalVencimentos", "sSQL_TotalDescontos", "sSQL_ValorLiquido", "sSQL_BaseINSS",
                               "sSQL_BaseFGTS", "sSQL_FGTS", "sSQL_BaseIRRF"};
    for (size_t i = 0; i < std::size(Figuras); ++i)
        SqlImpressos.insert(QString::fromLatin1(variaveis[i]), MontaRodape(Figuras[i].sistemas, Figuras[i].valores, Figuras[i].rescisao));

    // the header rows of every company, each with its own period; the lines and footers of each
    // person and cost centre, read once per company
    auto cabecalho = std::make_shared<vcl::ReportTable>();
    // Lines are grouped under person and cost centre once, so printing a block costs a lookup and
    // not a query. Within a key they keep the event-code order of the statement.
    auto eventos = std::make_shared<QHash<QString, std::vector<QVariantList>>>();
    auto rodapes = std::make_shared<QHash<QString, QVariantList>>();
    auto segurados = std::make_shared<QHash<QString, vcl::Currency>>();
    auto fracao = std::make_shared<QHash<qint64, bool>>();
    auto linhasEmpresa = std::make_shared<QHash<qint64, QString>>();
    QStringList colunasEventos;
    bool movimento = false;
    for (const TEmpresa& e : empresas) {
        fracao->insert(e.id, e.fracaoEmHoras);
        linhasEmpresa->insert(e.id, e.linha);
        auto c = executa(SqlImpressos.value(QStringLiteral("sSQL_Cabecalho")), e);
        // Column names come from the first company's result and serve for the rest, as the same
        // statement runs for each. The period dates are added to the names here and to every row
        // below, in the same order.
        if (cabecalho->columns().isEmpty())
            cabecalho->setColumns(c->columns() + QStringList{QStringLiteral("DATA_INI"), QStringLiteral("DATA_FIM")});
        for (QVariantList& r : c->rows())
            cabecalho->append(r << e.inicio << e.fim);
        auto ev = executa(SqlImpressos.value(QStringLiteral("sSQL_Eventos")), e);
        colunasEventos = ev->columns();
        // One line in any company is enough for the register to count as having movement.
        movimento = movimento || ev->rowCount() > 0;
        for (const QVariantList& r : ev->rows())
            (*eventos)[chave(r.value(0), r.value(1))].push_back(r);
        for (size_t i = 0; i < std::size(Figuras); ++i) {
            TSqlImpresso porPessoa = SqlImpressos.value(QString::fromLatin1(variaveis[i]));
            // The seven characters replaced are the word select and its space, which puts the two
            // key columns ahead of the sum. Grouping by positions 1 and 2 then turns the single
            // total into one row per person and cost centre, with the figure at position 2.
            porPessoa.texto.replace(0, 7, QStringLiteral("select relatorio_folha_rodape_view.id_func_sade, "
                                                         "relatorio_folha_rodape_view.id_centro_custo, "));
            porPessoa.texto += QStringLiteral(" and relatorio_folha_rodape_view.id_empresa = :ID_EMPRESA group by 1, 2");
            auto r = executa(porPessoa, e);
            for (const QVariantList& l : r->rows()) {
                QVariantList& figuras = (*rodapes)[chave(l.value(0), l.value(1))];
                // Each of the seven queries fills its own position, so the first to answer for a
                // block creates the blank list. A block answered only by the earnings query with
                // 1000 ends as 1000, two nulls and four zeros.
                if (figuras.isEmpty())
                    figuras = figurasVazias();
                // A null sum leaves the default in place, so net pay stays blank and a base stays
                // zero.
                if (!l.value(2).isNull())
                    figuras[int(i)] = l.value(2);
            }
        }
        // the stored base is the employer's, the whole remuneration; the insured's stops at the ceiling
        const std::optional<vcl::Currency> teto = TetoINSS(GlobalTransaction(), e.fim);
        for (const QList<int>& familia : FamiliasINSSSegurado) {
            TSqlImpresso porPessoa = MontaRodape(familia, false, false);
            porPessoa.texto.replace(0, 7, QStringLiteral("select relatorio_folha_rodape_view.id_func_sade, "
                                                         "relatorio_folha_rodape_view.id_centro_custo, "));
            // Ordering by person and then centre id matters to somaSegurado: the ceiling is used
            // up in this order, which decides which of a person's blocks gets the capped part.
            porPessoa.texto += QStringLiteral(" and relatorio_folha_rodape_view.id_empresa = :ID_EMPRESA group by 1, 2 order by 1, 2");
            somaSegurado(*segurados, *executa(porPessoa, e), teto);
        }
    }
    // Columns are missing only if the loop had no company; one column still gives the report a
    // valid, empty source.
    if (cabecalho->columns().isEmpty())
        cabecalho->setColumns({QStringLiteral("ID_EMPRESA")});
    relatorio.setDataSource(QStringLiteral("Cabecalho"), cabecalho);
    // the blocks in print order tell the summaries which group of a level is the last of its parent
    std::vector<std::array<QString, 6>> blocos;
    blocos.reserve(size_t(cabecalho->rowCount()));
    for (int i = 0; i < cabecalho->rowCount(); ++i) {
        auto texto = [&](const char* c) { return cabecalho->value(i, QString::fromLatin1(c)).toString(); };
        std::array<QString, 6>& b = blocos.emplace_back();
        // The header callback fills its group values with this same function, so the levels listed
        // here and those met while printing compare equal.
        TResumoFolha::ValoresGrupo(b.data(), texto("ID_EMPRESA"), texto("C_CUSTO"), texto("ID_CENTRO_CUSTO"), texto("TIPO_SADE"),
                                   texto("SITUACAO"));
    }
    m_resumo.Blocos(std::move(blocos));

    // the list-wide footer over the chosen companies, not restricted to cost centres
    QStringList colunasRodape;
    for (const Figura& f : Figuras)
        colunasRodape << QString::fromLatin1(f.coluna);
    // One column more than Figuras: the insured base is worked out from its own queries and goes
    // last.
    auto geral = std::make_shared<vcl::ReportTable>(colunasRodape + QStringList{QStringLiteral("BASE_INSS_SEGURADO")});
    // Without the list-wide option the table keeps its columns but gets no row.
    if (flags.value(QStringLiteral("sTotaisFila")) == QLatin1String("S")) {
        QVariantList valores;
        const TSQLCondicoes empresasCond = MontaEmpresas(QStringLiteral("relatorio_folha_rodape_view.id_empresa"));
        for (size_t i = 0; i < std::size(Figuras); ++i) {
            TSqlImpresso sql = SqlImpressos.value(QString::fromLatin1(variaveis[i]));
            sql.texto += QStringLiteral(" and ") + empresasCond.texto();
            sql.parametros.insert(empresasCond.parametros());
            // One statement covers the whole list, so the period of the selected company is
            // applied to all of them, unlike the blocks, which use each company's own.
            auto r = executa(sql, selecionada);
            // A missing sum becomes zero here, whereas in a person's footer the three totals would
            // stay blank.
            valores << (r->rowCount() && !r->value(0, 0).isNull() ? r->value(0, 0) : QVariant::fromValue(vcl::Currency()));
        }
        // each person's insured base up to the ceiling, over every cost centre
        const std::optional<vcl::Currency> teto = TetoINSS(GlobalTransaction(), selecionada.fim);
        QHash<QString, vcl::Currency> porPessoa;
        for (const QList<int>& familia : FamiliasINSSSegurado) {
            TSqlImpresso sql = MontaRodape(familia, false, false);
            // The null in place of the cost centre keeps the three columns somaSegurado reads, and
            // leaves one row per person, so the ceiling applies to the person's whole base and not
            // centre by centre.
            sql.texto.replace(0, 7, QStringLiteral("select relatorio_folha_rodape_view.id_func_sade, cast(null as bigint), "));
            sql.texto += QStringLiteral(" and ") + empresasCond.texto() + QStringLiteral(" group by 1, 2");
            sql.parametros.insert(empresasCond.parametros());
            somaSegurado(porPessoa, *executa(sql, selecionada), teto);
        }
        vcl::Currency segurado;
        // Each person was capped before this sum; capping the total instead would treat the whole
        // list as one person.
        for (const vcl::Currency& c : std::as_const(porPessoa))
            segurado += c;
        geral->append(valores << QVariant::fromValue(segurado));
    }
    relatorio.setDataSource(QStringLiteral("RodapeGeral"), geral);

    // the person's lines in two columns: earnings beside deductions, or all lines across
    const bool separa = flags.value(QStringLiteral("sSeparaVencDesc")) == QLatin1String("S");
    // REF as printed, REFERENCIA as stored (the summaries add the stored hours)
    const QStringList metade{QStringLiteral("COD"), QStringLiteral("DESC"), QStringLiteral("REF"), QStringLiteral("VALOR"),
                             QStringLiteral("ID_EVENTO"), QStringLiteral("CLASSE"), QStringLiteral("VALOR_BASE"),
                             QStringLiteral("TIPO"), QStringLiteral("REFERENCIA")};
    QStringList colunasLinhas;
    // A printed row holds two halves of nine columns, the left names ending in _V and the right
    // ones in _D. The order within a half is that of metade, and meia has to return its values in
    // the same order.
    for (const char* lado : {"_V", "_D"})
        for (const QString& c : metade)
            colunasLinhas << c + QLatin1String(lado);
    // Positions are looked up once here, so the callbacks can read the rows by index for each line
    // printed.
    const int iRef = int(colunasEventos.indexOf(QStringLiteral("REFERENCIA")));
    const int iValor = int(colunasEventos.indexOf(QStringLiteral("VALOR")));
    const int iBase = int(colunasEventos.indexOf(QStringLiteral("VALOR_BASE")));
    const int iCod = int(colunasEventos.indexOf(QStringLiteral("COD_EVENTO")));
    const int iDesc = int(colunasEventos.indexOf(QStringLiteral("DESC_EVENTO")));
    const int iClasse = int(colunasEventos.indexOf(QStringLiteral("CLASSE")));
    const int iId = int(colunasEventos.indexOf(QStringLiteral("ID_EVENTO")));
    const int iTipo = int(colunasEventos.indexOf(QStringLiteral("TIPO")));
    auto meia = [=](const QVariantList* l, bool horas) {
        // An absent line still returns nine nulls, so the row keeps its eighteen values and the
        // right half does not slide to the left.
        if (!l)
            return QVariantList(metade.size());
        QVariant ref = l->value(iRef);
        double d = 0;
        // The reference is converted only if the company prints hours and minutes, the event is of
        // type H and the value is numeric. The stored value is returned as well, as the last item,
        // for the summaries.
        if (horas && l->value(iTipo).toString().trimmed() == QLatin1String("H") && vcl::reportNumber(ref, &d))
            ref = DecToMin(d);
        return QVariantList{l->value(iCod), l->value(iDesc), ref, l->value(iValor), l->value(iId), l->value(iClasse),
                            l->value(iBase), l->value(iTipo), l->value(iRef)};
    };
    relatorio.setDetailQuery(QStringLiteral("Linhas"), [=](const vcl::ReportRow& m) -> vcl::ReportDataSourcePtr {
        auto t = std::make_shared<vcl::ReportTable>(colunasLinhas);
        const auto it = eventos->constFind(chave(m.value(QStringLiteral("ID_FUNCIONARIO")), m.value(QStringLiteral("ID_CENTRO_CUSTO"))));
        // A block may have no lines, since a key absent from the hash yields an empty table and no
        // error.
        if (it == eventos->cend())
            return t;
        // A company missing from the map counts as printing decimal hours, the same default
        // dadosEmpresa applies.
        const bool horas = !fracao->value(m.value(QStringLiteral("ID_EMPRESA")).toLongLong(), true);
        std::vector<const QVariantList*> esquerda, direita;
        // When separated, class 2 goes to the right and every other class to the left, each side
        // in code order. Otherwise lines alternate, so five lines put the first, third and fifth
        // on the left and the second and fourth on the right.
        if (separa) {
            for (const QVariantList& l : *it)
                (l.value(iClasse).toString().trimmed() == QLatin1String("2") ? direita : esquerda).push_back(&l);
        } else {
            for (size_t i = 0; i < it->size(); ++i)
                (i % 2 == 0 ? esquerda : direita).push_back(&(*it)[i]);
        }
        // The longer side sets the number of rows, and the shorter one is filled up with empty
        // halves.
        for (size_t i = 0; i < std::max(esquerda.size(), direita.size()); ++i)
            t->append(meia(i < esquerda.size() ? esquerda[i] : nullptr, horas)
                      + meia(i < direita.size() ? direita[i] : nullptr, horas));
        return t;
    });
    // a person whose movement holds no net adds nothing to the net totals: each group's footer says
    // how many, counting each person once, on the first block printed for the person, by the rule
    // the listings count them by
    const int iLiquido = int(colunasRodape.indexOf(QStringLiteral("VALOR_LIQUIDO")));
    // A person has net pay if any of their blocks has it, so the blocks' keys are cut back to the
    // person before the bar.
    QSet<QString> comLiquido;
    for (auto it = rodapes->cbegin(); it != rodapes->cend(); ++it)
        if (!TfrmRelatorioMovimento::SemLiquido(it->value(iLiquido)))
            comLiquido.insert(it.key().section(u'|', 0, 0));
    auto semLiquido = std::make_shared<QSet<QString>>();
    {
        // Runs through the header in print order, so the mark lands on the first block that will
        // print. A person with no net in two centres is marked on the first and not on the second,
        // and the count stays at one.
        QSet<QString> vistas;
        for (int i = 0; i < cabecalho->rowCount(); ++i) {
            const QString p = cabecalho->value(i, QStringLiteral("ID_FUNCIONARIO")).toString();
            if (!comLiquido.contains(p) && !vistas.contains(p)) {
                vistas.insert(p);
                semLiquido->insert(chave(cabecalho->value(i, QStringLiteral("ID_FUNCIONARIO")),
                                         cabecalho->value(i, QStringLiteral("ID_CENTRO_CUSTO"))));
            }
        }
    }
    relatorio.setDetailQuery(QStringLiteral("Rodape"), [=](const vcl::ReportRow& m) -> vcl::ReportDataSourcePtr {
        auto t = std::make_shared<vcl::ReportTable>(colunasRodape
                                                    + QStringList{QStringLiteral("SEM_LIQUIDO"), QStringLiteral("BASE_INSS_SEGURADO")});
        const QString k = chave(m.value(QStringLiteral("ID_FUNCIONARIO")), m.value(QStringLiteral("ID_CENTRO_CUSTO")));
        QVariantList figuras = rodapes->value(k);
        // A block for which no footer query answered still needs a full list, otherwise the two
        // values added below would land in the first columns.
        if (figuras.isEmpty())
            figuras = figurasVazias();
        // The values follow the column order declared above: seven figures, the mark of no net
        // pay, then the insured base, which is zero for a block without one.
        t->append(figuras << (semLiquido->contains(k) ? 1 : 0) << QVariant::fromValue(segurados->value(k)));
        return t;
    });
    relatorio.registerFunction(QStringLiteral("SemLiquido"), [](const QVariantList& a) -> QVariant {
        return TfrmRelatorioMovimento::TextoSemLiquido(a.value(0).toLongLong());
    });

    // every printed line reaches the summaries once, printed or hidden, with its person's row
    auto pessoa = std::make_shared<vcl::ReportRow>();
    // Takes the event's details as arguments and the person's from the row last set in pessoa, so
    // a header must have been handled before its lines.
    auto resumo = [this, pessoa](const QString& idEvento, const QString& cod, const QString& valor, const QString& classe,
                                 const QString& descricao, const QString& referencia, const QString& base,
                                 const QString& tipo) {
        auto texto = [&](const char* c) {
            const QVariant v = pessoa->value(QString::fromLatin1(c));
            return v.metaType().id() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
        };
        // The summaries receive sixteen texts by position. Event values fill some places and
        // columns of the person's row the others, so inserting one would shift the meaning of
        // those after it.
        Resumo({texto("ID_EMPRESA"), texto("ID_FUNCIONARIO"), idEvento, cod, valor, texto("ID_CENTRO_CUSTO"), classe,
                texto("TIPO_SADE"), texto("DATA_DESLIGAMENTO"), texto("C_CUSTO"), descricao, referencia, texto("SITUACAO"),
                texto("DATA_AFAST"), base, tipo});
    };
    relatorio.onBeforePrint(QStringLiteral("Cabecalho"), [=, this](vcl::Report&, const vcl::ReportRow& row) {
        *pessoa = row;
        // the block's FGTS goes to its groups' INSS summaries
        QString grupo[6];
        TResumoFolha::ValoresGrupo(grupo, row.value(QStringLiteral("ID_EMPRESA")).toString(), row.value(QStringLiteral("C_CUSTO")).toString(),
                                   row.value(QStringLiteral("ID_CENTRO_CUSTO")).toString(), row.value(QStringLiteral("TIPO_SADE")).toString(),
                                   row.value(QStringLiteral("SITUACAO")).toString());
        // Position 5 is FGTS in the order of Figuras. A block without a footer gives a null here,
        // and an amount that cannot be read is added as zero.
        const QVariant fgts = rodapes->value(chave(row.value(QStringLiteral("ID_FUNCIONARIO")), row.value(QStringLiteral("ID_CENTRO_CUSTO"))))
                                  .value(5);
        m_resumo.RodapePessoa(grupo, vcl::Currency::parse(textoDecimal(fgts)).value_or(vcl::Currency()));
        // a person on leave without lines still counts in the summaries
        if (!row.value(QStringLiteral("DATA_AFAST")).isNull()
            && !eventos->contains(chave(row.value(QStringLiteral("ID_FUNCIONARIO")), row.value(QStringLiteral("ID_CENTRO_CUSTO")))))
            resumo({}, {}, {}, {}, {}, {}, {}, {});
    });
    relatorio.onBeforePrint(QStringLiteral("Linhas"), [=](vcl::Report&, const vcl::ReportRow& l) {
        for (const QString& lado : {QStringLiteral("_V"), QStringLiteral("_D")}) {
            // A half without an event id is only the padding of the shorter column and must not be
            // counted as a line.
            if (l.value(QStringLiteral("ID_EVENTO") + lado).isNull())
                continue;
            // The reference passed on is the stored one, not the printed REF: two entries of 7.5
            // hours add up to 15, while their printed forms of 7.30 would add up to 14.60.
            resumo(l.value(QStringLiteral("ID_EVENTO") + lado).toString(), l.value(QStringLiteral("COD") + lado).toString(),
                   textoDecimal(l.value(QStringLiteral("VALOR") + lado)), l.value(QStringLiteral("CLASSE") + lado).toString(),
                   l.value(QStringLiteral("DESC") + lado).toString(), textoDecimal(l.value(QStringLiteral("REFERENCIA") + lado)),
                   textoDecimal(l.value(QStringLiteral("VALOR_BASE") + lado)), l.value(QStringLiteral("TIPO") + lado).toString());
        }
    });
    // the summaries' entry points, as the template calls them
    relatorio.registerFunction(QStringLiteral("Totaliza"), [this](const QVariantList& a) -> QVariant {
        Totaliza(a.value(0).toString(), a.value(1).toString(), a.value(2).toString());
        return {};
    });
    relatorio.registerFunction(QStringLiteral("ResumoINSS"), [this](const QVariantList& a) -> QVariant {
        ResumoINSS(a.value(0).toString(), a.value(1).toString(), a.value(2).toString());
        return {};
    });

    // each group's footer first works out its totals by event and INSS summary
    auto bandaINSS = std::make_shared<QString>();
    // Links each footer band of the template to the level name ListasGrupo knows and the option
    // that turns it on. The company footer has no option and is always hooked.
    const struct {
        const char *rodape, *banda, *opcao;
    } rodapesGrupo[] = {{"RodapeEmpresa", "EMPRESA", nullptr},         {"RodapeDepartamento", "DEPARTAMENTO", "RESUMO_DEPT"},
                        {"RodapeSetor", "SETOR", "RESUMO_SETOR"},       {"RodapeCCusto", "C_CUSTO", "RESUMO_SECAO"},
                        {"RodapeClasse", "CLASSE", "TOTAL_CLASSE"},     {"RodapeSituacao", "SITUACAO", "TOTAL_SITUACAO"}};
    for (const auto& r : rodapesGrupo) {
        if (r.opcao && !marcado(r.opcao))
            continue;
        const QString banda = QString::fromLatin1(r.banda);
        relatorio.onBeforePrint(QString::fromLatin1(r.rodape), [this, banda, bandaINSS, separa](vcl::Report&, const vcl::ReportRow& row) {
            QString campos, valores;
            ListasGrupo(banda, row, &campos, &valores);
            // The totals are worked out just before the footer prints because m_resumo holds one
            // result at a time: the detail tables for event totals and INSS read whatever the last
            // call left. Separated columns need two calls, one list for each side, while the joint
            // form fills a single list.
            if (separa) {
                Totaliza(QStringLiteral("VP"), campos, valores);
                Totaliza(QStringLiteral("DP"), campos, valores);
            } else {
                Totaliza(QStringLiteral("VDP"), campos, valores);
            }
            *bandaINSS = banda;
            // The band name kept just above tells the INSS detail which group it is printing, as a
            // cost centre's summary has a line that others may lack.
            ResumoINSS(banda, campos, valores);
        });
    }
    relatorio.onBeforePrint(QStringLiteral("RodapeGeral"), [this, separa](vcl::Report&, const vcl::ReportRow&) {
        // Empty field and value lists name no group, so these totals are not narrowed to one. No
        // INSS summary is asked for here.
        if (separa) {
            Totaliza(QStringLiteral("V"), {}, {});
            Totaliza(QStringLiteral("D"), {}, {});
        } else {
            Totaliza(QStringLiteral("VD"), {}, {});
        }
    });
    // the totals by event in two columns as the lines print; references of hours as the company's
    const QStringList colunasTotais{QStringLiteral("COD_V"), QStringLiteral("REF_V"), QStringLiteral("VALOR_V"),
                                    QStringLiteral("COD_D"), QStringLiteral("REF_D"), QStringLiteral("VALOR_D")};
    relatorio.setDetailQuery(QStringLiteral("TotaisEventos"), [this, separa, fracao, colunasTotais](const vcl::ReportRow&) {
        auto t = std::make_shared<vcl::ReportTable>(colunasTotais);
        std::vector<const TTotalEvento*> esquerda, direita;
        // These pointers refer to entries held by m_resumo and are used only within this call,
        // before the next footer has the totals worked out anew.
        for (const TTotalEvento& e : m_resumo.totais())
            esquerda.push_back(&e);
        if (separa) {
            for (const TTotalEvento& e : m_resumo.totaisDescontos())
                direita.push_back(&e);
        } else {
            std::vector<const TTotalEvento*> todos;
            todos.swap(esquerda);
            for (size_t i = 0; i < todos.size(); ++i)
                (i % 2 == 0 ? esquerda : direita).push_back(todos[i]);
        }
        auto meiaTotal = [&](const TTotalEvento* e) {
            if (!e)
                return QVariantList{QVariant(), QVariant(), QVariant()};
            QVariant ref = QVariant::fromValue(e->referencia);
            // Totals are added in stored hours and turned into hours and minutes only here, by the
            // setting of the company the total belongs to.
            if (e->eventoTipo == QLatin1String("H") && !fracao->value(e->idEmpresa, true))
                ref = DecToMin(e->referencia.toDouble());
            return QVariantList{e->codDescEvento, ref, QVariant::fromValue(e->valor)};
        };
        for (size_t i = 0; i < std::max(esquerda.size(), direita.size()); ++i)
            t->append(meiaTotal(i < esquerda.size() ? esquerda[i] : nullptr) + meiaTotal(i < direita.size() ? direita[i] : nullptr));
        return t;
    });
    // the INSS summary: counts and bases on the left, contributions on the right; Simples 1, 2, 3
    // and 6 leave out the employer's share, the other entities (but in a cost centre's) and RAT
    relatorio.setDetailQuery(QStringLiteral("LinhasINSS"), [this, bandaINSS](const vcl::ReportRow&) {
        const TResumoINSS& r = m_resumo.resumoINSS();
        // The emptiness test comes first because at(0) needs a character; an empty code therefore
        // gets the full summary.
        const bool curto = !r.simples.isEmpty() && QStringLiteral("1236").contains(r.simples.at(0));
        auto dinheiro = [](vcl::Currency c) { return c.toBrazilian(2); };
        const QList<std::pair<QString, QString>> esquerda{
            {"Total de Ativos   :", QString::number(r.totalVinculos)},
            {"Total Desligados  :", QString::number(r.totalDesligados)},
            {"Total Afastados   :", QString::number(r.totalAfastados)},
            {"Codigo FPAS       :", r.codFPAS},
            {"Pro-Labore        :", dinheiro(r.proLabore)},
            {"Aut - Remuneracao :", dinheiro(r.autRemuneracao)},
            {"FGTS              :", FormataFloat(r.fgts.toBrazilian(4, false))},
        };
        QList<std::pair<QString, QString>> direita{{"Segurados         :", dinheiro(r.segurados)}};
        if (!curto)
            direita.append({"Parte Empresa     :", dinheiro(r.parteEmpresa)});
        // The only right-hand line that depends on the band: under a short summary it appears for
        // a cost centre and is left out elsewhere.
        if (!curto || *bandaINSS == QLatin1String("C_CUSTO"))
            direita.append({"Outras Entidades  :", dinheiro(r.outrasEntidades)});
        direita.append({"Deducao INSS      :", dinheiro(r.deducaoINSS)});
        direita.append({"Total a Recolher  :", dinheiro(r.totalRecolher)});
        direita.append({"PIS sobre Folha   :", dinheiro(r.pis)});
        // the company's RAT x FAP, which the employer share holds, by its rate; the persons'
        // additional rates apart
        if (!curto) {
            // An alert takes the place of the amount, and the label then goes without its rate, so
            // that no figure is shown for a RAT that could not be stated.
            if (r.alertaRat.isEmpty())
                direita.append({QStringLiteral("RAT x FAP %1% :").arg(r.taxaRatFap.toBrazilian(4, false)), dinheiro(r.ratFap)});
            else
                direita.append({QStringLiteral("RAT x FAP         :"), r.alertaRat});
            direita.append({"RAT Adicional     :", dinheiro(r.rat)});
        }
        auto t = std::make_shared<vcl::ReportTable>(
            QStringList{QStringLiteral("ROTULO_E"), QStringLiteral("VALOR_E"), QStringLiteral("ROTULO_D"), QStringLiteral("VALOR_D")});
        // The sides differ in length, so the longer one rules. The full summary has seven lines on
        // the left and eight on the right, giving eight rows; the short one has four or five on
        // the right and gives seven.
        for (qsizetype i = 0; i < std::max(esquerda.size(), direita.size()); ++i) {
            QVariantList linha;
            // The as_const makes both pointers the same type, since direita was built up and is
            // not const like esquerda.
            for (const QList<std::pair<QString, QString>>* lado : {&esquerda, &std::as_const(direita)})
                linha << (i < lado->size() ? QVariant(lado->at(i).first) : QVariant())
                      << (i < lado->size() ? QVariant(lado->at(i).second) : QVariant());
            t->append(linha);
        }
        return t;
    });

    relatorio.registerFunction(QStringLiteral("FormataFloat"), [](const QVariantList& a) -> QVariant {
        // A null stays blank instead of passing through FormataFloat, which would make 0,00 of an
        // empty text. This is what keeps a missing total from figurasVazias off the paper.
        return a.value(0).isNull() ? QString() : FormataFloat(textoDecimal(a.value(0)));
    });
    relatorio.registerFunction(QStringLiteral("CodigoCentro"),
                               [](const QVariantList& a) -> QVariant { return CodigoCentro(a.value(0).toString()); });
    // the page's company line, looked up as the page's company changes
    relatorio.registerFunction(QStringLiteral("LinhaEmpresa"), [linhasEmpresa](const QVariantList& a) -> QVariant {
        return linhasEmpresa->value(a.value(0).toLongLong());
    });

    // page breaks of the summaries: with summaries only, a group's summary starts a page only when
    // an inner level's summary is printed too
    const bool somenteResumos = flags.value(QStringLiteral("sSomenteResumos")) == QLatin1String("S");
    auto sim = [&](const char* f) { return flags.value(QString::fromLatin1(f)) == QLatin1String("S"); };
    // For each footer, interno says whether a level nested inside it prints a summary too, so the
    // conditions get shorter from company to situation, which has nothing inside it.
    const struct {
        const char* rodape;
        bool interno;
    } rodapes7[] = {
        {"RodapeEmpresa", sim("sTotalClasse") || sim("sTotalSituacao") || sim("sResumoSetor") || sim("sResumoSecao")
                              || sim("sResumoDepartamento")},
        {"RodapeDepartamento", sim("sTotalClasse") || sim("sTotalSituacao") || sim("sResumoSetor") || sim("sResumoSecao")},
        {"RodapeSetor", sim("sTotalClasse") || sim("sTotalSituacao") || sim("sResumoSecao")},
        {"RodapeCCusto", sim("sTotalClasse") || sim("sTotalSituacao")},
        {"RodapeClasse", sim("sTotalSituacao")},
        {"RodapeSituacao", false},
    };
    // A full register starts each summary on a new page. With summaries only, and class as the one
    // level totalled, the company footer still breaks the page while the class footer does not. A
    // band the template lacks is passed over.
    for (const auto& r : rodapes7)
        if (vcl::ReportBand* b = relatorio.findBand(QString::fromLatin1(r.rodape)))
            b->startNewPage = !somenteResumos || r.interno;
    // The groups themselves open a new page only in the full register; with summaries only there
    // are no person blocks to keep apart.
    for (const char* g : {"GrupoEmpresa", "GrupoDepartamento", "GrupoSetor", "GrupoCCusto", "GrupoClasse", "GrupoSituacao"})
        if (vcl::ReportGroup* grupo = relatorio.findGroup(QString::fromLatin1(g)))
            grupo->startNewPage = !somenteResumos;
    // Reports whether any event line was read, which is independent of the header rows: a company
    // with headers but no lines still counts as without movement.
    return movimento;
}
