#pragma once
// What a salary stipulated by a period shorter than the month is paid by (the weekly, the
// fortnightly salary); the kinds' rights are basepak's one table (calculo/UnitDireitosDoTipo.h).

#include "calculo/UnitDireitosDoTipo.h"
#include "calculo/UnitTiposCalculo.h"

#include <cstdint>

enum TTipoSalario : uint8_t;


// What a salary stipulated by a period shorter than the month is paid by: the period's own payroll,
// which pays the period's salary and carries no tax, and the payment of the month that carries the
// month's taxes, the closing: the monthly payroll run after the month's periodic payments, which
// taxes the month's remuneration (INSS, FGTS, IRRF) less what those payments withheld and pays no
// salary of its own.
struct TPeriodoDoSalario {
    TTipoSalario Tipo;
    TTipoPagamento Pagamento;        // the period's payroll (its complement is of the same period)
    TTipoPagamento Complemento;
    const char* Nome;                // "semanal"
    int DiasDoPeriodo;               // the days of its salary: a whole period pays it (CLT arts. 64, 459)
    bool CortadoNoMes;               // the calendar ends the period with the month: a part pays its days
    TTipoPagamento ImpostosDoMes;    // the payment of the month that carries the taxes
};

// The period of a salary type paid by one (weekly, fortnightly); nullptr for a salary of the month.
const TPeriodoDoSalario* PeriodoDoSalario(TTipoSalario Tipo);
