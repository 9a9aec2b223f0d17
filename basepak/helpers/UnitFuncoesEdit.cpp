#include "helpers/UnitFuncoesEdit.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringList>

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

QString validaAno(const QString& text, int anoAtual)
{
    QStringList partes = text.split(u'/');
    if (partes.size() != 3)
        return text;
    QString ano = partes[2];
    ano.remove(u'_');
    ano = ano.trimmed();
    if (ano.size() != 2 || !ano[0].isDigit() || !ano[1].isDigit())
        return text;
    int completo = anoAtual / 100 * 100 + ano.toInt();
    if (completo > anoAtual + 50)
        completo -= 100;
    else if (completo <= anoAtual - 50)
        completo += 100;
    partes[2] = QString::number(completo);
    return partes.join(u'/');
}

QString validaAno(const QString& text) { return validaAno(text, QDate::currentDate().year()); }

namespace {

class FiltroVias : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress)
            return false;
        auto* edit = static_cast<vcl::MaskEdit*>(objeto);
        auto* tecla = static_cast<QKeyEvent*>(evento);
        const QString t = tecla->text();
        if (t.size() == 1 && t[0] >= u'1' && t[0] <= u'9') {
            edit->setFieldText(t);
            return true;
        }
        if (!t.isEmpty() || tecla->key() == Qt::Key_Backspace || tecla->key() == Qt::Key_Delete)
            return tecla->key() != Qt::Key_Tab && tecla->key() != Qt::Key_Backtab && tecla->key() != Qt::Key_Return
                   && tecla->key() != Qt::Key_Enter && tecla->key() != Qt::Key_Escape;
        return false;
    }
};

}  // namespace

vcl::MaskEdit* EditVias(vcl::MaskEdit* edit)
{
    edit->setEditMask(QStringLiteral("!9;1;"));
    edit->setFixedWidth(30);
    edit->installEventFilter(new FiltroVias(edit));
    return edit;
}

bool CepIncompleto(const vcl::MaskEdit* edit)
{
    const QString t = edit->fieldText().trimmed();
    return !t.isEmpty() && (t.size() != 8 || ApenasNumerosStr(t) != t);
}
