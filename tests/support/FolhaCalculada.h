#pragma once
// Months the engine calculated and stored over the shipped plan (TestDatabase::Modelo::NovaInstalacao),
// for the tests of what prints or is written from the stored movement: a company whose settings
// the run accepts, its monthly employees, and their monthly payroll calculated and stored as the
// calculation screen stores it.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace vcl {
class Database;
}

namespace testsupport {

// A company of that code whose payroll settings the run accepts.
qint64 empresaCalculada(vcl::Database& db, const QString& codigo, const QString& nome);
// A monthly employee of the company admitted on the date at the salary (text "1800.00"), with that
// many dependants for income tax, in the cost centre when one is given.
qint64 mensalista(vcl::Database& db, qint64 empresa, const QString& codigo, const QString& nome, const char* salario,
                  const QDate& admissao, int dependentes = 0, qint64 centro = 0);
// The monthly payroll of the month of each employee calculated by the engine and stored; the run's
// errors (empty when every one calculated).
QStringList calculaMensal(vcl::Database& db, const QList<qint64>& funcionarios, const QDate& mes);
// The 13th salary's instalment (1 the first, 2 the final) of each employee, of the month and paid on
// the date, calculated by the engine and stored; the run's errors.
QStringList calcula13Salario(vcl::Database& db, const QList<qint64>& funcionarios, const QDate& mes, int parcela,
                             const QDate& pago);
// The employees the INSS and employer's-share tests print, admitted on 02/01/2020: ANA at 1.800,00,
// BRUNO at 3.000,00 with a dependant and CARLA at 9.000,00, above the INSS ceiling, in the cost
// centre when one is given; their ids.
QList<qint64> mensalistasDoTeto(vcl::Database& db, qint64 empresa, qint64 centroDeCarla = 0);
// Company 0001 with those three employees, their June 2024 calculated and stored; the run's errors.
QStringList junhoDoTetoCalculado(vcl::Database& db);
// Company 0001 with CARLA at 9.000,00, admitted on 02/01/2020, whose June 2026 is split over two
// cost centres by the days launched, 18 in "0000000001" (her own, 5.400,00) and 12 in
// "0000000002" (3.600,00), calculated and stored; the run's errors.
QStringList junhoDivididoCalculado(vcl::Database& db);
// The employee's June 2026 salary split over her own cost centre and another by the days launched
// there (the rest of the month's 30 in her own), as the launch screen stores them, read as the
// calculation screen's run reads them, calculated and stored; the run's errors.
QStringList salarioDivididoCalculado(vcl::Database& db, qint64 funcionario, const char* salario, qint64 outroCentro,
                                     int diasNoOutro);

// The employee's acquisition periods from the admission to the one starting in the year ultimo
// recorded, each before it enjoyed in the thirty days after it, and the last one's vacation enjoyed
// from inicio to fim, paid on pago with the 13th's first instalment (com13) or not, as its screen
// calls the engine, stored in the month of inicio; the run's errors.
QStringList feriasCalculada(vcl::Database& db, qint64 funcionario, const QDate& admissao, int ultimo, const QDate& inicio,
                            const QDate& fim, const QDate& pago, bool com13);

// The persons of a December whose payments meet, and what the runs said wrong (empty when all ran).
struct DezembroCalculado {
    qint64 empresa = 0, ana = 0, bruno = 0;
    QStringList erros;
};
// December 2026 of company 0001 (FPAS 515, its RAT 3 % with a FAP of 1, GPS code 2100) as an office
// pays it, every payment calculated by the engine and stored: ANA at 3.000,00 and BRUNO at 2.200,00,
// both admitted on 02/01/2020 without dependants; the 13th's first instalment paid on 30/11 (the
// "Calculo" batch route); ANA's vacation of 01/12 to 20/12 of the period of 02/01/2025, paid on
// 27/11, with the 13th's instalment or not (as its screen calls the engine); the second instalment
// on 18/12; ANA dismissed without cause on 31/12, her 30 days' notice worked from 02/12 or
// indemnified; then the company's December (both through the batch route).
DezembroCalculado dezembroCalculado(vcl::Database& db, bool avisoTrabalhado, bool feriasCom13);

// CARLA at 2.400,00, admitted on 02/01/2020 in the company, without dependants, her acquisition
// periods up to 2025's enjoyed: the 13th's first
// instalment paid on 30/11/2026, then dismissed without cause on 10/12/2026, before the second
// instalment, her 30 days' notice indemnified (both through the "Calculo" batch route).
struct DesligadaEntreAsParcelas {
    qint64 carla = 0;
    QStringList erros;
};
DesligadaEntreAsParcelas desligadaEntreAsParcelas(vcl::Database& db, qint64 empresa);

// September 2026 of company 0001 (as December's above) through the batch route, on the plan as it
// ships: ANA at 5.400,00 on maternity leave (SEFIP's Q1) since 02/08/2026, the company paying its
// 120 days by the plan's event 0018 "SALÁRIO MATERNIDADE", BRUNO at 30.000,00, both without
// dependants, and CARLA at 1.800,00 with a child, whose family allowance the plan's 0020 pays (one
// quota of 67,54 in 2026); all admitted on 02/01/2020.
struct MaternidadeCalculada {
    qint64 empresa = 0, ana = 0, bruno = 0, carla = 0, evento = 0;
    QStringList erros;
};
MaternidadeCalculada maternidadeCalculada(vcl::Database& db);

}  // namespace testsupport
