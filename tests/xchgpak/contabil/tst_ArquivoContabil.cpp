// The line of an accounting entry in its layout: each of the eleven fields as a fixed or a
// delimited column formats it, the columns laid side by side or within their delimiters.
#include <gtest/gtest.h>

#include "base/UnitArquivoExportacao.h"
#include "contabil/UnitArquivoContabil.h"
#include "support/ImprimeQt.h"

namespace {

// Literals with accents come through here because the source is UTF-8; fromLatin1, used elsewhere
// for plain ASCII, would turn "é" into two characters and upset every width and comparison.
QString s(const char* t) { return QString::fromUtf8(t); }

// The parse result is dereferenced unchecked, so pass only text that parse accepts, with a point
// before the cents.
vcl::Currency reais(const char* valor) { return *vcl::Currency::parse(QString::fromLatin1(valor)); }

// The 17 matters in one way: the cases expect day 1, so a formatter that took the day as given
// would fail them.
const QDate Marco2010(2010, 3, 17);  // any day: entries are dated on the month's first

// The entry the tests start from. Each call builds a new one, so a test may alter its copy freely,
// but a value changed here changes the expected texts throughout. The blanks around the debit
// account are deliberate: they show that the account is trimmed.
TLancamentoContabil lancamento()
{
    TLancamentoContabil l;
    l.NomeRed = s("José");
    l.Codigo = QStringLiteral("0001");
    l.Valor = reais("1234.50");
    l.Debito = QStringLiteral("  3101001 ");
    l.Credito = QStringLiteral("2101");
    l.CodHistorico = QStringLiteral("00012");
    l.Complemento = s("salário de [nome] em março");
    return l;
}

// Sets just the field and the width; alignment, fill, mask, decimal-point flag and delimiter stay
// as the type leaves them until a test sets them. The zero width serves delimited columns, whose
// expected texts don't depend on it.
TColunaContabil coluna(int campo, int tamanho = 0)
{
    TColunaContabil c;
    c.Coluna = campo;
    c.Tamanho = tamanho;
    return c;
}

TEST(ArquivoContabil, eachFieldInAFixedAndInADelimitedColumn)
{
    // Takes the column by value, alters that copy and returns it, so a case that needs more than
    // field and width still fits in one expression of the table.
    auto com = [](TColunaContabil c, auto altera) {
        altera(c);
        return c;
    };
    const struct {
        const char* caso;
        TColunaContabil coluna;
        // Not always as long as the width: the accounts and the event code come back trimmed but
        // unpadded ("2101" for a width of 8). LinhaContabil brings them to their width, as the
        // test of the whole line shows.
        const char* fixo;       // the field in the fixed column of its width
        const char* delimitado;
    } casos[] = {
        {"credit account, trimmed", coluna(ccContaCredito, 8), "2101", "2101"},
        {"debit account, trimmed", coluna(ccContaDebito, 8), "3101001", "3101001"},
        {"the day zero-filled to the width", coluna(ccDia, 2), "01", "1"},
        {"the month zero-filled to the width", coluna(ccMes, 3), "003", "3"},
        {"the year in four digits, its mask not applied",
         com(coluna(ccAno, 4), [](TColunaContabil& c) { c.MascaraData = QStringLiteral("AA"); }), "2010", "2010"},
        {"the event's code", coluna(ccEvento, 4), "0001", "0001"},
        {"history code, fill on the left with zeros",
         com(coluna(ccCodigoHistoricoPadrao, 7),
             [](TColunaContabil& c) {
                 // "E" puts the fill before the code: "00012" has five characters, so a width of 7
                 // takes two more zeros. The delimited form ignores both alignment and fill.
                 c.Alinhamento = QStringLiteral("E");
                 c.Preenchimento = QStringLiteral("0");
             }),
         "0000012", "00012"},
        {"history code, fill on the right with blanks",
         com(coluna(ccCodigoHistoricoPadrao, 7),
             [](TColunaContabil& c) {
                 // "D" puts the fill after the code, so the same two missing positions become
                 // trailing blanks.
                 c.Alinhamento = QStringLiteral("D");
                 c.Preenchimento = QStringLiteral(" ");
             }),
         "00012  ", "00012"},
        {"history code without an alignment: nothing", coluna(ccCodigoHistoricoPadrao, 7), "", ""},
        {"the fill column holds its fill",
         com(coluna(ccPreenchimento, 3),
             [](TColunaContabil& c) {
                 // A fill column carries no data of the entry: fixed, it repeats the fill over its
                 // width, three zeros here; delimited, it gives the fill once.
                 c.Alinhamento = QStringLiteral("E");
                 c.Preenchimento = QStringLiteral("0");
             }),
         "000", "0"},
        {"blanks as fill",
         com(coluna(ccPreenchimento, 3), [](TColunaContabil& c) { c.Alinhamento = QStringLiteral("D"); }), "   ", " "},
        {"the amount with a decimal point, zero-filled",
         com(coluna(ccValor, 10), [](TColunaContabil& c) { c.PontoDecimal = QStringLiteral("S"); }), "0001234.50",
         "1234.50"},
        {"the amount in cents, zero-filled",
         com(coluna(ccValor, 10), [](TColunaContabil& c) { c.PontoDecimal = QStringLiteral("N"); }), "0000123450",
         "123450"},
        {"the amount without a decimal-point flag: nothing", coluna(ccValor, 10), "0000000000", ""},
    };
    for (const auto& c : casos) {
        // The synthetic type goes to all these cases; the complement, whose text depends on the
        // type, is not among them and has its own test.
        EXPECT_EQ(FormataDadosContabil(c.coluna, true, lancamento(), Marco2010, QStringLiteral("S")), s(c.fixo)) << c.caso;
        EXPECT_EQ(FormataDadosContabil(c.coluna, false, lancamento(), Marco2010, QStringLiteral("S")), s(c.delimitado))
            << c.caso;
    }
}

TEST(ArquivoContabil, aWholeAmountGainsTwoZerosInCentsAndKeepsTwoDecimalsWithThePoint)
{
    TLancamentoContabil l = lancamento();
    // In cents 75 must become 7500, not 75: dropping the point from a number written without
    // decimals would make the amount a hundred times smaller. The fixed form then adds four zeros
    // to reach 8.
    l.Valor = reais("75");
    TColunaContabil c = coluna(ccValor, 8);
    c.PontoDecimal = QStringLiteral("N");
    EXPECT_EQ(FormataDadosContabil(c, false, l, Marco2010, QString()), "7500");
    EXPECT_EQ(FormataDadosContabil(c, true, l, Marco2010, QString()), "00007500");
    c.PontoDecimal = QStringLiteral("S");
    EXPECT_EQ(FormataDadosContabil(c, false, l, Marco2010, QString()), "75.00");
    // Below one real the zero before the point has to stay: 0.05, not .05.
    l.Valor = reais("0.05");
    EXPECT_EQ(FormataDadosContabil(c, false, l, Marco2010, QString()), "0.05");
}

TEST(ArquivoContabil, anAmountWiderThanItsColumnOrBelowZeroIsRefusedNeverCut)
{
    TColunaContabil c = coluna(ccValor, 6);
    c.PontoDecimal = QStringLiteral("S");
    TLancamentoContabil l = lancamento();  // 1234.50: seven characters
    // A try block rather than EXPECT_THROW, because the message is checked too; ADD_FAILURE
    // catches the case where nothing is thrown.
    try {
        FormataDadosContabil(c, true, l, Marco2010, QString());
        ADD_FAILURE() << "a cut amount was written";
    } catch (const TErroRegistro& e) {
        // The message shows the amount in Brazilian notation, 1.234,50, though the column would
        // hold 1234.50, and names the event by the entry's code so that the user can find it.
        EXPECT_EQ(e.mensagem(), s("Valor 1.234,50 do evento 0001 não cabe nas 6 posições da coluna."));
    }
    // The boundary: "1234.50" fills exactly seven positions, so it is accepted with no zeros
    // added.
    c.Tamanho = 7;
    EXPECT_EQ(FormataDadosContabil(c, true, l, Marco2010, QString()), "1234.50");
    // The sign alone causes this refusal: the column is delimited, and even "-10.00" would fit in
    // seven positions.
    l.Valor = reais("-10");
    EXPECT_THROW(FormataDadosContabil(c, false, l, Marco2010, QString()), TErroRegistro);
}

TEST(ArquivoContabil, theDateOfTheMonthsFirstDayByEveryMask)
{
    // The mask is matched against a set of known forms, not interpreted piece by piece: MM/AAAA,
    // though readable, gives an empty text just as an empty mask does.
    const struct {
        const char* mascara;
        const char* data;
    } casos[] = {
        {"DDMMAAAA", "01032010"}, {"DD/MM/AAAA", "01/03/2010"}, {"DD/MM", "01/03"},     {"DDMM", "0103"},
        {"DD/MM/AA", "01/03/10"}, {"DDMMAA", "010310"},         {"AAAAMMDD", "20100301"}, {"MM/AAAA", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        // Ten positions hold the longest form, DD/MM/AAAA. Shorter ones come back unpadded even
        // when fixed, so both calls expect the same text.
        TColunaContabil col = coluna(ccData, 10);
        col.MascaraData = QString::fromLatin1(c.mascara);
        EXPECT_EQ(FormataDadosContabil(col, true, lancamento(), Marco2010, QString()), QString::fromLatin1(c.data))
            << c.mascara;
        EXPECT_EQ(FormataDadosContabil(col, false, lancamento(), Marco2010, QString()), QString::fromLatin1(c.data))
            << c.mascara;
    }
}

TEST(ArquivoContabil, theAnalyticComplementNamesThePersonOnceInCapitals)
{
    const TColunaContabil c = coluna(ccComplementoHistorico, 60);
    // The order of the steps shows in the results: the complement is capitalised before the name
    // goes in, so "José" keeps its small letters while a second marker is left as "[NOME]".
    // Accented letters are outside a to z and stay small, as in "SALáRIO".
    const struct {
        const char* caso;
        const char* complemento;
        const char* tipo;
        const char* esperado;
    } casos[] = {
        {"analytic: a to z raised, the first marker replaced by the name as stored", "salário de [nome] em março", "A",
         "SALáRIO DE José EM MARçO"},
        {"only the first marker, whatever its case", " Pago a [NoMe] e [nome] ", "A", "PAGO A José E [NOME]"},
        {"synthetic: the complement as it comes, trimmed", " salário de [nome] ", "S", "salário de [nome]"},
        {"no marker", "folha do mes", "A", "FOLHA DO MES"},
    };
    for (const auto& x : casos) {
        TLancamentoContabil l = lancamento();
        l.Complemento = s(x.complemento);
        EXPECT_EQ(FormataDadosContabil(c, true, l, Marco2010, QString::fromLatin1(x.tipo)), s(x.esperado)) << x.caso;
    }
}

TEST(ArquivoContabil, aFixedLineIsEachColumnAtItsWidthAndADelimitedOneEndsWithTheSeparator)
{
    TEmpresaContabil e;
    e.TipoLayout = QStringLiteral("F");
    e.Tipo = QStringLiteral("S");
    TColunaContabil valor = coluna(ccValor, 12);
    valor.PontoDecimal = QStringLiteral("N");
    // The widths add up to 33. Texts are filled with blanks on the right and the amount with zeros
    // on the left; a text too long is cut, unlike an amount, which is refused.
    const std::vector<TColunaContabil> fixo{coluna(ccDia, 2), coluna(ccContaDebito, 10), coluna(ccContaCredito, 3), valor,
                                            coluna(ccEvento, 6)};
    // the credit account cut on the right to its three positions
    EXPECT_EQ(LinhaContabil(e, fixo, lancamento(), Marco2010),
              "01"
              "3101001   "
              "210"
              "000000123450"
              "0001  ");

    // The separator belongs to the layout and the delimiter to each column, hence the loop below.
    // The separator follows the last column as well.
    e.TipoLayout = QStringLiteral("D");
    e.Separador = QStringLiteral(";");
    std::vector<TColunaContabil> delimitado{coluna(ccDia), coluna(ccEvento)};
    for (TColunaContabil& c : delimitado)
        c.Delimitador = QStringLiteral("\"");
    EXPECT_EQ(LinhaContabil(e, delimitado, lancamento(), Marco2010), "\"1\";\"0001\";");
    // no delimiter, no separator: the texts side by side
    e.Separador.clear();
    for (TColunaContabil& c : delimitado)
        c.Delimitador.clear();
    // Day "1" and event "0001" simply run together.
    EXPECT_EQ(LinhaContabil(e, delimitado, lancamento(), Marco2010), "10001");
}

// A value that carries the layout's own delimiter or separator: within a delimiter the delimiter
// goes doubled, as CSV readers take it; without one the separator leaves the complement, a free
// text, and an amount, an account or a date that carries it is refused, never cut or split.
TEST(ArquivoContabil, aValueCarryingTheDelimiterOrTheSeparatorKeepsEveryLineToItsColumns)
{
    TEmpresaContabil e;
    e.TipoLayout = QStringLiteral("D");
    e.Tipo = QStringLiteral("A");
    TLancamentoContabil l = lancamento();
    // The name holds a semicolon, double quotes and a bar, so one entry serves the cases with
    // different separators and delimiters. It reaches the line through the marker, which is why
    // the type above is analytic.
    l.NomeRed = s("JOSÉ Dª SILVA; \"ZÉ\" | Nº 1");
    l.Complemento = s("salário de [nome]");
    TColunaContabil valor = coluna(ccValor);
    valor.PontoDecimal = QStringLiteral("S");
    const struct {
        const char* caso;
        const char* separador;
        const char* delimitador;
        const char* linha;   // empty: refused
        const char* motivo;
    } casos[] = {
        {"the delimiter doubled, the separator kept within it", ";", "\"",
         "\"1\";\"1234.50\";\"SALáRIO DE JOSÉ Dª SILVA; \"\"ZÉ\"\" | Nº 1\";", ""},
        {"a delimiter of its own doubled", ";", "'", "'1';'1234.50';'SALáRIO DE JOSÉ Dª SILVA; \"ZÉ\" | Nº 1';", ""},
        {"no delimiter: the separator leaves the complement", ";", "", "1;1234.50;SALáRIO DE JOSÉ Dª SILVA \"ZÉ\" | Nº 1;", ""},
        {"no delimiter: the bar as separator leaves it too", "|", "", "1|1234.50|SALáRIO DE JOSÉ Dª SILVA; \"ZÉ\"  Nº 1|", ""},
        {"no delimiter: an amount carrying the separator is refused", ".", "", "",
         "O valor \"1234.50\" do evento 0001 traz o separador \".\" do leiaute, que não tem delimitador: ele dividiria a "
         "coluna em duas. Escolha no leiaute um separador que os valores não tenham, ou um delimitador."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        e.Separador = s(c.separador);
        std::vector<TColunaContabil> colunas{coluna(ccDia), valor, coluna(ccComplementoHistorico)};
        for (TColunaContabil& col : colunas)
            col.Delimitador = s(c.delimitador);
        // Both outcomes are checked: a line where a refusal was due differs from the empty linha,
        // and a refusal where a line was due brings a message that differs from the empty motivo.
        try {
            const QString linha = LinhaContabil(e, colunas, l, Marco2010);
            EXPECT_EQ(linha, s(c.linha));
            // a strict reader finds the three columns again, the name whole
            if (!e.Separador.isEmpty() && QString::fromUtf8(c.delimitador).isEmpty()) {
                // Four pieces for three columns, since the separator after the last one leaves an
                // empty piece at the end. With a delimiter the count would not hold: the separator
                // may stand within the name.
                EXPECT_EQ(linha.split(e.Separador).size(), 4);
            }
        } catch (const TErroRegistro& erro) {
            EXPECT_EQ(erro.mensagem(), s(c.motivo));
        }
    }
}

// A line break or a tab stored in a short name (through an import or by SQL) is a blank in both
// layouts, as in every other file: it would split the entry's line or shift its columns.
TEST(ArquivoContabil, aControlCharacterInANameIsABlankAndTheLineKeepsItsWidth)
{
    TEmpresaContabil e;
    e.Tipo = QStringLiteral("A");
    TLancamentoContabil l = lancamento();
    // Each control character becomes one blank, so the carriage return and line feed leave two and
    // the text keeps its length.
    l.NomeRed = s("ANA\r\nPAULA\tSILVA");
    l.Complemento = s("salário de [nome]");
    for (const char* layout : {"F", "D"}) {
        SCOPED_TRACE(layout);
        e.TipoLayout = QString::fromLatin1(layout);
        // fixo() reads the layout type, so this must come after the assignment above.
        e.Separador = e.fixo() ? QString() : QStringLiteral(";");
        // 2 + 40 + 6 gives the 48 positions checked below. The complement takes 27 of its 40, so
        // the name is not cut.
        const std::vector<TColunaContabil> colunas{coluna(ccDia, 2), coluna(ccComplementoHistorico, 40), coluna(ccEvento, 6)};
        const QString linha = LinhaContabil(e, colunas, l, Marco2010);
        EXPECT_TRUE(linha.contains(s("ANA  PAULA SILVA"))) << linha.toStdString();
        EXPECT_FALSE(linha.contains(u'\n') || linha.contains(u'\r') || linha.contains(u'\t')) << linha.toStdString();
        if (e.fixo()) {
            EXPECT_EQ(linha.size(), 48);
        }
    }
}

TEST(ArquivoContabil, theFileNameTakesTheStoredCodeAndYearOnlyAsDigits)
{
    const struct {
        const char* codigo;
        const char* ano;
        // Empty when no name can be formed: the code and the year must both be present and made of
        // digits alone, so a path separator or a blank never reaches the file name. Leading zeros
        // of the code are kept.
        const char* nome;
    } casos[] = {
        {"0012", "2010", "CTB-FPG-0012-2010.txt"},
        {"", "", ""},
        {"0012", "", ""},
        {"..\\x", "2010", ""},
        {"0012", "20/1", ""},
        {"12 3", "2010", ""},
    };
    for (const auto& c : casos) {
        TEmpresaContabil e;
        e.CodEmpCtb = QString::fromLatin1(c.codigo);
        e.AnoEmpCtb = QString::fromLatin1(c.ano);
        EXPECT_EQ(NomeArquivoContabil(e), QString::fromLatin1(c.nome)) << c.codigo << "-" << c.ano;
    }
}

}  // namespace
