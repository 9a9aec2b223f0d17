#include "lookups/UnitFuncCadastroAuxiliar.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "controls/FieldLink.h"
#include "controls/MaskEdit.h"
#include "core/Currency.h"
#include "dataset/RecordSet.h"
#include "registry/ClassRegistry.h"

namespace {

vcl::FieldLink* linkOf(QWidget* w)
{
    return w ? w->findChild<vcl::FieldLink*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

QString textoDoWidget(QWidget* w)
{
    if (auto* mask = qobject_cast<vcl::MaskEdit*>(w))
        return mask->fieldText();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        return memo->toPlainText();
    return {};
}

void mostraNoWidget(QWidget* w, const QString& texto)
{
    if (auto* mask = qobject_cast<vcl::MaskEdit*>(w))
        mask->setFieldText(texto);
    else if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(texto);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(texto);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int i = combo->findText(texto);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else if (combo->isEditable())
            combo->setEditText(texto);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
        memo->setPlainText(texto);
}

bool mesmoValor(const vcl::Field& f, const QVariant& valor)
{
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        return f.isNull();
    return !f.isNull() && f.asString() == TextoDoValor(valor);
}

void gravaCampo(vcl::Field& f, const QVariant& valor)
{
    if (mesmoValor(f, valor))
        return;
    if (valor.isNull() || (valor.typeId() == QMetaType::QString && valor.toString().isEmpty()))
        f.clear();
    else
        f.setValue(valor);
}

}  // namespace

QString NomeColunaSimples(const QString& coluna)
{
    QString c = coluna.trimmed();
    const int ponto = c.lastIndexOf(u'.');
    if (ponto >= 0)
        c = c.mid(ponto + 1);
    return c.toUpper();
}

QString TextoDoValor(const QVariant& valor)
{
    if (!valor.isValid() || valor.isNull())
        return {};
    switch (valor.typeId()) {
    case QMetaType::QDate: return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime: return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: break;
    }
    if (valor.metaType() == QMetaType::fromType<vcl::Currency>())
        return valor.value<vcl::Currency>().toString();
    return valor.toString();
}

QString GetTexto(const TControle& controle)
{
    if (controle.field())
        return controle.field()->asString();
    return textoDoWidget(controle.widget());
}

void SetValor(const TControle& controle, const QVariant& valor)
{
    if (vcl::Field* f = controle.field()) {
        gravaCampo(*f, valor);
        return;
    }
    QWidget* w = controle.widget();
    if (!w)
        return;
    vcl::FieldLink* link = linkOf(w);
    vcl::Field* f = link ? link->field() : nullptr;
    if (!f) {
        mostraNoWidget(w, TextoDoValor(valor));
        return;
    }
    // A bound edit shows its field: write the field (edit state first, as typing does) and let
    // the link show it back; a field that already holds the value only gets shown again.
    if (!mesmoValor(*f, valor))
        link->write(valor.isNull() ? QVariant() : valor);
    mostraNoWidget(w, TextoDoValor(valor));
    link->refresh();
}

void SetTexto(const TControle& controle, const QString& texto)
{
    SetValor(controle, texto.isEmpty() ? QVariant() : QVariant(texto));
}

bool MapCheck_CadastroAuxiliar(int& count, std::vector<int>& posicoes, std::vector<int>& posicoes2,
                               const QStringList& colunas, const QStringList& colunasCadastro,
                               const TControles& controles)
{
    count = 0;
    posicoes.assign(size_t(colunasCadastro.size()), -1);
    posicoes2.assign(size_t(colunasCadastro.size()), -1);
    if (colunasCadastro.isEmpty())
        return false;
    for (int k = 0; k < colunasCadastro.size(); ++k) {
        const QString procurada = NomeColunaSimples(colunasCadastro[k]);
        for (int i = 0; i < colunas.size() && i < int(controles.size()); ++i) {
            if (NomeColunaSimples(colunas[i]) != procurada || controles[size_t(i)].vazio())
                continue;
            if (posicoes[size_t(k)] < 0)
                posicoes[size_t(k)] = i;
            posicoes2[size_t(k)] = i;
        }
        if (posicoes[size_t(k)] < 0)
            return false;
        ++count;
    }
    // Nothing typed: nothing to register.
    return !GetTexto(controles[size_t(posicoes[0])]).trimmed().isEmpty();
}

TFuncCadastroAuxiliar BuscaCadastroAuxiliar(const QString& nome)
{
    return FindExportAs<TFuncCadastroAuxiliarAssinatura>(nome);
}
