#pragma once
// Today, by which a stored payment whose payment date passed is a payment made: the clock's day,
// unless a day was fixed (tests fix the day they tell of; an invalid date gives the clock back).

#include <QDate>

QDate Hoje();
void FixaHoje(const QDate& Dia);
