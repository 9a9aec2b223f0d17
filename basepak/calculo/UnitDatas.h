#pragma once
// Date arithmetic of the calculation: months of entitlement, averages windows and service time.
// Dates are instants (TDateTime); a function that counts calendar months or days looks at the
// calendar day only. Not set and open end have no arithmetic: they raise std::invalid_argument.

#include "calculo/UnitNaoDefinido.h"

// The same instant Meses months later (earlier when negative); a day that the target month lacks
// becomes its last day (31 January + 1 month = 28 or 29 February). Not set and open end stay.
TDateTime IncMonth(const TDateTime& Data, int Meses = 1);

// The calendar difference of two dates (in either order) as whole years, whole months beyond
// them and days beyond those, counted from the earlier date; when the later day of the month is
// below the earlier one, a month is taken back as the number of days of the earlier date's month
// (31 January to 29 February 2020: 29 days; 29 February 2020 to 28 February 2021: 11 months and
// 28 days).
void DateDiff(const TDateTime& Data1, const TDateTime& Data2, int& Dias, int& Meses, int& Anos);

// Calendar months from a's month to b's month, negative when b is earlier (the days do not
// matter: 31 January to 1 February is 1).
int DiferencaEmMeses(const TDateTime& a, const TDateTime& b);

// The span between two instants in months of 30.4375 days and in whole years of 365.25 days (the
// class library's approximations, which the rules that use them take as they are).
double MonthSpan(const TDateTime& a, const TDateTime& b);
int YearsBetween(const TDateTime& a, const TDateTime& b);

// The first instant of the month (00:00 of day 1) and the last one (23:59:59.999 of its last day).
TDateTime InicioDoMes(const TDateTime& Data);
TDateTime FimDoMes(const TDateTime& Data);
