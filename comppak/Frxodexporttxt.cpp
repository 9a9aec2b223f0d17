#include "Frxodexporttxt.h"

namespace Frxodexporttxt {

QChar SemAcento(QChar c)
{
    if (c.unicode() < 0x80)
        return c;
    // a letter whose decomposition is a plain letter and its marks (Ã = A + ~)
    const QString d = QString(c).normalized(QString::NormalizationForm_D);
    if (d.size() < 2 || d[0].unicode() >= 0x80 || !d[0].isLetter())
        return c;
    for (qsizetype i = 1; i < d.size(); ++i)
        if (d[i].category() != QChar::Mark_NonSpacing)
            return c;
    return d[0];
}

QString Remove(const QString& texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar c : texto)
        r += c.category() == QChar::Other_Control ? QChar(u' ') : SemAcento(c);
    return r;
}

}  // namespace Frxodexporttxt
