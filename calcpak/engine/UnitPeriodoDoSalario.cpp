#include "UnitPeriodoDoSalario.h"

#include "UnitCalculo.h"

namespace {

const TPeriodoDoSalario Periodos[] = {
    {tsSemanal, tpSemanal, tpComplementoSemanal, "semanal", 7, true, tpMensal},
    {tsQuinzenal, tpQuinzenal, tpComplementoQuinzenal, "quinzenal", 15, false, tpMensal},
};

}  // namespace

const TPeriodoDoSalario* PeriodoDoSalario(TTipoSalario Tipo)
{
    for (const TPeriodoDoSalario& p : Periodos)
        if (p.Tipo == Tipo)
            return &p;
    return nullptr;
}

