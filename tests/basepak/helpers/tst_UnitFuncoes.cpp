// The text, date, document and number helpers as the forms call them.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitFuncoesEdit.h"

namespace {

// An empty probable means there is no number to offer. In a valid row it repeats the typed digits
// without their mask.
struct DocCase {
    const char* name;
    const char* typed;
    bool valid;
    const char* probable;
};

using Check = bool (*)(const QString&, QString&);

// Shared by the three tables: checks both the verdict returned and the number left in the second
// argument.
void expectDocument(Check check, const DocCase& c)
{
    // Starts with junk so that a function which refuses a number without clearing the argument
    // fails the rows whose probable is empty.
    QString probable = QStringLiteral("stale");
    EXPECT_EQ(check(QString::fromUtf8(c.typed), probable), c.valid) << c.name;
    EXPECT_EQ(probable, QString::fromLatin1(c.probable)) << c.name;
}

// C.P.F. with 11 digits and C.N.P.J. with 14, told apart by the count of digits.
const std::vector<DocCase> kCnpjCpf = {
    {"cpf valid, masked", "529.982.247-25", true, "52998224725"},
    {"cpf valid, digits only", "11144477735", true, "11144477735"},
    {"cpf valid with leading zeros", "000.000.001-91", true, "00000000191"},
    {"cpf first check digit wrong", "529.982.247-35", false, "52998224725"},
    {"cpf second check digit wrong", "529.982.247-24", false, "52998224725"},
    {"cpf base digit wrong", "529.982.248-25", false, "52998224806"},
    {"cpf of 9 digits lacks both check digits", "123456789", false, "12345678909"},
    {"cpf of 10 digits lacks one check digit", "1234567890", false, "12345678909"},
    {"cnpj valid, masked", "11.222.333/0001-81", true, "11222333000181"},
    {"cnpj valid with leading zeros", "00.000.000/0001-91", true, "00000000000191"},
    {"cnpj wrong check digits", "11.222.333/0001-18", false, "11222333000181"},
    {"cnpj of 12 digits lacks check digits", "112223330001", false, "11222333000181"},
    {"cnpj of 13 digits", "1122233300018", false, "11222333000181"},
    {"too many digits", "112223330001811", false, ""},
    {"nothing typed", " .   .   -  ", false, ""},
    // a run of one digit adds up but is no one's: refused with no probable number
    {"cpf of zeros", "000.000.000-00", false, ""},
    {"cpf of ones", "111.111.111-11", false, ""},
    {"cpf of 9 nines completes to a run", "999999999", false, ""},
    {"cnpj of zeros", "00.000.000/0000-00", false, ""},
    {"cnpj of ones, wrong digits besides", "11.111.111/1111-11", false, ""},
    // no establishment has the order 0000: no probable number either
    {"cnpj of order 0000, check digits right", "11.222.333/0000-09", false, ""},
    {"cnpj of order 0000 lacking check digits", "112223330000", false, ""},
    {"cnpj of order 0001 after a zero", "11.222.330/0001-11", false, "11222330000148"},
};

// The base digits are taken as typed and the check digits worked out again. For 529.982.248 the
// weights 10 to 2 give 297 = 27*11, rest 0, digit 0; the weights 11 to 2 over ten digits give 346,
// rest 5, 11 - 5 = 6: hence 52998224806. A short number is not zero-filled: 1234567890 keeps its
// first nine digits as the base.
TEST(CalculaCnpjCpf, TellsCpfFromCnpjAndOffersTheProbableNumber)
{
    for (const auto& c : kCnpjCpf)
        expectDocument(&CalculaCnpjCpf, c);
}

// C.E.I.: weights 7,4,1,8,5,2,1,6,3,7,4; tens + units of the sum; 10 minus its units digit.
const std::vector<DocCase> kCei = {
    {"cei valid, masked", "11.583.00249/85", true, "115830024985"},
    // 1*7+2*4+3*1+4*8+5*5+6*2+7*1+8*6+9*3 = 169: 6 + 9 = 15, 10 - 5 = 5
    {"cei check digit from a sum above 100", "123456789005", true, "123456789005"},
    {"cei wrong check digit", "11.583.00249/84", false, "115830024985"},
    // sum 7*1 + 4*9 = 43: 4 + 3 = 7, 10 - 7 = 3
    {"cei short, zero-filled on the left", "190", false, "000000000193"},
    {"cei digits add up to a multiple of ten gives 0", "000000000550", true, "000000000550"},
    {"cei too long: probable on the first 11", "1158300249851", false, "115830024985"},
    {"nothing typed", "  .   .     /  ", false, ""},
};

// Zeros fill the number to twelve places before its last digit is split off, so 190 is base 19
// with check digit 0. A result of 10 is written as 0: for 550, 5*7 + 5*4 = 55, 5 + 5 = 10, 10 - 0
// = 10. Excess digits still give a probable number, unlike in CalculaCnpjCpf.
TEST(CalculaCEI, FollowsTheInssRule)
{
    for (const auto& c : kCei)
        expectDocument(&CalculaCEI, c);
}

// P.I.S.: weights 3,2,9,8,7,6,5,4,3,2; 11 - rest, 0 for 10 and 11.
const std::vector<DocCase> kPis = {
    {"pis valid, masked", "120.56512.20-5", true, "12056512205"},
    {"pis valid", "17045813307", true, "17045813307"},
    {"pis wrong check digit", "120.56512.20-6", false, "12056512205"},
    // 1*3+2*2+3*9+4*8+5*7+6*6+7*5+8*4+9*3 = 231 = 21*11: 11 - 0 = 11 -> 0
    {"pis rest 0 gives 0", "12345678900", true, "12345678900"},
    // 1*2 = 2: 11 - 2 = 9
    {"pis short, zero-filled on the left", "10", false, "00000000019"},
    {"nothing typed", "", false, ""},
    {"pis of zeros", "000.00000.00-0", false, ""},
    {"pis of one zero, zero-filled to a run", "0", false, ""},
    {"pis of ones, wrong digit besides", "11111111111", false, ""},
};

// A run is refused on the digits typed, even where its check digit is wrong: ten ones sum to 49,
// rest 5, digit 6, so 11111111116 would be offered if the run were not caught.
TEST(CalculaPIS, FollowsModulo11)
{
    for (const auto& c : kPis)
        expectDocument(&CalculaPIS, c);
}

TEST(TiraMask, KeepsLettersAndDigitsOnly)
{
    // The unfilled places of a mask go too, so the result may be shorter than the full number: 12
    // characters here, not 14.
    EXPECT_EQ(TiraMask("12.345.678/0001-__"), "123456780001");
    EXPECT_EQ(TiraMask("12-34567"), "1234567");
    EXPECT_EQ(TiraMask("  -     "), "");
    // Accented letters count as letters; a filter on A to Z alone would lose the ç and the ã.
    EXPECT_EQ(TiraMask(QStringLiteral("Ação 1")), QStringLiteral("Ação1"));
}

// The text is trimmed before it is filled, and the width is a minimum: nine digits at width 7 stay
// nine. With left false the zeros go after the text, which changes the number: 12 becomes 1200.
TEST(Strzero, FillsOnTheLeftWithoutLosingDigits)
{
    struct Case { const char* text; int width; bool left; const char* expected; };
    const std::vector<Case> cases = {
        {"12", 7, true, "0000012"},
        {" 12 ", 4, true, "0012"},
        {"", 4, true, "0000"},
        {"1234567", 7, true, "1234567"},
        {"123456789", 7, true, "123456789"},
        {"12", 4, false, "1200"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Strzero(c.text, c.width, c.left), c.expected) << c.text << " / " << c.width;
}

// The width comes from the control, not the caller: 99\-99999 has seven digit places, the hyphen
// not counted, so 123 gets four zeros.
TEST(Str0Mask, FillsToTheWidthOfTheMaskOrTheMaximumLength)
{
    vcl::MaskEdit masked;
    masked.setEditMask(QStringLiteral("99\\-99999;0;_"));
    masked.setFieldText(QStringLiteral("123"));
    EXPECT_EQ(Str0Mask(&masked, true), "0000123");

    // The leading ! takes no place, so the width is four.
    vcl::MaskEdit code;
    code.setEditMask(QStringLiteral("!9999;0;_"));
    code.setFieldText(QStringLiteral("12"));
    EXPECT_EQ(Str0Mask(&code, true), "0012");

    QLineEdit plain;
    plain.setMaxLength(6);
    plain.setText(QStringLiteral("45 "));
    EXPECT_EQ(Str0Mask(&plain, true), "000045");

    // With no maximum length set there is no width to fill to, and the text comes back as it is,
    // not with thousands of zeros.
    QLineEdit unlimited;
    unlimited.setText(QStringLiteral("45"));
    EXPECT_EQ(Str0Mask(&unlimited, true), "45");
}

TEST(TextHelpers, FixedWidthAndReplacement)
{
    EXPECT_EQ(PadL("12", 5), "   12");
    EXPECT_EQ(PadL("12", 5, u'0'), "00012");
    EXPECT_EQ(PadR("AB", 4), "AB  ");
    EXPECT_EQ(PadR("ABCDEF", 4), "ABCD");
    // Text too long loses its right end in PadL as well as in PadR, where Strzero would keep it
    // whole.
    EXPECT_EQ(PadL("ABCDEF", 4), "ABCD");
    EXPECT_EQ(Space(3), "   ");
    EXPECT_EQ(Space(-1), "");
    EXPECT_EQ(Replicate("-", 4), "----");
    EXPECT_EQ(SubstStr("01/02/2024", "/", "."), "01.02.2024");
    // An empty search text leaves the string alone instead of putting the replacement between its
    // characters.
    EXPECT_EQ(SubstStr("abc", "", "x"), "abc");
    EXPECT_TRUE(Empty("   "));
    EXPECT_FALSE(Empty(" a "));
    EXPECT_EQ(ApenasNumerosStr(QStringLiteral("(11) 98765-4321")), "11987654321");
    // The bar closes each number, the last one included, so a reader that splits on it finds an
    // empty piece at the end.
    EXPECT_EQ(MontaListaParaSQL({1, 22, 333}), "1|22|333|");
    EXPECT_EQ(MontaListaParaSQL({}), "");
}

// A form writes a figure in words as its template's EXTENSO and NUMEROEXTENSO do.
TEST(Extenso, TheWordsOfTheReportFunctions)
{
    EXPECT_EQ(Extenso(*vcl::Currency::parse(QStringLiteral("1250.50"))), QString::fromUtf8("mil, duzentos e cinquenta reais e cinquenta centavos"));
    EXPECT_EQ(NumeroExtenso(45), "quarenta e cinco");
}

// A year typed with two digits is written in full, the nearest hundred years around the current one.
TEST(ValidaAno, WritesATwoDigitYearInFull)
{
    // The window runs from 49 years back to 50 ahead: in 2026, 76 is 2076 (+50) but 77 is 1977
    // (-49). A year of one or three digits is left as typed. The current year is passed in, so the
    // rows do not depend on the clock.
    const struct {
        const char* texto;
        int anoAtual;
        const char* fica;
    } casos[] = {
        {"10/05/10", 2026, "10/05/2010"},   {"10/05/10__", 2026, "10/05/2010"}, {"10/05/76", 2026, "10/05/2076"},
        {"10/05/77", 2026, "10/05/1977"},   {"01/01/99", 2026, "01/01/1999"},   {"01/01/00", 2026, "01/01/2000"},
        {"10/05/2010", 2026, "10/05/2010"}, {"10/05/201_", 2026, "10/05/201_"}, {"10/05/1", 2026, "10/05/1"},
        {"  /  /    ", 2026, "  /  /    "}, {"", 2026, ""},                     {"01/01/49", 2099, "01/01/2149"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(validaAno(QString::fromLatin1(c.texto), c.anoAtual), QString::fromLatin1(c.fica)) << c.texto;
}

TEST(ValidaData, AcceptsCalendarDatesOfTheDateEdit)
{
    struct Case { const char* text; bool valid; };
    // Blanks beside a one-digit day or month are accepted, but a two-digit year is refused
    // although the day exists.
    const std::vector<Case> cases = {
        {"29/02/2024", true},  {"29/02/2023", false}, {"31/04/2024", false}, {"01/13/2024", false},
        {"1 /2 /2024", true},  {"01/02/24  ", false}, {"  /  /    ", false}, {"", false},
        {"00/01/2024", false}, {"31/12/9999", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaData(c.text), c.valid) << c.text;
}

// Mask blanks and slashes do not count as content, but a single 0 does, even though it makes no
// date.
TEST(ChecaVazio, TrueOnlyWithoutDigits)
{
    EXPECT_TRUE(ChecaVazio("  /  /    "));
    EXPECT_TRUE(ChecaVazio("__/__/____"));
    EXPECT_TRUE(ChecaVazio(""));
    EXPECT_FALSE(ChecaVazio("0 /  /    "));
}

// Mode 1 keeps cents, mode 2 whole units, and mode 3 leaves the value alone. Halves go away from
// zero: 1210.5 gives 1211, where rounding to even would give 1210, and -10.005 gives -10.01. With
// round false the rest is cut off.
TEST(ArredondaValor, RoundsToCentsOrUnits)
{
    using vcl::Currency;
    struct Case { const char* value; int mode; bool round; const char* expected; };
    const std::vector<Case> cases = {
        {"1100.0050", 1, true, "1100.0100"},   {"1100.0049", 1, true, "1100.0000"},
        {"-10.0050", 1, true, "-10.0100"},     {"1100.0099", 1, false, "1100.0000"},
        {"1210.5000", 2, true, "1211.0000"},   {"1210.4999", 2, true, "1210.0000"},
        {"1210.9900", 2, false, "1210.0000"},  {"1234.5678", 3, true, "1234.5678"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArredondaValor(*Currency::parse(c.value), c.mode, c.round).toString(), c.expected)
            << c.value << " mode " << c.mode;
}

}  // namespace
