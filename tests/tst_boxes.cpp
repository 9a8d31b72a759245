// The program's boxes and dialogs on a real X server under openbox, looked
// at from outside as a user sees them: where they open, whether their title
// fits, whether the clock kept on top covers them, and that a minimised
// dialog comes back without taking the clock with it.
#include "XSession.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <optional>

namespace {
const QPoint Grip(3, 38); // on the picture, clear of the time label

// A window's rectangle with the window manager's frame.
QRect framed(const XSession &x, const QString &window)
{
    const QString info = x.run("xwininfo", {"-id", window});
    auto number = [&](const char *label) {
        const qsizetype at = info.indexOf(QLatin1String(label));
        return info.mid(at + qstrlen(label)).section(u'\n', 0, 0).trimmed().toInt();
    };
    QRect r(number("Absolute upper-left X:"), number("Absolute upper-left Y:"), number("Width:"),
            number("Height:"));
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 1": left, right, top, bottom.
    const QString extents = x.run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}).section(u'=', 1);
    const QStringList e = extents.split(u',', Qt::SkipEmptyParts);
    if (e.size() == 4)
        r.adjust(-e[0].trimmed().toInt(), -e[2].trimmed().toInt(), e[1].trimmed().toInt(),
                 e[3].trimmed().toInt());
    return r;
}

QString str(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool viewable(const XSession &x, const QString &window)
{
    return x.run("xwininfo", {"-id", window}).contains("IsViewable");
}
bool iconic(const XSession &x, const QString &window)
{
    return x.run("xprop", {"-id", window, "WM_STATE"}).contains("Iconic");
}
bool hasIcon(const XSession &x, const QString &window)
{
    return x.run("xprop", {"-id", window, "_NET_WM_ICON"}).contains("Icon (");
}

// The program's mapped window whose title matches.
QString shown(const XSession &x, const QString &title)
{
    QString found;
    XSession::waitFor([&] {
        for (const QString &w : x.windows(title))
            if (viewable(x, w)) found = w;
        return !found.isEmpty();
    });
    return found;
}

// The clock's menu, then "Options..." by the keyboard: FullScreen Mode, the
// sync window, Themes, Toggles, Set Size, Options...
QString openOptions(const XSession &x, const QString &clock)
{
    const QPoint at = x.position(clock) + Grip;
    x.xdotool(QStringLiteral("mousemove %1 %2 click 3").arg(at.x()).arg(at.y()));
    QTest::qWait(500);
    x.xdotool(QStringLiteral("key Down Down Down Down Down Down Return"));
    return shown(x, QStringLiteral("^Options$"));
}

// The width a title bar needs for the whole title in the window manager's
// default face and bar: openbox's sans 8 points bold with the icon and three
// buttons; icewm's DejaVu Sans 12 points with two buttons left, five right.
int titleBarNeeds(const QString &title, const QString &wm = QStringLiteral("openbox"))
{
    const bool ice = wm == QLatin1String("icewm");
    QFont f(ice ? QStringLiteral("DejaVu Sans") : QStringLiteral("Sans"));
    f.setPointSize(ice ? 12 : 8);
    f.setBold(!ice);
    return QFontMetrics(f).horizontalAdvance(title) + (ice ? 7 * 20 + 10 : 4 * 18 + 12);
}

// icewm over a session started without a window manager, ended before it.
struct IceWm
{
    QProcess process;
    explicit IceWm(const XSession &x)
    {
        process.setProcessEnvironment(x.environment());
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start("icewm", {});
        XSession::waitFor([&] {
            return x.run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window");
        });
        QThread::msleep(1000);
    }
    ~IceWm()
    {
        process.terminate();
        if (!process.waitForFinished(3000)) process.kill();
    }
};
} // namespace

class TestBoxes : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        if (!XSession::available(true))
            QSKIP("needs Xvfb, openbox, xdotool, xprop, xwininfo and xrandr");
    }

    // The alarm opens next to the clock kept on top: below it, or above it
    // near the bottom of the screen; on the screen, its whole title shown,
    // above the other windows and clear of the clock.
    void alarmBoxBesideTheClock_data()
    {
        QTest::addColumn<QString>("wm");
        QTest::addColumn<int>("topTwips");
        QTest::addColumn<bool>("below");
        for (const char *wm : {"openbox", "icewm"}) {
            QTest::addRow("%s, clock high: below it", wm) << wm << 4500 << true;
            QTest::addRow("%s, clock at the bottom: above it", wm) << wm << 14700 << false;
        }
    }
    void alarmBoxBesideTheClock()
    {
        QFETCH(QString, wm);
        QFETCH(int, topTwips);
        QFETCH(bool, below);
        if (QStandardPaths::findExecutable(wm).isEmpty()) QSKIP("needs the window manager");
        XSession x(QStringLiteral("1024x768"), wm == "openbox");
        std::optional<IceWm> ice;
        if (wm == "icewm") ice.emplace(x);
        const QString time = QTime::currentTime().addSecs(4).toString("HH:mm:ss");
        x.startClock(QStringLiteral("[Options]\nLeftPos=6000\nTopPos=%1\n"
                                    "[Alarm]\nTime=%2\nEnabled=True\nMessage=Tea\n")
                         .arg(topTwips)
                         .arg(time)
                         .toUtf8());
        const QString clock = x.clockWindow();
        const QString title = "Horavell Alarm Notification - " + time;
        const QString box = shown(x, '^' + title + '$');
        QVERIFY2(!box.isEmpty(), qPrintable(x.run("xwininfo", {"-root", "-tree"})));
        QTest::qWait(300);
        const QRect c = framed(x, clock), b = framed(x, box);
        QVERIFY2(!b.intersects(c), qPrintable(str(b) + " over the clock at " + str(c)));
        QCOMPARE(b.top() >= c.bottom(), below);
        QVERIFY2(qAbs(b.center().x() - c.center().x()) <= 2, qPrintable(str(b) + " " + str(c)));
        QVERIFY2(QRect(0, 0, 1024, 768).contains(b), qPrintable(str(b)));
        QVERIFY2(b.width() >= titleBarNeeds(title, wm), qPrintable(str(b)));
        QVERIFY(x.netWmState(box).contains("_NET_WM_STATE_ABOVE"));
        // Never the clock's transient: openbox would iconify the clock with it.
        QVERIFY(!x.run("xprop", {"-id", box, "WM_TRANSIENT_FOR"})
                     .contains(QString::number(clock.toLongLong(), 16)));
        QVERIFY(hasIcon(x, box));
        QVERIFY(hasIcon(x, clock));
        x.xdotool("windowminimize --sync " + box);
        QTest::qWait(500);
        QVERIFY(viewable(x, clock));
    }

    // A report at start-up, before the clock shows at its first tick: the
    // clock appears under the box, never over it (unpainted, it would show
    // as a black hole in the box).
    void startUpReportStaysOverTheClock()
    {
        XSession x(QStringLiteral("1024x768"), true);
        // Settings that cannot be saved: their folder's name is taken by a file.
        QDir().mkpath(x.home() + "/config");
        QFile taken(x.home() + "/config/Horavell");
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        x.startClock();
        const QString box = shown(x, QStringLiteral("Error 75 in Settings.Write$"));
        QVERIFY2(!box.isEmpty(), qPrintable(x.run("xwininfo", {"-root", "-tree"})));
        const QString clock = x.clockWindow();
        QTest::qWait(500);
        const QRect c = framed(x, clock), b = framed(x, box);
        QVERIFY2(b.intersects(c), qPrintable(str(b) + " " + str(c))); // else the test shows nothing
        // Bottom to top.
        const QStringList stacking = x.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})
                                         .section(u'#', 1)
                                         .split(u',', Qt::SkipEmptyParts);
        auto at = [&](const QString &w) {
            for (int i = 0; i < stacking.size(); ++i)
                if (stacking[i].trimmed().toLongLong(nullptr, 16) == w.toLongLong()) return i;
            return -1;
        };
        QVERIFY2(at(clock) >= 0 && at(box) > at(clock), qPrintable(stacking.join(u',')));
        QVERIFY(hasIcon(x, box));
        QVERIFY2(b.width() >= titleBarNeeds(x.run("xdotool", {"getwindowname", box}).trimmed()),
                 qPrintable(str(b)));
    }

    // Options minimised comes back when it is opened again; neither the
    // minimise nor the return takes the clock away. A box of the dialog
    // opens centred on it.
    void optionsComesBackAndItsBoxesOpenOverIt()
    {
        XSession x(QStringLiteral("1280x1024"), true);
        // The clock where the middle of the screen would put the dialog.
        x.startClock("[Options]\nLeftPos=8400\nTopPos=7200\n");
        const QString clock = x.clockWindow();
        QString options = openOptions(x, clock);
        QVERIFY2(!options.isEmpty(), qPrintable(x.run("xwininfo", {"-root", "-tree"})));
        QTest::qWait(300);
        const QRect c = framed(x, clock);
        QRect o = framed(x, options);
        QVERIFY2(!o.intersects(c), qPrintable(str(o) + " under the clock at " + str(c)));
        QVERIFY2(QRect(0, 0, 1280, 1024).contains(o), qPrintable(str(o)));
        QVERIFY(hasIcon(x, options));
        // No minimise or maximise asked for: the functions are move, resize and close.
        const QString motif = x.run("xprop", {"-id", options, "_MOTIF_WM_HINTS"});
        const int functions =
            motif.section(u'=', 1).section(u',', 1, 1).trimmed().toInt(nullptr, 16);
        QCOMPARE(functions & (0x08 | 0x10), 0);

        x.xdotool("windowminimize --sync " + options);
        QTRY_VERIFY(iconic(x, options));
        QVERIFY(viewable(x, clock));
        QVERIFY(!iconic(x, clock));
        QVERIFY(!x.netWmState(clock).contains("_NET_WM_STATE_HIDDEN"));

        QCOMPARE(openOptions(x, clock), options);
        QTRY_VERIFY(!iconic(x, options));
        QVERIFY(viewable(x, options));
        QVERIFY(viewable(x, clock));
        QVERIFY(!iconic(x, clock));
        QTest::qWait(500);
        o = framed(x, options);

        // Reset asks first: its box opens over the dialog, centred on it.
        const QPoint reset = x.position(options) + QPoint(40, 318);
        x.xdotool(QStringLiteral("mousemove %1 %2 click 1").arg(reset.x()).arg(reset.y()));
        const QString confirm = shown(x, QStringLiteral("^Please confirm action$"));
        QVERIFY2(!confirm.isEmpty(), qPrintable(str(o) + x.run("xwininfo", {"-root", "-tree"})));
        QTest::qWait(300);
        const QRect b = framed(x, confirm);
        QVERIFY2((b.center() - o.center()).manhattanLength() <= 6,
                 qPrintable(str(b) + " over " + str(o)));
        QVERIFY2(b.width() >= titleBarNeeds("Please confirm action"), qPrintable(str(b)));
        QVERIFY(hasIcon(x, confirm));
        x.xdotool("key --window " + confirm + " Escape");
        QTRY_VERIFY(!viewable(x, confirm));
        QVERIFY(viewable(x, options));
    }

    // A logout while a report's box waits: the box closes, the handler runs
    // to its end, and the program ends cleanly, its position stored when it
    // had started.
    void logoutWhileABoxWaits_data()
    {
        QTest::addColumn<bool>("atStartUp");
        QTest::newRow("Options' load") << false;
        QTest::newRow("start-up") << true;
    }
    void logoutWhileABoxWaits()
    {
        QFETCH(bool, atStartUp);
        XSession x(QStringLiteral("1024x768"), true);
        if (atStartUp) {
            // Settings that cannot be saved: their folder's name is taken by a file.
            QDir().mkpath(x.home() + "/config");
            QFile taken(x.home() + "/config/Horavell");
            QVERIFY(taken.open(QIODevice::WriteOnly));
            taken.close();
            x.startClock();
            QVERIFY(!shown(x, QStringLiteral("Error 75 in Settings.Write$")).isEmpty());
        } else {
            // Two settings the dialog cannot read: two reports.
            x.startClock("[Options]\nLeftPos=6000\nTopPos=4500\n"
                         "[Fullscreen]\nRandomiseSpeed=5\nScrollSpeed=7\n");
            const QString clock = x.clockWindow();
            x.xdotool("windowmove --sync " + clock + " 300 200");
            QTRY_COMPARE(x.position(clock), QPoint(300, 200));
            // Options... from the menu; the dialog shows once its load is over.
            const QPoint at = x.position(clock) + Grip;
            x.xdotool(QStringLiteral("mousemove %1 %2 click 3").arg(at.x()).arg(at.y()));
            QTest::qWait(500);
            x.xdotool(QStringLiteral("key Down Down Down Down Down Down Return"));
            QVERIFY2(!shown(x, QStringLiteral(" in Options.Load$")).isEmpty(),
                     qPrintable(x.run("xwininfo", {"-root", "-tree"})));
        }
        QCOMPARE(x.terminateClock(), 0);
        if (!atStartUp) {
            QCOMPARE(x.setting("Options/LeftPos"), QStringLiteral("4500"));
            QCOMPARE(x.setting("Options/TopPos"), QStringLiteral("3000"));
        }
    }
};

QTEST_MAIN(TestBoxes)
#include "tst_boxes.moc"
