#include "calculo/UnitDatas.h"

#include <stdexcept>
#include <utility>

namespace {

void exigeData(const TDateTime& d)
{
    if (!d.isDateTime())
        throw std::invalid_argument("data não definida ou aberta em um cálculo de datas");
}

// Milliseconds from a to b.
qint64 distanciaMs(const TDateTime& a, const TDateTime& b)
{
    exigeData(a);
    exigeData(b);
    return (b.date().toJulianDay() - a.date().toJulianDay()) * qint64(TDateTime::MsecsPerDay) +
           (b.msecsOfDay() - a.msecsOfDay());
}

}  // namespace

TDateTime IncMonth(const TDateTime& Data, int Meses)
{
    if (!Data.isDateTime())
        return Data;
    return TDateTime(Data.date().addMonths(Meses), Data.msecsOfDay());
}

void DateDiff(const TDateTime& Data1, const TDateTime& Data2, int& Dias, int& Meses, int& Anos)
{
    exigeData(Data1);
    exigeData(Data2);
    QDate ini = Data1.date(), fim = Data2.date();
    if (ini > fim)
        std::swap(ini, fim);
    Anos = fim.year() - ini.year();
    Meses = fim.month() - ini.month();
    if (Meses < 0) {
        Meses += 12;
        --Anos;
    }
    Dias = fim.day() - ini.day();
    if (Dias < 0) {
        Dias += ini.daysInMonth();
        if (Meses == 0) {
            Meses = 11;
            --Anos;
        } else {
            --Meses;
        }
    }
}

int DiferencaEmMeses(const TDateTime& a, const TDateTime& b)
{
    exigeData(a);
    exigeData(b);
    return (b.date().year() - a.date().year()) * 12 + b.date().month() - a.date().month();
}

double MonthSpan(const TDateTime& a, const TDateTime& b)
{
    qint64 ms = distanciaMs(a, b);
    if (ms < 0)
        ms = -ms;
    // 30.4375 days = 487 / 16 days
    return double(ms) * 16.0 / (487.0 * TDateTime::MsecsPerDay);
}

int YearsBetween(const TDateTime& a, const TDateTime& b)
{
    qint64 ms = distanciaMs(a, b);
    if (ms < 0)
        ms = -ms;
    // 365.25 days = 1461 / 4 days, in whole years
    return int(ms * 4 / (1461 * qint64(TDateTime::MsecsPerDay)));
}

TDateTime InicioDoMes(const TDateTime& Data)
{
    exigeData(Data);
    const QDate d = Data.date();
    return TDateTime(QDate(d.year(), d.month(), 1));
}

TDateTime FimDoMes(const TDateTime& Data)
{
    exigeData(Data);
    const QDate d = Data.date();
    return TDateTime(QDate(d.year(), d.month(), d.daysInMonth())).endOfDay();
}
