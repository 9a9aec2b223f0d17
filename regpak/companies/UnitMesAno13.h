#pragma once
// The competences of the GPS tables: a month and year typed "mm/yyyy", where month 13 is the
// 13th salary of the year. A competence (DATA) of the 13th salary is stored as 13 December, a
// period bound "13/yyyy" as 1 December, each with its flag '1'; a regular month is its first day
// with the flag '0'. In comparisons 13 comes after December and before January of the next year.

#include <QDate>
#include <QString>

#include "controls/ControlsFwd.h"

class QWidget;

struct TMesAno {
    int mes = 0;
    int ano = 0;

    // From the six digits of a masked edit ("022023", "132023"); invalid when not a month.
    static TMesAno DoTexto(const QString& texto);
    // From a month control (13 where it shows the 13th salary's); invalid while it is empty or
    // holds what it cannot read.
    static TMesAno DoMes(const vcl::MonthEdit* edit);
    // From a stored date and its flag; 13 December counts as the 13th salary whatever the flag.
    static TMesAno DaData(const QDate& data, const QString& flag13);

    bool valido() const { return ano >= 1 && mes >= 1 && mes <= 13; }
    bool decimoTerceiro() const { return mes == 13; }
    int ordem() const { return ano * 100 + mes; }
    QString texto() const;    // "13/2023", "02/2023"; empty when invalid
    QString digitos() const;  // "132023"
    QDate competencia() const;  // DATA: 13 December or the first day
    QDate periodo() const;      // a period bound: 1 December or the first day
    QString flag() const { return decimoTerceiro() ? QStringLiteral("1") : QStringLiteral("0"); }
};

// Leaving the final month of a GPS line's compensation period: an invalid month is refused; a
// valid one is stored (PER_FINAL and its flag) and must lie between the period's start and the
// competence, else it is refused and cleared while the edit can take the focus back.
// A competence of the GPS tables as the clerk types it: the month control that takes the 13th
// salary's, starting empty (OK asks for what is missing).
vcl::MonthEdit* NovoMesGPS(QWidget* parent, const char* nome);

// Shows the month in a month control that takes the 13th salary's; an invalid one empties it.
void MostraMes(vcl::MonthEdit* edit, const TMesAno& mes);

void SaidaPeriodoFinalCompensacao(vcl::MonthEdit* edit, vcl::RecordSet& linha, const TMesAno& inicio,
                                  const TMesAno& competencia, QWidget* parent);
