#pragma once
// "Not set" throughout the calculation: an id of -1, an amount of -1.00 (references, values,
// bases, limits, days), a date of MinDateTime; MaxDateTime is a period that has not ended. Nulls
// read from the database become these markers, and the markers become nulls again when they are
// passed to a statement.

#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>
#include <QVariant>

#include <concepts>
#include <cstdint>

namespace vcl {
class Query;
class Field;
}

using TDateTime = vcl::DateTime;

constexpr int64_t NaoDefinido = -1;
constexpr vcl::Currency NaoDefinidoCurrency = vcl::Currency::fromInt(-1);
inline const TDateTime MinDateTime = TDateTime::notSet();
inline const TDateTime MaxDateTime = TDateTime::openEnd();

inline bool IsNaoDefinido(int64_t Valor) { return Valor == NaoDefinido; }
inline bool IsNaoDefinido(vcl::Currency Valor) { return Valor == NaoDefinidoCurrency; }
// An amount that counts: a marker counts nothing.
inline vcl::Currency OuZero(vcl::Currency Valor) { return IsNaoDefinido(Valor) ? vcl::Currency() : Valor; }

// A column of the current row, or the marker when it is null.
int64_t Int64FieldWithNull(const vcl::Query& Query, const QString& Campo);
int IntFieldWithNull(const vcl::Query& Query, const QString& Campo);
vcl::Currency CurrencyFieldWithNull(const vcl::Query& Query, const QString& Campo);
// The same for a field of a record set (the screens' datasets).
int64_t Int64FieldWithNull(const vcl::Field& Campo);
int IntFieldWithNull(const vcl::Field& Campo);
vcl::Currency CurrencyFieldWithNull(const vcl::Field& Campo);

// A value for a statement parameter: null for the marker, else the value; a flag as 'S' or 'N'.
QVariant ValueWithNaoDefinido(int64_t Valor);
QVariant ValueWithNaoDefinido(vcl::Currency Valor);
template <std::same_as<bool> B>
QVariant ValueWithNaoDefinido(B Valor)
{
    return Valor ? QStringLiteral("S") : QStringLiteral("N");
}
inline QVariant ValueWithNaoDefinido(int Valor) { return ValueWithNaoDefinido(int64_t(Valor)); }
