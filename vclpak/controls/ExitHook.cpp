#include "controls/ExitHook.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "controls/Refusal.h"

#include <functional>
#include <vector>

namespace vcl {

namespace {

// The windows whose control's exit runs now: the focus changes its handler makes there are not
// exits, while a dialog the handler opens (a lookup's quick-add form) tracks its own.
std::vector<QPointer<QWidget>> g_janelas;
QPointer<QWidget> g_refused;  // the widget whose focus an exit just sent back
// The widget that last received the focus and why: the focus change is signalled after it.
QPointer<QWidget> g_entrou;
Qt::FocusReason g_razao = Qt::OtherFocusReason;
bool g_paraTras = false;  // the exit running now is for Shift+Tab

// The direction of the exits dispatched while it lives (a dialog an exit opens has its own).
class Sentido {
public:
    explicit Sentido(bool paraTras) : m_antes(g_paraTras) { g_paraTras = paraTras; }
    ~Sentido() { g_paraTras = m_antes; }
    Sentido(const Sentido&) = delete;
    Sentido& operator=(const Sentido&) = delete;

private:
    bool m_antes;
};

class FocusReasonWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && o->isWidgetType()) {
            g_entrou = static_cast<QWidget*>(o);
            g_razao = static_cast<QFocusEvent*>(e)->reason();
        }
        return false;
    }
};

bool dispatchingIn(const QWidget* window)
{
    for (const QPointer<QWidget>& j : g_janelas)
        if (j == window)
            return true;
    return false;
}

bool takesPart(QWidget* w)
{
    return w->metaObject()->indexOfMethod("triggerExit(QWidget*)") >= 0;
}

// The control (old or its composite ancestor) whose exit runs when the focus goes to now.
QWidget* leaving(QWidget* old, QWidget* now)
{
    for (QWidget* w = old; w; w = w->parentWidget()) {
        if (takesPart(w))
            return (w == now || w->isAncestorOf(now)) ? nullptr : w;  // inside a composite control
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}

using Recusa = std::function<QString()>;
const char* const RecusaPropria = "vclExitRefusal";
const char* const RecusaPorUltimo = "vclExitLastRefusal";
const char* const BotaoCancela = "vclCancelButton";

// The control's own refusal of being left for next (the one asked before the form's checks, or
// the one asked after them): said, and the focus kept.
bool recusaPropria(QWidget* w, QWidget* next, const char* qual = RecusaPropria)
{
    const QVariant recusa = w->property(qual);
    if (!recusa.isValid() || g_paraTras || isCancelButton(next))
        return false;
    const QString motivo = recusa.value<Recusa>()();
    if (motivo.isEmpty())
        return false;
    w->setFocus(Qt::OtherFocusReason);
    showRefusal(w, motivo);
    return true;
}

// propria: the control's own check runs too (the focus moved by the clerk, not by OK)
void dispatch(QWidget* w, QWidget* now, const std::function<void()>& before = {}, bool propria = false)
{
    QPointer<QWidget> next = now;
    g_janelas.emplace_back(now ? now->window() : w ? w->window() : nullptr);
    const size_t nivel = g_janelas.size();
    const auto sai = [nivel] { g_janelas.resize(nivel - 1); };
    try {
        if (before)
            before();
        if (w && !(propria && recusaPropria(w, next))) {
            QPointer<QWidget> deixado = w;
            QMetaObject::invokeMethod(w, "triggerExit", Qt::DirectConnection, Q_ARG(QWidget*, next.data()));
            if (propria && deixado && deixado->window()->focusWidget() != deixado)
                recusaPropria(deixado, next, RecusaPorUltimo);
        }
    } catch (...) {
        sai();
        throw;
    }
    sai();
}

void focusChanged(QWidget* old, QWidget* now)
{
    // Activation changes (another window, a message box) are not exits: OnExit fires only
    // when the focus moves inside the form.
    if (!old || !now || old->window() != now->window() || dispatchingIn(now->window()))
        return;
    if (QWidget* w = leaving(old, now)) {
        const bool paraTras = g_entrou == now && g_razao == Qt::BacktabFocusReason;
        QPointer<QWidget> destino = now;
        QPointer<QWidget> deixado = w;
        {
            const Sentido sentido(paraTras);
            dispatch(w, now, {}, true);
        }
        // An exit moves the focus on only for the forward keys: on Shift+Tab the focus stays where
        // the key took it, unless the exit refused and kept it on the control left.
        if (!destino)
            return;
        QWidget* foco = destino->window()->focusWidget();
        if (paraTras && deixado && foco && foco != destino && foco != deixado && !deixado->isAncestorOf(foco)
            && destino->isVisible() && destino->isEnabled())
            dispatch(nullptr, destino, [&] { destino->setFocus(Qt::BacktabFocusReason); });
        if (destino->window()->focusWidget() != destino) {
            // Until the events of this gesture are handled (a mouse press follows the focus).
            g_refused = destino;
            QTimer::singleShot(0, destino, [] { g_refused.clear(); });
        }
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
    app->installEventFilter(new FocusReasonWatcher(app));
    QObject::connect(app, &QApplication::focusChanged, app, &focusChanged);
}

bool exitInProgress()
{
    return !g_janelas.empty();
}

bool exitGoesBack()
{
    return exitInProgress() && g_paraTras;
}

bool focusJustRefused(QWidget* w)
{
    return w && g_refused == w;
}

void setExitRefusal(QWidget* control, std::function<QString()> refusal, std::function<QString()> lastRefusal)
{
    control->setProperty(RecusaPropria, QVariant::fromValue(Recusa(std::move(refusal))));
    if (lastRefusal)
        control->setProperty(RecusaPorUltimo, QVariant::fromValue(Recusa(std::move(lastRefusal))));
}

void markCancelButton(QWidget* button)
{
    button->setProperty(BotaoCancela, true);
}

bool isCancelButton(const QWidget* w)
{
    return w && w->property(BotaoCancela).toBool();
}

bool runPendingExit(QWidget* next)
{
    if (!next || dispatchingIn(next->window()))
        return true;
    QWidget* window = next->window();
    QPointer<QWidget> old = window->focusWidget();
    if (!old || old == next)
        return true;
    QPointer<QWidget> w = leaving(old, next);
    const Sentido sentido(false);
    // The focus moves first, as a click does; the exit's own focus changes then tell a refusal.
    dispatch(w, next, [&] { next->setFocus(Qt::OtherFocusReason); });
    return window->focusWidget() == next;
}

}  // namespace vcl
