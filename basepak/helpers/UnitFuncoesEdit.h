#pragma once
// Helpers that read an edit of a form.

#include <QString>

class QLineEdit;

// The edit's text (mask characters removed, trimmed) filled with zeros up to the full width of
// its code: the input positions of its mask, else its maximum length. An edit without either
// gives its text unchanged. bEsquerda as in Strzero.
QString Str0Mask(const QLineEdit* edit, bool bEsquerda = true);
