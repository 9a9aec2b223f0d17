#pragma once
// What the DIRF of 2010 reads, added to the sample month (MovimentoExemplo.h): the company's CNPJ
// and its persons responsible, the CPFs of the persons, the events marked for the DIRF (the
// salary, the partner's and the self-employed person's pay, the 13th salary), the minimum income
// of 6.000,00, an intern paid nothing taxable, and a branch "0002" of the same CNPJ root with one
// employee who had tax withheld. Who is declared for 2010:
//   0561: Ana (tax withheld), Daniel the partner (tax withheld), Gabriel of the branch (with it);
//         Bruno has no CPF (D), Carla earned 900,00 without tax (below the minimum, M);
//   0588: Eduardo earned 1.000,00 without tax (M), Fábio the intern nothing taxable (S).

#include "support/CadastroForaDaLei.h"
#include "support/MovimentoExemplo.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport::exemplo {

struct IdsDirf {
    Ids movimento;
    qint64 filial = -1;        // "0002" FILIAL EXEMPLO LTDA, CNPJ 12345678000276
    qint64 outraRaiz = -1;     // "0003" OUTRA RAIZ LTDA, CNPJ 98765432000198, an employee with tax
    qint64 estagiario = -1;    // "00006" FÁBIO ESTAGIÁRIO
    qint64 gabriel = -1;       // the branch's "00001"
};

inline const QString CpfAna = QStringLiteral("11144477735");
inline const QString CpfCarla = QStringLiteral("22233344405");
inline const QString CpfSocio = QStringLiteral("33344455508");
inline const QString CpfAutonomo = QStringLiteral("44455566619");
inline const QString CpfEstagiario = QStringLiteral("55566677720");
inline const QString CpfGabriel = QStringLiteral("66677788830");
// The DIRF contact ("0002") and the person responsible for the company ("0003").
inline const QString ContatoDirf = QStringLiteral("0002");

// The income-statement layout "02" over events of its own and their 2010 values:
//   group 03 line 01 "0501" income; group 03 line 03 "0502" private pension; group 05 line 03
//   "0503" FAPI; group 04 line 07 "0504" other exempt income; group 06 line 08 "0505" a
//   complementary information the file has no place for.
//   Ana: 0501 2.000,00 + 1.000,00, 0502 1.000,00, 0503 234,56 (line 03: 1.234,56), 0504 80,00, 0505
//        99,99, and 777,77 of 0501 paid in January 2011;
//   Daniel: 0501 5.000,00; Gabriel of the branch: 0501 2.000,00, 0504 10,50;
//   Carla (not declared): 0501 900,00; Bruno (no CPF): 0501 750,00; Eduardo none.
struct RendimentosDirf {
    qint64 layout = -1;
    qint64 rendimento = -1, previdencia = -1, fapi = -1, outros = -1, complementar = -1;
};

}  // namespace testsupport::exemplo

namespace testsupport {

exemplo::IdsDirf insereDirfExemplo(vcl::Database& db);

// Ana's one-off payment of June 2010 (paid on the 30th): medical expenses of 150,25 (system event
// 7650), other exempt income of 80,00 (7400) and an alimony deduction of 45,50 (1700).
void insereIsentosDirfExemplo(vcl::Database& db, const exemplo::IdsDirf& ids);

// The layout and movement above.
exemplo::RendimentosDirf insereRendimentosDirfExemplo(vcl::Database& db, const exemplo::IdsDirf& ids);

// Carla registered under Ana's CPF: two persons of one CPF in the sample's year.
void insereCpfCompartilhadoDirfExemplo(vcl::Database& db, const exemplo::IdsDirf& ids);
// Whether a form's messages refuse the file naming Ana and Carla under one CPF, and nothing was
// written: two persons are never one beneficiary.
// The lawful registry rows of CadastroForaDaLei.h under Ana that a DIRF declares as it declares
// her (her CPF stored with its mask, a readmission typed without accents, a second bond, leaves
// before the year, a readmission on a row of her CPF with its mask paid part of the year), and, for a file with a declarant, the refusal of her company inscribed by a
// CEI, which no DIRF declares.
std::vector<CasoCadastro> CasosCadastroDirf(vcl::Database& db, const exemplo::IdsDirf& ids, bool comDeclarante = true);
QString RecusaDeclaranteCei(const QString& cei);

testing::AssertionResult RecusouCpfCompartilhadoDirf(const QStringList& textos);

}  // namespace testsupport
