#pragma once
// Text as a search or a typed name compares it.

#include <QString>

namespace vcl {

// The text without its accents ("Março" → "Marco", "Férias" → "Ferias"); case kept.
QString SemAcentos(const QString& texto);

}  // namespace vcl
