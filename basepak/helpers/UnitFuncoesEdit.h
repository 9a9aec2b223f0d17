#pragma once
// Helpers that read or shape an edit of a form.

#include <QString>

class QLineEdit;

namespace vcl {
class MaskEdit;
}

// The edit's text (mask characters removed, trimmed) filled with zeros up to the full width of
// its code: the input positions of its mask, else its maximum length. An edit without either
// gives its text unchanged. bEsquerda as in Strzero.
QString Str0Mask(const QLineEdit* edit, bool bEsquerda = true);

// A date edit's text whose year was typed with two digits ("10/05/10") with the year written in
// full, the one of the hundred years around anoAtual (from anoAtual - 49 to anoAtual + 50); any
// other text comes back as it was.
QString validaAno(const QString& text, int anoAtual);
QString validaAno(const QString& text);  // around the current year

// True when a CEP edit holds something but not the 8 digits every statutory file needs
// ("8002031", "80020 31"); an empty CEP is each form's own business.
bool CepIncompleto(const vcl::MaskEdit* edit);

// The edit becomes the number of copies of a document: one digit from 1 to 9; a digit typed
// replaces the one shown, and any other key that types or erases is dropped.
vcl::MaskEdit* EditVias(vcl::MaskEdit* edit);
