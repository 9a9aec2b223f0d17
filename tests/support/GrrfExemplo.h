#pragma once
// The sample month as the GRRF file reads it, on top of the SEFIP registry (insereMovimentoExemplo,
// then insereCadastroSefipExemplo): Bruno's termination on 15 March 2010 sends his FGTS through
// the GRRF, with a worked notice given on 13 February, withdrawal code "01", the vacancy not
// replaced, 1.500,00 of the month before and an FGTS balance of 3.210,55; his termination movement
// pays 1.500,00 of indemnified notice on an FGTS base of 2.000,00. He is a man of complete
// secondary education (07), CPF 12345678909, working 44 hours a week. The person responsible for
// the files, 0007, is an accounting office with every datum of the header; the company
// "COMÉRCIO  EXEMPLO LTDA" (short name "EXEMPLO") has its address, telephone, activity 4711301,
// no Simples option and FPAS 515.

#include "support/MovimentoExemplo.h"

namespace testsupport {

void insereRescisaoGrrfExemplo(vcl::Database& db, exemplo::Ids& ids);
// The whole of it on an empty database: the sample month, its SEFIP registry and the termination.
exemplo::Ids insereRescisaoExemplo(vcl::Database& db);

}  // namespace testsupport
