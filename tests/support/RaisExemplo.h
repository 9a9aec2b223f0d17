#pragma once
// What the yearly RAIS file reads, added to the sample month (MovimentoExemplo.h) for the year
// 2010: the company's address, activity, legal nature, partners, food programme, employers'
// union and Simples option; a service taker "OBRA CENTRO" where Carla works; a second company
// "0002" without employees; the two persons the file names. Every value a test states is below.

#include "support/MovimentoExemplo.h"

#include <QString>

namespace testsupport::exemplo {

struct IdsRais {
    Ids movimento;
    qint64 segundaEmpresa = -1;   // "0002" OUTRA EMPRESA S.A., no employee
    qint64 obra = -1;             // cost centre 0030000001 "OBRA CENTRO", a service taker
    qint64 sindicatoPatronal = -1;
    // the company list of a run over both companies, as the selection writes it ("id|id|")
    QString empresas;
};

// The inscriptions the file carries.
inline const QString CnpjEmpresa = QStringLiteral("12345678000195");
inline const QString CeiSegunda = QStringLiteral("123456789012");
inline const QString CeiObra = QStringLiteral("512345678901");
inline const QString CnpjSindicato = QStringLiteral("11222333000181");
// The person responsible for the integrations ("0001") and the DIRF/RAIS contact ("0002").
inline const QString Responsavel = QStringLiteral("0001");
inline const QString Contato = QStringLiteral("0002");

}  // namespace testsupport::exemplo

namespace testsupport {

exemplo::IdsRais insereRaisExemplo(vcl::Database& db);

}  // namespace testsupport
