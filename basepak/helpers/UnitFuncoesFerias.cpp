#include "helpers/UnitFuncoesFerias.h"

#include <utility>

int FeriasDiasRetirar(double faltas)
{
    if (faltas <= 5)
        return 30;
    if (faltas < 15)
        return 24;
    if (faltas < 24)
        return 18;
    if (faltas <= 32)
        return 12;
    return 0;
}

TDiferencaDatas DiferencaEntreDatas(const QDate& a, const QDate& b)
{
    if (!a.isValid() || !b.isValid())
        return {};
    QDate ini = a, fim = b;
    if (ini > fim)
        std::swap(ini, fim);
    int meses = (fim.year() - ini.year()) * 12 + fim.month() - ini.month();
    // a month counts once its day is reached (the 31st of a short month counts on its last day)
    if (meses > 0 && ini.addMonths(meses) > fim)
        --meses;
    return {meses / 12, meses % 12, int(ini.addMonths(meses).daysTo(fim))};
}

double FeriasDiasAGozarProporcional(const QDate& inicio, const QDate& fim, int diasDireito, double diasGozados)
{
    const TDiferencaDatas d = DiferencaEntreDatas(inicio, fim);
    const int meses = d.meses + (d.dias >= 15 ? 1 : 0);
    return double(meses) * diasDireito / 12.0 - diasGozados;
}
