#pragma once
// A number of one digit repeated (000.000.000-00, 111.111.111-11) has check digits that add up,
// but the Receita and the Caixa issue no such C.P.F., C.N.P.J. or P.I.S.: CalculaCnpjCpf and
// CalculaPIS refuse it, with no probable number, wherever the number is checked.

#include <QString>

// Whether the digits of the number are all one digit ("000.000.000-00"); false for no digit.
bool DigitoRepetido(const QString& numero);

// A C.N.P.J. (12 to 14 digits) whose establishment order, the four digits after the first eight,
// is 0000: the Receita numbers establishments from 0001 (the head office), so no such number
// exists whatever its check digits; CalculaCnpjCpf refuses it with no probable number.
bool CnpjSemOrdem(const QString& numero);
