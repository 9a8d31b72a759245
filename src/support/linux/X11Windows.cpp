#include "support/linux/X11Windows.h"

#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(qstrlen(name)), name), nullptr),
        &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootOf(xcb_connection_t *c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

QList<quint32> property(xcb_connection_t *c, xcb_window_t w, const char *name, xcb_atom_t type)
{
    // A window that is gone answers with an error, taken here so that Qt does
    // not warn of it.
    xcb_generic_error_t *error = nullptr;
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, false, w, atom(c, name), type, 0, 64),
                               &error),
        &std::free);
    std::free(error);
    QList<quint32> out;
    if (r && r->format == 32 && r->type == type) {
        const auto *data = static_cast<const quint32 *>(xcb_get_property_value(r.get()));
        out = QList<quint32>(data, data + xcb_get_property_value_length(r.get()) / 4);
    }
    return out;
}

bool mapped(xcb_connection_t *c, xcb_window_t w)
{
    const Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    return r && r->map_state != XCB_MAP_STATE_UNMAPPED;
}

// A message for the window manager about a client window, sent to the root.
void tellWindowManager(xcb_connection_t *c, xcb_window_t w, xcb_atom_t type,
                       std::initializer_list<quint32> data)
{
    xcb_client_message_event_t e = {};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = w;
    e.type = type;
    int i = 0;
    for (quint32 d : data)
        e.data.data32[i++] = d;
    xcb_send_event(c, false, rootOf(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&e));
}

// The states the program asks for on a window, by atom name.
const char *const Kept = "horavellStates";
const char *const Minimisable = "horavellMinimisable";
const char *const Watched = "horavellWatched";

void writeStates(QWidget *window);
void allowMinimiseNow(QWidget *window);

// The window manager drops _NET_WM_STATE when a window is withdrawn, and Qt
// keeps what it finds there when it maps one: so it is written each time the
// window is about to be shown, once Qt has made its native window.
class ShowWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *w = static_cast<QWidget *>(watched);
            writeStates(w);
            allowMinimiseNow(w);
        }
        return false;
    }
};

void watchShows(QWidget *window)
{
    if (window->property(Watched).toBool()) return;
    window->setProperty(Watched, true);
    window->installEventFilter(new ShowWatcher(window));
}

void keepStates(QWidget *window, std::initializer_list<const char *> names)
{
    if (!window || !connection()) return;
    watchShows(window);
    QStringList kept = window->property(Kept).toStringList();
    for (const char *n : names)
        if (!kept.contains(QLatin1String(n))) kept << QLatin1String(n);
    window->setProperty(Kept, kept);
    writeStates(window);
}

// Qt writes the Motif hints when it makes the native window or its flags
// change, before the show; the window manager reads them again as they change.
void allowMinimiseNow(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window->property(Minimisable).toBool() ||
        !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    QList<quint32> hints = property(c, w, "_MOTIF_WM_HINTS", motif);
    constexpr quint32 Functions = 1, FunctionsAll = 1, Minimise = 8;
    // No hints, or all functions: nothing is refused.
    if (hints.size() < 5 || !(hints[0] & Functions) || (hints[1] & (FunctionsAll | Minimise)))
        return;
    hints[1] |= Minimise;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, uint32_t(hints.size()),
                        hints.constData());
    xcb_flush(c);
}

void writeStates(QWidget *window)
{
    xcb_connection_t *c = connection();
    // Not made before Qt needs it: a native window made early is made again
    // at the show when its stacking hint changed meanwhile, without the state.
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return;
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t netState = atom(c, "_NET_WM_STATE");
    QList<xcb_atom_t> wanted;
    for (const QString &name : window->property(Kept).toStringList())
        wanted << atom(c, name.toLatin1().constData());
    if (!mapped(c, w)) {
        QList<quint32> now = property(c, w, "_NET_WM_STATE", XCB_ATOM_ATOM);
        for (xcb_atom_t a : wanted)
            if (!now.contains(a)) now << a;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netState, XCB_ATOM_ATOM, 32,
                            uint32_t(now.size()), now.constData());
    } else {
        // Two states a message; 1 at the end: from an ordinary application.
        for (qsizetype i = 0; i < wanted.size(); i += 2)
            tellWindowManager(c, w, netState,
                              {1, wanted[i], i + 1 < wanted.size() ? wanted[i + 1] : 0u, 1});
    }
    xcb_flush(c);
}
} // namespace

namespace X11Windows {

void SkipTaskbar(QWidget *window)
{
    keepStates(window, {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
}

void FullScreen(QWidget *window)
{
    keepStates(window, {"_NET_WM_STATE_FULLSCREEN"});
}

void AllowMinimise(QWidget *window)
{
    if (!window || !connection()) return;
    watchShows(window);
    window->setProperty(Minimisable, true);
    allowMinimiseNow(window);
}

void SetAbove(QWidget *window, bool above)
{
    xcb_connection_t *c = connection();
    if (!window || !c || !window->testAttribute(Qt::WA_WState_Created)) return;
    const auto w = xcb_window_t(window->winId());
    if (!mapped(c, w)) return; // Qt writes the state as it maps the window
    tellWindowManager(c, w, atom(c, "_NET_WM_STATE"),
                      {above ? 1u : 0u, atom(c, "_NET_WM_STATE_ABOVE"), 0, 1});
    // The GNOME layers: 6 above the others, 4 the ordinary one.
    tellWindowManager(c, w, atom(c, "_WIN_LAYER"), {above ? 6u : 4u, XCB_CURRENT_TIME});
    xcb_flush(c);
}

bool WindowManagerRunning()
{
    xcb_connection_t *c = connection();
    if (!c) return true;
    const QList<quint32> check =
        property(c, rootOf(c), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (check.isEmpty()) return false;
    // A window manager that ended leaves the root's property behind; the
    // window it names goes with it.
    const QList<quint32> self = property(c, check[0], "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    return !self.isEmpty() && self[0] == check[0];
}

} // namespace X11Windows
