#pragma once
// The sample month as a SEFIP file reads it: company 0001 with its CNPJ and collection code 115,
// the administration a service taker with its own CNPJ, address, GPS code, retained invoices and
// compensation, and the workers' SEFIP data: documents, categories, work book, occupation,
// leaves (Ana's P1 with return O1, Carla's P1 without one) and Bruno's dismissal I1 with its
// termination. Every value a record may write is stated in SefipExemplo.cpp.

#include "support/MovimentoExemplo.h"

namespace testsupport {

// Writes the SEFIP registry data of the sample (insereMovimentoExemplo first). The partner's
// monthly payroll becomes a one-off payroll, so that no monthly base of his is declared.
void insereCadastroSefipExemplo(vcl::Database& db, exemplo::Ids& ids);

}  // namespace testsupport
