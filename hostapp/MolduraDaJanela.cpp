/*
 * Asks the X11 window manager how wide a frame it puts around a window. The request goes to the
 * root window as a client message, and the answer comes back as a property on the window itself,
 * which is polled until it appears or a deadline passes. Before asking, the code checks that there
 * is an xcb connection and that the manager lists the request as supported. Each failure on the
 * way gives an empty result.
 */
#include "MolduraDaJanela.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <xcb/xcb.h>

namespace {

// Replies from xcb are allocated with malloc and belong to the caller; this frees them on every
// return path.
template <typename T>
using Resposta = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atomo(xcb_connection_t* c, const char* nome)
{
    // The 0 asks the server to create an unknown name, so a missing atom here means the request
    // itself failed.
    const Resposta<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nome)), nome), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Whether the running manager lists `pedido` among what it supports (none running lists nothing).
bool suporta(xcb_connection_t* c, xcb_window_t raiz, xcb_atom_t pedido)
{
    const Resposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, raiz, atomo(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!r || r->type != XCB_ATOM_ATOM || r->format != 32)
        return false;
    const auto* atomos = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
    // The length comes in bytes, so 40 bytes are 10 atoms.
    const int n = xcb_get_property_value_length(r.get()) / int(sizeof(xcb_atom_t));
    return std::find(atomos, atomos + n, pedido) != atomos + n;
}

std::optional<QMargins> extensoes(xcb_connection_t* c, xcb_window_t janela, xcb_atom_t atributo)
{
    const Resposta<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, janela, atributo, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // A property not set yet has no type and ends here, which is how the polling sees "no answer
    // so far". The 16 bytes are four 32-bit values.
    if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 || xcb_get_property_value_length(r.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
    // QMargins takes left, top, right, bottom, so the middle values swap: 1, 2, 30, 4 becomes left
    // 1, top 30, right 2, bottom 4.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

}  // namespace

std::optional<QMargins> MargensDaMoldura(QWidget* janela)
{
    // (another platform may answer for X11 too, without a connection)
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 && QGuiApplication::platformName() == QLatin1String("xcb") ? x11->connection() : nullptr;
    if (!c || !janela->isWindow())
        return std::nullopt;
    // winId creates the native window if there is none yet, so the question can be put before the
    // window is shown.
    const auto id = xcb_window_t(janela->winId());
    const Resposta<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    const xcb_atom_t pedido = atomo(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t atributo = atomo(c, "_NET_FRAME_EXTENTS");
    if (!g || !pedido || !atributo || !suporta(c, g->root, pedido))
        return std::nullopt;

    xcb_client_message_event_t pergunta{};
    pergunta.response_type = XCB_CLIENT_MESSAGE;
    pergunta.format = 32;
    pergunta.window = id;
    pergunta.type = pedido;
    xcb_send_event(c, 0, g->root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&pergunta));
    xcb_flush(c);
    // The manager answers by setting the property, at once as a rule; one that does not within a
    // second leaves the window placed without its frame.
    const QDeadlineTimer prazo(1000);
    for (;;) {
        // Read before the deadline is checked, so a property already present returns without
        // sleeping. No events are processed meanwhile: the calling thread stays blocked for up to
        // about a second.
        if (std::optional<QMargins> m = extensoes(c, id, atributo))
            return m;
        if (prazo.hasExpired())
            return std::nullopt;
        QThread::msleep(5);
    }
}
