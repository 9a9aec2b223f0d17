#pragma once
// The small expression language of the templates: fields, variables, registered functions,
// arithmetic, string concatenation and simple comparisons joined by and/or/not. Nothing else
// runs: a template cannot reach the database or the file system.

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

namespace vcl {

struct ReportExpr;
using ReportExprPtr = std::shared_ptr<const ReportExpr>;

struct ReportExpr {
    enum class Kind { Literal, Name, Call, Unary, Binary };
    Kind kind = Kind::Literal;
    QVariant value;  // Literal
    QString name;    // Name (as written, "ds.COLUMN" allowed) or Call (upper case)
    QString op;      // Unary: "-", "NOT"; Binary: "+", "-", "*", "/", "=", "<>", "<", ">", "<=", ">=", "AND", "OR"
    std::vector<ReportExprPtr> args;
    int depth = 1;  // levels of the tree from here down
};

// Expressions nest at most this deep (parentheses, operators, calls, a chain of "+"): a deeper one
// is refused, since working through it could exhaust the stack.
constexpr int kReportExpressionMaxDepth = 100;

class ReportExprContext {
public:
    virtual ~ReportExprContext() = default;
    // A field, variable or system value; sets *found to false when the name is unknown.
    virtual QVariant resolveName(const QString& name, bool* found) = 0;
    // Functions that need the argument expressions themselves (aggregates) or that code
    // registered; sets *found to false to fall back to the built-in functions.
    virtual QVariant callFunction(const ReportExpr& call, bool* found) = 0;
    // Evaluation problems (unknown names and functions) are reported here.
    virtual void reportError(const QString& message) = 0;

    QVariant evaluate(const ReportExpr& expr);
};

// Parses an expression; nullptr and an error text on failure (*tooDeep when it nests deeper than
// kReportExpressionMaxDepth).
ReportExprPtr parseReportExpression(const QString& text, QString* error = nullptr, bool* tooDeep = nullptr);

// A memo text split into literal text and bracketed expressions.
struct ReportTextPart {
    QString literal;
    ReportExprPtr expr;  // null for literal text
    QString source;      // the expression as written
};
std::vector<ReportTextPart> parseReportText(const QString& text, QString* error = nullptr, bool* tooDeep = nullptr);

// The built-in functions (FORMAT, FORMATFLOAT, COPY, IIF, EXTENSO, ...); *found false when unknown.
QVariant callBuiltinReportFunction(const QString& upperName, const QVariantList& args, bool* found);

bool reportTruth(const QVariant& value);
// -1, 0, 1: numbers and dates by value, texts as texts; a NULL equals an empty text or zero.
int reportCompare(const QVariant& a, const QVariant& b);

}  // namespace vcl
