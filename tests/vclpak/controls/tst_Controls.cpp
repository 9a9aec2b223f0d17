// The edits as the user meets them: typing through masks, F2, the pt_BR money edit, and the
// "leaving this control" hook that knows where the focus goes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QSignalSpy>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "controls/CurrencyEdit.h"
#include "controls/ExitHook.h"
#include "controls/LookupComboBox.h"
#include "controls/MaskEdit.h"
#include "controls/MonthEdit.h"
#include "controls/Refusal.h"

using namespace vcl;

namespace {

void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Typing into an empty edit under a mask, from its first position.
struct MaskTypingCase {
    const char* name;
    QString mask;
    QString typed;
    const char* shown;  // the edit text with the mask's literals and blanks; nullptr: not checked
    QString stored;     // fieldText()
};

class MaskEditTyping : public testing::TestWithParam<MaskTypingCase> {};

TEST_P(MaskEditTyping, StoresWhatTheMaskLetsThrough)
{
    const MaskTypingCase& c = GetParam();
    MaskEdit edit;
    edit.setEditMask(c.mask);
    edit.setCursorPosition(0);
    typeText(&edit, c.typed);
    if (c.shown) {
        EXPECT_EQ(edit.editText(), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(edit.fieldText(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    MaskEdit, MaskEditTyping,
    testing::Values(
        MaskTypingCase{"TypedCodeIsStoredWithoutLiteralsUnderSemicolonZero", QStringLiteral("99\\-99999;0;_"),
                       QStringLiteral("1234567"), "12-34567", QStringLiteral("1234567")},
        MaskTypingCase{"HalfTypedCodeKeepsWhatWasTyped", QStringLiteral("999\\.999\\.999\\-99;0;_"),
                       QStringLiteral("5299"), "529.9__.___-__", QStringLiteral("5299")},
        MaskTypingCase{"UpperCaseMaskTurnsAccentedLettersUp", QStringLiteral(">LL"), QStringLiteral("sã"), nullptr,
                       QStringLiteral("SÃ")},
        MaskTypingCase{"DigitMaskRefusesLetters", QStringLiteral("!9999;0;_"), QStringLiteral("1a2"), nullptr,
                       QStringLiteral("12")}),
    [](const testing::TestParamInfo<MaskTypingCase>& info) { return std::string(info.param.name); });

// A paste into a masked edit keeps the letters and digits the mask takes when they fill it exactly
// (spaces and punctuation dropped); anything else is refused in words and the edit keeps its text.
struct MaskPasteCase {
    const char* name;
    const char* mask;
    const char* pasted;
    const char* stored;   // fieldText() after the paste; nullptr: refused, the text kept
    const char* refusal;  // the words, when refused
};

class MaskEditPaste : public testing::TestWithParam<MaskPasteCase> {};

TEST_P(MaskEditPaste, KeepsTheDigitsThatFitOrRefusesInWords)
{
    const MaskPasteCase& c = GetParam();
    QStringList recusas;
    setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
    MaskEdit edit;
    edit.setEditMask(QString::fromUtf8(c.mask));
    edit.setFieldText(QStringLiteral("1"));
    const QString antes = edit.fieldText();
    QSignalSpy editado(&edit, &QLineEdit::textEdited);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    if (c.stored) {
        EXPECT_EQ(edit.fieldText(), QString::fromUtf8(c.stored));
        EXPECT_EQ(editado.count(), 1);  // a bound field hears of it as of typing
        EXPECT_TRUE(recusas.isEmpty()) << recusas.join(u'|').toStdString();
    } else {
        EXPECT_EQ(edit.fieldText(), antes);
        EXPECT_EQ(recusas, QStringList{QString::fromUtf8(c.refusal)});
    }
    setRefusalHandler({});
}

INSTANTIATE_TEST_SUITE_P(
    MaskEdit, MaskEditPaste,
    testing::Values(
        MaskPasteCase{"CepWithItsHyphen", "99999\\-999;0;_", "01310-100", "01310100", nullptr},
        MaskPasteCase{"CepWithPointAndBlanks", "99999\\-999;0;_", " 01.310-100 ", "01310100", nullptr},
        MaskPasteCase{"FourHundredDigitsIntoACep", "99999\\-999;0;_", "0131010000000000000000000000000000000000", nullptr,
                      "O texto colado não cabe no campo, que aceita 8 dígitos (_____-___).\rNada foi colado."},
        MaskPasteCase{"LettersIntoACep", "99999\\-999;0;_", "ABC", nullptr,
                      "O texto colado não cabe no campo, que aceita 8 dígitos (_____-___).\rNada foi colado."},
        MaskPasteCase{"HalfACep", "99999\\-999;0;_", "01310", nullptr,
                      "O texto colado não cabe no campo, que aceita 8 dígitos (_____-___).\rNada foi colado."},
        MaskPasteCase{"CpfAsPrinted", "999\\.999\\.999\\-99;0;_", "529.982.247-25", "52998224725", nullptr},
        MaskPasteCase{"DateUnderSemicolonOne", "!99/99/9999;1;_", "16/12/2026", "16/12/2026", nullptr},
        MaskPasteCase{"ShortCodeOfAMaskWithoutLiterals", "9999;0;_", "12", "12", nullptr},
        MaskPasteCase{"LongCodeOfAMaskWithoutLiterals", "9999;0;_", "12345", nullptr,
                      "O texto colado não cabe no campo, que aceita até 4 dígitos.\rNada foi colado."},
        MaskPasteCase{"LettersUpperCasedByTheMask", ">LL;0;_", "sp", "SP", nullptr}),
    [](const testing::TestParamInfo<MaskPasteCase>& info) { return std::string(info.param.name); });

// A telephone takes 8 digits or a mobile's 9, the DDD apart: typed or pasted, the hyphen falls
// before the last four and the field holds the digits; too few are refused on leaving forward,
// and a paste that is no such telephone is refused with the text kept.
TEST(MaskEdit, PhoneTakesEightOrNineDigits)
{
    QStringList recusas;
    setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
    QWidget janela;
    auto* fone = new MaskEdit(&janela);
    auto* outro = new MaskEdit(&janela);
    fone->setPhone();
    fone->setFieldText(QStringLiteral("31415926"));  // a row stored before mobiles were taken
    EXPECT_EQ(fone->text(), QStringLiteral("3141-5926"));
    fone->clear();
    typeText(fone, QStringLiteral("912345678"));
    EXPECT_EQ(fone->text(), QStringLiteral("91234-5678"));
    EXPECT_EQ(fone->fieldText(), QStringLiteral("912345678"));
    typeText(fone, QStringLiteral("9a-"));  // a tenth digit, a letter: not taken
    EXPECT_EQ(fone->fieldText(), QStringLiteral("912345678"));
    QTest::keyClick(fone, Qt::Key_Backspace);
    EXPECT_EQ(fone->text(), QStringLiteral("9123-4567"));
    const QString colagem = QString::fromUtf8(
        "O texto colado não cabe no campo, que aceita um telefone de 8 dígitos, ou 9 de um celular, sem o DDD.\rNada foi colado.");
    const struct {
        const char* colado;
        const char* guardado;  // nullptr: refused
    } colas[] = {{"(11) 3141-5926", nullptr}, {"3141-5926", "31415926"}, {"9 8765-4321", "987654321"}, {"ABC", nullptr},
                 {"3141-592", nullptr}, {"ramal 31415926", nullptr}};
    for (const auto& c : colas) {
        SCOPED_TRACE(c.colado);
        recusas.clear();
        const QString antes = fone->fieldText();
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.colado));
        QTest::keyClick(fone, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(fone->fieldText(), c.guardado ? QString::fromLatin1(c.guardado) : antes);
        EXPECT_EQ(recusas, c.guardado ? QStringList() : QStringList{colagem});
    }
    recusas.clear();
    fone->clear();
    typeText(fone, QStringLiteral("3141592"));
    fone->triggerExit(outro);
    EXPECT_EQ(recusas, QStringList{QString::fromUtf8("O telefone tem 7 dígitos; digite 8, ou 9 de um celular, sem o DDD.")});
    setRefusalHandler({});
}

TEST(MaskEdit, TypedDateKeepsItsSlashesUnderSemicolonOne)
{
    DateEdit edit;
    edit.setCursorPosition(0);
    QTest::keyClicks(&edit, "29022024");
    EXPECT_EQ(edit.fieldText(), "29/02/2024");
    EXPECT_TRUE(edit.isValidDate());
    EXPECT_EQ(edit.date(), QDate(2024, 2, 29));
}

TEST(MaskEdit, ChangingTheMaskKeepsTheStoredText)
{
    MaskEdit edit;
    edit.setFieldText(QStringLiteral("1234567"));
    edit.setEditMask(QStringLiteral("99\\-99999;0;_"));
    EXPECT_EQ(edit.editText(), "12-34567");
    edit.setEditMask(QString());
    EXPECT_EQ(edit.text(), "1234567");
}

// A width a form fixed, or a layout's squeeze, never hides part of a mask or of a short field:
// the edit grows to its whole text (digits as '0'); a long text keeps the width it was given.
TEST(MaskEdit, NeverNarrowerThanItsMaskOrShortField)
{
    struct Caso {
        const char* nome;
        const char* mascara;
        int tamanho;
        const char* inteiro;  // what must show whole; empty: nothing
    };
    const Caso casos[] = {
        {"date", "!99/99/9999;1;_", 0, "00/00/0000"},
        {"code with a literal", "99\\-99999;0;_", 0, "00-00000"},
        {"letters", ">LL;0;_", 0, "AA"},
        {"short field", "", 5, "00000"},
        {"long text scrolls", "", 60, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QWidget janela;
        auto* layout = new QVBoxLayout(&janela);
        auto* e = new ComboEdit(&janela);
        if (*c.mascara)
            e->setEditMask(QString::fromLatin1(c.mascara));
        else
            e->setMaxLength(c.tamanho);
        e->setFixedWidth(30);
        layout->addWidget(e);
        janela.show();
        QApplication::processEvents();
        EXPECT_EQ(e->fullText(), QString::fromLatin1(c.inteiro));
        const int precisa = *c.inteiro ? widthToShow(e, QString::fromLatin1(c.inteiro)) : 30;
        EXPECT_EQ(e->width(), precisa);
        // fixed again while shown
        e->setFixedWidth(20);
        QApplication::processEvents();
        EXPECT_EQ(e->width(), *c.inteiro ? precisa : 20);
    }
}

TEST(DateEdit, EmptyDateIsAllowedAndNotADate)
{
    DateEdit edit;
    EXPECT_TRUE(edit.isEmptyDate());
    EXPECT_FALSE(edit.isValidDate());
    EXPECT_EQ(edit.fieldText(), "");
    edit.setDate(QDate(2024, 1, 5));
    EXPECT_EQ(edit.editText(), "05/01/2024");
    edit.setDate(QDate());
    EXPECT_TRUE(edit.isEmptyDate());
}

// A day the calendar has not is said by its own fault when Tab leaves the date, the focus stays
// and the form's own check on leaving it does not run; Shift+Tab leaves it as typed, for the
// form's OK to ask for, as OK pressed by its key does; a Cancel button leaves it without a word; a
// real day leaves in silence.
TEST(DateEdit, ADayTheCalendarHasNotIsSaidWhenTabLeavesIt)
{
    QWidget janela;
    auto* antes = new MaskEdit(&janela);
    auto* data = new DateEdit(&janela);
    auto* depois = new MaskEdit(&janela);
    auto* cancela = new QPushButton(QStringLiteral("Cancelar"), &janela);
    auto* layout = new QVBoxLayout(&janela);
    for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(data), static_cast<QWidget*>(depois),
                       static_cast<QWidget*>(cancela)})
        layout->addWidget(w);
    cancela->setFocusPolicy(Qt::StrongFocus);
    markCancelButton(cancela);
    janela.show();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    QStringList recusas;
    setRefusalHandler([&](QWidget* w, const QString& m) { recusas << (w == data ? m : QStringLiteral("?") + m); });
    int saidasDoForm = 0;
    QObject::connect(data, &MaskEdit::onExit, [&](QWidget*) { ++saidasDoForm; });

    const struct {
        const char* digitado;
        Qt::Key tecla;
        QWidget* foco;  // where the focus is after the key
        const char* recusa;
        int saidasDoForm;  // the form's check runs unless the day was refused before it
    } casos[] = {
        {"29022011", Qt::Key_Tab, data, "\"29/02/2011\" não é uma data: fevereiro de 2011 tem 28 dias.", 0},
        {"31062010", Qt::Key_Tab, data, "\"31/06/2010\" não é uma data: junho de 2010 tem 30 dias.", 0},
        {"00032010", Qt::Key_Tab, data, "\"00/03/2010\" não é uma data: não há dia 00.", 0},
        {"15132010", Qt::Key_Tab, data, "\"15/13/2010\" não é uma data: não há mês 13.", 0},
        // half typed: the form had its say first (it may complete a year of two digits)
        {"250320", Qt::Key_Tab, data, "Data incompleta: \"25/03/20\". Digite a data como 06/03/2010.", 1},
        {"31062010", Qt::Key_Backtab, antes, nullptr, 1},
        {"29022012", Qt::Key_Tab, depois, nullptr, 1},
        {"", Qt::Key_Tab, depois, nullptr, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + (c.tecla == Qt::Key_Tab ? " Tab" : " Shift+Tab"));
        data->setFocus();
        data->clear();
        typeText(data, QString::fromLatin1(c.digitado));
        recusas.clear();
        saidasDoForm = 0;
        QTest::keyClick(data, c.tecla, c.tecla == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(recusas, c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList{});
        EXPECT_EQ(QApplication::focusWidget(), c.foco);
        EXPECT_EQ(saidasDoForm, c.saidasDoForm);
    }
    EXPECT_EQ(data->fieldText(), "");
    // OK pressed by its key leaves the day to the form's own check, which names the field
    data->setFocus();
    typeText(data, QStringLiteral("31062010"));
    recusas.clear();
    saidasDoForm = 0;
    EXPECT_TRUE(runPendingExit(depois));
    EXPECT_TRUE(recusas.isEmpty());
    EXPECT_EQ(saidasDoForm, 1);
    data->clear();
    // typed as it was after Shift+Tab, and left for Cancel without a word
    data->setFocus();
    typeText(data, QStringLiteral("31062010"));
    recusas.clear();
    cancela->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(QApplication::focusWidget(), cancela);
    EXPECT_TRUE(recusas.isEmpty());
    EXPECT_EQ(data->fieldText(), "31/06/2010");
    setRefusalHandler({});
}

TEST(ComboEdit, F2AndTheButtonAskForTheLookup)
{
    ComboEdit edit;
    edit.setEditMask(QStringLiteral("99\\-99999;0;_"));
    QSignalSpy lookup(&edit, &ComboEdit::buttonClicked);
    QTest::keyClick(&edit, Qt::Key_F2);
    EXPECT_EQ(lookup.count(), 1);
    EXPECT_EQ(edit.fieldText(), "");  // F2 types nothing
    edit.clickButton();
    EXPECT_EQ(lookup.count(), 2);
    edit.setEnabled(false);
    edit.clickButton();
    EXPECT_EQ(lookup.count(), 2);
}

struct MoneyCase {
    const char* typed;
    const char* value;   // Currency::toString, empty for no value
    const char* shown;   // after leaving the edit
};

TEST(CurrencyEdit, ReadsAndShowsPortugueseNumbers)
{
    const std::vector<MoneyCase> cases = {
        {"1.234,56", "1234.5600", "1.234,56"},
        {"1234,56", "1234.5600", "1.234,56"},
        {"1234", "1234.0000", "1.234,00"},
        {"1.234", "1234.0000", "1.234,00"},
        {"-0,5", "-0.5000", "-0,50"},
        {"0,005", "", "0,005"},  // a third decimal is refused, never rounded
        {"", "", ""},
        {"-", "", "-"},
    };
    for (const auto& c : cases) {
        CurrencyEdit edit;
        QTest::keyClicks(&edit, c.typed);
        const auto v = edit.typedValue();
        EXPECT_EQ(v ? v->toString() : QString(), QString::fromLatin1(c.value)) << c.typed;
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&edit, &out);
        EXPECT_EQ(edit.text(), QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(CurrencyEdit, SetValueShowsThousandsAndKeypadDotTypesTheComma)
{
    CurrencyEdit edit;
    edit.setValue(*Currency::parse("1234567.891"));
    EXPECT_EQ(edit.text(), "1.234.567,89");
    EXPECT_EQ(edit.value().toString(), "1234567.8900");

    CurrencyEdit typed;
    QTest::keyClicks(&typed, "12");
    QTest::keyClick(&typed, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClicks(&typed, "5");
    EXPECT_EQ(typed.text(), "12,5");
    EXPECT_EQ(typed.value().toString(), "12.5000");
}

// One rule reads every money, reference and hour edit: a point groups thousands in threes, the
// comma starts the decimals, an hours edit reads "h:mm"; what the rule cannot read, or a negative
// number where none is taken, is refused with a message on leaving, never read as another number.
TEST(CurrencyEdit, ReadsOneRuleAndRefusesWhatItCannotRead)
{
    using Modo = CurrencyEdit::HourMode;
    struct Caso {
        const char* digitado;
        Modo modo;
        bool negativo;       // negatives taken
        const char* valor;   // Currency::toString; empty: refused
    };
    const std::vector<Caso> casos{
        {"1.000,00", Modo::None, true, "1000.0000"},
        {"1.000", Modo::None, true, "1000.0000"},
        {"12.345.678,9", Modo::None, true, "12345678.9000"},
        {",5", Modo::None, true, "0.5000"},
        {"1.00", Modo::None, true, ""},        // a point is no decimal comma
        {"10.5", Modo::None, true, ""},
        {"1,000.00", Modo::None, true, ""},
        {"1.0000", Modo::None, true, ""},
        {"10:30", Modo::None, true, ""},       // hours only where the edit reads hours
        {"-5,00", Modo::None, true, "-5.0000"},
        {"-5,00", Modo::None, false, ""},
        {"10:30", Modo::Decimal, true, "10.5000"},
        {"10,5", Modo::Decimal, true, "10.5000"},
        {"8:05", Modo::Decimal, true, "8.0800"},
        {"10:75", Modo::Decimal, true, ""},
        {"10:3", Modo::Decimal, true, ""},
        {"10:30", Modo::Minutes, true, "10.5000"},
        {"10,30", Modo::Minutes, true, "10.5000"},
        {"8,45", Modo::Minutes, true, "8.7500"},
        {"8,60", Modo::Minutes, true, ""},
        {"8.45", Modo::Minutes, true, ""},
    };
    QStringList recusas;
    CurrencyEdit::setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " mode " + std::to_string(int(c.modo)));
        QWidget janela;
        auto* edit = new CurrencyEdit(&janela);
        auto* proximo = new QPushButton(&janela);
        edit->setHourMode(c.modo);
        edit->setAllowNegative(c.negativo);
        QSignalSpy saidas(edit, &CurrencyEdit::onExit);
        recusas.clear();
        QTest::keyClicks(edit, c.digitado);
        const bool aceito = *c.valor != 0;
        const auto v = edit->typedValue();
        if (aceito || c.negativo) {
            EXPECT_EQ(v ? v->toString() : QString(), QString::fromLatin1(c.valor));
        }
        EXPECT_EQ(edit->refusal().isEmpty(), aceito) << edit->refusal().toStdString();
        edit->triggerExit(proximo);
        EXPECT_EQ(saidas.count(), aceito ? 1 : 0);
        EXPECT_EQ(recusas.size(), aceito ? 0 : 1);
        if (!aceito) {
            EXPECT_EQ(recusas.value(0), edit->refusal());
        }
    }
    CurrencyEdit::setRefusalHandler({});
}

TEST(CurrencyEdit, HoursWithMinutesShowAsHoursAndMinutes)
{
    CurrencyEdit edit;
    edit.setHourMode(CurrencyEdit::HourMode::Minutes);
    edit.setValue(*Currency::parse("8.75"));
    EXPECT_EQ(edit.text(), "8:45");
    EXPECT_EQ(edit.value().toString(), "8.7500");
    edit.clear();
    QTest::keyClicks(&edit, "10,30");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(&edit, &out);
    EXPECT_EQ(edit.text(), "10:30");
    edit.setHourMode(CurrencyEdit::HourMode::None);
    EXPECT_EQ(edit.text(), "10:30");  // read by the new mode only when used: not a number
    EXPECT_FALSE(edit.refusal().isEmpty());
}

// An hours edit takes no more hours than a month has (744), said as the figure, whatever the
// width; the width counts the amount written plainly, so a well-formed number is never refused by
// the points and zeros it was written with, only by the digits it needs.
TEST(CurrencyEdit, HoursPastAMonthsAndAmountsPastTheWidthAreRefusedWithTheFigure)
{
    using Modo = CurrencyEdit::HourMode;
    const char* const horas = "\".\rDigite no máximo 744 horas; nenhum mês tem mais.";
    const char* const largura = "\".\rDigite no máximo 6 caracteres.";
    struct Caso {
        Modo modo;
        const char* digitado;
        const char* recusa;  // after "Valor maior do que o campo aceita: \"" and the text; nullptr: taken
    };
    const std::vector<Caso> casos{
        {Modo::Decimal, "744", nullptr},
        {Modo::Decimal, "744,00", nullptr},
        {Modo::Decimal, "1.000", horas},
        {Modo::Decimal, "1234,5", horas},
        {Modo::Decimal, "1.000,00", horas},
        {Modo::Decimal, "744,01", horas},
        {Modo::Decimal, "745:00", horas},
        {Modo::Minutes, "744:00", nullptr},
        {Modo::Minutes, "744:01", horas},
        {Modo::Minutes, "800,30", horas},
        {Modo::None, "1.000,00", nullptr},
        {Modo::None, "0.001.000,00", nullptr},
        {Modo::None, "999.999", nullptr},
        {Modo::None, "-99.999", nullptr},
        {Modo::None, "1.000,25", largura},
        {Modo::None, "1000000", largura},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " mode " + std::to_string(int(c.modo)));
        CurrencyEdit edit;
        edit.setMaxLength(6);
        edit.setHourMode(c.modo);
        QTest::keyClicks(&edit, QString::fromUtf8(c.digitado));
        EXPECT_EQ(edit.refusal(), c.recusa ? QStringLiteral("Valor maior do que o campo aceita: \"") +
                                                 QString::fromUtf8(c.digitado) + QString::fromUtf8(c.recusa)
                                           : QString());
    }
    // an amount the edit shows is never checked against either limit
    CurrencyEdit edit;
    edit.setHourMode(Modo::Decimal);
    edit.setValue(Currency::fromInt(1000));
    EXPECT_EQ(edit.refusal(), QString());
}

// A value edit limited to 14 characters, as the forms give their amounts: the limit bounds what
// is typed, never what the edit shows once it reformats an amount or a stored one. Every key goes
// in; what is past the limit, or past the decimals, is refused on leaving with the text kept.
TEST(CurrencyEdit, TheLimitRefusesWhatItCannotHoldAndNeverCutsTheAmountShown)
{
    struct Caso {
        const char* nome;
        QString digitado;  // typed into the empty edit, then the edit is left with Tab
        QString corrige;   // then typed at the end of the reformatted text ("\b": Backspace)
        const char* mostrado;
        const char* valor;     // empty: refused, the focus kept
        const char* recusa;    // the message, when refused
    };
    const std::vector<Caso> casos{
        {"thousands points beyond the limit", "1234567890,12", "", "1.234.567.890,12", "1234567890.1200", ""},
        {"the last cent retyped", "1234567890,12", "\b3", "1.234.567.890,13", "1234567890.1300", ""},
        {"a digit more than the limit", "123456789012345", "", "123456789012345", "",
         "Valor maior do que o campo aceita: \"123456789012345\".\rDigite no máximo 14 caracteres."},
        {"a third decimal past the limit", "123456789012,5", "9", "123.456.789.012,509", "",
         "Valor com mais de 2 casas decimais: \"123.456.789.012,509\"."},
        {"typed thousands points not counted", "1.234.567.890,12", "", "1.234.567.890,12", "1234567890.1200", ""},
        {"a space or a letter never dropped", "1 000,00", "", "1 000,00", "",
         "Valor inválido: \"1 000,00\".\rDigite o valor como 1.000,00."},
    };
    QStringList recusas;
    CurrencyEdit::setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        recusas.clear();
        QWidget janela;
        auto* edit = new CurrencyEdit(&janela);
        edit->setMaxLength(14);
        auto* depois = new QLineEdit(&janela);
        janela.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        janela.activateWindow();
        edit->setFocus();
        QTest::keyClicks(edit, c.digitado);
        QTest::keyClick(edit, Qt::Key_Tab);
        if (!c.corrige.isEmpty()) {
            ASSERT_TRUE(depois->hasFocus());
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_End);
            for (const QChar ch : c.corrige) {
                if (ch == u'\b')
                    QTest::keyClick(edit, Qt::Key_Backspace);
                else
                    QTest::keyClicks(edit, QString(ch));
            }
            QTest::keyClick(edit, Qt::Key_Tab);
        }
        const bool aceito = *c.valor != 0;
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.mostrado));
        EXPECT_EQ(edit->typedValue() ? edit->typedValue()->toString() : QString(), QString::fromLatin1(c.valor));
        EXPECT_EQ(depois->hasFocus(), aceito);
        EXPECT_EQ(recusas, aceito ? QStringList() : QStringList{QString::fromUtf8(c.recusa)});
    }
    CurrencyEdit::setRefusalHandler({});

    // An amount set in whole, as a stored one is shown, never checked against the limit; an edit
    // narrower than it widens to show it whole.
    QWidget janela;
    auto* edit = new CurrencyEdit(&janela);
    edit->setMaxLength(14);
    edit->setMaximumWidth(60);
    edit->setValue(*Currency::parse("999999999999.99"));
    EXPECT_EQ(edit->text(), "999.999.999.999,99");
    EXPECT_EQ(edit->value().toString(), "999999999999.9900");
    EXPECT_TRUE(edit->refusal().isEmpty());
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()));
}

// A form with a code edit, a name edit and a cancel button, as the edit forms have.
struct Form {
    QWidget window;
    ComboEdit* code = new ComboEdit(&window);
    MaskEdit* name = new MaskEdit(&window);
    QPushButton* cancel = new QPushButton(QStringLiteral("Cancelar"), &window);
    Form()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(code);
        layout->addWidget(name);
        layout->addWidget(cancel);
        cancel->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

TEST(ExitHook, ReportsTheControlThatReceivesTheFocus)
{
    Form form;
    std::vector<QWidget*> nexts;
    QObject::connect(form.code, &MaskEdit::onExit, [&](QWidget* next) { nexts.push_back(next); });
    form.code->setFocus();
    form.name->setFocus();
    form.code->setFocus();
    form.cancel->setFocus();
    ASSERT_EQ(nexts.size(), 2u);
    EXPECT_EQ(nexts[0], form.name);
    EXPECT_EQ(nexts[1], form.cancel);
}

TEST(ExitHook, FocusSentBackByTheCheckIsNotAnExitOfTheOtherControl)
{
    Form form;
    int nameExits = 0;
    QObject::connect(form.name, &MaskEdit::onExit, [&](QWidget*) { ++nameExits; });
    // The code check refuses an empty code unless the user is cancelling.
    QObject::connect(form.code, &MaskEdit::onExit, [&](QWidget* next) {
        if (next != form.cancel && form.code->fieldText().isEmpty())
            form.code->setFocus();
    });
    form.code->setFocus();
    form.name->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), form.code);
    EXPECT_EQ(nameExits, 0);
    form.cancel->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), form.cancel);
}

// The check on leaving the name learns whether the clerk went back (Shift+Tab) or on (Tab, a
// click): an empty required field may then be left backwards.
TEST(ExitHook, TellsTheCheckWhetherTheClerkWentBack)
{
    Form form;
    std::vector<bool> deVolta;
    QObject::connect(form.name, &MaskEdit::onExit, [&](QWidget*) { deVolta.push_back(exitGoesBack()); });
    form.name->setFocus();
    QTest::keyClick(form.name, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(QApplication::focusWidget() == form.code || form.code->isAncestorOf(QApplication::focusWidget()));
    form.name->setFocus();
    QTest::keyClick(form.name, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form.cancel);
    form.name->setFocus();
    form.code->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(deVolta, (std::vector<bool>{true, false, false}));
    EXPECT_FALSE(exitGoesBack());
}

TEST(ExitHook, ChecksRunWithoutRealFocus)
{
    MaskEdit code;
    QPushButton cancel;
    QWidget* seen = nullptr;
    QObject::connect(&code, &MaskEdit::onExit, [&](QWidget* next) { seen = next; });
    code.triggerExit(&cancel);
    EXPECT_EQ(seen, &cancel);

    CurrencyEdit money;
    LookupComboBox combo;
    QSignalSpy moneyExit(&money, &CurrencyEdit::onExit);
    QSignalSpy comboExit(&combo, &LookupComboBox::onExit);
    money.triggerExit(nullptr);
    combo.triggerExit(&code);
    EXPECT_EQ(moneyExit.count(), 1);
    EXPECT_EQ(comboExit.count(), 1);
}

TEST(LookupComboBox, ShowsTheTextAndKeepsTheKey)
{
    LookupComboBox combo;
    combo.setItems({{qint64(11), QStringLiteral("RJ")}, {qint64(25), QStringLiteral("SP")}});
    EXPECT_TRUE(combo.keyValue().isNull());
    combo.setKeyValue(qint64(25));
    EXPECT_EQ(combo.currentText(), "SP");
    QSignalSpy chosen(&combo, &LookupComboBox::keyValueChanged);
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Up);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toLongLong(), 11);
    combo.setKeyValue(qint64(99));
    EXPECT_EQ(combo.currentText(), "");
}

TEST(RadioGroup, ItemIndexFollowsTheCheckedButton)
{
    RadioGroup group;
    group.setItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    group.show();
    EXPECT_EQ(group.itemIndex(), -1);
    QSignalSpy clicked(&group, &RadioGroup::itemClicked);
    QTest::mouseClick(group.button(1), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(clicked.count(), 1);
    group.setItemIndex(-1);
    EXPECT_EQ(group.itemIndex(), -1);
}

}  // namespace

namespace {

// January 2026's month edit between two edits of a shown, active window, entered by Tab.
struct JanelaDoMes {
    QWidget janela;
    QLineEdit* antes = new QLineEdit(&janela);
    MonthEdit* mes = new MonthEdit(QDate(2026, 1, 1), &janela);
    QLineEdit* depois = new QLineEdit(&janela);

    bool entraComTab()
    {
        auto* layout = new QVBoxLayout(&janela);
        for (QWidget* w : {static_cast<QWidget*>(antes), static_cast<QWidget*>(mes), static_cast<QWidget*>(depois)})
            layout->addWidget(w);
        janela.show();
        if (!QTest::qWaitForWindowExposed(&janela))
            return false;
        janela.activateWindow();
        if (!QTest::qWaitForWindowActive(&janela))
            return false;
        antes->setFocus();
        QTest::keyClick(antes, Qt::Key_Tab);
        return mes->hasFocus();
    }
};

// The month typed over the one shown, Tab or "/" to its year, the year typed, Tab to leave.
struct MesDigitado {
    const char* nome;
    const char* mes;
    const char* separador;  // "\t" or "/"
    const char* ano;
    bool lido;            // false: refused, the focus kept
    QDate data;           // the month the edit holds then
    const char* mostrado;
    const char* recusa;
    bool treze = false;  // the 13th salary's competence allowed (the SEFIP's)
};

class MonthEditTyping : public testing::TestWithParam<MesDigitado> {};

TEST_P(MonthEditTyping, TakesTheMonthByNumberOrNameAndGoesOnToTheYear)
{
    const MesDigitado& c = GetParam();
    QStringList recusas;
    setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
    JanelaDoMes j;
    MonthEdit* mes = j.mes;
    mes->setThirteenthAllowed(c.treze);
    QSignalSpy mudancas(mes, &MonthEdit::dateChanged);
    ASSERT_TRUE(j.entraComTab());
    typeText(mes, QString::fromUtf8(c.mes));
    if (*c.separador == '\t')
        QTest::keyClick(mes, Qt::Key_Tab);
    else
        QTest::keyClicks(mes, QStringLiteral("/"));
    ASSERT_TRUE(mes->hasFocus()) << "the month's Tab left the edit";
    if (recusas.isEmpty()) {
        // the year is the part that takes the keys now
        EXPECT_EQ(mes->selectedText(), QStringLiteral("2026"));
        QTest::keyClicks(mes, QString::fromLatin1(c.ano));
        QTest::keyClick(mes, Qt::Key_Tab);
    }
    EXPECT_EQ(mes->text(), QString::fromUtf8(c.mostrado));
    EXPECT_EQ(j.depois->hasFocus(), c.lido);
    EXPECT_EQ(recusas, *c.recusa ? QStringList{QString::fromUtf8(c.recusa)} : QStringList());
    EXPECT_EQ(mes->date(), c.data);
    EXPECT_EQ(mes->isThirteenth(), c.lido && mes->text().startsWith(QStringLiteral("13/")));
    if (c.data != QDate(2026, 1, 1)) {
        ASSERT_FALSE(mudancas.isEmpty());
        EXPECT_EQ(mudancas.last().at(0).toDate(), c.data);
    }
    setRefusalHandler({});
}

INSTANTIATE_TEST_SUITE_P(
    Meses, MonthEditTyping,
    testing::Values(
        MesDigitado{"twoDigits", "06", "\t", "2025", true, QDate(2025, 6, 1), "junho/2025", ""},
        MesDigitado{"oneDigitAndSlash", "6", "/", "2024", true, QDate(2024, 6, 1), "junho/2024", ""},
        MesDigitado{"threeLetters", "jun", "\t", "2025", true, QDate(2025, 6, 1), "junho/2025", ""},
        MesDigitado{"wholeNameInCapitals", "JUNHO", "/", "2025", true, QDate(2025, 6, 1), "junho/2025", ""},
        MesDigitado{"accentTyped", "Março", "\t", "2024", true, QDate(2024, 3, 1), "março/2024", ""},
        MesDigitado{"accentLeftOut", "marco", "\t", "2024", true, QDate(2024, 3, 1), "março/2024", ""},
        MesDigitado{"december", "12", "\t", "2030", true, QDate(2030, 12, 1), "dezembro/2030", ""},
        MesDigitado{"monthThirteen", "13", "\t", "", false, QDate(2026, 1, 1), "13/2026",
                    "Mês inválido: \"13\".\rDigite o mês como 06 ou jun."},
        MesDigitado{"twoLettersOfTwoMonths", "ju", "/", "", false, QDate(2026, 1, 1), "ju/2026",
                    "Mês inválido: \"ju\".\rDigite o mês como 06 ou jun."},
        MesDigitado{"notAMonth", "xyz", "\t", "", false, QDate(2026, 1, 1), "xyz/2026",
                    "Mês inválido: \"xyz\".\rDigite o mês como 06 ou jun."},
        MesDigitado{"zero", "0", "\t", "", false, QDate(2026, 1, 1), "0/2026", "Mês inválido: \"0\".\rDigite o mês como 06 ou jun."},
        MesDigitado{"aShortYear", "06", "\t", "25", false, QDate(2026, 6, 1), "junho/25",
                    "Ano inválido: \"25\".\rDigite o ano com quatro dígitos."},
        // the 13th salary's competence is of December's year, and only where it is allowed
        MesDigitado{"thirteenWhereAllowed", "13", "/", "2010", true, QDate(2010, 12, 1), "13/2010", "", true},
        MesDigitado{"aMonthWhereThirteenIsAllowed", "jun", "\t", "2010", true, QDate(2010, 6, 1), "junho/2010", "", true},
        MesDigitado{"fourteenWhereThirteenIsAllowed", "14", "\t", "", false, QDate(2026, 1, 1), "14/2026",
                    "Mês inválido: \"14\".\rDigite o mês como 06 ou jun, ou 13 para o 13º salário.", true}),
    [](const testing::TestParamInfo<MesDigitado>& i) { return std::string(i.param.nome); });

}  // namespace

// Shift+Tab goes from the year back to the month, and from the month to the control before; the
// arrows step the part the cursor is in.
TEST(MonthEdit, ShiftTabGoesBackAPartAndTheArrowsStepIt)
{
    JanelaDoMes j;
    MonthEdit* mes = j.mes;
    ASSERT_TRUE(j.entraComTab());
    EXPECT_EQ(mes->selectedText(), QStringLiteral("janeiro"));
    QTest::keyClick(mes, Qt::Key_Down);
    EXPECT_EQ(mes->text(), QStringLiteral("dezembro/2025"));
    EXPECT_EQ(mes->selectedText(), QStringLiteral("dezembro"));
    QTest::keyClick(mes, Qt::Key_Tab);
    EXPECT_EQ(mes->selectedText(), QStringLiteral("2025"));
    QTest::keyClick(mes, Qt::Key_Up);
    EXPECT_EQ(mes->date(), QDate(2026, 12, 1));
    QTest::keyClick(mes, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(mes->hasFocus());
    EXPECT_EQ(mes->selectedText(), QStringLiteral("dezembro"));
    QTest::keyClick(mes, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(j.antes->hasFocus());
}

// Shift+Tab goes back from a month or a year that cannot be read as from any field: the text stays
// as typed, unread and unsaid (the form's OK says it), the month held stays the last one read.
TEST(MonthEdit, ShiftTabLeavesAWrongMonthOrYearAsTyped)
{
    const struct {
        const char* mes;
        const char* ano;  // nullptr: Shift+Tab from the month
        const char* mostrado;
        QDate data;  // the last month read
    } casos[] = {{"97", nullptr, "97/2026", QDate(2026, 1, 1)}, {"06", "26", "junho/26", QDate(2026, 6, 1)}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mostrado);
        QStringList recusas;
        setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
        JanelaDoMes j;
        MonthEdit* mes = j.mes;
        ASSERT_TRUE(j.entraComTab());
        typeText(mes, QString::fromLatin1(c.mes));
        if (c.ano) {
            QTest::keyClick(mes, Qt::Key_Tab);
            QTest::keyClicks(mes, QString::fromLatin1(c.ano));
            QTest::keyClick(mes, Qt::Key_Backtab, Qt::ShiftModifier);  // from the year to the month
            ASSERT_TRUE(mes->hasFocus());
        }
        QTest::keyClick(mes, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(j.antes->hasFocus());
        EXPECT_EQ(mes->text(), QString::fromLatin1(c.mostrado));
        EXPECT_TRUE(recusas.isEmpty()) << recusas.join(u'|').toStdString();
        EXPECT_FALSE(mes->refusal().isEmpty());
        EXPECT_EQ(mes->date(), c.data);
        setRefusalHandler({});
    }
}

// Where the 13th salary has its competence, it comes after December in the arrows' steps, and a
// year's step keeps it.
TEST(MonthEdit, TheThirteenthComesAfterDecemberWhereAllowed)
{
    JanelaDoMes j;
    MonthEdit* mes = j.mes;
    mes->setThirteenthAllowed(true);
    mes->setDate(QDate(2025, 12, 1));
    ASSERT_TRUE(j.entraComTab());
    const struct {
        Qt::Key tecla;
        const char* mostrado;
    } passos[] = {{Qt::Key_Up, "13/2025"}, {Qt::Key_Up, "janeiro/2026"}, {Qt::Key_Down, "13/2025"},
                  {Qt::Key_Tab, "13/2025"}, {Qt::Key_Up, "13/2026"}, {Qt::Key_Down, "13/2025"}};
    for (const auto& p : passos) {
        QTest::keyClick(mes, p.tecla);
        EXPECT_EQ(mes->text(), QString::fromLatin1(p.mostrado));
    }
    EXPECT_TRUE(mes->isThirteenth());
    EXPECT_EQ(mes->month(), 13);
    EXPECT_EQ(mes->date(), QDate(2025, 12, 1));
    mes->setDate(QDate(2025, 11, 1));
    EXPECT_FALSE(mes->isThirteenth());
    EXPECT_EQ(mes->text(), QStringLiteral("novembro/2025"));
}

// Where the form allows it the month may be left empty: erased, Tab leaves it holding no month;
// elsewhere an erased month is refused as before.
TEST(MonthEdit, AnEmptyMonthOnlyWhereAllowed)
{
    const struct {
        bool permitido;
        bool sai;  // Tab leaves the edit
        QDate data;
        int recusas;
    } casos[] = {{true, true, QDate(), 0}, {false, false, QDate(2026, 1, 1), 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.permitido);
        QStringList recusas;
        setRefusalHandler([&](QWidget*, const QString& m) { recusas << m; });
        JanelaDoMes j;
        MonthEdit* mes = j.mes;
        mes->setEmptyAllowed(c.permitido);
        QSignalSpy mudancas(mes, &MonthEdit::dateChanged);
        ASSERT_TRUE(j.entraComTab());
        QTest::keyClick(mes, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(mes, Qt::Key_Delete);
        QTest::keyClick(mes, Qt::Key_Tab);
        EXPECT_EQ(j.depois->hasFocus(), c.sai);
        EXPECT_EQ(recusas.size(), c.recusas);
        EXPECT_EQ(mes->date(), c.data);
        EXPECT_EQ(mes->isEmpty(), c.permitido);
        EXPECT_EQ(mes->refusal().isEmpty(), c.permitido);
        if (c.permitido) {
            ASSERT_EQ(mudancas.size(), 1);
            EXPECT_FALSE(mudancas.last().at(0).toDate().isValid());
            // a month typed into the empty edit is read as anywhere
            QTest::keyClick(j.depois, Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_TRUE(mes->hasFocus());
            typeText(mes, QStringLiteral("jun"));
            QTest::keyClick(mes, Qt::Key_Tab);
            QTest::keyClicks(mes, QStringLiteral("2025"));
            QTest::keyClick(mes, Qt::Key_Tab);
            EXPECT_EQ(mes->text(), QStringLiteral("junho/2025"));
            EXPECT_EQ(mes->date(), QDate(2025, 6, 1));
            // and the form empties it again by an invalid date
            mes->setDate(QDate());
            EXPECT_TRUE(mes->text().isEmpty());
            EXPECT_FALSE(mes->date().isValid());
        }
        setRefusalHandler({});
    }
}
