#include "calculo/UnitHoje.h"

namespace {

QDate& hojeFixado()
{
    static QDate dia;
    return dia;
}

}  // namespace

QDate Hoje()
{
    const QDate fixado = hojeFixado();
    return fixado.isValid() ? fixado : QDate::currentDate();
}

void FixaHoje(const QDate& Dia) { hojeFixado() = Dia; }
