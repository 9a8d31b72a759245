#include "support/linux/X11Windows.h"

#include <QGuiApplication>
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
    return r ? r->atom : XCB_ATOM_NONE;
}

QList<xcb_atom_t> states(xcb_connection_t *c, xcb_window_t w)
{
    const Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(
            c, xcb_get_property(c, false, w, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64),
            nullptr),
        &std::free);
    QList<xcb_atom_t> out;
    if (r && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto *data = static_cast<const xcb_atom_t *>(xcb_get_property_value(r.get()));
        out = QList<xcb_atom_t>(data, data + xcb_get_property_value_length(r.get()) / 4);
    }
    return out;
}

bool mapped(xcb_connection_t *c, xcb_window_t w)
{
    const Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    return r && r->map_state != XCB_MAP_STATE_UNMAPPED;
}

const char *const Watched = "horavellSkipTaskbar";

// The window manager drops _NET_WM_STATE when a window is withdrawn, and Qt
// keeps what it finds there when it maps one: so it is written each time the
// window is about to be shown, once Qt has made its native window.
class ShowWatcher : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) X11Windows::SkipTaskbar(static_cast<QWidget *>(watched));
        return false;
    }
};
} // namespace

namespace X11Windows {

void SkipTaskbar(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!window || !c) return;
    if (!window->property(Watched).toBool()) {
        window->setProperty(Watched, true);
        window->installEventFilter(new ShowWatcher(window));
    }
    // Not made before Qt needs it: a native window made early is made again
    // at the show when its stacking hint changed meanwhile, without the state.
    if (!window->testAttribute(Qt::WA_WState_Created)) return;
    const auto w = xcb_window_t(window->winId());
    const xcb_atom_t netState = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                               atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (!mapped(c, w)) {
        QList<xcb_atom_t> now = states(c, w);
        for (xcb_atom_t a : skip)
            if (!now.contains(a)) now << a;
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netState, XCB_ATOM_ATOM, 32,
                            uint32_t(now.size()), now.constData());
    } else {
        xcb_client_message_event_t e = {};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = w;
        e.type = netState;
        e.data.data32[0] = 1; // _NET_WM_STATE_ADD
        e.data.data32[1] = skip[0];
        e.data.data32[2] = skip[1];
        e.data.data32[3] = 1; // from an ordinary application
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, false, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
    }
    xcb_flush(c);
}

} // namespace X11Windows
