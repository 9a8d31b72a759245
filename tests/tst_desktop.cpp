// The real clock on a real X server, driven from outside as a user drives it:
// dragging under a window manager and without one, the taskbar states, a tall
// screen and two monitors.
#include "XSession.h"

namespace {
const QPoint Grip(3, 38); // on the picture, clear of the time label
}

class TestDesktop : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!XSession::available(true))
            QSKIP("needs Xvfb, openbox, xdotool, xprop, xwininfo and xrandr");
    }

    void dragEndsWithTheButton_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("openbox") << true;
        QTest::newRow("no window manager") << false;
    }
    void dragEndsWithTheButton()
    {
        QFETCH(bool, windowManager);
        XSession x(QStringLiteral("1280x1024"), windowManager);
        x.startClock("[Options]\nLeftPos=1500\nTopPos=1500\n");
        const QString clock = x.clockWindow();
        const QPoint start = x.position(clock);
        QCOMPARE(start, QPoint(100, 100));
        x.drag(start + Grip, QPoint(300, 200));
        QTest::qWait(400);
        const QPoint released = x.position(clock);
        QVERIFY2((released - start).manhattanLength() > 300, qPrintable(x.run("xwininfo", {"-id", clock})));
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
    }

    void onlyTheProxyHasATaskbarEntry()
    {
        XSession x(QStringLiteral("1280x1024"), true);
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
    }

    void tallScreenSnapsAtItsBottom()
    {
        // 2560 pixels are 38400 twips: more than a 16-bit number holds.
        XSession x(QStringLiteral("1600x2560"), true);
        x.startClock("[Options]\nLeftPos=3000\nTopPos=38100\n");
        const QString clock = x.clockWindow();
        QTRY_COMPARE(x.position(clock), QPoint(200, 2560 - 42));
        QVERIFY(x.windows("Error").isEmpty());
    }

    void twoMonitors()
    {
        XSession x(QStringLiteral("2560x1024"), true);
        // One X screen split into two monitors, the left one primary.
        x.run("xrandr", {"--setmonitor", "Left", "1280/340x1024/270+0+0", "screen"});
        x.run("xrandr", {"--setmonitor", "Right", "1280/340x1024/270+1280+0", "none"});
        QTRY_VERIFY(x.run("xrandr", {"--listmonitors"}).contains("Monitors: 2"));
        x.startClock("[Options]\nLeftPos=15000\nTopPos=7500\n");
        const QString clock = x.clockWindow();
        QTRY_COMPARE(x.position(clock), QPoint(1000, 500));
        // Onto the second monitor: snapping keeps it there.
        x.drag(QPoint(1000, 500) + Grip, QPoint(600, 0));
        QTest::qWait(1200);
        const QPoint moved = x.position(clock);
        QVERIFY2(moved.x() > 1280, qPrintable(QString::number(moved.x())));
        // Past the second monitor's right edge: pulled back to it.
        x.drag(moved + Grip, QPoint(1260 - moved.x() + 1280, 0));
        QTRY_COMPARE_WITH_TIMEOUT(x.position(clock).x(), 2560 - 167, 3000);
        x.stopClock();

        // The monitor it was on is gone: it comes back onto the primary.
        x.run("xrandr", {"--delmonitor", "Right"});
        x.startClock("[General]\nSnap=False\n[Options]\nLeftPos=33000\nTopPos=7500\n");
        QTRY_COMPARE(x.position(x.clockWindow()), QPoint(1280 - 167, 500));
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
