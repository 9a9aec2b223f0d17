#include "report/ReportExpression.h"

#include "core/Currency.h"
#include "core/EditMask.h"
#include "core/PhonePrinted.h"
#include "core/Date.h"
#include "report/ReportFormat.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace vcl {

namespace {

struct Token {
    enum Type { End, Number, String, Ident, Op } type = End;
    QString text;
    QVariant value;
};

class Parser {
public:
    explicit Parser(const QString& s) : m_s(s) { next(); }

    ReportExprPtr parse(QString* error, bool* tooDeep)
    {
        ReportExprPtr e = parseOr();
        if (m_error.isEmpty() && m_tok.type != Token::End)
            m_error = QString("texto inesperado \"%1\"").arg(m_tok.text);
        if (tooDeep) *tooDeep = m_fundaDemais;
        if (!m_error.isEmpty()) {
            const QString texto = m_s.size() > 80 ? m_s.left(80) + QStringLiteral("...") : m_s;
            if (error) *error = QString("expressão \"%1\": %2").arg(texto, m_error);
            return nullptr;
        }
        return e;
    }

private:
    QString m_s;
    int m_pos = 0;
    Token m_tok;
    QString m_error;
    int m_nivel = 0;  // nested calls of the parser itself
    bool m_fundaDemais = false;

    // Counts one level of the parser's own recursion while alive.
    struct Nivel {
        explicit Nivel(Parser& p) : m_p(p) { ++m_p.m_nivel; }
        ~Nivel() { --m_p.m_nivel; }
        Parser& m_p;
    };
    bool fundaDemais(int profundidade)
    {
        if (profundidade <= kReportExpressionMaxDepth)
            return false;
        if (m_error.isEmpty())
            m_error = QString("aninhada em mais de %1 níveis").arg(kReportExpressionMaxDepth);
        m_fundaDemais = true;
        return true;
    }
    static int profundidade(const std::vector<ReportExprPtr>& args)
    {
        int d = 0;
        for (const ReportExprPtr& a : args)
            if (a) d = std::max(d, a->depth);
        return d + 1;
    }

    static bool identStart(QChar c) { return c.isLetter() || c == '_'; }
    static bool identChar(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '#'; }

    void next()
    {
        while (m_pos < m_s.size() && m_s[m_pos].isSpace()) ++m_pos;
        m_tok = Token();
        if (m_pos >= m_s.size()) return;
        const QChar c = m_s[m_pos];
        if (c.isDigit()) {
            int e = m_pos;
            while (e < m_s.size() && m_s[e].isDigit()) ++e;
            bool real = false;
            if (e + 1 < m_s.size() && m_s[e] == '.' && m_s[e + 1].isDigit()) {
                real = true;
                ++e;
                while (e < m_s.size() && m_s[e].isDigit()) ++e;
            }
            m_tok.type = Token::Number;
            m_tok.text = m_s.mid(m_pos, e - m_pos);
            m_tok.value = real ? QVariant(m_tok.text.toDouble()) : QVariant(m_tok.text.toLongLong());
            m_pos = e;
            return;
        }
        if (c == '\'' || c == '"') {
            QString text;
            int e = m_pos + 1;
            for (;;) {
                if (e >= m_s.size()) { m_error = "texto sem fim"; break; }
                if (m_s[e] == c) {
                    if (e + 1 < m_s.size() && m_s[e + 1] == c) { text += c; e += 2; continue; }
                    ++e;
                    break;
                }
                text += m_s[e++];
            }
            m_tok.type = Token::String;
            m_tok.text = text;
            m_tok.value = text;
            m_pos = e;
            return;
        }
        if (identStart(c)) {
            int e = m_pos;
            while (e < m_s.size() && (identChar(m_s[e]) || (m_s[e] == '.' && e + 1 < m_s.size() && identStart(m_s[e + 1]))))
                ++e;
            m_tok.type = Token::Ident;
            m_tok.text = m_s.mid(m_pos, e - m_pos);
            m_pos = e;
            return;
        }
        static const char* const two[] = {"<>", "<=", ">=", "!="};
        for (const char* op : two) {
            if (m_s.mid(m_pos, 2) == QLatin1String(op)) {
                m_tok.type = Token::Op;
                m_tok.text = QString(op) == "!=" ? "<>" : op;
                m_pos += 2;
                return;
            }
        }
        if (QString("=<>+-*/(),").contains(c)) {
            m_tok.type = Token::Op;
            m_tok.text = c;
            ++m_pos;
            return;
        }
        m_error = QString("caractere inesperado '%1'").arg(c);
        m_pos = m_s.size();
    }

    bool isOp(const char* op) const { return m_tok.type == Token::Op && m_tok.text == QLatin1String(op); }
    bool isWord(const char* w) const { return m_tok.type == Token::Ident && m_tok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; }

    ReportExprPtr binary(const QString& op, ReportExprPtr a, ReportExprPtr b)
    {
        auto e = std::make_shared<ReportExpr>();
        e->kind = ReportExpr::Kind::Binary;
        e->op = op;
        e->args = {std::move(a), std::move(b)};
        e->depth = profundidade(e->args);
        fundaDemais(e->depth);
        return e;
    }
    ReportExprPtr unary(const QString& op, ReportExprPtr a)
    {
        auto e = std::make_shared<ReportExpr>();
        e->kind = ReportExpr::Kind::Unary;
        e->op = op;
        e->args = {std::move(a)};
        e->depth = profundidade(e->args);
        fundaDemais(e->depth);
        return e;
    }

    ReportExprPtr parseOr()
    {
        const Nivel nivel(*this);
        if (fundaDemais(m_nivel)) return std::make_shared<ReportExpr>();
        ReportExprPtr l = parseAnd();
        while (m_error.isEmpty() && isWord("or")) { next(); l = binary("OR", l, parseAnd()); }
        return l;
    }
    ReportExprPtr parseAnd()
    {
        ReportExprPtr l = parseNot();
        while (m_error.isEmpty() && isWord("and")) { next(); l = binary("AND", l, parseNot()); }
        return l;
    }
    ReportExprPtr parseNot()
    {
        if (isWord("not")) {
            const Nivel nivel(*this);
            if (fundaDemais(m_nivel)) return std::make_shared<ReportExpr>();
            next();
            return unary("NOT", parseNot());
        }
        return parseCompare();
    }
    ReportExprPtr parseCompare()
    {
        ReportExprPtr l = parseAdd();
        static const char* const ops[] = {"=", "<>", "<", ">", "<=", ">="};
        for (const char* op : ops) {
            if (isOp(op)) { next(); return binary(op, l, parseAdd()); }
        }
        return l;
    }
    ReportExprPtr parseAdd() { return parseLeftAssoc("+", "-", &Parser::parseMul); }
    ReportExprPtr parseMul() { return parseLeftAssoc("*", "/", &Parser::parseUnary); }
    // One level of left-associative operators: operand (op operand)*.
    ReportExprPtr parseLeftAssoc(const char* op1, const char* op2, ReportExprPtr (Parser::*operand)())
    {
        ReportExprPtr l = (this->*operand)();
        while (m_error.isEmpty() && (isOp(op1) || isOp(op2))) {
            const QString op = m_tok.text;
            next();
            l = binary(op, l, (this->*operand)());
        }
        return l;
    }
    ReportExprPtr parseUnary()
    {
        if (isOp("-")) {
            const Nivel nivel(*this);
            if (fundaDemais(m_nivel)) return std::make_shared<ReportExpr>();
            next();
            return unary("-", parseUnary());
        }
        return parsePrimary();
    }
    ReportExprPtr parsePrimary()
    {
        auto e = std::make_shared<ReportExpr>();
        if (!m_error.isEmpty()) return e;
        switch (m_tok.type) {
        case Token::Number:
        case Token::String:
            e->value = m_tok.value;
            next();
            return e;
        case Token::Ident: {
            const QString name = m_tok.text;
            next();
            if (isWord("true") || isWord("false")) {}
            if (isOp("(")) {
                next();
                e->kind = ReportExpr::Kind::Call;
                e->name = name.toUpper();
                if (!isOp(")")) {
                    for (;;) {
                        e->args.push_back(parseOr());
                        if (m_error.isEmpty() && isOp(",")) { next(); continue; }
                        break;
                    }
                }
                e->depth = profundidade(e->args);
                if (fundaDemais(e->depth)) return e;
                if (!isOp(")")) { if (m_error.isEmpty()) m_error = "falta ')'"; }
                else next();
                return e;
            }
            if (name.compare("true", Qt::CaseInsensitive) == 0 || name.compare("false", Qt::CaseInsensitive) == 0) {
                e->value = name.compare("true", Qt::CaseInsensitive) == 0;
                return e;
            }
            e->kind = ReportExpr::Kind::Name;
            e->name = name;
            return e;
        }
        case Token::Op:
            if (isOp("(")) {
                next();
                ReportExprPtr inner = parseOr();
                if (!m_error.isEmpty()) return inner;
                if (!isOp(")")) m_error = "falta ')'";
                else next();
                return inner;
            }
            m_error = QString("operador inesperado \"%1\"").arg(m_tok.text);
            return e;
        case Token::End:
            m_error = "expressão incompleta";
            return e;
        }
        return e;
    }
};

bool isTextual(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QChar || id == QMetaType::QByteArray;
}

bool isDateLike(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDate || id == QMetaType::QDateTime || v.metaType() == QMetaType::fromType<Date>();
}

QDateTime asDateTime(const QVariant& v)
{
    if (v.metaType() == QMetaType::fromType<Date>())
        return QDateTime(v.value<Date>().toQDate(), QTime(0, 0));
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (isTextual(v)) {
        const QDate d = QDate::fromString(v.toString().trimmed(), "dd/MM/yyyy");
        if (d.isValid()) return QDateTime(d, QTime(0, 0));
    }
    return v.toDateTime();
}

bool isIntegral(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::Long: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

QVariant arithmetic(const QString& op, const QVariant& a, const QVariant& b)
{
    if (op == "+" && (isTextual(a) || isTextual(b)))
        return displayText(a) + displayText(b);
    double x = 0, y = 0;
    Currency cx, cy;
    bool curA = false, curB = false;
    const bool okA = reportNumber(a, &x, &cx, &curA) || a.isNull();
    const bool okB = reportNumber(b, &y, &cy, &curB) || b.isNull();
    if (!okA || !okB)
        return op == "+" ? QVariant(displayText(a) + displayText(b)) : QVariant();
    if (curA || curB) {
        if (!curA) cx = isIntegral(a) ? Currency::fromInt(a.toLongLong()) : Currency::fromDouble(x);
        if (!curB) cy = isIntegral(b) ? Currency::fromInt(b.toLongLong()) : Currency::fromDouble(y);
        if (op == "+") return QVariant::fromValue(cx + cy);
        if (op == "-") return QVariant::fromValue(cx - cy);
        if (op == "*") return QVariant::fromValue(cx * cy);
        if (op == "/") return cy.isZero() ? QVariant() : QVariant::fromValue(cx / cy);
    }
    if ((isIntegral(a) || a.isNull()) && (isIntegral(b) || b.isNull()) && op != "/") {
        const qint64 i = a.toLongLong(), j = b.toLongLong();
        return op == "+" ? QVariant(i + j) : op == "-" ? QVariant(i - j) : QVariant(i * j);
    }
    if (op == "+") return x + y;
    if (op == "-") return x - y;
    if (op == "*") return x * y;
    return y == 0 ? QVariant() : QVariant(x / y);
}

}  // namespace

bool reportTruth(const QVariant& v)
{
    if (!v.isValid() || v.isNull()) return false;
    if (v.metaType().id() == QMetaType::Bool) return v.toBool();
    if (isTextual(v)) {
        const QString s = v.toString().trimmed().toUpper();
        return !(s.isEmpty() || s == "0" || s == "N" || s == "NAO" || s == "NÃO" || s == "FALSE" || s == "F");
    }
    double d = 0;
    return reportNumber(v, &d) && d != 0;
}

int reportCompare(const QVariant& a, const QVariant& b)
{
    auto sign = [](double d) { return d < 0 ? -1 : d > 0 ? 1 : 0; };
    if (isDateLike(a) || isDateLike(b)) {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        if (!x.isValid() || !y.isValid()) return x.isValid() == y.isValid() ? 0 : (x.isValid() ? 1 : -1);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const bool textA = isTextual(a) || a.isNull(), textB = isTextual(b) || b.isNull();
    if (textA && textB)
        return sign(QString::compare(a.toString(), b.toString()));
    double x = 0, y = 0;
    Currency cx, cy;
    bool curA = false, curB = false;
    const bool okA = reportNumber(a, &x, &cx, &curA) || (a.isNull() && (x = 0, true));
    const bool okB = reportNumber(b, &y, &cy, &curB) || (b.isNull() && (y = 0, true));
    if (okA && okB) {
        if (curA && curB) return cx < cy ? -1 : cx > cy ? 1 : 0;
        return sign(x - y);
    }
    return sign(QString::compare(displayText(a), displayText(b)));
}

QVariant ReportExprContext::evaluate(const ReportExpr& e)
{
    switch (e.kind) {
    case ReportExpr::Kind::Literal:
        return e.value;
    case ReportExpr::Kind::Name: {
        bool found = true;
        QVariant v = resolveName(e.name, &found);
        if (!found) reportError(QString("nome desconhecido: %1").arg(e.name));
        return v;
    }
    case ReportExpr::Kind::Unary: {
        const QVariant v = evaluate(*e.args[0]);
        if (e.op == "NOT") return !reportTruth(v);
        return arithmetic("-", QVariant(qint64(0)), v);
    }
    case ReportExpr::Kind::Binary: {
        if (e.op == "AND") return reportTruth(evaluate(*e.args[0])) && reportTruth(evaluate(*e.args[1]));
        if (e.op == "OR") return reportTruth(evaluate(*e.args[0])) || reportTruth(evaluate(*e.args[1]));
        const QVariant a = evaluate(*e.args[0]);
        const QVariant b = evaluate(*e.args[1]);
        if (e.op == "+" || e.op == "-" || e.op == "*" || e.op == "/") return arithmetic(e.op, a, b);
        const int c = reportCompare(a, b);
        if (e.op == "=") return c == 0;
        if (e.op == "<>") return c != 0;
        if (e.op == "<") return c < 0;
        if (e.op == ">") return c > 0;
        if (e.op == "<=") return c <= 0;
        return c >= 0;
    }
    case ReportExpr::Kind::Call: {
        bool found = true;
        QVariant v = callFunction(e, &found);
        if (found) return v;
        QVariantList args;
        for (const auto& a : e.args) args << evaluate(*a);
        found = true;
        v = callBuiltinReportFunction(e.name, args, &found);
        if (!found) reportError(QString("função desconhecida: %1").arg(e.name));
        return v;
    }
    }
    return {};
}

ReportExprPtr parseReportExpression(const QString& text, QString* error, bool* tooDeep)
{
    return Parser(text).parse(error, tooDeep);
}

std::vector<ReportTextPart> parseReportText(const QString& text, QString* error, bool* tooDeep)
{
    if (tooDeep) *tooDeep = false;
    std::vector<ReportTextPart> parts;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != '[') { literal += c; ++i; continue; }
        // find the matching ']' outside quotes and nested brackets
        int depth = 0, j = i;
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) { if (d == quote) quote = QChar(); continue; }
            if (d == '\'' || d == '"') quote = d;
            else if (d == '[') ++depth;
            else if (d == ']' && --depth == 0) break;
        }
        if (j >= text.size()) { literal += text.mid(i); break; }
        const QString source = text.mid(i + 1, j - i - 1);
        QString err;
        bool funda = false;
        ReportExprPtr expr = parseReportExpression(source, &err, &funda);
        if (funda && tooDeep) *tooDeep = true;
        if (!expr) {
            if (error && error->isEmpty()) *error = err;
            literal += text.mid(i, j - i + 1);
        } else {
            if (!literal.isEmpty()) { parts.push_back({literal, nullptr, {}}); literal.clear(); }
            parts.push_back({{}, expr, source});
        }
        i = j + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({literal, nullptr, {}});
    return parts;
}

QVariant callBuiltinReportFunction(const QString& f, const QVariantList& a, bool* found)
{
    *found = true;
    auto arg = [&](int i) { return i < a.size() ? a[i] : QVariant(); };
    auto str = [&](int i) { return displayText(arg(i)); };
    auto num = [&](int i) { double d = 0; reportNumber(arg(i), &d); return d; };
    if (f == "FORMAT") return formatValue(arg(0), str(1));
    if (f == "FORMATFLOAT") return formatValue(arg(1), str(0));
    if (f == "FORMATDATETIME") return formatValue(arg(1), str(0));
    if (f == "MASK") return EditMask(str(1)).printText(str(0));
    if (f == "FORMATMASKTEXT") return EditMask(str(0)).printText(str(1));
    if (f == "FORMATATELEFONE") return phonePrinted(str(0), str(1));
    if (f == "UPPERCASE" || f == "UPPER") return str(0).toUpper();
    if (f == "LOWERCASE" || f == "LOWER") return str(0).toLower();
    if (f == "TRIM") return str(0).trimmed();
    if (f == "LENGTH") return qint64(str(0).size());
    if (f == "COPY") return str(0).mid(qMax(0, int(num(1)) - 1), a.size() > 2 ? qMax(0, int(num(2))) : -1);
    if (f == "POS") return qint64(str(1).indexOf(str(0)) + 1);
    if (f == "IIF") return reportTruth(arg(0)) ? arg(1) : arg(2);
    if (f == "STRZERO") {
        QString s = str(0).trimmed();
        return s.rightJustified(int(num(1)), '0');
    }
    if (f == "FILL") return str(0).leftJustified(int(num(1)), str(2).isEmpty() ? QChar(' ') : str(2)[0]);
    if (f == "DATETOSTR") return formatValue(arg(0), "dd/mm/yyyy");
    if (f == "INT") return qint64(std::trunc(num(0)));
    if (f == "ABS") {
        Currency c; bool cur = false; double d = 0;
        reportNumber(arg(0), &d, &c, &cur);
        return cur ? QVariant::fromValue(c < Currency() ? -c : c) : QVariant(std::fabs(d));
    }
    if (f == "ROUND") {
        const int dec = a.size() > 1 ? int(num(1)) : 0;
        Currency c; bool cur = false; double d = 0;
        reportNumber(arg(0), &d, &c, &cur);
        if (!cur) c = Currency::fromDouble(d);
        return QVariant::fromValue(c.roundedTo(dec));
    }
    if (f == "EXTENSO") {
        Currency c; bool cur = false; double d = 0;
        reportNumber(arg(0), &d, &c, &cur);
        return amountInWords(cur ? c : Currency::fromDouble(d));
    }
    if (f == "NUMEROEXTENSO") return numberInWords(qint64(std::trunc(num(0))));
    if (f == "NVL" || f == "COALESCE") {
        for (const QVariant& v : a) if (v.isValid() && !v.isNull()) return v;
        return {};
    }
    *found = false;
    return {};
}

}  // namespace vcl
