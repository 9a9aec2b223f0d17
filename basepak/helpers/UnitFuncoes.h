#pragma once
// Text, date, document and number helpers that every form calls. None of them touches a widget:
// the one that reads an edit (Str0Mask) lives in UnitFuncoesEdit.h.

#include "core/Currency.h"

#include <QString>

#include <cstdint>
#include <vector>

// The text without the literal characters of its edit mask: keeps letters and digits (any script)
// and drops everything else, blanks included ("12.345.678/0001-__" -> "123456780001").
// Callers trim the result and treat an empty one as nothing typed.
QString TiraMask(const QString& text);

// The text, trimmed, filled with '0' up to the width: on the left when bEsquerda (as every code
// is filled), else on the right. A text already as wide or wider is returned trimmed and uncut,
// so that a digit typed is never lost.
QString Strzero(const QString& text, int width, bool bEsquerda = true);

// Fixed-width fields: the text filled with the fill character on the left (PadL, right-aligned)
// or on the right (PadR) up to the width; a longer text keeps its first `width` characters.
QString PadL(const QString& text, int width, QChar fill = u' ');
QString PadR(const QString& text, int width, QChar fill = u' ');
QString Space(int count);                            // count blanks
QString Replicate(const QString& text, int count);   // the text repeated count times

// Every occurrence of `from` replaced by `to` ("/" by "." turns dd/mm/yyyy into dd.mm.yyyy), in
// one pass from the left: two blanks made one turn four blanks into two.
QString SubstStr(const QString& text, const QString& from, const QString& to);

// The second cleaning step of the statutory files (after Frxodexporttxt::Remove): accented
// letters made plain, and every character but a plain letter, a digit, a blank and
// . , - / & ( ) ' turned into a blank; case is kept and so is the width ("a@b_c.com" ->
// "a b c.com").
QString CaracteresEspeciais(const QString& text);

// Free text (a name, an address, a city, a state) as the layouts that ask for upper case without
// accents take it: the ordinal signs º and ª (and the degree sign typed for º) made O and A,
// Æ, Ø, ß (and Ð, Þ) spelled AE, O, SS (D, TH), accents and cedilla dropped
// (Frxodexporttxt::Remove), every character but a letter, a digit, a
// blank and . , - / & ( ) ' made a blank (CaracteresEspeciais), upper case, every run of blanks
// made one and none at either end: "João  da Conceição nº 5" gives "JOAO DA CONCEICAO NO 5".
// The width is the field's business.
QString TextoLimpo(const QString& texto);

// True when codigo is one of the codes of a list written as codes joined by hyphens
// ("115-130-135"): whole codes only, so "13" is not in "115-130". Blanks around a code are
// ignored; an empty code is in no list.
bool ProcuraTexto(const QString& lista, const QString& codigo);

bool Empty(const QString& text);             // empty or blanks only
QString ApenasNumerosStr(const QString& text);  // the digits 0-9 of the text, in order

// True when the text of a date edit ("dd/mm/yyyy", day and month of one or two digits, year of
// four) is a date of the calendar. Blanks around the parts are allowed ("1 /2 /2024").
bool ValidaData(const QString& text);
// True when a masked date edit's text holds no digit ("  /  /    "); tested before ValidaData.
bool ChecaVazio(const QString& text);

// The value rounded: iModo 1 to cents, 2 to whole units; any other mode returns it unchanged.
// bArredonda true rounds half away from zero (1.005 -> 1.01); false cuts the rest toward zero
// (1.009 -> 1.00).
vcl::Currency ArredondaValor(vcl::Currency valor, int iModo, bool bArredonda = true);

// Check digits of Brazilian documents. Each takes the number as typed (mask characters are
// ignored) and returns true when its check digits are right; sProvavel receives the number,
// digits only, with the check digits that its base digits call for (empty when no digit given).
//
// CalculaCnpjCpf tells the kind by the count of digits: up to 11 a C.P.F. (9 base digits,
// modulo 11 with weights 10..2, then 11..2), 12 to 14 a C.N.P.J. (12 base digits, weights
// 5,4,3,2,9,8,7,6,5,4,3,2 then 6,5,4,3,2,9,8,7,6,5,4,3,2); a rest below 2 gives the digit 0,
// else 11 - rest. A number shorter than the full length (the forms let 9 or 10 C.P.F. digits
// and 12 or 13 C.N.P.J. digits through) is read as its base digits with the check digits
// missing: it is invalid and the probable number completes it. Fewer than 9 digits are
// zero-filled on the left to the 9 base digits; more than 14 digits are invalid with an empty
// probable number.
bool CalculaCnpjCpf(const QString& numero, QString& sProvavel);

// C.E.I. (12 digits, the 12th is the check digit), the INSS rule: the first 11 digits times
// 7,4,1,8,5,2,1,6,3,7,4 are summed; the tens digit and the units digit of that sum are added;
// the check digit is 10 minus the units digit of that addition, 0 when it gives 10.
// Example: 11.583.00249/8? -> sum 214, 1 + 4 = 5, 10 - 5 = 5: 11.583.00249/85.
// Fewer digits are zero-filled on the left to 12 (as the forms do before calling); more than
// 12 are invalid and the probable number is built on the first 11.
bool CalculaCEI(const QString& numero, QString& sProvavel);

// P.I.S./P.A.S.E.P./N.I.T. (11 digits): the first 10 times 3,2,9,8,7,6,5,4,3,2 summed; the
// check digit is 11 - (sum mod 11), 0 when that gives 10 or 11. Shorter numbers are zero-filled
// on the left to 11; longer ones are invalid, probable number built on the first 10.
bool CalculaPIS(const QString& numero, QString& sProvavel);

// The ids of a selection as one text argument of a stored procedure: each followed by "|"
// ({1, 22} -> "1|22|"; none -> "").
QString MontaListaParaSQL(const std::vector<int64_t>& ids);

// An amount in words in reais and centavos ("mil e duzentos reais e cinquenta centavos"), and a
// whole number in words ("quarenta e cinco"): the words of the report functions EXTENSO and
// NUMEROEXTENSO, so that a form and its template never spell one figure two ways.
QString Extenso(vcl::Currency valor);
QString NumeroExtenso(qint64 numero);
