// The real clock on a real X server, driven from outside as a user drives it:
// dragging, stacking, the taskbar entry and the full-screen clock under
// openbox, icewm and no window manager, a tall screen and two monitors, the
// full-screen clock on both.
#include "XSession.h"

#include <cstdio>

namespace {
using Wm = XSession::Wm;
const QPoint Grip(3, 38);              // on the picture near its left end, clear of the time label
const QPoint RightGrip(160, 38);       // near its right end; the alarm icon there is hidden
const QList<int> AlwaysOnTop = {4, 0}; // Toggles, then its first item

void windowManagers(bool withNone)
{
    QTest::addColumn<Wm>("wm");
    QTest::newRow("openbox") << Wm::Openbox;
    QTest::newRow("icewm") << Wm::IceWM;
    if (withNone) QTest::newRow("no window manager") << Wm::None;
}
} // namespace

class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!XSession::available(Wm::None))
            QSKIP("needs Xvfb, xdotool, xprop, xwininfo and xrandr");
    }

    void dragEndsWithTheButton_data() { windowManagers(true); }
    void dragEndsWithTheButton()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        XSession x(QStringLiteral("1280x1024"), wm);
        x.startClock("[Options]\nLeftPos=1500\nTopPos=1500\n");
        const QString clock = x.clockWindow();
        const QPoint start = x.position(clock);
        QCOMPARE(start, QPoint(100, 100));
        x.drag(start + Grip, QPoint(300, 200));
        QTest::qWait(400);
        const QPoint released = x.position(clock);
        QVERIFY2((released - start).manhattanLength() > 300,
                 qPrintable(x.run("xwininfo", {"-id", clock})));
        // The pointer moves on with no button held: the clock stays.
        for (int i = 1; i <= 5; ++i) {
            x.xdotool(QStringLiteral("mousemove %1 %2").arg(700 + 30 * i).arg(600 + 20 * i));
            QTest::qWait(60);
        }
        QTest::qWait(600);
        QCOMPARE(x.position(clock), released);
        // The stored position is the one the window has.
        QTRY_COMPARE(x.setting("Options/LeftPos"), QString::number(released.x() * 15));
        QCOMPARE(x.setting("Options/TopPos"), QString::number(released.y() * 15));
        // Moved by another program, through the window manager where one
        // runs: snapped back as well.
        x.xdotool(QStringLiteral("windowmove ") + clock + QStringLiteral(" -60 300"));
        QTRY_COMPARE(x.position(clock), QPoint(0, 300));
    }

    void onlyTheProxyHasATaskbarEntry_data() { windowManagers(false); }
    void onlyTheProxyHasATaskbarEntry()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        XSession x(QStringLiteral("1280x1024"), wm);
        x.startClock("[Options]\nOnTop=False\n");
        const QString clock = x.clockWindow();
        QTRY_VERIFY(x.netWmState(clock).contains("_NET_WM_STATE_SKIP_TASKBAR"));
        QVERIFY(x.netWmState(clock).contains("_NET_WM_STATE_SKIP_PAGER"));
        // Not on top: the proxy stands for the clock, minimised, in the taskbar.
        QStringList proxies;
        QTRY_VERIFY(!(proxies = x.windows(" - Horavell$")).isEmpty());
        const QString proxy = proxies.constFirst();
        QTRY_VERIFY(x.netWmState(proxy).contains("_NET_WM_STATE_HIDDEN"));
        QVERIFY(!x.netWmState(proxy).contains("SKIP_TASKBAR"));
        QVERIFY(!x.netWmState(clock).contains("_NET_WM_STATE_ABOVE"));

        // A click on its entry: the proxy minimises itself again at once and
        // the clock has the focus. icewm's taskbar is clicked where its entry
        // is; openbox has none, and is asked as a taskbar asks.
        if (wm == Wm::IceWM)
            x.xdotool(QStringLiteral("mousemove 380 1011 click 1"));
        else
            x.xdotool(QStringLiteral("windowactivate ") + proxy);
        QTRY_VERIFY(x.run("xprop", {"-root", "_NET_ACTIVE_WINDOW"})
                        .contains(QStringLiteral("0x%1").arg(clock.toULong(), 0, 16)));
        QTest::qWait(500);
        QVERIFY2(x.run("xprop", {"-id", proxy, "WM_STATE"}).contains("Iconic"),
                 qPrintable(x.run("xprop", {"-id", proxy, "WM_STATE"})));
        QVERIFY(x.netWmState(proxy).contains("_NET_WM_STATE_HIDDEN"));
    }

    void alwaysOnTopChangesEveryTime_data() { windowManagers(true); }
    void alwaysOnTopChangesEveryTime()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        XSession x(QStringLiteral("1280x1024"), wm);
        x.startClock(); // on top by default
        const QString clock = x.clockWindow();
        const QPoint at = x.position(clock);
        if (wm != Wm::None) QTRY_VERIFY(x.netWmState(clock).contains("_NET_WM_STATE_ABOVE"));
        QProcess cover;
        for (bool on : {false, true, false, true}) {
            if (wm == Wm::None && on) {
                // A window over the clock's right half, the grip left clear.
                cover.setProcessEnvironment(x.environment());
                const QString geometry =
                    QStringLiteral("300x100+%1+%2").arg(at.x() + 60).arg(at.y());
                cover.start("xmessage", {"-name", "cover", "-geometry", geometry, "cover"});
                QStringList found;
                QTRY_VERIFY(!(found = x.run("xdotool", {"search", "--name", "^cover$"})
                                          .split(u'\n', Qt::SkipEmptyParts))
                                 .isEmpty());
                QTRY_VERIFY(x.stacking().indexOf(found.constFirst()) < x.stacking().indexOf(clock));
            }
            x.menuCommand(at + Grip, AlwaysOnTop);
            QTRY_COMPARE(x.setting("Options/OnTop"), QString::fromLatin1(on ? "True" : "False"));
            if (wm != Wm::None) {
                QTRY_COMPARE(x.netWmState(clock).contains("_NET_WM_STATE_ABOVE"), on);
                continue;
            }
            // Nothing shows a taskbar: the proxy is never mapped.
            int shown = 0;
            for (const QString &w : x.windows("."))
                shown += x.viewable(w);
            QCOMPARE(shown, 1);
            if (on) {
                // Turned on, the clock comes up over the window that covered it.
                const QString over = x.run("xdotool", {"search", "--name", "^cover$"}).trimmed();
                QTRY_VERIFY(x.stacking().indexOf(clock) < x.stacking().indexOf(over));
                cover.kill();
                cover.waitForFinished();
            }
        }
    }

    void fullScreenCoversTheWholeMonitor_data() { windowManagers(true); }
    void fullScreenCoversTheWholeMonitor()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        if (QStandardPaths::findExecutable("import").isEmpty()) QSKIP("needs imagemagick");
        XSession x(QStringLiteral("1280x1024"), wm);
        x.startClock();
        const QPoint grip = x.position(x.clockWindow()) + Grip;
        x.xdotool(QStringLiteral("mousemove %1 %2 click --repeat 2 --delay 80 1")
                      .arg(grip.x())
                      .arg(grip.y()));
        QString full;
        QTRY_VERIFY([&] {
            for (const QString &w : x.windows("^Horavell$"))
                if (x.viewable(w) && x.size(w) == QSize(1280, 1024)) full = w;
            return !full.isEmpty();
        }());
        QCOMPARE(x.position(full), QPoint(0, 0));
        if (wm != Wm::None) QVERIFY(x.netWmState(full).contains("_NET_WM_STATE_FULLSCREEN"));
        // Nothing shows through at the bottom, where icewm has its taskbar:
        // the background is black there.
        const QStringList pixel = {"-window", "root", "-crop", "1x1+640+1015", "txt:-"};
        QTRY_VERIFY2(x.run("import", pixel).contains("#000000"),
                     qPrintable(x.run("import", pixel)));
    }

    void tallScreenSnapsAtItsBottom()
    {
        if (!XSession::available(Wm::Openbox)) QSKIP("needs openbox");
        // 2560 pixels are 38400 twips: more than a 16-bit number holds.
        XSession x(QStringLiteral("1600x2560"), Wm::Openbox);
        x.startClock("[Options]\nLeftPos=3000\nTopPos=38100\n");
        const QString clock = x.clockWindow();
        QTRY_COMPARE(x.position(clock), QPoint(200, 2560 - 42));
        QVERIFY(x.windows("Error").isEmpty());
    }

    void twoMonitors_data() { windowManagers(false); }
    void twoMonitors()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        XSession x(QStringLiteral("2560x1024"), wm);
        // One X screen split into two monitors, the left one primary.
        auto addRight = [&] {
            x.run("xrandr", {"--setmonitor", "Right", "1280/340x1024/270+1280+0", "none"});
            QTRY_VERIFY(x.run("xrandr", {"--listmonitors"}).contains("Monitors: 2"));
        };
        x.run("xrandr", {"--setmonitor", "Left", "1280/340x1024/270+0+0", "screen"});
        addRight();
        x.startClock("[Options]\nLeftPos=15000\nTopPos=7500\n");
        const QString clock = x.clockWindow();
        QTRY_COMPARE(x.position(clock), QPoint(1000, 500));
        // Onto the second monitor: snapping keeps it there.
        x.drag(QPoint(1000, 500) + Grip, QPoint(600, 0));
        QTest::qWait(600);
        const QPoint moved = x.position(clock);
        QVERIFY2(moved.x() > 1280, qPrintable(QString::number(moved.x())));

        // Against the second's far edge, grabbed near its left end: its centre
        // passes the edge, and it stays on the second, snapped while held.
        x.press(moved + Grip);
        x.moveInSteps(moved + Grip, QPoint(2559, moved.y() + Grip.y()));
        QTRY_COMPARE(x.position(clock), QPoint(2560 - 167, 500));
        QTest::qWait(600);
        QCOMPARE(x.position(clock), QPoint(2560 - 167, 500));
        x.release();
        QTest::qWait(300);
        QCOMPARE(x.position(clock), QPoint(2560 - 167, 500));
        // The stored position is the snapped one.
        QTRY_COMPARE(x.setting("Options/LeftPos"), QString::number((2560 - 167) * 15));

        // Past the primary's left edge, grabbed near its right end, and past
        // the top: snapped while the button is held too, as at the others.
        x.drag(QPoint(2560 - 167, 500) + Grip, QPoint(-1900, 0));
        QTest::qWait(300);
        const QPoint back = x.position(clock);
        QVERIFY2(back.x() < 1280 - 167, qPrintable(QString::number(back.x())));
        x.press(back + RightGrip);
        x.moveInSteps(back + RightGrip, QPoint(5, back.y() + RightGrip.y()));
        QTRY_COMPARE(x.position(clock), QPoint(0, 500));
        QTest::qWait(600);
        QCOMPARE(x.position(clock), QPoint(0, 500));
        x.moveInSteps(QPoint(5, 500 + RightGrip.y()), QPoint(300, 5));
        QTRY_COMPARE(x.position(clock), QPoint(300 - RightGrip.x(), 0));
        x.release();
        QTRY_COMPARE(x.setting("Options/TopPos"), QStringLiteral("0"));
        QCOMPARE(x.setting("Options/LeftPos"), QString::number((300 - RightGrip.x()) * 15));
        x.stopClock();

        // The monitor it was on is gone: it comes back onto the nearest one.
        x.run("xrandr", {"--delmonitor", "Right"});
        x.startClock("[General]\nSnap=False\n[Options]\nLeftPos=33000\nTopPos=7500\n");
        QTRY_COMPARE(x.position(x.clockWindow()), QPoint(1280 - 167, 500));
        x.stopClock();

        // Removed while the clock is on it, snapping off: onto the other at once.
        addRight();
        x.startClock("[General]\nSnap=False\n[Options]\nLeftPos=30000\nTopPos=7500\n");
        const QString again = x.clockWindow();
        QTRY_COMPARE(x.position(again), QPoint(2000, 500));
        x.run("xrandr", {"--delmonitor", "Right"});
        QTRY_COMPARE_WITH_TIMEOUT(x.position(again), QPoint(1280 - 167, 500), 2000);
    }

    // With AllMonitors the full-screen clock covers both monitors, a window
    // on each, and a key or a click on either closes both. While it is open
    // it follows a hand edit of the setting and a monitor going and coming.
    void fullScreenOnEveryMonitor_data() { windowManagers(false); }
    void fullScreenOnEveryMonitor()
    {
        QFETCH(Wm, wm);
        if (!XSession::available(wm)) QSKIP("window manager not installed");
        if (QStandardPaths::findExecutable("import").isEmpty()) QSKIP("needs imagemagick");
        XSession x(QStringLiteral("2560x1024"), wm);
        const QRect left(0, 0, 1280, 1024), right(1280, 0, 1280, 1024);
        auto plugRight = [&] {
            x.run("xrandr", {"--setmonitor", "Right", "1280/340x1024/270+1280+0", "none"});
            QTRY_VERIFY(x.run("xrandr", {"--listmonitors"}).contains("Monitors: 2"));
        };
        x.run("xrandr", {"--setmonitor", "Left", "1280/340x1024/270+0+0", "screen"});
        plugRight();
        x.startClock("[Fullscreen]\nAllMonitors=True\n[Options]\nLeftPos=15000\nTopPos=7500\n");
        const QString clock = x.clockWindow();
        QTRY_COMPARE(x.position(clock), QPoint(1000, 500));
        auto covered = [&] {
            QList<QRect> all;
            for (const QString &w : x.windows("^Horavell$"))
                if (w != clock && x.viewable(w)) all << QRect(x.position(w), x.size(w));
            std::sort(all.begin(), all.end(), [](QRect a, QRect b) { return a.x() < b.x(); });
            return all;
        };
        // From the menu, as a user opens it: its first item.
        auto open = [&] {
            x.menuCommand(QPoint(1000, 500) + Grip, {1});
            QTRY_COMPARE(covered(), (QList<QRect>{left, right}));
        };
        open();
        if (wm != Wm::None)
            for (const QString &w : x.windows("^Horavell$"))
                if (w != clock && x.viewable(w))
                    QTRY_VERIFY(x.netWmState(w).contains("_NET_WM_STATE_FULLSCREEN"));
        // The digits white across the middle of each, black at the bottom.
        // icewm keeps its taskbar above a full-screen window that has not the
        // focus, as the window manager standard suggests, wherever it is.
        const QString shot = x.home() + QStringLiteral("/both.png");
        auto onEach = [&](const QImage &face, const QRect &monitor) {
            bool digits = false;
            for (int px = monitor.left(); px <= monitor.right(); ++px)
                digits = digits || qGray(face.pixel(px, monitor.center().y())) > 200;
            const QRgb bottom = face.pixel(monitor.center().x(), monitor.bottom() - 8);
            return digits && (wm == Wm::IceWM || bottom == qRgb(0, 0, 0));
        };
        QTRY_VERIFY([&] {
            x.run("import", {"-window", "root", shot});
            const QImage face(shot);
            return !face.isNull() && onEach(face, left) && onEach(face, right);
        }());
        x.xdotool(QStringLiteral("key Escape"));
        QTRY_VERIFY(covered().isEmpty());

        // A click on the other monitor closes both as well.
        open();
        x.xdotool(QStringLiteral("mousemove 2000 100 click 1"));
        QTRY_VERIFY(covered().isEmpty());

        // The setting edited by hand while it is open, off and on again.
        open();
        auto handEdit = [&](const char *from, const char *to) {
            QFile f(x.settingsFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QByteArray text = f.readAll();
            f.close();
            QVERIFY(text.contains(from));
            QFile edited(x.settingsFile() + QStringLiteral(".new"));
            QVERIFY(edited.open(QIODevice::WriteOnly));
            edited.write(text.replace(from, to));
            edited.close();
            QVERIFY(std::rename(QFile::encodeName(edited.fileName()).constData(),
                                QFile::encodeName(x.settingsFile()).constData()) == 0);
        };
        handEdit("AllMonitors=True", "AllMonitors=False");
        QTRY_COMPARE(covered(), QList<QRect>{left});
        handEdit("AllMonitors=False", "AllMonitors=True");
        QTRY_COMPARE(covered(), (QList<QRect>{left, right}));

        // The right monitor unplugged while it is open: its window goes; back
        // in, it is covered again.
        x.run("xrandr", {"--delmonitor", "Right"});
        QTRY_COMPARE(covered(), QList<QRect>{left});
        plugRight();
        QTRY_COMPARE(covered(), (QList<QRect>{left, right}));
        x.xdotool(QStringLiteral("key a"));
        QTRY_VERIFY(covered().isEmpty());
        QVERIFY(x.windows("Error").isEmpty());
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
