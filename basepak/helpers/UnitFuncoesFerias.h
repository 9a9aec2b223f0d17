#pragma once
// Vacation figures shared by the forms and reports of the employee registry.

#include <QDate>

// The vacation days due for a period with this many counted absences: 30 up to 5, 24 up to 14,
// 18 up to 23, 12 up to 32, none beyond.
int FeriasDiasRetirar(double faltas);

// The span between two dates (in either order) as whole years, whole months beyond the years and
// days beyond the months, counted from the earlier date.
struct TDiferencaDatas {
    int anos = 0;
    int meses = 0;
    int dias = 0;
};
TDiferencaDatas DiferencaEntreDatas(const QDate& a, const QDate& b);

// The days still to take of an acquisition period in proportion to the months it has run (a month
// counts once 15 of its days have passed; whole years are not counted): months x the days due / 12
// less the days already taken, not limited below.
double FeriasDiasAGozarProporcional(const QDate& inicio, const QDate& fim, int diasDireito, double diasGozados);
