#include "controls/ExitHook.h"

#include <QApplication>
#include <QMetaMethod>
#include <QPointer>
#include <QWidget>

namespace vcl {

namespace {

bool g_dispatching = false;

bool takesPart(QWidget* w)
{
    return w->metaObject()->indexOfMethod("triggerExit(QWidget*)") >= 0;
}

void focusChanged(QWidget* old, QWidget* now)
{
    // Activation changes (another window, a message box) are not exits: OnExit fires only
    // when the focus moves inside the form.
    if (g_dispatching || !old || !now || old->window() != now->window())
        return;
    for (QWidget* w = old; w; w = w->parentWidget()) {
        if (takesPart(w)) {
            if (w == now || w->isAncestorOf(now))
                return;  // moving inside a composite control
            QPointer<QWidget> next = now;
            g_dispatching = true;
            try {
                QMetaObject::invokeMethod(w, "triggerExit", Qt::DirectConnection,
                                          Q_ARG(QWidget*, next.data()));
            } catch (...) {
                g_dispatching = false;
                throw;
            }
            g_dispatching = false;
            return;
        }
        if (w->isWindow())
            return;
    }
}

}  // namespace

void installExitTracking()
{
    static bool installed = false;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (installed || !app)
        return;
    installed = true;
    QObject::connect(app, &QApplication::focusChanged, app, &focusChanged);
}

bool exitInProgress()
{
    return g_dispatching;
}

}  // namespace vcl
