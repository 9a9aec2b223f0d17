// The experience contracts falling due in a month, printed from the registry of
// support/ExperienciaExemplo.h by the keyboard and read back from the PDF.
#include "support/ExperienciaExemplo.h"
#include "support/RelatorioTest.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

#include "controls/DBControls.h"
#include "personnel/UnitContratoExperienciaVencer.h"

using namespace testsupport;
namespace ex = testsupport::experiencia;

namespace {

// Prints the report of experience contracts ending in a chosen month and compares the text read
// back from the PDF with literal rows. SetUp fills the registry, abreMes opens the form with its
// company or list, month and separation, imprime prints it, and nomes or linhaDe cut the text down
// to what a test compares. The expected names, salaries and dates come from the sample registry,
// so a change to its rows has to be followed here. SQLRelatorio is read after imprime, since it is
// the statement of that run that is checked.
QString u(const char* t) { return QString::fromUtf8(t); }

class ContratoExperiencia : public RelatorioTest {
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called here; the registry goes in
        // afterwards, through db().
        RelatorioTest::SetUp();
        ids = insereExperienciaExemplo(db());
    }

    // The form on company "0001" (or on the list "FILIAIS") in the month, separated or not.
    TfrmContratoExperienciaVencer* abreMes(QDate mes, bool separa = false, bool fila = false)
    {
        auto* f = abreNaEmpresa<TfrmContratoExperienciaVencer>("TfrmContratoExperienciaVencer", mes);
        // A null goes back to the caller, whose ASSERT_NE ends the test. A fatal assertion cannot
        // stand here, as it needs a function returning void.
        if (!f)
            return nullptr;
        // Chosen after the form was opened on company "0001", so that the list takes the company's
        // place.
        if (fila)
            escolheFila(f, QStringLiteral("7"));
        // Set in both cases, so that no test rests on the form's initial choice. The text for no
        // has two spaces after the hyphen, the one for yes has one.
        escolhe(f->cbSeparaCCusto, separa ? u("1 - SIM") : u("2 -  NÃO"));
        return f;
    }
    // The first names of the rows, in the order printed ("|" between pages).
    static QString nomes(const QString& texto)
    {
        // The short names of the whole registry are looked for, not just the expected ones, so a
        // person printed by mistake shows up in the result and breaks the comparison.
        QStringList registro;
        for (const ex::Pessoa& p : ex::Pessoas)
            registro << QString::fromLatin1(p.nomeRed);
        return nomesPorPagina(texto, registro);
    }

    ex::Ids ids;
};

// Opened with abre instead of abreMes, so that nothing has been chosen yet and the checks see the
// form's initial state.
TEST_F(ContratoExperiencia, TheFormOpensByNameWithItsChoicesAndSeparationLocksTheOrder)
{
    auto* f = abre<TfrmContratoExperienciaVencer>(QStringLiteral("TfrmContratoExperienciaVencer"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Contrato Experiência a vencer"));
    EXPECT_EQ(f->lblTituloRelatorio->text(), u("Contrato Experiência a vencer"));
    EXPECT_EQ(f->lblDtRef->text(), u("Mês/Ano Referência"));
    // the month by its name, "junho/2026"
    EXPECT_EQ(f->dtRef->text(), vcl::MonthEdit::format(f->dtRef->date()));
    EXPECT_EQ(f->dtRef->statusTip(), u("Data Referência|Informe Mês/Ano de referência."));
    EXPECT_EQ(f->lblOrdem->text(), u("Ordem :"));
    EXPECT_EQ(f->cbOrdem->statusTip(), u("Ordem|Informe a ordem de impressão dos dados."));
    QStringList itens;
    for (int i = 0; i < f->cbOrdem->count(); ++i)
        itens << f->cbOrdem->itemText(i);
    EXPECT_EQ(itens, (QStringList{u("Alfabética"), u("Código de Funcionário")}));
    EXPECT_EQ(f->cbOrdem->currentText(), u("Alfabética"));
    // isHidden looks at the widget's own state; isVisible would also be false when just a parent
    // is not shown.
    EXPECT_TRUE(f->gbFuncionarios->isHidden());
    EXPECT_TRUE(f->gbTipoPgto->isHidden());
    f->grab().save(pasta.filePath(QStringLiteral("contrato-experiencia-vencer.png")));
    EXPECT_LE(f->sizeHint().width(), 1024);
    EXPECT_LE(f->sizeHint().height(), 768);

    // It works on the same form, so it comes after the checks of the initial state.
    separacaoOrdenaEPedeEmpresa(f);
}

TEST_F(ContratoExperiencia, SeptemberListsTheContractsEndingInItWithTheSalaryAtTheMonthsEnd)
{
    auto* f = abreMes(QDate(2006, 9, 1));
    ASSERT_NE(f, nullptr);
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    EXPECT_EQ(nomes(texto), QStringLiteral("ANA DANIEL GLORIA")) << qPrintable(texto);
    // Line breaks and runs of spaces become single spaces, so captions and values match whatever
    // the spacing of the columns in the PDF.
    const QString t = texto.simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("CONTRATOS DE EXPERIENCIA A VENCER"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(u("Pág. : 0001"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("EMPRESA : 0001 - COMERCIAL EXEMPLO"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("C.N.P.J.: 12.345.678/0001-95"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("ENDERECO : RUA DAS FLORES, 100 SALA 2"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(u("CIDADE : SÃO PAULO - SP"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("MES REF. : 09/2006"))) << qPrintable(texto);
    EXPECT_TRUE(t.contains(QStringLiteral("CODIGO NOME DO FUNCIONARIO SALARIO CARGO ADMISSAO VENCIMENTO PRORROGACAO "
                                          "CENTRO DE CUSTO :")))
        << qPrintable(texto);
    // Ana's raise of the 30th counts, Gloria's of 1 October not
    EXPECT_EQ(linhaDe(texto, "ANA SOUZA"),
              QStringLiteral("00001 ANA SOUZA 1.100,00 GERENTE 01/08/2006 15/09/2006 30/10/2006 001.000.0001 - PRODUCAO"));
    // The day of admission is not counted: 5 August plus 40 days gives 14/09, and 50 more give
    // 03/11.
    EXPECT_EQ(linhaDe(texto, "GLORIA NUNES"),
              QStringLiteral("00007 GLORIA NUNES 1.000,00 VENDEDOR 05/08/2006 14/09/2006 03/11/2006 001.000.0001 - PRODUCAO"));
    // Daniel has no cost centre, so his row stops at the extension. His 16 August plus 30 days
    // gives 15/09, and 60 more give 14/11.
    EXPECT_EQ(linhaDe(texto, "DANIEL MOURA"), QStringLiteral("00004 DANIEL MOURA 1.000,00 VENDEDOR 16/08/2006 15/09/2006 14/11/2006"));
    EXPECT_TRUE(t.contains(QStringLiteral("TOTAL GERAL : 3"))) << qPrintable(texto);
}

// The end of the first period decides, not the extension: Ana's extension runs to 30/10/2006, yet
// October lists Bruno alone.
TEST_F(ContratoExperiencia, AContractIsListedInTheMonthItEndsOnly)
{
    const struct {
        QDate mes;
        const char* esperado;  // "" the no-data message
    } casos[] = {
        {QDate(2006, 8, 1), ""},
        {QDate(2006, 9, 1), "ANA DANIEL GLORIA"},
        // Bruno's ends on the 31st; Carla's on 1 November
        {QDate(2006, 10, 1), "BRUNO"},
        {QDate(2006, 11, 1), "CARLA"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mes.toString().toStdString());
        // August leaves the no-data message behind, which would make the semMensagens of September
        // fail.
        mensagens().limpar();
        auto* f = abreMes(c.mes);
        ASSERT_NE(f, nullptr);
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        if (!*c.esperado) {
            // Fatal, because the next line indexes the first message.
            ASSERT_EQ(mensagens().mostradas().size(), 1u);
            EXPECT_EQ(mensagens().mostradas()[0].text, u("Não há dados compatíveis com a opção informada !"));
        } else {
            EXPECT_TRUE(semMensagens());
        }
        f->close();
    }
}

TEST_F(ContratoExperiencia, TheCostCentresChosenNarrowTheListAndNoneChosenLeavesNobodyOut)
{
    const struct {
        const char* caso;
        QStringList centros;  // codes ticked; "" the persons without one; none: the dialog not opened
        bool ordena;
        const char* esperado;
    } casos[] = {
        {"none chosen", {}, false, "ANA DANIEL GLORIA"},
        // without a cost centre first
        {"none chosen, ordered", {}, true, "DANIEL ANA GLORIA"},
        {"production", {QStringLiteral("0010000001")}, false, "ANA GLORIA"},
        {"without cost centre", {QString()}, false, "DANIEL"},
        {"administration", {QStringLiteral("0020000001")}, false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* f = abreMes(QDate(2006, 9, 1));
        ASSERT_NE(f, nullptr);
        // A list holding one empty code is not an empty list: it opens the dialog and ticks the
        // persons without a cost centre, whereas {} leaves the dialog unopened.
        if (!c.centros.isEmpty())
            centros(f, c.centros);
        if (c.ordena)
            alterna(f->cbOrdenarCCusto);
        const QString texto = imprime(f);
        EXPECT_EQ(nomes(texto), QString::fromLatin1(c.esperado)) << qPrintable(texto);
        // the cost centres reach the statement through the run's list, and only when some are chosen
        EXPECT_EQ(f->SQLRelatorio.contains(QStringLiteral("'CENTROS'")), !c.centros.isEmpty());
        f->close();
    }
}

TEST_F(ContratoExperiencia, SeparatedEachCostCentreHasItsPagesAndItsCount)
{
    auto* f = abreMes(QDate(2006, 9, 1), true);
    ASSERT_NE(f, nullptr);
    // abreMes does not touch this box, so it is the choice of separation that ticked it.
    EXPECT_TRUE(f->cbOrdenarCCusto->isChecked());
    const QString texto = imprime(f);
    EXPECT_EQ(nomes(texto), QStringLiteral("DANIEL | ANA GLORIA")) << qPrintable(texto);
    // Pages are divided by form feeds; empty parts are dropped so that one at the end of the text
    // does not count as a page.
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    const QString p1 = paginas[0].simplified();
    const QString p2 = paginas[1].simplified();
    EXPECT_TRUE(p1.contains(u("Pág. : 0001"))) << qPrintable(paginas[0]);
    // The numbering runs on from one cost centre to the next instead of starting again at 0001.
    EXPECT_TRUE(p2.contains(u("Pág. : 0002"))) << qPrintable(paginas[1]);
    EXPECT_TRUE(p2.contains(QStringLiteral("CENTRO DE CUSTO : 001.000.0001 - PRODUCAO"))) << qPrintable(paginas[1]);
    EXPECT_TRUE(p1.contains(QStringLiteral("TOTAL DE EMPREGADOS : 1"))) << qPrintable(paginas[0]);
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAL DE EMPREGADOS : 2"))) << qPrintable(paginas[1]);
    // The grand total waits for the last page, where it adds up the centres: 1 and 2 make 3.
    EXPECT_FALSE(p1.contains(QStringLiteral("TOTAL GERAL")));
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAL GERAL : 3"))) << qPrintable(paginas[1]);
    // the rows without the cost-centre column
    EXPECT_EQ(linhaDe(texto, "ANA SOUZA"), QStringLiteral("00001 ANA SOUZA 1.100,00 GERENTE 01/08/2006 15/09/2006 30/10/2006"));
}

TEST_F(ContratoExperiencia, AListPrintsAPagePerCompanyAndTheGrandTotalCountsEveryRow)
{
    // by code on one company, then on the list
    auto* g = abreMes(QDate(2006, 9, 1));
    ASSERT_NE(g, nullptr);
    // Both runs use the same month and order, so that company against list is the one difference
    // between the two statements compared at the end.
    escolhe(g->cbOrdem, u("Código de Funcionário"));
    // Printed just for the statement it leaves in SQLRelatorio; the text is not looked at.
    imprime(g);
    const QString sqlEmpresa = g->SQLRelatorio;
    g->close();
    auto* f = abreMes(QDate(2006, 9, 1), false, true);
    ASSERT_NE(f, nullptr);
    escolhe(f->cbOrdem, u("Código de Funcionário"));
    const QString texto = imprime(f);
    EXPECT_TRUE(semMensagens());
    // by code: Gloria's 00007 after Daniel's 00004
    EXPECT_EQ(nomes(texto), QStringLiteral("ANA DANIEL GLORIA | LUCAS")) << qPrintable(texto);
    const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 2);
    const QString p2 = paginas[1].simplified();
    EXPECT_TRUE(p2.contains(u("Pág. : 0002"))) << qPrintable(paginas[1]);
    EXPECT_TRUE(p2.contains(QStringLiteral("EMPRESA : 0002 - FILIAL NORTE"))) << qPrintable(paginas[1]);
    // The second company is identified by a CPF, and the caption changes with it from the C.N.P.J.
    // of the first.
    EXPECT_TRUE(p2.contains(QStringLiteral("C.P.F.: 123.456.789-09"))) << qPrintable(paginas[1]);
    // a company without a city still prints
    EXPECT_TRUE(p2.contains(QStringLiteral("CIDADE : -"))) << qPrintable(paginas[1]);
    // The total runs across companies: the three of the first and Lucas of the second.
    EXPECT_TRUE(p2.contains(QStringLiteral("TOTAL GERAL : 4"))) << qPrintable(paginas[1]);
    EXPECT_FALSE(paginas[0].contains(QStringLiteral("TOTAL GERAL")));
    // the companies are values: one statement for one company or a list
    EXPECT_EQ(f->SQLRelatorio, sqlEmpresa);
}

}  // namespace
