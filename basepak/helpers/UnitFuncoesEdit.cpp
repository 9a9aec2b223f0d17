#include "helpers/UnitFuncoesEdit.h"

#include <QLineEdit>

#include "controls/MaskEdit.h"
#include "helpers/UnitFuncoes.h"

QString Str0Mask(const QLineEdit* edit, bool bEsquerda)
{
    if (!edit)
        return QString();
    int width = 0;
    if (const auto* masked = qobject_cast<const vcl::MaskEdit*>(edit); masked && !masked->mask().isEmpty())
        width = masked->mask().inputWidth();
    else if (edit->inputMask().isEmpty() && edit->maxLength() < 32767)  // 32767: Qt's "no limit"
        width = edit->maxLength();
    const QString typed = TiraMask(edit->text()).trimmed();
    return width > 0 ? Strzero(typed, width, bEsquerda) : typed;
}
