#pragma once
// What the yearly RAIS file reads, added to the sample month (MovimentoExemplo.h) for the year
// 2010: the company's address, activity, legal nature, partners, food programme, employers'
// union and Simples option; a service taker "OBRA CENTRO" where Carla works; a second company
// "0002" without employees, of the same activity; the two persons the file names. Every value a
// test states is below.

#include "support/MovimentoExemplo.h"

#include <QString>

#include <vector>

namespace testsupport::exemplo {

struct IdsRais {
    Ids movimento;
    qint64 segundaEmpresa = -1;   // "0002" OUTRA EMPRESA S.A., no employee
    qint64 obra = -1;             // cost centre 0030000001 "OBRA CENTRO", a service taker
    qint64 sindicatoPatronal = -1;
    // the company list of a run over both companies, in the selection's order
    std::vector<qint64> empresas;
};

// The inscriptions the file carries.
inline const QString CnpjEmpresa = QStringLiteral("12345678000195");
inline const QString CeiSegunda = QStringLiteral("123456789010");
inline const QString CeiObra = QStringLiteral("512345678907");
inline const QString CnpjSindicato = QStringLiteral("11222333000181");
// The employees' union (code "011") whose CNPJ the employees' records carry.
inline const QString CnpjSindicatoEmpregados = QStringLiteral("99888777000100");
// The employees' PIS (Ana's typed without its leading zero); every record 2 requires one.
inline const QString PisAna = QStringLiteral("1206123459");
inline const QString PisBruno = QStringLiteral("17065432104");
inline const QString PisCarla = QStringLiteral("12087654320");
// The person responsible for the integrations ("0001") and the DIRF/RAIS contact ("0002").
inline const QString Responsavel = QStringLiteral("0001");
inline const QString Contato = QStringLiteral("0002");

}  // namespace testsupport::exemplo

namespace testsupport {

exemplo::IdsRais insereRaisExemplo(vcl::Database& db);

// What the employees' records read, added to the sample above for the year 2010. Ana ("00001",
// the establishment's): personal data and contract in full, affiliated to the employees' union,
// four leaves with RAIS codes, January's pay with overtime and a complement, both 13th-salary
// instalments (March's first, December's second) and the union contributions. Bruno ("00002",
// the establishment's, dismissed on 15/03/2010): little registered but his CPF, not affiliated, with the
// indemnified notice and vacation of his termination. Carla ("00003", under OBRA CENTRO): her
// open leave with a RAIS code. The remuneration events: the salary's, the 13th salary's and the
// overtime's, which is also counted as overtime hours.
void insereEmpregadosRaisExemplo(vcl::Database& db, exemplo::IdsRais& ids);

}  // namespace testsupport
