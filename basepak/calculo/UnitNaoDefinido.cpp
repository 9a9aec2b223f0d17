#include "calculo/UnitNaoDefinido.h"

#include "dataset/RecordSet.h"
#include "db/FbDatabase.h"

int64_t Int64FieldWithNull(const vcl::Query& Query, const QString& Campo)
{
    return Query.isNull(Campo) ? NaoDefinido : Query.asInt64(Campo);
}

int IntFieldWithNull(const vcl::Query& Query, const QString& Campo)
{
    return Query.isNull(Campo) ? int(NaoDefinido) : int(Query.asInt64(Campo));
}

vcl::Currency CurrencyFieldWithNull(const vcl::Query& Query, const QString& Campo)
{
    return Query.isNull(Campo) ? NaoDefinidoCurrency : Query.asCurrency(Campo);
}

int64_t Int64FieldWithNull(const vcl::Field& Campo)
{
    return Campo.isNull() ? NaoDefinido : Campo.asInt64();
}

int IntFieldWithNull(const vcl::Field& Campo)
{
    return Campo.isNull() ? int(NaoDefinido) : Campo.asInt();
}

vcl::Currency CurrencyFieldWithNull(const vcl::Field& Campo)
{
    return Campo.isNull() ? NaoDefinidoCurrency : Campo.asCurrency();
}

QVariant ValueWithNaoDefinido(int64_t Valor)
{
    return IsNaoDefinido(Valor) ? QVariant() : QVariant::fromValue(qint64(Valor));
}

QVariant ValueWithNaoDefinido(vcl::Currency Valor)
{
    return IsNaoDefinido(Valor) ? QVariant() : QVariant::fromValue(Valor);
}
