#include "controls/Refusal.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>

namespace vcl {

namespace {

std::function<void(QWidget*, const QString&)>& refusalHandler()
{
    static std::function<void(QWidget*, const QString&)> handler;
    return handler;
}

}  // namespace

void setRefusalHandler(std::function<void(QWidget*, const QString&)> handler)
{
    refusalHandler() = std::move(handler);
}

void showRefusal(QWidget* edit, const QString& message)
{
    if (refusalHandler())
        refusalHandler()(edit, message);
    else
        QMessageBox::warning(edit, QString(), QString(message).replace(u'\r', u'\n'));
}

namespace {

class RecusaColagemLonga : public QObject {
public:
    RecusaColagemLonga(QWidget* edit, std::function<int()> limite, std::function<bool(const QString&)> toma)
        : QObject(edit), m_edit(edit), m_limite(std::move(limite)), m_toma(std::move(toma))
    {
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto != m_edit)
            return false;
        switch (evento->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(evento)->matches(QKeySequence::Paste)
                && (tomou(QGuiApplication::clipboard()->text()) || !cabe(QGuiApplication::clipboard()->text(), selecionados()))) {
                evento->accept();
                return true;
            }
            return false;
        case QEvent::Drop: {
            auto* soltura = static_cast<QDropEvent*>(evento);
            if (soltura->mimeData()->hasText() && tomou(soltura->mimeData()->text())) {
                soltura->acceptProposedAction();
                return true;
            }
            if (soltura->mimeData()->hasText() && !cabe(soltura->mimeData()->text(), 0)) {
                soltura->ignore();
                return true;
            }
            return false;
        }
        case QEvent::ContextMenu:
            return menuComColagemVerificada(static_cast<QContextMenuEvent*>(evento));
        default:
            return false;
        }
    }

private:
    bool tomou(const QString& texto) const
    {
        auto* linha = qobject_cast<QLineEdit*>(m_edit);
        return m_toma && !(linha && linha->isReadOnly()) && m_toma(texto);
    }

    int selecionados() const
    {
        if (auto* linha = qobject_cast<QLineEdit*>(m_edit))
            return int(linha->selectedText().size());
        return int(static_cast<QPlainTextEdit*>(m_edit)->textCursor().selectedText().size());
    }

    // What the edit would hold in length: a line edit makes each run of line breaks one blank.
    bool cabe(const QString& colado, int substituidos) const
    {
        int atual = 0;
        int novos = int(colado.size());
        if (auto* linha = qobject_cast<QLineEdit*>(m_edit)) {
            if (!linha->inputMask().isEmpty() || linha->isReadOnly())
                return true;  // a mask keeps its own rule
            atual = int(linha->text().size());
            novos = 0;
            for (qsizetype i = 0; i < colado.size(); ++i)
                if (colado[i].unicode() >= 0x20 || i == 0 || colado[i - 1].unicode() >= 0x20)
                    ++novos;
        } else {
            auto* memo = static_cast<QPlainTextEdit*>(m_edit);
            if (memo->isReadOnly())
                return true;
            atual = int(memo->toPlainText().size());
        }
        const int limite = m_limite();
        const int ficaria = atual - substituidos + novos;
        if (limite <= 0 || ficaria <= limite)
            return true;
        showRefusal(m_edit, QString::fromUtf8("O texto ficaria com %1 caracteres; o campo aceita no máximo %2.\rNada foi colado.")
                                .arg(ficaria)
                                .arg(limite));
        return false;
    }

    // The widget's own menu, its "Colar" checked first.
    bool menuComColagemVerificada(QContextMenuEvent* evento)
    {
        auto* linha = qobject_cast<QLineEdit*>(m_edit);
        auto* memo = qobject_cast<QPlainTextEdit*>(m_edit);
        QMenu* menu = linha ? linha->createStandardContextMenu() : memo->createStandardContextMenu(evento->pos());
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction* colar = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
            QObject::disconnect(colar, &QAction::triggered, nullptr, nullptr);
            QObject::connect(colar, &QAction::triggered, m_edit, [this, linha, memo] {
                if (tomou(QGuiApplication::clipboard()->text()))
                    return;
                if (!cabe(QGuiApplication::clipboard()->text(), selecionados()))
                    return;
                if (linha)
                    linha->paste();
                else
                    memo->paste();
            });
        }
        menu->popup(evento->globalPos());
        return true;
    }

    QWidget* m_edit;
    std::function<int()> m_limite;
    std::function<bool(const QString&)> m_toma;
};

}  // namespace

void refuseLongPastes(QWidget* edit, std::function<int()> maxLength, std::function<bool(const QString&)> takePaste)
{
    edit->installEventFilter(new RecusaColagemLonga(edit, std::move(maxLength), std::move(takePaste)));
}

}  // namespace vcl
