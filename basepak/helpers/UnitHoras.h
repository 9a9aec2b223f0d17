#pragma once
// Hour references typed and shown as hours and minutes ("8,45" for eight hours and 45 minutes)
// by the companies that do not use fractions of hours, and the decimal hours the calculation
// keeps (8.75).

#include "core/Currency.h"

// Decimal hours as hours with the minutes in the two decimals: 8.75 -> 8.45, 1.5 -> 1.30. The
// minutes are rounded to the nearest whole minute (60 carries into the hour).
vcl::Currency Dec2Min(vcl::Currency Horas);

// Hours with the minutes in the decimals as decimal hours: 8.45 -> 8.75, 8.20 -> 8.3333 (four
// decimals, half to even). The caller refuses minutes above 59 first (HoraComMinutosValida).
vcl::Currency Min2Dec(vcl::Currency HorasMinutos);

// False when the decimals of the value, read as minutes, are above .59 (8.60).
bool HoraComMinutosValida(vcl::Currency HorasMinutos);
