/*
 * Splits each accented letter into base and mark, then drops the mark: é gives e.
 */
#include "core/Texto.h"

namespace vcl {

QString SemAcentos(const QString& texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r;
}

}  // namespace vcl
