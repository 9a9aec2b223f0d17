#pragma once
// The text cleaning of the text export: what the statutory writers apply to a name or address
// before the stricter basepak step (CaracteresEspeciais).

#include <QString>

namespace Frxodexporttxt {

// The text with its control characters (tab, CR, LF...) turned into blanks and its accented
// letters into plain ones ("SÃO JOSÉ" -> "SAO JOSE", Ç -> C); everything else, case included,
// is kept, so an e-mail address survives. Each character gives one: a field keeps its width.
QString Remove(const QString& texto);

// One character as Remove gives it.
QChar SemAcento(QChar c);

}  // namespace Frxodexporttxt
