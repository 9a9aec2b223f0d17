/*
 * Cleans, pads and rounds values and works out the check digits of Brazilian documents. The three
 * Calcula functions share one path: the digits are picked out, complete() cuts or pads them to the
 * base, a rule passed in appends the check digits, and the result is both the probable number and
 * the measure of validity. Text cleaning is layered too: TextoLimpo spells out special letters,
 * then calls CaracteresEspeciais, which starts from Frxodexporttxt::Remove. Apart from constant
 * tables nothing is shared between calls.
 */
#include "helpers/UnitFuncoes.h"
#include "helpers/UnitDigitoRepetido.h"

#include "Frxodexporttxt.h"
#include "controls/DateText.h"
#include "report/ReportFormat.h"

QString TiraMask(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text)
        if (ch.isLetterOrNumber())
            result += ch;
    return result;
}

QString Strzero(const QString& text, int width, bool bEsquerda)
{
    // Measured after trimming: " 12 " at width 4 gives "0012", and a blank text gives all zeros.
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= width)
        return trimmed;
    const QString zeros(width - trimmed.size(), u'0');
    return bEsquerda ? zeros + trimmed : trimmed + zeros;
}

QString PadL(const QString& text, int width, QChar fill)
{
    // QString::left returns the whole text for a negative length, so a field with no width is
    // answered here.
    if (width <= 0)
        return QString();
    return text.size() >= width ? text.left(width) : text.rightJustified(width, fill);
}

QString PadR(const QString& text, int width, QChar fill)
{
    if (width <= 0)
        return QString();
    return text.size() >= width ? text.left(width) : text.leftJustified(width, fill);
}

QString Space(int count)
{
    return count > 0 ? QString(count, u' ') : QString();
}

QString Replicate(const QString& text, int count)
{
    return count > 0 ? text.repeated(count) : QString();
}

QString SubstStr(const QString& text, const QString& from, const QString& to)
{
    // QString::replace with an empty search text would insert `to` around every character.
    if (from.isEmpty())
        return text;
    QString result = text;
    return result.replace(from, to);
}

QString CaracteresEspeciais(const QString& text)
{
    static const QString pontuacao = QStringLiteral(" .,-/&()'");
    QString result = Frxodexporttxt::Remove(text);
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        const bool simples = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!simples && !pontuacao.contains(c))
            c = u' ';
    }
    return result;
}

QString TextoLimpo(const QString& texto)
{
    // These signs are spelled out before the cleaning, which would blank whatever is still not a
    // plain letter: "Straße 2ª" becomes "StraSSe 2A" and ends as "STRASSE 2A".
    QString ordinais;
    ordinais.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case u'º':
        case u'°': ordinais += u'O'; break;
        case u'ª': ordinais += u'A'; break;
        // letters of their own, with no accent to drop: spelled in plain letters, not blanked
        case u'Æ':
        case u'æ': ordinais += QStringLiteral("AE"); break;
        case u'Ø':
        case u'ø': ordinais += u'O'; break;
        case u'ß': ordinais += QStringLiteral("SS"); break;
        case u'Ð':
        case u'ð': ordinais += u'D'; break;
        case u'Þ':
        case u'þ': ordinais += QStringLiteral("TH"); break;
        default: ordinais += c;
        }
    }
    // simplified() after the blanking, so that a character made a blank never leaves two
    return CaracteresEspeciais(ordinais).toUpper().simplified();
}

bool ProcuraTexto(const QString& lista, const QString& codigo)
{
    const QString procurado = codigo.trimmed();
    // A list such as "115--130" splits into an empty part too, which an empty code would match.
    if (procurado.isEmpty())
        return false;
    for (const QString& c : lista.split(u'-'))
        if (c.trimmed() == procurado)
            return true;
    return false;
}

bool Empty(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString ApenasNumerosStr(const QString& text)
{
    QString result;
    // Not isDigit, which accepts digits of other scripts; digit() below subtracts '0' and needs 0
    // to 9.
    for (const QChar ch : text)
        if (ch >= u'0' && ch <= u'9')
            result += ch;
    return result;
}

bool ValidaData(const QString& text)
{
    return vcl::parseDateText(text).isValid();
}

bool ChecaVazio(const QString& text)
{
    return ApenasNumerosStr(text).isEmpty();
}

vcl::Currency ArredondaValor(vcl::Currency valor, int iModo, bool bArredonda)
{
    const auto mode = bArredonda ? vcl::Currency::Rounding::HalfAwayFromZero
                                 : vcl::Currency::Rounding::Down;
    switch (iModo) {
    case 1:
        return valor.roundedTo(2, mode);
    case 2:
        return valor.roundedTo(0, mode);
    default:
        return valor;
    }
}

bool DigitoRepetido(const QString& numero)
{
    const QString digitos = ApenasNumerosStr(numero);
    // The empty test comes first because front() needs a character. A single digit counts as
    // repeated.
    return !digitos.isEmpty() && digitos.count(digitos.front()) == digitos.size();
}

bool CnpjSemOrdem(const QString& numero)
{
    const QString digitos = ApenasNumerosStr(numero);
    return digitos.size() >= 12 && digitos.size() <= 14 && digitos.mid(8, 4) == u"0000";
}

namespace {

int digit(QChar ch) { return ch.unicode() - u'0'; }

// Modulo 11 of the Receita Federal: rest below 2 gives 0, else 11 - rest.
QChar mod11Digit(const QString& digits, const std::vector<int>& weights)
{
    int sum = 0;
    for (size_t i = 0; i < weights.size(); ++i)
        sum += digit(digits[qsizetype(i)]) * weights[i];
    const int rest = sum % 11;
    // A rest of 0 or 1 would give 11 or 10, which is no single digit.
    return QChar(u'0' + (rest < 2 ? 0 : 11 - rest));
}

// Base digits (zero-filled on the left when too few) completed with their check digits.
// `baseLength` digits are the base; the given number is valid only when it is exactly the
// completed one.
struct Completed {
    QString probable;
    bool valid;
};

template <typename Complete>
Completed complete(const QString& digits, int baseLength, int fullLength, Complete fn)
{
    // A C.P.F. typed with 10 digits, 1234567890, keeps 123456789 as base and drops the last digit;
    // the probable number is 12345678909 and the one given is invalid for its length.
    QString base = digits.left(baseLength);
    if (base.size() < baseLength)
        base = base.rightJustified(baseLength, u'0');
    const QString probable = fn(base);
    // a run of one digit has right check digits but is issued to no one (000.000.000-00,
    // 111.111.111-11): refused, and no probable number is offered for it
    if (DigitoRepetido(digits.rightJustified(fullLength, u'0')) || DigitoRepetido(probable))
        return {QString(), false};
    return {probable, digits.size() == fullLength && digits == probable};
}

const std::vector<int> kCpf1{10, 9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kCpf2{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kCnpj1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kCnpj2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
const std::vector<int> kCei{7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
const std::vector<int> kPis{3, 2, 9, 8, 7, 6, 5, 4, 3, 2};

QString withCheckDigits(QString base, const std::vector<int>& w1, const std::vector<int>& w2)
{
    // The order matters: the second sum includes the digit appended by the first. For 123456789
    // with the C.P.F. weights the sums are 210 (rest 1, digit 0) and 255 (rest 2, digit 9), giving
    // 12345678909.
    base += mod11Digit(base, w1);
    base += mod11Digit(base, w2);
    return base;
}

}  // namespace

bool CalculaCnpjCpf(const QString& numero, QString& sProvavel)
{
    const QString digits = ApenasNumerosStr(numero);
    // Cleared before any return, so a refused number leaves no earlier suggestion with the caller.
    sProvavel.clear();
    // CnpjSemOrdem answers false below 12 digits, so it never refuses a C.P.F.
    if (digits.isEmpty() || digits.size() > 14 || CnpjSemOrdem(digits))
        return false;
    Completed c;
    if (digits.size() <= 11)
        c = complete(digits, 9, 11, [](const QString& b) { return withCheckDigits(b, kCpf1, kCpf2); });
    else
        c = complete(digits, 12, 14, [](const QString& b) { return withCheckDigits(b, kCnpj1, kCnpj2); });
    sProvavel = c.probable;
    return c.valid;
}

bool CalculaCEI(const QString& numero, QString& sProvavel)
{
    QString digits = ApenasNumerosStr(numero);
    sProvavel.clear();
    if (digits.isEmpty())
        return false;
    // Padded before complete(), which would otherwise take 11 typed digits as the whole base; this
    // way the last digit typed stays the check digit.
    if (digits.size() < 12)
        digits = digits.rightJustified(12, u'0');
    const auto c = complete(digits, 11, 12, [](const QString& base) {
        int sum = 0;
        for (int i = 0; i < 11; ++i)
            sum += digit(base[i]) * kCei[size_t(i)];
        // Hundreds are dropped. A sum of 155 gives 5 + 5 = 10, then 10 - 0 = 10, which the outer
        // modulo turns into 0.
        const int tensPlusUnits = (sum / 10) % 10 + sum % 10;
        const int check = (10 - tensPlusUnits % 10) % 10;
        return base + QChar(u'0' + check);
    });
    sProvavel = c.probable;
    return c.valid;
}

bool CalculaPIS(const QString& numero, QString& sProvavel)
{
    QString digits = ApenasNumerosStr(numero);
    sProvavel.clear();
    if (digits.isEmpty())
        return false;
    if (digits.size() < 11)
        digits = digits.rightJustified(11, u'0');
    const auto c = complete(digits, 10, 11, [](const QString& base) {
        int sum = 0;
        for (int i = 0; i < 10; ++i)
            sum += digit(base[i]) * kPis[size_t(i)];
        // The value runs from 1 to 11. Base 1234567890 sums 231, rest 0, so 11 becomes 0 and the
        // number is 12345678900.
        const int check = 11 - sum % 11;
        return base + QChar(u'0' + (check >= 10 ? 0 : check));
    });
    sProvavel = c.probable;
    return c.valid;
}

QString MontaListaParaSQL(const std::vector<int64_t>& ids)
{
    QString result;
    // The mark closes the last id too; order and repeated ids stay as given.
    for (const int64_t id : ids)
        result += QString::number(id) + u'|';
    return result;
}

QString Extenso(vcl::Currency valor) { return vcl::amountInWords(valor); }

QString NumeroExtenso(qint64 numero) { return vcl::numberInWords(numero); }
