#pragma once
// One reader of a stored system-parameter value. The dialogs keep the value as text in the form
// its control leaves it: a number as the mask gives it ("15 ", "10,00"), money and rates with a
// decimal comma, a date "dd/mm/yyyy", an option by its position, a GPS code by its id. Whatever
// reads a parameter (the calculation's lookups first) turns that text into a value here, by the
// parameter's kind, so that every reader understands "15 " and "15" alike.

#include "core/Currency.h"

#include <QChar>
#include <QDate>
#include <QString>

#include <stdexcept>
#include <variant>

namespace vcl {
class Transaction;
}

// The kind of a parameter's value, from its catalogue row.
struct TTipoParametro {
    QChar tipoValor;      // '$' money, '%' rate, 'N' number, 'D' date, 'C' text, 'P' GPS code
    int decimais = -1;    // -1 when DECIMAIS is null: a number without decimals
    bool opcoes = false;  // an option list: the value is the chosen option's position
};

// An empty stored value (or no row at all): the parameter is not set.
struct TParametroNaoDefinido {
    bool operator==(const TParametroNaoDefinido&) const = default;
};

// Text ('C'), integer (a number without decimals, an option's position, a GPS code's id), money
// or rate or number with decimals (vcl::Currency), date ('D').
using TValorParametro = std::variant<TParametroNaoDefinido, QString, qint64, vcl::Currency, QDate>;

// A stored text that does not read as its kind.
class EValorParametroInvalido : public std::runtime_error {
public:
    explicit EValorParametroInvalido(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

// The stored text read by its kind: blanks of the mask and around the text are dropped, the
// decimal separator is the comma. Throws EValorParametroInvalido when the text is not a value of
// the kind.
TValorParametro LeValorParametro(const QString& valor, const TTipoParametro& tipo);

// The kind of parameter idParametro from the catalogue (its options included); throws
// EValorParametroInvalido when the catalogue has no such parameter.
TTipoParametro TipoParametro(vcl::Transaction& tr, qint64 idParametro);
