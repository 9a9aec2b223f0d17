#pragma once
// The sample month as the DARF guides read it. Income tax of the monthly payroll paid on
// 05/04/2010: Ana 119,56 (employee), Daniel 119,56 (partner), Carla made a domestic worker with
// 10,00; Eduardo's (self-employed) 15,00 in a one-off payroll paid on 10/04/2010; Ana's 13th
// salary 7,00 paid on 31/03/2010. PIS on the payroll (system event 4450) of March: 12,34 + 0,66 in
// the monthly payroll and 5,00 in the 13th salary of company 0001, 20,00 in the monthly payroll of
// company 0002. The list 0007 holds both companies.

#include "support/MovimentoExemplo.h"

namespace vcl {
class Database;
}

namespace testsupport {

struct DarfExemplo {
    exemplo::Ids ids;
    qint64 outraEmpresa = -1;  // "0002" "OUTRA EMPRESA LTDA"
};

// Company 0001 gets document 12.345.678/0001-95 and telephone (11) 1234-5678.
DarfExemplo insereDarfExemplo(vcl::Database& db);

}  // namespace testsupport
