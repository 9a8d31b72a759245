#include "support/linux/X11Windows.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QScreen>

#include <cstdlib>
#include <memory>

namespace {
xcb_connection_t *connection()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The native window of now: Qt makes a new one at the show where a stacking
// hint changed while the window was hidden, and the widget keeps the old id.
xcb_window_t xid(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    return xcb_window_t(handle ? handle->winId() : window->winId());
}

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// An atom's id never changes on a connection: asked of the server once.
xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    static xcb_connection_t *known = nullptr;
    static QHash<QByteArray, xcb_atom_t> atoms;
    if (c != known) {
        atoms.clear();
        known = c;
    }
    const QByteArray key(name);
    if (const auto found = atoms.constFind(key); found != atoms.cend()) return *found;
    const Reply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, uint16_t(qstrlen(name)), name), nullptr),
        &std::free);
    if (!r) return XCB_ATOM_NONE;
    atoms.insert(key, r->atom);
    return r->atom;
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
    // A window that is gone answers with an error, taken here.
    xcb_generic_error_t *error = nullptr;
    const Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), &error), &std::free);
    std::free(error);
    return r && r->map_state != XCB_MAP_STATE_UNMAPPED;
}

// Mapped, or kept iconic by the window manager (minimised, or on another
// workspace): asked of the window manager then, written on the window before.
// Set while the window is about to be mapped by Qt: withdrawn, whatever its
// window manager has not yet taken off it.
bool g_showing = false;

bool managed(xcb_connection_t *c, xcb_window_t w)
{
    if (g_showing) return false;
    if (mapped(c, w)) return true;
    const QList<quint32> state = property(c, w, "WM_STATE", atom(c, "WM_STATE"));
    constexpr quint32 Normal = 1, Iconic = 3;
    return !state.isEmpty() && (state[0] == Normal || state[0] == Iconic);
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

// The states the program asks for on a window, and those it asked to drop,
// by atom name.
const char *const Kept = "horavellStates";
const char *const Dropped = "horavellDroppedStates";
const char *const Minimisable = "horavellMinimisable";
const char *const Watched = "horavellWatched";
// Whether the window is on every workspace; unset: as the window manager puts it.
const char *const AllDesktops = "horavellAllDesktops";
// Whether the window is the desktop's own type, and the types Qt gave it.
const char *const DesktopType = "horavellDesktopType";
const char *const QtTypes = "horavellQtTypes";
const char *const NoInput = "horavellNoInput";
// The native window all of them were last written on.
const char *const WrittenOn = "horavellWrittenOn";

void remap(QWidget *window);
void writeStates(QWidget *window);
void writeDesktop(QWidget *window);
bool writeType(QWidget *window, bool inPlace = false);
void writeInputShape(QWidget *window);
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
        if (!watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(parent());
            if (event->type() == QEvent::Expose && w->isVisible() &&
                w->property(WrittenOn).toULongLong() != xid(w))
                writeAll(w);
        } else if (event->type() == QEvent::Show) {
            auto *w = static_cast<QWidget *>(watched);
            g_showing = true;
            writeAll(w);
            g_showing = false;
            // Made again as Qt maps it: asked again once shown.
            if (QWindow *handle = w->windowHandle(); handle && !m_handles.contains(handle)) {
                m_handles << handle;
                handle->installEventFilter(this);
            }
        }
        return false;
    }

private:
    static void writeAll(QWidget *w)
    {
        w->setProperty(WrittenOn, qulonglong(xid(w)));
        if (writeType(w)) remap(w);
        writeStates(w);
        writeDesktop(w);
        writeInputShape(w);
        allowMinimiseNow(w);
    }
    QList<QPointer<QWindow>> m_handles;
};

void watchShows(QWidget *window)
{
    if (window->property(Watched).toBool()) return;
    window->setProperty(Watched, true);
    window->installEventFilter(new ShowWatcher(window));
}

void dropStates(QWidget *window, const QStringList &names);

void keepStates(QWidget *window, std::initializer_list<const char *> names, bool keep = true)
{
    if (!window || !connection()) return;
    watchShows(window);
    QStringList kept = window->property(Kept).toStringList();
    QStringList dropped = window->property(Dropped).toStringList();
    QStringList changed;
    for (const char *n : names) {
        const QString name = QLatin1String(n);
        if (keep) {
            if (!kept.contains(name)) kept << name;
            dropped.removeAll(name);
        } else {
            if (!dropped.contains(name)) dropped << name;
            changed << name;
            kept.removeAll(name);
        }
    }
    window->setProperty(Kept, kept);
    window->setProperty(Dropped, dropped);
    if (keep)
        writeStates(window);
    else
        dropStates(window, changed);
}

// Qt writes the Motif hints when it makes the native window or its flags
// change, before the show; the window manager reads them again as they change.
void allowMinimiseNow(QWidget *window)
{
    xcb_connection_t *c = connection();
    if (!c || !window->property(Minimisable).toBool() ||
        !window->testAttribute(Qt::WA_WState_Created))
        return;
    const auto w = xid(window);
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

QList<xcb_atom_t> atoms(xcb_connection_t *c, const QStringList &names)
{
    QList<xcb_atom_t> out;
    for (const QString &name : names)
        out << atom(c, name.toLatin1().constData());
    return out;
}

// Asks the window manager to add (1) or remove (0) states of a mapped window.
void askStates(xcb_connection_t *c, xcb_window_t w, const QList<xcb_atom_t> &states, quint32 how)
{
    const xcb_atom_t netState = atom(c, "_NET_WM_STATE");
    // Two states a message; 1 at the end: from an ordinary application.
    for (qsizetype i = 0; i < states.size(); i += 2)
        tellWindowManager(c, w, netState,
                          {how, states[i], i + 1 < states.size() ? states[i + 1] : 0u, 1});
}

// The states wanted, written on an unmapped window: Qt adds its own to what
// it finds there as it maps it.
void writeStateProperty(xcb_connection_t *c, xcb_window_t w, const QList<xcb_atom_t> &wanted,
                        const QList<xcb_atom_t> &unwanted)
{
    QList<quint32> now = property(c, w, "_NET_WM_STATE", XCB_ATOM_ATOM);
    for (xcb_atom_t a : unwanted)
        now.removeAll(a);
    for (xcb_atom_t a : wanted)
        if (!now.contains(a)) now << a;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32,
                        uint32_t(now.size()), now.constData());
}

void writeStates(QWidget *window)
{
    xcb_connection_t *c = connection();
    // Not made before Qt needs it: a native window made early is made again
    // at the show when its stacking hint changed meanwhile, without the state.
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return;
    const auto w = xid(window);
    const QList<xcb_atom_t> wanted = atoms(c, window->property(Kept).toStringList());
    if (!managed(c, w))
        writeStateProperty(c, w, wanted, atoms(c, window->property(Dropped).toStringList()));
    else
        askStates(c, w, wanted, 1);
    xcb_flush(c);
}

void dropStates(QWidget *window, const QStringList &names)
{
    xcb_connection_t *c = connection();
    if (!c || !window->testAttribute(Qt::WA_WState_Created)) return;
    const auto w = xid(window);
    if (!managed(c, w))
        writeStateProperty(c, w, {}, atoms(c, names));
    else
        askStates(c, w, atoms(c, names), 0);
    xcb_flush(c);
}

constexpr quint32 EveryDesktop = 0xFFFFFFFF;

void writeDesktop(QWidget *window)
{
    xcb_connection_t *c = connection();
    const QVariant all = window->property(AllDesktops);
    if (!c || !all.isValid() || !window->testAttribute(Qt::WA_WState_Created)) return;
    const auto w = xid(window);
    const xcb_atom_t netDesktop = atom(c, "_NET_WM_DESKTOP");
    const QList<quint32> current =
        property(c, rootOf(c), "_NET_CURRENT_DESKTOP", XCB_ATOM_CARDINAL);
    if (!all.toBool() && current.isEmpty()) {
        // No workspaces announced: left where the window manager puts it.
        if (!managed(c, w)) xcb_delete_property(c, w, netDesktop);
        xcb_flush(c);
        return;
    }
    const quint32 desktop = all.toBool() ? EveryDesktop : current[0];
    if (!managed(c, w))
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, netDesktop, XCB_ATOM_CARDINAL, 32, 1,
                            &desktop);
    else
        tellWindowManager(c, w, netDesktop, {desktop, 1});
    xcb_flush(c);
}

// Takes a mapped window off the screen as the window manager expects
// (withdrawn), waits until it has let go of it, and maps it again: the window
// manager reads a window's type only as it takes the window in.
class Remap : public QObject, public QAbstractNativeEventFilter
{
public:
    explicit Remap(QWidget *window) : QObject(window), m_window(window)
    {
        xcb_connection_t *c = connection();
        m_id = xid(window);
        m_wmState = atom(c, "WM_STATE");
        qApp->installNativeEventFilter(this);
        xcb_unmap_window(c, m_id);
        xcb_unmap_notify_event_t e = {};
        e.response_type = XCB_UNMAP_NOTIFY;
        e.event = rootOf(c);
        e.window = m_id;
        xcb_send_event(c, false, rootOf(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&e));
        xcb_flush(c);
        // A window manager that says nothing: mapped again all the same.
        QTimer::singleShot(1000, this, &Remap::finish);
        if (!X11Windows::WindowManagerRunning()) finish();
    }
    ~Remap() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
        const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
        // The window manager erases WM_STATE, or sets it withdrawn, once done.
        if (p->window == m_id && p->atom == m_wmState) {
            const QList<quint32> state = ::property(connection(), m_id, "WM_STATE", m_wmState);
            if (state.isEmpty() || state[0] == 0) QTimer::singleShot(0, this, &Remap::finish);
        }
        return false;
    }

private:
    void finish()
    {
        if (m_done) return;
        m_done = true;
        xcb_connection_t *c = connection();
        if (m_window && c && m_window->isVisible() &&
            m_window->testAttribute(Qt::WA_WState_Created) && xid(m_window) == m_id) {
            writeType(m_window);
            writeStates(m_window);
            writeDesktop(m_window);
            xcb_map_window(c, m_id);
            xcb_flush(c);
        }
        deleteLater();
    }

    QPointer<QWidget> m_window;
    xcb_window_t m_id = 0;
    xcb_atom_t m_wmState = 0;
    bool m_done = false;
};

void remap(QWidget *window)
{
    new Remap(window);
}

// Writes the window type the program wants on an unmapped window; true when
// a mapped window has another one and must be mapped again to change it,
// unless it is written in place (the window manager took it in as it is).
bool writeType(QWidget *window, bool inPlace)
{
    xcb_connection_t *c = connection();
    const QVariant desktop = window->property(DesktopType);
    if (!c || !desktop.isValid() || !window->testAttribute(Qt::WA_WState_Created)) return false;
    const auto w = xid(window);
    const xcb_atom_t typeAtom = atom(c, "_NET_WM_WINDOW_TYPE");
    const QList<quint32> now = property(c, w, "_NET_WM_WINDOW_TYPE", XCB_ATOM_ATOM);
    const QList<quint32> desktopType = {atom(c, "_NET_WM_WINDOW_TYPE_DESKTOP")};
    QList<quint32> wanted;
    if (desktop.toBool()) {
        wanted = desktopType;
        // Qt writes its types as it makes the window and as its flags change.
        if (now != desktopType) {
            QVariantList qt;
            for (quint32 a : now)
                qt << a;
            window->setProperty(QtTypes, qt);
        }
    } else {
        if (now != desktopType) return false; // Qt's own
        for (const QVariant &a : window->property(QtTypes).toList())
            wanted << a.toUInt();
    }
    if (now == wanted) return false;
    if (!inPlace && managed(c, w)) return true;
    if (wanted.isEmpty())
        xcb_delete_property(c, w, typeAtom);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, typeAtom, XCB_ATOM_ATOM, 32,
                            uint32_t(wanted.size()), wanted.constData());
    xcb_flush(c);
    return false;
}

bool hasShape(xcb_connection_t *c)
{
    const xcb_query_extension_reply_t *shape = xcb_get_extension_data(c, &xcb_shape_id);
    return shape && shape->present;
}

// The windows a window manager put around the window, up to the root.
QList<xcb_window_t> frames(xcb_connection_t *c, xcb_window_t w)
{
    QList<xcb_window_t> out;
    for (int depth = 0; depth < 8; ++depth) {
        xcb_generic_error_t *error = nullptr;
        const Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, w), &error),
                                              &std::free);
        std::free(error);
        if (!r || !r->parent || r->parent == r->root) break;
        out << (w = r->parent);
    }
    return out;
}

void setInput(xcb_connection_t *c, xcb_window_t w, bool none)
{
    if (none) {
        // A pixel outside the window rather than no rectangle at all, which
        // a window manager may read as no shape.
        const xcb_rectangle_t outside = {-1, -1, 1, 1};
        xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, w,
                             0, 0, 1, &outside);
    } else {
        xcb_shape_mask(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, w, 0, 0, XCB_PIXMAP_NONE);
    }
}

// An input shape that takes nothing: the pointer reaches the windows below.
// It stays as the window is resized, and goes with the native window. The
// window manager's frames around it would take the pointer where the window
// lets it through, so they get the same shape.
void writeInputShape(QWidget *window)
{
    xcb_connection_t *c = connection();
    const QVariant none = window->property(NoInput);
    if (!c || !none.isValid() || !window->testAttribute(Qt::WA_WState_Created) || !hasShape(c))
        return;
    const auto w = xid(window);
    setInput(c, w, none.toBool());
    for (xcb_window_t frame : frames(c, w))
        setInput(c, frame, none.toBool());
    xcb_flush(c);
}

// Shapes the frames a window manager puts around a click-through window as it
// takes the window in.
class FrameWatch : public QAbstractNativeEventFilter
{
public:
    static void add(QWidget *window)
    {
        static FrameWatch watch;
        if (!watch.m_windows.contains(window)) watch.m_windows << window;
    }
    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        if ((e->response_type & 0x7f) != XCB_REPARENT_NOTIFY) return false;
        const auto *r = reinterpret_cast<const xcb_reparent_notify_event_t *>(e);
        m_windows.removeAll(nullptr);
        for (const QPointer<QWidget> &w : std::as_const(m_windows))
            if (w->property(NoInput).toBool() && w->testAttribute(Qt::WA_WState_Created) &&
                xid(w) == r->window)
                writeInputShape(w);
        return false;
    }

private:
    FrameWatch() { qApp->installNativeEventFilter(this); }
    QList<QPointer<QWidget>> m_windows;
};

// Tells each time the active window becomes, or stops being, a full-screen
// window of another program on the watched window's monitor. It waits for
// the property changes of the root and of the active window.
class CoverWatch : public QObject, public QAbstractNativeEventFilter
{
public:
    CoverWatch(QWidget *window, std::function<void(bool)> changed)
        : QObject(window), m_window(window), m_changed(std::move(changed))
    {
        xcb_connection_t *c = connection();
        m_root = rootOf(c);
        m_activeAtom = atom(c, "_NET_ACTIVE_WINDOW");
        m_stateAtom = atom(c, "_NET_WM_STATE");
        m_fullScreen = atom(c, "_NET_WM_STATE_FULLSCREEN");
        // Added to what Qt selected on the root, which it keeps needing.
        const Reply<xcb_get_window_attributes_reply_t> r(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, m_root), nullptr),
            &std::free);
        const quint32 mask = (r ? r->your_event_mask : 0u) | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(c);
        qApp->installNativeEventFilter(this);
        // Covered already: told as soon as the caller is back in the event loop.
        later();
    }
    ~CoverWatch() override
    {
        qApp->removeNativeEventFilter(this);
        if (xcb_connection_t *c = connection()) follow(c, 0);
    }

    bool nativeEventFilter(const QByteArray &, void *message, qintptr *) override
    {
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        switch (e->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY: {
            const auto *p = reinterpret_cast<const xcb_property_notify_event_t *>(e);
            if ((p->window == m_root && p->atom == m_activeAtom) ||
                (p->window == m_active && p->atom == m_stateAtom))
                later();
            break;
        }
        case XCB_CONFIGURE_NOTIFY:
            // Moved to another monitor, or made as large as one.
            if (reinterpret_cast<const xcb_configure_notify_event_t *>(e)->window == m_active)
                later();
            break;
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY:
            // Closed or minimised: a window manager with nothing else to
            // focus may leave the root naming it active.
            if (reinterpret_cast<const xcb_unmap_notify_event_t *>(e)->window == m_active) later();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Looked at once the events that came together are in.
    void later()
    {
        if (m_pending) return;
        m_pending = true;
        QTimer::singleShot(0, this, &CoverWatch::update);
    }

    void update()
    {
        m_pending = false;
        xcb_connection_t *c = connection();
        if (!c || !m_window) return;
        const QList<quint32> active = ::property(c, m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
        const xcb_window_t now = active.isEmpty() ? 0 : active[0];
        follow(c, own(c, now) ? 0 : now);
        const bool covered = m_active && coversMonitor(c, m_active);
        if (covered == m_covered) return;
        m_covered = covered;
        m_changed(covered); // may delete the window, and this with it
    }

    // Any window of this program: made on Qt's connection, whose ids share its base.
    static bool own(xcb_connection_t *c, xcb_window_t w)
    {
        const xcb_setup_t *setup = xcb_get_setup(c);
        return w && (w & ~setup->resource_id_mask) == setup->resource_id_base;
    }

    // Selects the changes of another program's active window, on this
    // connection only: its own events are its program's.
    void follow(xcb_connection_t *c, xcb_window_t w)
    {
        if (w == m_active) return;
        for (const auto &[window, mask] :
             {std::pair{m_active, 0u}, std::pair{w, quint32(XCB_EVENT_MASK_PROPERTY_CHANGE |
                                                            XCB_EVENT_MASK_STRUCTURE_NOTIFY)}})
            if (window)
                // A window already gone answers with an error, dropped here.
                xcb_discard_reply(
                    c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask)
                           .sequence);
        xcb_flush(c);
        m_active = w;
    }

    bool coversMonitor(xcb_connection_t *c, xcb_window_t w) const
    {
        if (!mapped(c, w)) return false;
        if (!::property(c, w, "_NET_WM_STATE", XCB_ATOM_ATOM).contains(m_fullScreen)) return false;
        xcb_generic_error_t *error = nullptr;
        const Reply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, w), &error), &std::free);
        std::free(error);
        error = nullptr;
        const Reply<xcb_translate_coordinates_reply_t> at(
            xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, m_root, 0, 0),
                                            &error),
            &std::free);
        std::free(error);
        if (!g || !at) return false;
        const QPoint centre(at->dst_x + g->width / 2, at->dst_y + g->height / 2);
        // A screen's place is in device pixels, its size in Qt's.
        for (QScreen *s : QGuiApplication::screens()) {
            const QRect r = s->geometry();
            if (QRect(r.topLeft(), r.size() * s->devicePixelRatio()).contains(centre))
                return s == m_window->screen();
        }
        return false;
    }

    QPointer<QWidget> m_window;
    std::function<void(bool)> m_changed;
    xcb_window_t m_root = 0;
    xcb_window_t m_active = 0;
    xcb_atom_t m_activeAtom = 0, m_stateAtom = 0, m_fullScreen = 0;
    bool m_covered = false;
    bool m_pending = false;
};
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
    const auto w = xid(window);
    if (!mapped(c, w)) return; // Qt writes the state as it maps the window
    tellWindowManager(c, w, atom(c, "_NET_WM_STATE"),
                      {above ? 1u : 0u, atom(c, "_NET_WM_STATE_ABOVE"), 0, 1});
    // The GNOME layers: 6 above the others, 4 the ordinary one.
    tellWindowManager(c, w, atom(c, "_WIN_LAYER"), {above ? 6u : 4u, XCB_CURRENT_TIME});
    xcb_flush(c);
}

void OnAllDesktops(QWidget *window, bool all)
{
    if (!window || !connection()) return;
    watchShows(window);
    window->setProperty(AllDesktops, all);
    keepStates(window, {"_NET_WM_STATE_STICKY"}, all);
    writeDesktop(window);
}

void OnDesktop(QWidget *window, bool onDesktop)
{
    if (!window || !connection()) return;
    watchShows(window);
    keepStates(window, {"_NET_WM_STATE_BELOW"}, onDesktop);
    window->setProperty(DesktopType, onDesktop);
    if (writeType(window)) new Remap(window);
}

void KeepType(QWidget *window)
{
    if (!window || !connection() || !window->property(DesktopType).toBool()) return;
    writeType(window, true);
    // Qt asks to drop _NET_WM_STATE_BELOW as the flags change, too.
    writeStates(window);
}

void WatchFullScreenCover(QWidget *window, std::function<void(bool)> changed)
{
    if (!window || !connection() || !changed) return;
    new CoverWatch(window, std::move(changed));
}

void Opacity(QWidget *window, qreal opacity)
{
    xcb_connection_t *c = connection();
    if (!window || !c || !window->testAttribute(Qt::WA_WState_Created)) return;
    const quint32 value = quint32(qRound64(qBound(0.0, opacity, 1.0) * 0xFFFFFFFFu));
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xid(window), atom(c, "_NET_WM_WINDOW_OPACITY"),
                        XCB_ATOM_CARDINAL, 32, 1, &value);
    xcb_flush(c);
}

void ClickThrough(QWidget *window, bool through)
{
    if (!window || !connection()) return;
    watchShows(window);
    window->setProperty(NoInput, through);
    FrameWatch::add(window);
    writeInputShape(window);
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
