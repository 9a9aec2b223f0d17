// The blank monthly time sheets by code range, printed from the registry of
// support/QuadroHorarioExemplo.h by the keyboard and read back from the PDF.
#include "support/QuadroHorarioExemplo.h"
#include "support/RelatorioTest.h"

#include <QComboBox>
#include <QDate>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "personnel/UnitFolhaPontoIndividualRel.h"
#include "support/Cadastros.h"
#include "support/ReportText.h"

using namespace testsupport;
namespace qh = testsupport::quadro;

namespace {

// Decodes the literal as UTF-8, needed wherever it holds accents: read as Latin-1, the "ç" of "03
// - Março" would become two characters and no longer compare equal. Plain ASCII literals may go
// through fromLatin1.
QString u(const char* t) { return QString::fromUtf8(t); }

const QString SemDados = QStringLiteral("Não há dados compatíveis com a opção informada !");

// Besides the sample registry: VENDAS (Ana's and Gloria's cost centre) is a service taker with its
// own document and address; ESTOQUE (Bruno's) has them too but takes no service. Ivo works the
// company's schedule as "VENDEDOR DE LOJA", booklet 12345 series 123 SP. A second partner, ZECA
// SOCIO, was dismissed.
class FolhaPontoIndividual : public RelatorioTest {
protected:
    // Extends the sample instead of replacing it. The rows must be in before the updates run,
    // since these are keyed by the ids the insert hands back, and an UPDATE that finds no row
    // changes nothing.
    void SetUp() override
    {
        RelatorioTest::SetUp();
        ids = insereQuadroHorarioExemplo(db());
        // One street row serves both the company and VENDAS, so the tests tell the two addresses
        // apart by "DAS FLORES, 100" and "DAS OBRAS".
        const QVariant rua = valor(QStringLiteral("SELECT ID FROM GE_LOGRADOURO WHERE CODIGO = '033'"));
        executa(QStringLiteral("UPDATE GE_EMPRESAS SET ID_LOGRADOURO = :R, ENDERECO = 'DAS FLORES', NUMERO = '100',"
                               " BAIRRO = 'CENTRO' WHERE ID = :E"),
                {{QStringLiteral("R"), rua}, {QStringLiteral("E"), ids.empresa}});
        executa(QStringLiteral("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'S', TIPO_DOC = '3', NUM_DOC = '98765432000110',"
                               " ID_LOGRADOURO = :R, ENDERECO = 'DAS OBRAS', BAIRRO = 'MOOCA' WHERE ID = :C"),
                {{QStringLiteral("R"), rua}, {QStringLiteral("C"), ids.centros.at(qh::Centro::Vendas)}});
        // Document and address are filled in although TOMADOR is 'N': their absence from Bruno's
        // page then shows that the flag decided, not an empty field.
        executa(QStringLiteral("UPDATE FP_CENTRO_CUSTO SET TOMADOR = 'N', TIPO_DOC = '2', NUM_DOC = '111222333444',"
                               " ENDERECO = 'DO DEPOSITO', BAIRRO = 'BRAS' WHERE ID = :C"),
                {{QStringLiteral("C"), ids.centros.at(qh::Centro::Estoque)}});
        executa(QStringLiteral("UPDATE FP_CARGOS SET DESCRICAO = 'VENDEDOR DE LOJA' WHERE ID = 901"));
        const qint64 ivo = ids.pessoas.at(QStringLiteral("IVO TEIXEIRA"));
        executa(QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET ID_HORARIO_TRABALHO = 801, CARTAO_PONTO = '000123' WHERE ID = :F"),
                {{QStringLiteral("F"), ivo}});
        // The booklet is kept on the person's row, so the subselect goes from the employee's id to
        // the person through ID_PESSOAS.
        executa(QStringLiteral("UPDATE GE_PESSOAS SET NUMERO_CARTEIRA = '12345', SERIE_CARTEIRA = '123', UF_CARTEIRA = 'SP'"
                               " WHERE ID = (SELECT ID_PESSOAS FROM FP_FUNCIONARIO_SADE WHERE ID = :F)"),
                {{QStringLiteral("F"), ivo}});
        // His code 00002 lies inside both partner ranges the tests type, 1 to 99999 and 1 to 2, so
        // it takes the dismissal of 2006, well before the printed March 2009, to keep him off the
        // sheets.
        const qint64 zeca = insereFuncionario(db(), ids.empresa, "00002", '1', QDate(2003, 1, 2), QStringLiteral("ZECA SOCIO"));
        executa(QStringLiteral("UPDATE FP_FUNCIONARIO_SADE SET DATA_DESLIGAMENTO = '2006-01-31' WHERE ID = :F"),
                {{QStringLiteral("F"), zeca}});
    }

    // The form with the ranges typed and left with Tab, and the month and year chosen.
    TfrmFolhaPontoIndividualRel* folha(const char* funcIni, const char* funcFin, const char* sadeIni = "",
                                       const char* sadeFin = "", const char* mes = "03 - Março", const char* ano = "2009")
    {
        // A form that did not open is passed on as null before any of its fields is touched.
        auto* f = abreComFaixas<TfrmFolhaPontoIndividualRel>("TfrmFolhaPontoIndividualRel", funcIni, funcFin, sadeIni, sadeFin);
        if (!f)
            return nullptr;
        escolhe(f->cboxMes, u(mes));
        digita(f->rxcedtAno, QString::fromLatin1(ano));
        // The year is typed last and left with Tab, so the field's own check has run before a test
        // prints; the "year 0" case depends on this.
        tecla(f, Qt::Key_Tab);
        return f;
    }
    // The sample's short names each page prints, pages joined by " | ".
    static QString pessoasPorPagina(const QString& texto)
    {
        // Dismissed people are among the names looked for, and ZECA SOCIO is added because
        // insereFuncionario created him outside the sample's list. A sheet printed for one of them
        // would then show in the joined text and break the comparison.
        QStringList nomes;
        for (const qh::Pessoa& p : qh::Pessoas)
            nomes << QString::fromLatin1(p.nome);
        return nomesPorPagina(texto, nomes << QStringLiteral("ZECA SOCIO"));
    }
    // Returns the first page holding the name, cutting the text at form feeds and squeezing line
    // breaks and runs of blanks into single ones. Without such a page the result is empty: a check
    // for presence then fails but one for absence would pass, so callers also look for text that
    // must be there.
    static QString pagina(const QString& texto, const char* nome)
    {
        for (const QString& p : texto.split(u'\f'))
            if (p.contains(QString::fromLatin1(nome)))
                return p.simplified();
        return {};
    }
    // Filled by SetUp. GoogleTest builds a new fixture object for each test, so no key is carried
    // from one test to the next.
    qh::Ids ids;
};

TEST_F(FolhaPontoIndividual, OpensByNameWithTheCurrentYearAndAFixedSizeThatFitsTheScreen)
{
    // Opened without folha, which would type its own year over the one the form starts with.
    auto* f = abre<TfrmFolhaPontoIndividualRel>(QStringLiteral("TfrmFolhaPontoIndividualRel"));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), u("Relatório de Folha de Ponto Individual"));
    EXPECT_EQ(f->rxcedtAno->text(), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(f->cboxMes->count(), 12);
    EXPECT_EQ(f->cboxMes->statusTip(), u("Informe o mês em referência."));
    EXPECT_EQ(f->layout()->sizeConstraint(), QLayout::SetFixedSize);
    // With the size fixed the user cannot shrink the window, so its natural size has to fit 1024
    // by 768.
    EXPECT_LE(f->width(), 1024);
    EXPECT_LE(f->height(), 768);
    f->grab().save(pasta.filePath(QStringLiteral("TfrmFolhaPontoIndividualRel.png")));
    EXPECT_TRUE(semMensagens());
}

// The last day follows the calendar while the rows do not: February ends on 29 in the leap year
// 2008 and on 28 in 2009, yet both sheets number the days up to 31.
TEST_F(FolhaPontoIndividual, ThePeriodIsTheChosenMonthOfTheTypedYearOverThirtyOneRows)
{
    const struct {
        const char* mes;
        const char* ano;
        const char* periodo;
    } casos[] = {
        {"02 - Fevereiro", "2008", "DE 01 A 29 DE FEVEREIRO DE 2008"},
        {"02 - Fevereiro", "2009", "DE 01 A 28 DE FEVEREIRO DE 2009"},
        {"04 - Abril", "2009", "DE 01 A 30 DE ABRIL DE 2009"},
        {"03 - Março", "2010", "DE 01 A 31 DE MARÇO DE 2010"},
        // a December sheet printed in the January after keeps its year
        {"12 - Dezembro", "2009", "DE 01 A 31 DE DEZEMBRO DE 2009"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.periodo);
        TfrmFolhaPontoIndividualRel* f = folha("1", "1", "", "", c.mes, c.ano);
        // The day check below relies on the single blanks pagina leaves: day 5 is padded to two
        // digits and sought as " 05 ", with a blank on either side.
        const QString texto = pagina(imprime(f), "IVO TEIXEIRA");
        EXPECT_TRUE(texto.contains(QStringLiteral("PERIODO: ") + u(c.periodo))) << qPrintable(texto);
        // every day numbered whatever the month's length
        for (int dia = 1; dia <= 31; ++dia)
            EXPECT_TRUE(texto.contains(QStringLiteral(" %1 ").arg(dia, 2, 10, QLatin1Char('0')))) << dia;
        EXPECT_TRUE(semMensagens());
        f->close();
    }
}

TEST_F(FolhaPontoIndividual, TheEmployerBlockIsTheServiceTakersWhereThePersonWorksForOne)
{
    // Codes 5 and 6 bring Ana and Bruno into one print, so both kinds of employer block are
    // compared within the same document.
    TfrmFolhaPontoIndividualRel* f = folha("5", "6");
    const QString texto = imprime(f);
    const struct {
        const char* nome;
        QStringList tem;
        QStringList naoTem;
    } casos[] = {
        // VENDAS takes the service: its name, document and address
        {"ANA SOUZA",
         {"98.765.432/0001-10", "VENDAS", "R DAS OBRAS", "MOOCA", "LOCAL SERVIÇO: R DAS OBRAS"},
         {"12.345.678/0001-95", "COMERCIAL EXEMPLO LTDA", "DAS FLORES"}},
        // ESTOQUE does not: the company's
        {"BRUNO COSTA",
         {"12.345.678/0001-95", "COMERCIAL EXEMPLO LTDA", "R DAS FLORES, 100", "CENTRO", "LOCAL SERVIÇO: R DAS FLORES, 100"},
         {"ESTOQUE", "DO DEPOSITO", "BRAS", "11.122.23334/44"}},
    };
    // The expected texts also prove that the page was found; on an empty page the list of unwanted
    // texts alone would pass.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString p = pagina(texto, c.nome);
        for (const QString& t : c.tem)
            EXPECT_TRUE(p.contains(t)) << qPrintable(t) << "\n" << qPrintable(p);
        for (const QString& t : c.naoTem)
            EXPECT_FALSE(p.contains(t)) << qPrintable(t);
    }
    EXPECT_TRUE(semMensagens());
}

TEST_F(FolhaPontoIndividual, ThePersonsLinesHoldTheJobTheBookletAndTheSchedule)
{
    // The number is padded with zeros to seven digits and the series to five, so 12345 and 123
    // become 0012345 and 00123.
    EXPECT_EQ(TfrmFolhaPontoIndividualRel::CTPS(QStringLiteral("12345"), QStringLiteral("123"), QStringLiteral("SP")),
              QStringLiteral("0012345/00123/SP"));
    // Values already at full width stay as they are, and an empty state still leaves the closing
    // slash.
    EXPECT_EQ(TfrmFolhaPontoIndividualRel::CTPS(QStringLiteral("1234567"), QStringLiteral("00012"), QString()),
              QStringLiteral("1234567/00012/"));
    const QString p = pagina(imprime(folha("1", "1")), "IVO TEIXEIRA");
    for (const char* t : {"FOLHA DE PONTO INDIVIDUAL", "EMPREGADO: IVO TEIXEIRA", "REG.: 000123",
                          "FUNÇÃO: VENDEDOR DE LOJA", "CTPS: 0012345/00123/SP", "HORÁRIO: DAS 08:00 AS 12:00 E DAS 13:00 AS 17:00",
                          "DIA ASSINATURA", "1º EXPEDIENTE", "2º EXPEDIENTE", "TOTAL", "VISTO", "CHEFE SETOR",
                          "DE CONFORMIDADE COM AS PORTARIAS MTS Nº 3.162 DE 08/09/1982 E 3.081 DE 11/04/1984, ESTA FOLHA DE PONTO SUBSTITUI"})
        EXPECT_TRUE(p.contains(u(t))) << t << "\n" << qPrintable(p);
}

// Hugo comes after Ivo in the first case although H sorts before I, which shows that the kind
// outranks the name. A range left blank prints nobody of its kind.
TEST_F(FolhaPontoIndividual, TheRangesPrintEmployeesFirstThenTheOthersEachByNameLeavingTheDismissedOut)
{
    const struct {
        const char* caso;
        const char* funcIni;
        const char* funcFin;
        const char* sadeIni;
        const char* sadeFin;
        QString paginas;  // empty: the clerk is told there is nothing to print
    } casos[] = {
        // Fabio and Eduardo are dismissed employees, Zeca a dismissed partner
        {"both kinds", "1", "99999", "1", "99999", "ANA | BRUNO | CARLA | DANIEL | GLORIA | IVO | HUGO"},
        {"employees 00002-00004", "2", "4", "", "", "CARLA"},
        {"the partners alone", "", "", "1", "2", "HUGO"},
        {"nobody in the range", "50", "60", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Messages are cleared for each case, so the one read afterwards cannot be left over from
        // the case before.
        mensagens().limpar();
        TfrmFolhaPontoIndividualRel* f = folha(c.funcIni, c.funcFin, c.sadeIni, c.sadeFin);
        EXPECT_EQ(pessoasPorPagina(imprime(f)), c.paginas);
        if (c.paginas.isEmpty())
            EXPECT_EQ(ultimaMensagem(), SemDados);
        else
            EXPECT_TRUE(semMensagens());
        // OK must be usable again after either outcome, a finished print or the notice that there
        // was nothing to print.
        EXPECT_TRUE(f->bbtnOkRel->isEnabled());
        f->close();
    }
}

TEST_F(FolhaPontoIndividual, OkRefusesAnInvertedRangeNoRangeAndAYearThatIsNone)
{
    const struct {
        const char* caso;
        const char* funcIni;
        const char* funcFin;
        const char* ano;
        const char* mensagem;
    } casos[] = {
        {"inverted", "9", "2", "2009", "Código final deve ser maior ou igual ao inicial !"},
        {"no range", "", "", "2009", "Código de Funcionário/SADE"},
        // left as no year: it says so and keeps the focus, and OK prints nothing
        {"year 0", "1", "9", "0", "Formato de ano inválido !"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        mensagens().limpar();
        // The month is the default one, spelled out because the year is the parameter after it.
        TfrmFolhaPontoIndividualRel* f = folha(c.funcIni, c.funcFin, "", "", "03 - Março", c.ano);
        EXPECT_TRUE(imprime(f).isEmpty());
        // Looks for a fragment, since the "no range" case gives just the field's name and not the
        // whole message.
        EXPECT_TRUE(ultimaMensagem().contains(u(c.mensagem))) << qPrintable(ultimaMensagem());
        f->close();
    }
}

// The list's name travels as a value: a quote in it is only a letter.
TEST_F(FolhaPontoIndividual, AListWhoseNameHoldsAQuotePrintsItsCompanies)
{
    // The doubled quote is SQL's escape, so the stored name is D'OESTE with one quote, the same
    // text picked in the combo below.
    executa(QStringLiteral("INSERT INTO GE_FILAS (ID, NOME) VALUES (8, 'D''OESTE')"));
    // Puts the branch, and no other company, in list 8.
    executa(QStringLiteral("INSERT INTO GE_EMPRESAS_FILAS (ID_FILA, ID_EMPRESA) VALUES (8, :E)"), {{QStringLiteral("E"), ids.filial}});
    TfrmFolhaPontoIndividualRel* f = folha("1", "1");
    f->rbtnFilaEmpresa->click();
    escolhe(f->cboxSelecao, QStringLiteral("D'OESTE"));
    // The same range 1 to 1 prints Ivo in the tests that leave the company selection alone, so
    // Lucas shows that the companies came from the list.
    EXPECT_EQ(pessoasPorPagina(imprime(f)), QStringLiteral("LUCAS"));
    EXPECT_TRUE(semMensagens());
}

}  // namespace
