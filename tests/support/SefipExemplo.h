#pragma once
// The sample month as a SEFIP file reads it: company 0001 with its CNPJ and collection code 115,
// the administration a service taker with its own CNPJ, address, GPS code, retained invoices and
// compensation, and the workers' SEFIP data: documents, categories, work book, occupation,
// leaves (Ana's P1 with return O1, Carla's P1 without one) and Bruno's dismissal I1 with its
// termination. Every value a record may write is stated in SefipExemplo.cpp.

#include <QString>

#include "helpers/UnitFuncoes.h"
#include "support/MovimentoExemplo.h"

namespace testsupport {

// How the SEFIP tests write a record's expected fields.
namespace campos {
inline QString s(const char* t) { return QString::fromUtf8(t); }
// A text field: the text and blanks to its width.
inline QString b(const char* t, int largura) { return PadR(s(t), largura); }
inline QString zeros(int largura) { return Replicate(QStringLiteral("0"), largura); }
}  // namespace campos

// Writes the SEFIP registry data of the sample (insereMovimentoExemplo first). The partner's
// monthly payroll becomes a one-off payroll, so that no monthly base of his is declared.
void insereCadastroSefipExemplo(vcl::Database& db, exemplo::Ids& ids);

// Bruno's termination paid its 13th salary with the FGTS on it (a line of 3600 on the same
// 187,50), as the engine stores it: the SEFIP declares the 13th salary of the month by it. Apart
// from insereCadastroSefipExemplo, whose termination the GRRF tests read as it is.
void insereFgts13RescisaoExemplo(vcl::Database& db, exemplo::Ids& ids);

// Adds quantidade workers of company 0001 made after Carla (insereCadastroSefipExemplo first),
// without her leave: for i from 1, code 10000 + i, name "TRABALHADOR <i>", registration <i> in 11
// digits, PIS "19" and <i> in 8 digits followed by its check digit (PisSefipExemplo), so they
// follow the sample's workers in the file; her work book, dates, job title and the lines of each
// of her payrolls, under her cost centre.
void insereTrabalhadoresSefip(vcl::Database& db, const exemplo::Ids& ids, int quantidade);
QString PisSefipExemplo(int i);

}  // namespace testsupport
