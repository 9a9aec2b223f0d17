// Display formats, edit masks and amounts in words, as the templates print them.
#include <gtest/gtest.h>

#include "support/ImprimeQt.h"
#include "core/Currency.h"
#include "report/ReportFormat.h"

#include <QDate>

using namespace vcl;

namespace {

// One row of the display format table. The value is a QVariant because doubles, ints, Currency,
// dates and text all reach formatValue through the same argument, and the C++ type written in a
// row picks the case tested: 1234.56 arrives as a double, "1.234,56" as a string.
struct FormatCase {
    QVariant value;
    QString format;
    QString expected;
};

TEST(ReportFormat, DisplayFormatsUseTheBrazilianSeparators)
{
    // The pictures are written with a comma for thousands and a point for decimals, and the result
    // swaps them. With two sections a negative value takes the second, which brings its own sign:
    // -5 gives (5,00) with no minus. In %5.2f the width counts the whole text, so 3,14 gets one
    // leading blank.
    const std::vector<FormatCase> cases = {
        {1234.56, "###,###,##0.00", "1.234,56"},
        {QVariant::fromValue(*Currency::parse("1234567.891")), "###,###,##0.00", "1.234.567,89"},
        {QVariant::fromValue(*Currency::parse("0.005")), "###,###,##0.00", "0,01"},  // exact half rounds away
        {0, "###,###,##0.00", "0,00"},
        {-1234.5, "###,###,##0.00", "-1.234,50"},
        {1234.5, "%2.2n", "1.234,50"},
        {0.5, "%2.2n", "0,50"},
        {QVariant::fromValue(Currency::fromInt(2200)), "%2.2n", "2.200,00"},
        {"1.234,56", "%2.2n", "1.234,56"},  // a number kept as text
        {12.5, "##0.00 %", "12,50 %"},
        {1, "0000", "0001"},
        {1234567, "#,##0", "1.234.567"},
        {3.14159, "%5.2f", " 3,14"},
        {42, "%d", "42"},
        {-5, "#,##0.00;(#,##0.00)", "(5,00)"},
        {QDate(2024, 3, 5), "dd/mm/yyyy", "05/03/2024"},
        {QDate(2024, 3, 5), "dd de mmmm de yyyy", QString::fromUtf8("05 de março de 2024")},
        {QDate(2009, 12, 1), "mm/yyyy", "12/2009"},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(formatValue(c.value, c.format), c.expected) << c.format.toStdString() << " " << c.value.toString().toStdString();
}

struct MaskCase {
    QString text;
    QString mask;
    QString expected;
};

TEST(ReportFormat, EditMasksFormatStoredDigits)
{
    // A digit of the text fills each 9 in turn and an escaped character is copied: 3550308 through
    // 99\-99999 gives 35, the hyphen, then 50308. An empty text stays empty and does not print the
    // bare literals.
    const std::vector<MaskCase> cases = {
        {"3550308", "99\\-99999;0;_", "35-50308"},
        {"12345678909", "999\\.999\\.999\\-99;0;_", "123.456.789-09"},
        {"12345678909", "999.999.999-99", "123.456.789-09"},
        {"11222333000181", "99\\.999\\.999\\/9999\\-99;0;_", "11.222.333/0001-81"},
        {"123456789012", "99\\.999\\.99999\\/99;0;_", "12.345.67890/12"},
        {"12345678901", "999\\.99999\\.99\\-9;0;_", "123.45678.90-1"},
        {"01310100", "99999\\-999;0;_", "01310-100"},
        {"01310-100", "99999\\-999;0;_", "01310-100"},  // already masked text keeps its literals
        {"12345", "9999\\-9\\/99;0;_", "1234-5/  "},    // missing digits print as blanks
        {"", "99\\-99999;0;_", ""},
        {"sp", ">LL;0;_", "SP"},
    };
    for (const MaskCase& c : cases)
        EXPECT_EQ(applyEditMask(c.text, c.mask), c.expected) << c.mask.toStdString();
}

struct WordsCase {
    const char* amount;
    const char* words;
};

TEST(ReportFormat, ExtensoWritesReaisAndCentavos)
{
    // The rows cover the joining words: 1001 takes "e" after mil but 1234 a comma, an exact number
    // of millions takes "de reais" and 1000001 does not. A part that is zero is left out, unless
    // the whole amount is zero.
    const std::vector<WordsCase> cases = {
        {"1234.56", "mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {"1", "um real"},
        {"0.01", "um centavo"},
        {"0.5", "cinquenta centavos"},
        {"100", "cem reais"},
        {"101.10", "cento e um reais e dez centavos"},
        {"1000", "mil reais"},
        {"1001", "mil e um reais"},
        {"2200", "dois mil e duzentos reais"},
        {"15.15", "quinze reais e quinze centavos"},
        {"1000000", "um milhão de reais"},
        {"2500000", "dois milhões e quinhentos mil reais"},
        {"1000001", "um milhão e um reais"},
        {"0", "zero reais"},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(amountInWords(*Currency::parse(c.amount)), QString::fromUtf8(c.words)) << c.amount;
}

TEST(ReportFormat, NumeroExtensoWritesWholeNumbers)
{
    // The same wording without a currency: 1999 takes the comma after mil, as 1234 does in reais.
    const std::vector<std::pair<qint64, const char*>> cases = {
        {45, "quarenta e cinco"}, {0, "zero"}, {90, "noventa"}, {116, "cento e dezesseis"},
        {14, "quatorze"}, {1999, "mil, novecentos e noventa e nove"}};
    for (const auto& [n, words] : cases)
        EXPECT_EQ(numberInWords(n), QString::fromUtf8(words)) << n;
}

}  // namespace
