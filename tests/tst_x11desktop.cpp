// The desktop platform's calls for living with other windows, on an X server
// of the test's own: plain windows of this process under openbox and icewm,
// looked at from outside with xprop and xwininfo, driven with wmctrl and
// xdotool as a user or another program would.
#include "XSession.h"

#include "support/Platform.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>
#include <memory>

// Each look from outside is a process of its own: on a loaded machine five
// seconds may be a few looks only.
#undef QTRY_VERIFY
#undef QTRY_VERIFY2
#undef QTRY_COMPARE
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, 15000)
#define QTRY_VERIFY2(expr, message) QTRY_VERIFY2_WITH_TIMEOUT(expr, message, 15000)
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, 15000)

namespace {
using Wm = XSession::Wm;
XSession *g_x = nullptr;

// Its native window of now: Qt makes a new one at a show after its flags
// changed, which the widget's own id does not follow.
QString id(const QWidget &w)
{
    return QString::number(w.windowHandle() ? w.windowHandle()->winId() : w.winId());
}
QString hex(const QString &window)
{
    return QStringLiteral("0x%1").arg(window.toULong(), 0, 16);
}

// A top-level window as the clock makes its own, counting the presses it gets.
class Window : public QWidget
{
public:
    explicit Window(const QColor &colour, QRect at,
                    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint)
        : QWidget(nullptr, flags), colour(colour)
    {
        setGeometry(at);
    }
    int presses = 0;
    QColor colour;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour); }
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

bool checkWindowLives()
{
    const QString check =
        g_x->run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).section(u'#', 1).trimmed();
    return !check.isEmpty() &&
           g_x->run("xprop", {"-id", check, "_NET_SUPPORTING_WM_CHECK"}).contains("window id");
}

// A window manager on the session's display, ended with the test.
class WindowManager
{
public:
    explicit WindowManager(Wm wm)
    {
        QProcessEnvironment env = g_x->environment();
        // icewm's own settings folder: none of the user's, and its defaults.
        QDir().mkpath(m_home.filePath("icewm"));
        env.insert("ICEWM_PRIVCFG", m_home.filePath("icewm"));
        m_process.setProcessEnvironment(env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start(XSession::name(wm), {});
        XSession::waitFor(checkWindowLives);
        // It announces itself before it takes in windows.
        QTest::qWait(1000);
    }
    ~WindowManager()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) m_process.kill();
        m_process.waitForFinished();
        XSession::waitFor([] { return !checkWindowLives(); });
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

// Another program's window: xmessage, titled as asked.
class OtherProgram
{
public:
    explicit OtherProgram(const QString &title, const QString &geometry = "300x100+500+400")
    {
        m_process.setProcessEnvironment(g_x->environment());
        m_process.start("xmessage", {"-title", title, "-geometry", geometry, title});
        XSession::waitFor([&] {
            for (const QString &w :
                 g_x->run("xdotool", {"search", "--name", u'^' + title + u'$'}).split(u'\n'))
                if (!w.isEmpty() && g_x->viewable(w)) window = w;
            return !window.isEmpty();
        });
        QTest::qWait(0);
    }
    ~OtherProgram() { close(); }
    void close()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    QString window;

private:
    QProcess m_process;
};

void windowManagers()
{
    QTest::addColumn<Wm>("wm");
    QTest::newRow("openbox") << Wm::Openbox;
    QTest::newRow("icewm") << Wm::IceWM;
}

bool tool(const char *name)
{
    return !QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty();
}

QString prop(const QWidget &w, const char *name)
{
    return g_x->run("xprop", {"-id", id(w), QString::fromLatin1(name)});
}

QString rootProp(const char *name)
{
    return g_x->run("xprop", {"-root", QString::fromLatin1(name)});
}

// The managed windows, the lowest first.
QStringList stacking()
{
    QStringList ids;
    for (const QString &w : rootProp("_NET_CLIENT_LIST_STACKING").section(u'#', 1).split(u','))
        ids << QString::number(w.trimmed().toUInt(nullptr, 16));
    return ids;
}
bool above(const QWidget &upper, const QWidget &lower)
{
    const QStringList order = stacking();
    return order.indexOf(id(lower)) >= 0 && order.indexOf(id(upper)) > order.indexOf(id(lower));
}

bool supported(const char *name)
{
    return rootProp("_NET_SUPPORTED").contains(QLatin1String(name));
}

// A look at the whole screen, where one is asked for (HORAVELL_SHOTS names a folder).
void screenshot(const QString &name)
{
    const QString folder = qEnvironmentVariable("HORAVELL_SHOTS");
    if (folder.isEmpty()) return;
    QTest::qWait(700);
    g_x->run("import", {"-window", "root", folder + u'/' + name + QStringLiteral(".png")});
}

bool shown(QWidget &w)
{
    w.show();
    return QTest::qWaitFor([&] { return g_x->viewable(id(w)); }, 15000);
}
} // namespace

class TestX11Desktop : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (QTest::currentTestFunction() == QByteArray("offscreenDoesNothing")) return;
        if (!g_x) QSKIP("needs Xvfb, xdotool, xprop, xwininfo and xrandr");
        for (const char *t : {"wmctrl", "xmessage"})
            if (!tool(t)) QSKIP("needs wmctrl and xmessage");
        m_platform = MakeDesktopPlatform({});
    }
    void cleanup()
    {
        m_platform.reset();
        if (g_x) g_x->run("wmctrl", {"-s", "0"});
    }

    // On every workspace, kept as the window is shown again and made again;
    // turned off, on the workspace of the moment only.
    void everyWorkspace_data() { windowManagers(); }
    void everyWorkspace()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        WindowManager manager(wm);
        Window other(Qt::gray, {400, 300, 200, 100}, Qt::Window);
        Window w(Qt::blue, {100, 100, 200, 80});
        m_platform->setOnAllDesktops(&w, true);
        QVERIFY(shown(other));
        QVERIFY(shown(w));
        // Sticky too where the window manager keeps that state.
        const bool sticky = supported("_NET_WM_STATE_STICKY");
        QTRY_VERIFY(prop(w, "_NET_WM_DESKTOP").contains("= 4294967295"));
        QTRY_COMPARE(prop(w, "_NET_WM_STATE").contains("_NET_WM_STATE_STICKY"), sticky);

        g_x->run("wmctrl", {"-s", "1"});
        QTRY_VERIFY(rootProp("_NET_CURRENT_DESKTOP").contains("= 1"));
        // The window of one workspace goes; the one of every workspace stays.
        QTRY_VERIFY2(!g_x->viewable(id(other)),
                     qPrintable(prop(other, "_NET_WM_DESKTOP") + prop(other, "_NET_WM_STATE")));
        QVERIFY(g_x->viewable(id(w)));

        // Shown again, and made again as its flags change: kept there.
        w.hide();
        QTRY_VERIFY(!prop(w, "WM_STATE").contains("Normal"));
        w.setWindowFlag(Qt::WindowStaysOnTopHint);
        QVERIFY2(shown(w), qPrintable(id(w) + prop(w, "_NET_WM_DESKTOP") +
                                      prop(w, "_NET_WM_STATE") + rootProp("_NET_CLIENT_LIST")));
        QTRY_VERIFY(prop(w, "_NET_WM_DESKTOP").contains("= 4294967295"));
        QTRY_COMPARE(prop(w, "_NET_WM_STATE").contains("_NET_WM_STATE_STICKY"), sticky);

        // Off while shown: on this workspace only.
        m_platform->setOnAllDesktops(&w, false);
        QTRY_VERIFY(prop(w, "_NET_WM_DESKTOP").contains("= 1"));
        QTRY_VERIFY(!prop(w, "_NET_WM_STATE").contains("_NET_WM_STATE_STICKY"));
        g_x->run("wmctrl", {"-s", "0"});
        QTRY_VERIFY(g_x->viewable(id(other)));
        QTRY_VERIFY(!g_x->viewable(id(w)));
        // And on every one again, from elsewhere.
        m_platform->setOnAllDesktops(&w, true);
        QTRY_VERIFY(g_x->viewable(id(w)));
        QTRY_VERIFY(prop(w, "_NET_WM_DESKTOP").contains("= 4294967295"));
    }

    void opacity()
    {
        WindowManager manager(Wm::Openbox);
        Window under(Qt::red, {80, 80, 400, 200}, Qt::Window);
        Window w(Qt::blue, {100, 100, 300, 120});
        QVERIFY(shown(under));
        m_platform->setOpacity(&w, 0.5);
        QVERIFY(shown(w));
        // Half of 0xFFFFFFFF, as Qt rounds it.
        auto opacity = [&] {
            return prop(w, "_NET_WM_WINDOW_OPACITY").section(u'=', 1).trimmed().toDouble() /
                   0xFFFFFFFFu;
        };
        QTRY_VERIFY2(qAbs(opacity() - 0.5) < 0.01, qPrintable(prop(w, "_NET_WM_WINDOW_OPACITY")));
        if (tool("xcompmgr") && !qEnvironmentVariableIsEmpty("HORAVELL_SHOTS")) {
            QProcess compositor;
            compositor.setProcessEnvironment(g_x->environment());
            compositor.start("xcompmgr", {});
            screenshot("opacity-50");
            compositor.kill();
            compositor.waitForFinished();
        }
        m_platform->setOpacity(&w, 0.2);
        QTRY_VERIFY2(qAbs(opacity() - 0.2) < 0.01, qPrintable(prop(w, "_NET_WM_WINDOW_OPACITY")));
        m_platform->setOpacity(&w, 1);
        QTRY_VERIFY2(qAbs(opacity() - 1) < 0.01, qPrintable(prop(w, "_NET_WM_WINDOW_OPACITY")));
    }

    // A click through the window reaches the one below it; turned off, the
    // window takes it again. Resized and shown again, it stays so.
    void clickThrough_data() { windowManagers(); }
    void clickThrough()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        WindowManager manager(wm);
        Window under(Qt::red, {50, 50, 500, 300});
        Window over(Qt::blue, {100, 100, 200, 80});
        QVERIFY(shown(under));
        m_platform->setClickThrough(&over, true);
        QVERIFY(shown(over));
        auto clickAt = [&](QPoint p) {
            g_x->xdotool(QStringLiteral("mousemove %1 %2 click 1").arg(p.x()).arg(p.y()));
        };
        // The window clicked has the focus already: icewm takes the first
        // click on another for the focus alone. The one on top stays on top.
        auto focus = [&](Window &w) {
            w.activateWindow();
            QTRY_VERIFY(rootProp("_NET_ACTIVE_WINDOW").contains(hex(id(w))));
            over.raise();
            QTRY_VERIFY(above(over, under));
        };
        focus(under);
        clickAt({150, 130});
        QTRY_COMPARE(under.presses, 1);
        QCOMPARE(over.presses, 0);

        over.resize(300, 120);
        QTRY_COMPARE(g_x->size(id(over)), QSize(300, 120));
        focus(under);
        clickAt({350, 200});
        QTRY_COMPARE(under.presses, 2);
        QCOMPARE(over.presses, 0);

        m_platform->setClickThrough(&over, false);
        focus(over);
        clickAt({150, 130});
        QTRY_COMPARE(over.presses, 1);
        QCOMPARE(under.presses, 2);

        // Through again, and shown again: kept.
        m_platform->setClickThrough(&over, true);
        over.hide();
        // Once the window manager let go of it, as after a user's hide.
        QTRY_VERIFY(!prop(over, "WM_STATE").contains("Normal"));
        QVERIFY(shown(over));
        focus(under);
        clickAt({160, 140});
        QTRY_COMPARE(under.presses, 3);
        QCOMPARE(over.presses, 1);
    }

    // In a tray (trayer, an XEmbed one): shown there, its menu and its click
    // answered, gone when deleted; with no tray none is shown.
    void trayIcon()
    {
        if (!tool("trayer")) QSKIP("needs trayer");
        WindowManager manager(Wm::Openbox);
        QMenu menu;
        int triggered = 0, activated = 0;
        connect(menu.addAction("Click Through"), &QAction::triggered, [&] { ++triggered; });
        QTemporaryDir dir;
        QPixmap picture(22, 22);
        picture.fill(Qt::darkGreen);
        QPainter(&picture).fillRect(6, 6, 10, 10, Qt::yellow);
        const QString iconPath = dir.filePath("icon.png");
        QVERIFY(picture.save(iconPath));

        QVERIFY(!m_platform->trayAvailable());
        QVERIFY(!m_platform->showTrayIcon(iconPath, "Horavell", &menu, [] {}));

        QProcess tray;
        tray.setProcessEnvironment(g_x->environment());
        tray.setStandardErrorFile(QProcess::nullDevice());
        tray.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "request",
                              "--height", "32"});
        QTRY_VERIFY_WITH_TIMEOUT(m_platform->trayAvailable(), 15000);
        std::unique_ptr<QObject> icon(
            m_platform->showTrayIcon(iconPath, "Horavell", &menu, [&] { ++activated; }));
        QVERIFY(icon);
        QCOMPARE(qobject_cast<QSystemTrayIcon *>(icon.get())->toolTip(), QString("Horavell"));
        // The icon's window, taken into the tray's.
        QWidget *inTray = nullptr;
        QTRY_VERIFY([&] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->inherits("QSystemTrayIconSys") && w->isVisible()) inTray = w;
            return inTray && g_x->viewable(id(*inTray));
        }());
        auto parent = [&] {
            const QString tree = g_x->run("xwininfo", {"-id", id(*inTray), "-tree"});
            return tree.mid(tree.indexOf("Parent window id:")).section(u'\n', 0, 0);
        };
        QTRY_VERIFY2(!parent().contains("(the root window)"), qPrintable(parent()));
        screenshot("tray-icon");
        // On the icon wherever the tray has moved it meanwhile.
        auto click = [&](int button) {
            g_x->xdotool(
                QStringLiteral("mousemove --window %1 8 8 click %2").arg(id(*inTray)).arg(button));
        };

        // Its menu by the right button, the item by the keys.
        click(3);
        QTRY_VERIFY(menu.isVisible());
        screenshot("tray-menu");
        g_x->xdotool("key Down Return");
        QTRY_COMPARE(triggered, 1);
        QTRY_VERIFY(!menu.isVisible());
        click(1);
        QTRY_COMPARE(activated, 1);

        // Deleted: gone from the tray.
        const QString window = id(*inTray);
        icon.reset();
        QTRY_VERIFY(!g_x->viewable(window));

        // The tray ends: none available.
        tray.terminate();
        tray.waitForFinished();
        QTRY_VERIFY(!m_platform->trayAvailable());
        QVERIFY(!m_platform->showTrayIcon(iconPath, "Horavell", &menu, [] {}));
    }

    // On the desktop: beneath the others, left shown when the user shows the
    // desktop, on every workspace and moved where the program puts it; turned
    // off, among the others again. Asked for before the show or after it.
    void onTheDesktop_data()
    {
        QTest::addColumn<Wm>("wm");
        QTest::addColumn<bool>("beforeShow");
        for (Wm wm : {Wm::Openbox, Wm::IceWM})
            for (bool before : {true, false})
                QTest::addRow("%s, %s", qPrintable(XSession::name(wm)),
                              before ? "before the show" : "once shown")
                    << wm << before;
    }
    void onTheDesktop()
    {
        QFETCH(Wm, wm);
        QFETCH(bool, beforeShow);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        WindowManager manager(wm);
        Window other(Qt::gray, {150, 150, 300, 200}, Qt::Window);
        Window w(Qt::blue, {100, 100, 200, 80});
        m_platform->setOnAllDesktops(&w, true);
        m_platform->setZOrder(&w, ZOrder::NoTopmost);
        if (beforeShow) m_platform->setOnDesktop(&w, true);
        QVERIFY(shown(w));
        QVERIFY(shown(other));
        if (!beforeShow) m_platform->setOnDesktop(&w, true);
        QTRY_VERIFY(prop(w, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DESKTOP"));
        QTRY_VERIFY(g_x->viewable(id(w)));
        QTRY_COMPARE(g_x->position(id(w)), QPoint(100, 100));
        // icewm keeps the desktop's windows below without the state.
        if (wm == Wm::Openbox)
            QTRY_VERIFY(prop(w, "_NET_WM_STATE").contains("_NET_WM_STATE_BELOW"));
        // Beneath the other window, even raised.
        w.raise();
        QTest::qWait(300);
        QVERIFY(above(other, w));

        // Moved by the program.
        w.move(300, 200);
        QTRY_COMPARE(g_x->position(id(w)), QPoint(300, 200));

        // The stacking asked again, as the clock does after a change: still there.
        m_platform->setZOrder(&w, ZOrder::NoTopmost);
        if (wm == Wm::Openbox)
            QTRY_VERIFY(prop(w, "_NET_WM_STATE").contains("_NET_WM_STATE_BELOW"));
        QVERIFY(prop(w, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DESKTOP"));

        g_x->run("wmctrl", {"-k", "on"});
        QTRY_VERIFY(rootProp("_NET_SHOWING_DESKTOP").contains("= 1"));
        QTRY_VERIFY(!g_x->viewable(id(other)));
        screenshot(QStringLiteral("on-desktop-shown-%1").arg(XSession::name(wm)));
        QVERIFY(g_x->viewable(id(w)));
        g_x->run("wmctrl", {"-k", "off"});
        QTRY_VERIFY(g_x->viewable(id(other)));

        g_x->run("wmctrl", {"-s", "1"});
        QTRY_VERIFY(rootProp("_NET_CURRENT_DESKTOP").contains("= 1"));
        QTRY_VERIFY(!g_x->viewable(id(other)));
        QVERIFY(g_x->viewable(id(w)));
        g_x->run("wmctrl", {"-s", "0"});
        QTRY_VERIFY(g_x->viewable(id(other)));

        // Off: the ordinary window it was, where it was, hidden with the others.
        m_platform->setOnDesktop(&w, false);
        QTRY_VERIFY(prop(w, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_UTILITY"));
        QVERIFY(!prop(w, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DESKTOP"));
        QTRY_VERIFY(g_x->viewable(id(w)));
        QTRY_VERIFY(!prop(w, "_NET_WM_STATE").contains("_NET_WM_STATE_BELOW"));
        QTRY_COMPARE(g_x->position(id(w)), QPoint(300, 200));
        g_x->run("wmctrl", {"-k", "on"});
        QTRY_VERIFY(!g_x->viewable(id(other)));
        QTRY_VERIFY(!g_x->viewable(id(w)));
        g_x->run("wmctrl", {"-k", "off"});
    }

    // Told as another program's window becomes the active full-screen one on
    // the window's monitor and stops being it; the program's own full-screen
    // window is none.
    void fullScreenCover_data() { windowManagers(); }
    void fullScreenCover()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        WindowManager manager(wm);
        auto w = std::make_unique<Window>(Qt::blue, QRect(100, 100, 200, 80));
        QList<bool> told;
        m_platform->watchFullScreenCover(w.get(), [&](bool covered) { told << covered; });
        QVERIFY(shown(*w));
        OtherProgram video("video");
        auto activate = [&] { g_x->run("wmctrl", {"-i", "-a", video.window}); };
        auto fullScreen = [&](bool on) {
            g_x->run("wmctrl",
                     {"-i", "-r", video.window, "-b",
                      on ? QStringLiteral("add,fullscreen") : QStringLiteral("remove,fullscreen")});
        };
        activate();
        QTRY_VERIFY(rootProp("_NET_ACTIVE_WINDOW").contains(hex(video.window)));

        fullScreen(true);
        QTRY_COMPARE(told, QList<bool>({true}));
        fullScreen(false);
        QTRY_COMPARE(told, QList<bool>({true, false}));
        fullScreen(true);
        QTRY_COMPARE(told, QList<bool>({true, false, true}));

        // Its own full-screen window takes the focus: covered no more; and
        // it counts for nothing, which the next change shows.
        Window own(Qt::black, {0, 0, 300, 200});
        m_platform->requestFullScreen(&own);
        QVERIFY(shown(own));
        own.activateWindow();
        QTRY_VERIFY(rootProp("_NET_ACTIVE_WINDOW").contains(hex(id(own))));
        QTRY_COMPARE(told, QList<bool>({true, false, true, false}));
        own.hide();
        activate();
        QTRY_COMPARE(told, QList<bool>({true, false, true, false, true}));
        // Closed while the watched window is hidden, as the clock is when
        // covered: nothing is left to focus, and openbox leaves the root
        // naming the closed window active.
        w->hide();
        video.close();
        QTRY_COMPARE(told, QList<bool>({true, false, true, false, true, false}));

        // Gone with the window: nothing more told, nothing crashes.
        w.reset();
        OtherProgram again("again");
        g_x->run("wmctrl", {"-i", "-r", again.window, "-b", "add,fullscreen"});
        QTRY_VERIFY(g_x->run("xprop", {"-id", again.window, "_NET_WM_STATE"})
                        .contains("_NET_WM_STATE_FULLSCREEN"));
        QTest::qWait(300);
        QCOMPARE(told.size(), 6);
    }

    // Two monitors: a full-screen window on the other one covers nothing.
    void fullScreenCoverOnItsMonitor_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QList<bool>>("told");
        QTest::newRow("the same monitor") << QPoint(900, 100) << QList<bool>{true};
        QTest::newRow("the other monitor") << QPoint(100, 100) << QList<bool>{};
    }
    void fullScreenCoverOnItsMonitor()
    {
        QFETCH(QPoint, at);
        QFETCH(QList<bool>, told);
        WindowManager manager(Wm::Openbox);
        g_x->run("xrandr", {"--setmonitor", "Left", "640/170x1024/270+0+0", "screen"});
        g_x->run("xrandr", {"--setmonitor", "Right", "640/170x1024/270+640+0", "none"});
        struct OneMonitor
        {
            ~OneMonitor()
            {
                g_x->run("xrandr", {"--delmonitor", "Right"});
                g_x->run("xrandr", {"--delmonitor", "Left"});
            }
        } oneMonitorAfter;
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
        Window w(Qt::blue, {at, QSize(200, 80)});
        QList<bool> changes;
        m_platform->watchFullScreenCover(&w, [&](bool covered) { changes << covered; });
        QVERIFY(shown(w));
        QTRY_COMPARE(g_x->position(id(w)), at);
        OtherProgram video("video", "300x100+800+400");
        g_x->run("wmctrl", {"-i", "-a", video.window});
        QTRY_VERIFY(rootProp("_NET_ACTIVE_WINDOW").contains(hex(video.window)));
        g_x->run("wmctrl", {"-i", "-r", video.window, "-b", "add,fullscreen"});
        QTRY_COMPARE(g_x->size(video.window), QSize(640, 1024));
        QCOMPARE(g_x->position(video.window), QPoint(640, 0));
        if (told.isEmpty()) QTest::qWait(1000);
        QTRY_COMPARE(changes, told);
    }

    // Off X11 each call does nothing, and nothing fails: this program again
    // on the offscreen platform, making every call on a shown window.
    void offscreenDoesNothing()
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("DISPLAY");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {"--offscreen-calls"});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
    }

private:
    std::unique_ptr<Platform> m_platform;
};

// The calls of the test above, in the child it starts.
int offscreenCalls(int argc, char **argv)
{
    QApplication app(argc, argv);
    std::unique_ptr<Platform> platform = MakeDesktopPlatform({});
    QMenu menu;
    Window w(Qt::blue, {100, 100, 200, 80});
    bool told = false;
    platform->watchFullScreenCover(&w, [&](bool) { told = true; });
    for (bool on : {true, false}) {
        platform->setOnAllDesktops(&w, on);
        platform->setOnDesktop(&w, on);
        platform->setClickThrough(&w, on);
        platform->setOpacity(&w, on ? 0.5 : 1);
        if (on) w.show();
        QCoreApplication::processEvents();
    }
    const bool tray = platform->trayAvailable() ||
                      platform->showTrayIcon({}, "Horavell", &menu, [] {}) != nullptr;
    QTest::qWait(100);
    return tray || told || !w.isVisible() ? 1 : 0;
}

int main(int argc, char **argv)
{
    if (argc == 2 && qstrcmp(argv[1], "--offscreen-calls") == 0) return offscreenCalls(argc, argv);
    // The X server is the test's own, started before Qt connects to one.
    std::unique_ptr<XSession> x;
    if (XSession::available(Wm::None)) {
        x = std::make_unique<XSession>(QStringLiteral("1280x1024"), Wm::None);
        qputenv("DISPLAY", x->display.toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        g_x = x.get();
    } else if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // every X case skipped
    }
    // No session bus: the tray is the X one the test starts.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent");
    QApplication app(argc, argv);
    TestX11Desktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_x11desktop.moc"
