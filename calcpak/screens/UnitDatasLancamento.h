#pragma once
// The dates the launch and calculation screens check against the month they work on, and the
// options they start with.

#include <QDate>

class QWidget;

namespace vcl {
class DateEdit;
class MonthEdit;
}

// The first month the system calculates.
inline const QDate InicioDoSistema(1998, 10, 1);

QDate PrimeiroDiaDoMes(const QDate& Data);
QDate UltimoDiaDoMes(const QDate& Data);

// A reference month before the system's first goes back to the current month: false then (the
// edit's change comes again with that month).
bool MesDeReferenciaAceito(vcl::MonthEdit* Mes);
// A date from October 1998 on (or, with Vazia, none); otherwise "Data inválida!" (caption "Erro")
// and the focus goes back to the date.
bool DataDesdeInicioDoSistema(vcl::DateEdit* Data, QWidget* Pai, bool Vazia = false);
// The payment date of a reference month lies between its first day and the last day of the next
// month; a complement's, which pays differences when they are agreed (a raise back-dated by a
// collective agreement), from the month's first day on; otherwise "Data de pagamento inválida!"
// and the focus goes back to the date.
bool DataPagamentoDoMes(const QDate& Referencia, vcl::DateEdit* Pagamento, QWidget* Pai, bool Complemento = false);

// "Calcular Média" starts at "Sim" where the plan links averages of the 13th salary: habitual
// variable pay enters the 13th (Decreto 57.155/65 art. 2).
bool MediasPorPadrao();
