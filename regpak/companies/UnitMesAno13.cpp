#include "companies/UnitMesAno13.h"

#include "helpers/UnitFuncoes.h"

TMesAno TMesAno::DoTexto(const QString& texto)
{
    const QString d = ApenasNumerosStr(texto);
    if (d.size() != 6)
        return {};
    TMesAno m{d.left(2).toInt(), d.mid(2).toInt()};
    return m.valido() ? m : TMesAno{};
}

TMesAno TMesAno::DaData(const QDate& data, const QString& flag13)
{
    if (!data.isValid())
        return {};
    if (data.month() == 12 && (flag13.trimmed() == QLatin1String("1") || data.day() == 13))
        return {13, data.year()};
    return {data.month(), data.year()};
}

QString TMesAno::texto() const
{
    return valido() ? QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano, 4, 10, QLatin1Char('0'))
                    : QString();
}

QString TMesAno::digitos() const { return QString(texto()).remove(QLatin1Char('/')); }

QDate TMesAno::competencia() const
{
    if (!valido())
        return {};
    return decimoTerceiro() ? QDate(ano, 12, 13) : QDate(ano, mes, 1);
}

QDate TMesAno::periodo() const
{
    if (!valido())
        return {};
    return decimoTerceiro() ? QDate(ano, 12, 1) : QDate(ano, mes, 1);
}
