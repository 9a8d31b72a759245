// Using the clock: its menu, toggles, stacking, snapping, the alarm and start at login.
#include "BuildConfig.h"
#include "ClockFixture.h"
#include "TestEnv.h"
#include "about/frmAbout.h"
#include "app/Alarm.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "app/frmMain.h"
#include "fullscreen/frmFullScreen.h"
#include "settings/SettingsTable.h"
#include "settings/options/frmOptions.h"
#include "support/Conversions.h"
#include "support/PeriodicTimer.h"
#include "support/SafeFile.h"
#include "support/ShellHelpers.h"
#include "support/WebTargets.h"
#include "support/linux/Autostart.h"
#include "support/linux/DesktopPlatform.h"
#include "themes/ClockFace.h"
#include "timesync/frmAtomic.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

namespace {
// Joins the clock fixture with the two steps most tests need: reaching the menu and running one
// tick at a chosen time. Time comes from the fake platform, so a tick shows exactly what was set
// and no test waits for the real second to turn.
struct Clock : ClockFixture
{
    ClockMenu &menu() const { return w->Menu(); }
    // The fake's time is set before the timer's handler is called directly. The tick has therefore
    // run to its end when this returns, and what it did can be compared at once, without an event
    // loop.
    void tickAt(const QDateTime &t)
    {
        env.fake->clock = t;
        w->tmrClock_Timer();
    }
    // Keeps the date the fake clock already has, so a sequence that runs past midnight must use
    // the other overload and give the date itself, as alarm() does.
    void tickAt(QTime t) { tickAt(QDateTime(env.fake->clock.date(), t)); }
};

// The menu as text: captions with their access marks, "-" for separators,
// submenus indented, checkable items marked [x] or [ ].
void dump(const QMenu *menu, int depth, QStringList &out)
{
    // A submenu's entries follow their parent's caption, each level two blanks further in. Order,
    // nesting, access marks and check marks thus all show in one flat list: "Full Screen on All
    // Monitors", one level down and unchecked, becomes "  Full Screen on All Monitors [ ]".
    for (QAction *a : menu->actions()) {
        QString line = QString(depth * 2, u' ');
        if (a->isSeparator()) {
            out << line + u'-';
            continue;
        }
        line += a->text();
        if (a->isCheckable())
            line += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
        out << line;
        if (a->menu()) dump(a->menu(), depth + 1, out);
    }
}
} // namespace

// The slots share no clock: each test that needs one builds its own Clock, writes the settings its
// case depends on, and then calls Load(), which reads them. Settings written after Load() act only
// where a later handler reads them. Positions are stored in twips, 15 to a pixel, while the
// windows are compared in pixels, so a stored 1500 is pixel 100 and the stored 100 many tests
// start from is pixel 7.
class TestInteraction : public QObject
{
    Q_OBJECT
private slots:
    // A window the menu opens again while it lies minimised comes back from
    // the taskbar, shown and active.
    void windowsOpenedAgainComeBack_data()
    {
        // The rows carry the name of a menu entry as text, because the entry itself exists only
        // once the test has built its clock. The test body turns the name into the action.
        QTest::addColumn<QString>("item");
        QTest::newRow("Options") << "mnuOptions";
        QTest::newRow("About") << "mnuHelpAbout";
        QTest::newRow("sync window") << "mnuAtomic";
        QTest::newRow("full-screen clock") << "mnuFullScreen";
    }
    void windowsOpenedAgainComeBack()
    {
        QFETCH(QString, item);
        Clock c;
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        ClockMenu &m = c.menu();
        // The last branch takes any name not listed before it, so a new row needs a branch here
        // too; without one it would quietly test the full-screen clock again.
        QAction *action = item == "mnuOptions"     ? m.mnuOptions
                          : item == "mnuHelpAbout" ? m.mnuHelpAbout
                          : item == "mnuAtomic"    ? m.mnuAtomic
                                                   : m.mnuFullScreen;
        action->trigger();
        QPointer<QWidget> window;
        // The window just opened is found by elimination: visible, not the clock, named like a
        // form and not the proxy window. The last match is kept, so the search relies on a single
        // such window being open.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != c.w && w->objectName().startsWith("frm") &&
                w->objectName() != "frmDefault")
                window = w;
        QVERIFY(window);
        // The minimised flag is added to the state the window has. Setting it alone would drop the
        // other flags, such as the full-screen one, and change more than the taskbar does.
        window->setWindowState(window->windowState() | Qt::WindowMinimized);
        QVERIFY(window->isMinimized());
        action->trigger();
        QVERIFY(!window->isMinimized());
        QVERIFY(window->isVisible());
        QVERIFY(c.w->isVisible());
        window->close();
    }

    // Runs after each test function and each data row. Waiting here lets the event loop finish
    // deletions still pending, so the next clock does not start while the proxy window of the last
    // one is alive.
    void cleanup() { QTRY_VERIFY(Windows::DefaultIfLoaded() == nullptr); }

    void menuTreeInOrder()
    {
        Clock c;
        QStringList tree;
        // Load() has not run, so the Themes submenu still holds its single placeholder entry.
        // After Load() the theme packs are listed there, which is where
        // choosingAThemeFromTheMenuChangesTheFace() finds "Plain".
        dump(c.menu().mnuMain, 0, tree);
        // As designed, before start-up applies the settings.
        const QStringList expected{"FullScreen Mode",
                                   "Zazaze VodeRuzo...",
                                   "-",
                                   "Themes",
                                   "  Themes",
                                   "  -",
                                   "  Refresh List",
                                   "  Download Themes",
                                   "Toggles",
                                   "  Always On Top [x]",
                                   "  Blinking Colons [ ]",
                                   "  12 Hour Clock [ ]",
                                   "  Snap to Screen [x]",
                                   "  Start at Login [ ]",
                                   "  On All Workspaces [x]",
                                   "  On the Desktop [ ]",
                                   "  Click Through [ ]",
                                   "  Tray Icon [ ]",
                                   "  Hide Under Full-Screen Programs [x]",
                                   "  Full Screen on All Monitors [ ]",
                                   "Set Size",
                                   "  Half Size [ ]",
                                   "  Normal Size [ ]",
                                   "  Double Size [ ]",
                                   "Options...",
                                   "Alarms...",
                                   "Desktop...",
                                   "-",
                                   "Help",
                                   "  Contents...",
                                   "  Read Me...",
                                   "  -",
                                   "  Check for Update",
                                   "  Qirenta on the Web",
                                   "    Qirenta Website",
                                   "    Qirenta Forum",
                                   "    E-mail Qirenta",
                                   "  -",
                                   "  Donate!",
                                   "  About...",
                                   "-",
                                   "E&xit"};
        QCOMPARE(tree, expected);
        // Checks object names, which the caption list above cannot show. A renamed caption fails
        // the comparison above, a lost object name fails here, and the message then is the missing
        // name itself.
        for (const char *name : {"mnuFullScreen",        "mnuAtomic",
                                 "mnuThemesRefresh",     "mnuIOptOnTop",
                                 "mnuIOptStartup",       "mnuSDouble",
                                 "mnuOptions",           "mnuAlarms",
                                 "mnuDesktop",           "mnuHelpContents",
                                 "mnuWebMailQirenta",    "mnuIOptAllDesktops",
                                 "mnuIOptOnDesktop",     "mnuIOptClickThrough",
                                 "mnuIOptTrayIcon",      "mnuIOptHideUnderFullScreen",
                                 "mnuIOptFsAllMonitors", "mnuWebRegister",
                                 "mnuHelpAbout",         "mnuExit"})
            QVERIFY2(c.menu().mnuMain->findChild<QAction *>(name), name);
    }

    // The vertical offset is the clock's height in pixels plus one: 21 + 1 for Half, 42 + 1 for
    // Normal, 84 + 1 for Double. The -2 to the left is the same at each size.
    void rightClickOpensTheMenuJustBelowTheClock_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QPoint>("offset");
        // (-2, grid height + 1) units, mapped onto the window's pixels.
        QTest::newRow("Half") << "Half" << QPoint(-2, 22);
        QTest::newRow("Normal") << "Normal" << QPoint(-2, 43);
        QTest::newRow("Double") << "Double" << QPoint(-2, 85);
    }
    void rightClickOpensTheMenuJustBelowTheClock()
    {
        QFETCH(QString, size);
        QFETCH(QPoint, offset);
        Clock c;
        WriteSetting(Keys::ClockSize, size);
        // 1500 twips are 100 pixels. At Normal size the menu is then expected at 98, 143: 100 - 2
        // across and 100 + 43 down.
        WriteSetting(Keys::LeftPos, "1500");
        WriteSetting(Keys::TopPos, "1500");
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(c.w));
        // Only the press is sent. The menu has to open on it, without waiting for the button to
        // come up.
        QTest::mousePress(c.label(), Qt::RightButton, {}, QPoint(2, 2));
        QMenu *menu = c.menu().mnuMain;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), c.w->pos() + offset);
        menu->hide();
    }

    void toggles()
    {
        Clock c;
        QVERIFY(c.w->Load());
        ClockMenu &m = c.menu();
        // Each toggle is checked in three places that could drift apart: the controller's state,
        // the check mark and the stored text. The second trigger shows that the way back is stored
        // as "False" and not merely left out.
        m.mnuIOptBlink->trigger();
        QVERIFY(c.w->Controller().blinking());
        QVERIFY(m.mnuIOptBlink->isChecked());
        QCOMPARE(ReadSetting(Keys::Blink), QStringLiteral("True"));
        m.mnuIOptBlink->trigger();
        QVERIFY(!c.w->Controller().blinking());
        QCOMPARE(ReadSetting(Keys::Blink), QStringLiteral("False"));

        // The format is changed between two ticks of the same second. 15:04:05 has to read
        // 03:04:05 at the next one, half a second later, so a label redrawn only when the second
        // changes would fail. The AMPM part of the stored format is not part of the label's text.
        c.tickAt(QTime(15, 4, 5));
        m.mnuIOpt12h->trigger();
        QVERIFY(m.mnuIOpt12h->isChecked());
        QCOMPARE(ReadSetting(Keys::TimeFormat), QStringLiteral("hh:mm:ss AMPM"));
        c.tickAt(QTime(15, 4, 5, 500));
        QCOMPARE(c.label()->text(), QStringLiteral("03:04:05"));

        // Snapping is on by default, so the first trigger turns it off and the second brings it
        // back for the controller to report.
        m.mnuIOptSnap->trigger();
        QVERIFY(!m.mnuIOptSnap->isChecked());
        QCOMPARE(ReadSetting(Keys::Snap), QStringLiteral("False"));
        m.mnuIOptSnap->trigger();
        QVERIFY(c.w->Controller().snapping());

        // Sizes lay out and store; the check marks follow.
        m.mnuSHalf->trigger();
        // Half of 167 x 42, with the odd half pixel of the width dropped: 83.5 becomes 83.
        QCOMPARE(c.w->size(), QSize(83, 21));
        QVERIFY(m.mnuSHalf->isChecked() && !m.mnuSNormal->isChecked());
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Half"));
    }

    void mainTop_data()
    {
        QTest::addColumn<QString>("stored");
        // Zero can stand for "no call" only as long as neither ZOrder value used in the rows is 0;
        // the test body chooses its check by it.
        QTest::addColumn<int>("zorder"); // 0: no call
        QTest::addColumn<bool>("proxyShown");
        QTest::addColumn<bool>("checked");
        QTest::newRow("true") << "True" << int(ZOrder::Topmost) << false << true;
        QTest::newRow("false") << "False" << int(ZOrder::NoTopmost) << true << false;
        // Text that is neither True nor False makes no stacking call at all. The check mark stays
        // as the menu was designed, which is checked, and the proxy window stays hidden.
        QTest::newRow("neither") << "sometimes" << 0 << false << true;
    }
    void mainTop()
    {
        QFETCH(QString, stored);
        QFETCH(int, zorder);
        QFETCH(bool, proxyShown);
        QFETCH(bool, checked);
        Clock c;
        WriteSetting(Keys::OnTop, stored);
        QVERIFY(c.w->Load());
        if (zorder)
            QCOMPARE(int(c.env.fake->zOrderCalls.last().position), zorder);
        else
            QVERIFY(c.env.fake->zOrderCalls.isEmpty());
        // The proxy window is shown just in the row where the clock is not on top. Its title then
        // has to carry the time, which is why that row goes on to tick once more.
        QCOMPARE(Windows::Default().isVisible(), proxyShown);
        QCOMPARE(c.menu().mnuIOptOnTop->isChecked(), checked);
        if (proxyShown) {
            c.tickAt(QTime(9, 41, 0));
            QCOMPARE(Windows::Default().windowTitle(), QStringLiteral("09:41:00 - Horavell"));
        }
    }

    void snapping_data()
    {
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QPoint>("snapped");
        // The 1024 x 768 test screen, a 167 x 42 clock.
        QTest::newRow("past left") << QPoint(-50, 300) << QPoint(0, 300);
        // The furthest left a clock may stand is 1024 - 167 = 857, and the furthest down 768 - 42
        // = 726. At 950 the right edge would be at 1117, so the clock is pulled back to 857.
        QTest::newRow("past right") << QPoint(950, 300) << QPoint(857, 300);
        QTest::newRow("past top") << QPoint(300, -10) << QPoint(300, 0);
        QTest::newRow("past bottom") << QPoint(300, 760) << QPoint(300, 726);
        QTest::newRow("past a corner") << QPoint(2000, 2000) << QPoint(857, 726);
        QTest::newRow("inside") << QPoint(500, 500) << QPoint(500, 500);
        // Exactly at the limit is still inside: the clock's last pixel is the screen's last, and
        // nothing may move.
        QTest::newRow("touching the right edge") << QPoint(857, 726) << QPoint(857, 726);
    }
    void snapping()
    {
        QFETCH(QPoint, placed);
        QFETCH(QPoint, snapped);
        Clock c;
        QVERIFY(c.w->Load());
        c.w->move(placed);
        c.tickAt(QTime(12, 0, 0));
        QCOMPARE(c.w->pos(), snapped);
        // Snapping moves the window but does not store the position.
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("100"));
    }

    void snappingOnSeveralMonitors_data()
    {
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QPoint>("snapped");
        // A 1024 x 768 primary and a tall 1600 x 2560 monitor to its right;
        // the clock is 167 x 42 and goes with the monitor that holds its centre.
        QTest::newRow("on the second") << QPoint(1500, 1000) << QPoint(1500, 1000);
        // The second monitor spans 1024 to 2624 across. The centre, 2500 + 83 = 2583, is still on
        // it, so the clock is held at 2624 - 167 = 2457.
        QTest::newRow("half past the second's right") << QPoint(2500, 100) << QPoint(2457, 100);
        QTest::newRow("at the second's bottom") << QPoint(1500, 2530) << QPoint(1500, 2518);
        // These two rows differ by which side of 1024 the centre falls on. 950 + 83 = 1033 belongs
        // to the second monitor and is pushed right to its edge; 900 + 83 = 983 belongs to the
        // primary and is pulled left to 857.
        QTest::newRow("centre over the seam") << QPoint(950, 300) << QPoint(1024, 300);
        QTest::newRow("centre before the seam") << QPoint(900, 300) << QPoint(857, 300);
        // Centre on none: the nearest monitor, as a drag against the far edge leaves it.
        QTest::newRow("past the second's right") << QPoint(2600, 100) << QPoint(2457, 100);
        // The centre is at 383, 1021, about 250 pixels below the primary but some 640 left of the
        // second monitor, so the primary takes the clock and holds it at 726.
        QTest::newRow("below the primary") << QPoint(300, 1000) << QPoint(300, 726);
        // Here 980 + 83 = 1063 lies right of the seam, and the second monitor reaches down to
        // 2560. The clock therefore keeps its height of 1000 and moves only sideways, to 1024.
        QTest::newRow("below the primary, by the second")
            << QPoint(980, 1000) << QPoint(1024, 1000);
    }
    void snappingOnSeveralMonitors()
    {
        QFETCH(QPoint, placed);
        QFETCH(QPoint, snapped);
        Clock c;
        c.env.fake->monitors = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1600, 2560)};
        QVERIFY(c.w->Load());
        c.w->move(placed);
        c.tickAt(QTime(12, 0, 0));
        QCOMPARE(c.w->pos(), snapped);
        const QRect screen = c.w->Screen();
        // QRect::right() is the last pixel inside, hence the + 1. On the second monitor this gives
        // 2624 * 15 - 2505 = 36855 twips, which is pixel 2457, the same limit the rows above
        // expect.
        QCOMPARE(c.w->MaxLeft(), float((screen.right() + 1) * 15 - 2505));
        QCOMPARE(c.w->MaxTop(), (screen.bottom() + 1) * 15 - 630);
    }

    void tallScreenStartsCleanly()
    {
        // 2560 pixels are 38400 twips, more than a 16-bit number holds.
        Clock c;
        c.env.fake->screen = QSize(1600, 2560);
        // 38000 twips are below the lowest place allowed, 38400 - 630 = 37770, so the clock is
        // raised to pixel 2518. Both numbers are beyond 32767, and a failed conversion would show
        // up as a message box in the next check.
        WriteSetting(Keys::TopPos, QStringLiteral("38000"));
        QVERIFY(c.w->Load());
        QCOMPARE(c.env.fake->messageTitles(), QStringList());
        QCOMPARE(c.w->MaxTop(), 38400 - 630);
        QCOMPARE(c.w->pos(), QPoint(7, 2560 - 42));
    }

    void positionOnAMonitorThatIsGone_data()
    {
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QPoint>("at");
        // Rows give stored twips and expect pixels: 30000 and 1500 are pixel 2000, 100, wholly
        // right of a 1024 wide screen, and the clock comes back to 857, 100. Only the coordinate
        // that is out of range changes.
        const QList<QRect> one = {QRect(0, 0, 1024, 768)};
        // A primary and a second below-right of it.
        const QList<QRect> two = {QRect(0, 0, 1024, 768), QRect(1024, 300, 1280, 1024)};
        // Snapping off: only a clock wholly off every monitor is brought back,
        // onto the nearest one.
        QTest::newRow("right of every monitor") << one << "30000"
                                                << "1500" << QPoint(1024 - 167, 100);
        QTest::newRow("above") << one << "1500"
                               << "-3000" << QPoint(100, 0);
        // 14100 twips are pixel 940, so 84 of the clock's 167 pixels are still on the screen. With
        // snapping off that is enough to leave it alone.
        QTest::newRow("half off the right edge stays") << one << "14100"
                                                       << "1500" << QPoint(940, 100);
        QTest::newRow("right of the second") << two << "45000"
                                             << "7500" << QPoint(2304 - 167, 500);
        QTest::newRow("below the second") << two << "22500"
                                          << "30000" << QPoint(1500, 1324 - 42);
        // The stored place is pixel 1050, -100, above and just right of the primary. The second
        // monitor begins at 300, far lower, so the primary is nearer although the clock lies
        // within the second one's width; both coordinates are then corrected.
        QTest::newRow("above the second: the primary's nearer") << two << "15750"
                                                                << "-1500" << QPoint(857, 0);
    }
    void positionOnAMonitorThatIsGone()
    {
        QFETCH(QList<QRect>, monitors);
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QPoint, at);
        Clock c;
        c.env.fake->monitors = monitors;
        // Has to be written before Load(). With snapping on, the clock would be pulled fully
        // inside and the row that stays half off the edge could not pass.
        WriteSetting(Keys::Snap, QStringLiteral("False"));
        WriteSetting(Keys::LeftPos, left);
        WriteSetting(Keys::TopPos, top);
        QVERIFY(c.w->Load());
        QCOMPARE(c.w->pos(), at);
    }

    void aMonitorRemovedTakesTheClockOntoTheNearest_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QList<QRect>>("left");
        QTest::addColumn<QPoint>("at");
        const QRect primary(0, 0, 1024, 768), right(1024, 0, 1280, 1024), below(0, 768, 1024, 768);
        for (bool snap : {true, false}) {
            const char *s = snap ? "snapping" : "not snapping";
            // The centre is at 1883, 921. Once the right monitor is gone, the one below is level
            // with it and only the width has to be bridged, while the primary ends at 768 and is
            // further off. So the height of 900 stays and the left becomes 857.
            QTest::addRow("%s, its monitor removed", s)
                << snap << QPoint(1800, 900) << QList<QRect>{primary, below}
                << QPoint(1024 - 167, 900);
            QTest::addRow("%s, another monitor removed", s)
                << snap << QPoint(1800, 900) << QList<QRect>{primary, right} << QPoint(1800, 900);
            // The monitor keeps its origin but ends at 1024 + 640 = 1664 and 480. It is still the
            // nearest, so the clock goes to its lower right corner, 1497, 438.
            QTest::addRow("%s, its monitor made smaller", s)
                << snap << QPoint(1800, 900) << QList<QRect>{primary, QRect(1024, 0, 640, 480)}
                << QPoint(1664 - 167, 480 - 42);
        }
    }
    void aMonitorRemovedTakesTheClockOntoTheNearest()
    {
        QFETCH(bool, snap);
        QFETCH(QPoint, placed);
        QFETCH(QList<QRect>, left);
        QFETCH(QPoint, at);
        Clock c;
        const QRect primary(0, 0, 1024, 768), right(1024, 0, 1280, 1024), below(0, 768, 1024, 768);
        c.env.fake->monitors = {primary, right, below};
        WriteSetting(Keys::Snap, Convert::boolText(snap));
        QVERIFY(c.w->Load());
        c.w->move(placed);
        // The clock must have settled at its place before the monitors change; otherwise the
        // comparison after the change could be judging a move still on its way.
        QTRY_COMPARE(c.w->pos(), placed);
        // At once, without waiting for a tick.
        c.env.fake->setMonitors(left);
        QCOMPARE(c.w->pos(), at);
        // The clock's own idea of its monitor has to agree with ScreenOf() for the new list and
        // the new place, not with the monitor it was on before the change.
        QCOMPARE(c.w->Screen(), ScreenOf(left, c.w->geometry()));
    }

    // The same limits as in snapping(), but no tick is sent. The correction has to come from the
    // move itself, and since it may come a little later the test polls for it.
    void everyMoveSnaps_data()
    {
        QTest::addColumn<QPoint>("placed");
        QTest::addColumn<QPoint>("snapped");
        QTest::newRow("past left") << QPoint(-50, 300) << QPoint(0, 300);
        QTest::newRow("past top") << QPoint(300, -10) << QPoint(300, 0);
        QTest::newRow("past right") << QPoint(950, 300) << QPoint(857, 300);
        QTest::newRow("past bottom") << QPoint(300, 760) << QPoint(300, 726);
    }
    void everyMoveSnaps()
    {
        QFETCH(QPoint, placed);
        QFETCH(QPoint, snapped);
        Clock c;
        QVERIFY(c.w->Load());
        // A move by anyone, the window manager's too: snapped without a tick.
        c.w->move(placed);
        QTRY_COMPARE(c.w->pos(), snapped);
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("100"));
    }

    void aDragPastAnEdgeStoresTheSnappedPosition_data()
    {
        QTest::addColumn<QPoint>("by");
        QTest::addColumn<QPoint>("held");
        // From 7, 7 on the 1024 x 768 screen; the clock is 167 x 42.
        QTest::newRow("left") << QPoint(-300, 100) << QPoint(0, 107);
        QTest::newRow("top") << QPoint(100, -300) << QPoint(107, 0);
        QTest::newRow("right") << QPoint(1000, 100) << QPoint(857, 107);
        QTest::newRow("bottom") << QPoint(100, 900) << QPoint(107, 726);
    }
    void aDragPastAnEdgeStoresTheSnappedPosition()
    {
        QFETCH(QPoint, by);
        QFETCH(QPoint, held);
        Clock c;
        QVERIFY(c.w->Load());
        auto *picture = c.w->findChild<PictureBox *>("imgCurrent");
        // The position within the picture is worked out anew for each event, because the window
        // moves under the pointer between one event and the next. Events go straight to the
        // widget, so no window manager takes part.
        auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            QMouseEvent e(type, picture->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                          {});
            QCoreApplication::sendEvent(picture, &e);
        };
        const QPoint start = picture->mapToGlobal(QPoint(3, 38));
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Four equal steps, the last exactly at start + by. For the right edge the pointer asks
        // for 7 + 1000 = 1007 and the clock must be held at 857 with the button still down.
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, start + by * i / 4, Qt::LeftButton);
        // Snapped while the button is held, at every edge alike.
        QTRY_COMPARE(c.w->pos(), held);
        send(QEvent::MouseButtonRelease, start + by, Qt::NoButton);
        // The release comes at the pointer's place beyond the edge, but what is stored is where
        // the clock is held: for the right edge 857 * 15 = 12855 twips.
        QCOMPARE(ReadSetting(Keys::LeftPos), QString::number(held.x() * 15));
        QCOMPARE(ReadSetting(Keys::TopPos), QString::number(held.y() * 15));
    }

    void fullScreenCoversTheClocksMonitor()
    {
        Clock c;
        // The second monitor starts above the primary, at -200, so a window laid out from 0, 0 or
        // sized by the primary would fail. The clock's centre, 1583, 321, is on the second one.
        c.env.fake->monitors = {QRect(0, 0, 1024, 768), QRect(1024, -200, 1280, 1024)};
        QVERIFY(c.w->Load());
        c.w->move(1500, 300);
        c.menu().mnuFullScreen->trigger();
        frmFullScreen *full = FullScreenIfLoaded();
        QVERIFY(full);
        QCOMPARE(full->geometry(), QRect(1024, -200, 1280, 1024));
        QVERIFY(c.env.fake->offTaskbar.contains(full));
        // Only the window manager's own state puts it above every panel.
        QVERIFY(c.env.fake->fullScreenRequests.contains(full));
        full->close();
    }

    // Both the picture and the label move the clock, but only a drag by the picture stores where
    // it ends up. The label's rows expect the old 100 to stay.
    void dragging_data()
    {
        QTest::addColumn<bool>("byPicture");
        QTest::newRow("picture") << true;
        QTest::newRow("label") << false;
    }
    void dragging()
    {
        QFETCH(bool, byPicture);
        Clock c;
        QVERIFY(c.w->Load());
        QWidget *target = byPicture
                              ? static_cast<QWidget *>(c.w->findChild<PictureBox *>("imgCurrent"))
                              : c.label();
        const QPoint grip = byPicture ? QPoint(3, 38) : QPoint(20, 10);
        auto send = [&](QEvent::Type type, QPoint global, Qt::MouseButtons held) {
            QMouseEvent e(type, target->mapFromGlobal(global), global, Qt::LeftButton, held, {});
            QCoreApplication::sendEvent(target, &e);
        };
        const QPoint start = target->mapToGlobal(grip);
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            send(QEvent::MouseMove, start + QPoint(30 * i, 20 * i), Qt::LeftButton);
        // The clock follows the pointer itself.
        QCOMPARE(c.w->pos(), QPoint(127, 87));
        send(QEvent::MouseButtonRelease, start + QPoint(120, 80), Qt::NoButton);
        // From pixel 7 the drag goes 4 * 30 to the right, to 127, and 127 * 15 = 1905. The later
        // move to 130 gives 1950.
        const QString stored = byPicture ? QStringLiteral("1905") : QStringLiteral("100");
        QCOMPARE(ReadSetting(Keys::LeftPos), stored);
        // Moves after the release: the window manager's last placement counts.
        c.w->move(130, 90);
        if (byPicture) QTRY_COMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("1950"));
        // That nothing is written for the label cannot be polled for, so a fixed wait gives a late
        // write the time to appear. The comparison below then demands 1950 for the picture and
        // anything else for the label.
        QTest::qWait(150);
        QCOMPARE(ReadSetting(Keys::LeftPos) == QStringLiteral("1950"), byPicture);
        // No button held: nothing follows the pointer any more.
        send(QEvent::MouseMove, start + QPoint(300, 300), Qt::NoButton);
        // The button is reported as held, but no press has come since the release. A drag must
        // depend on its press, not just on the button's state during a move.
        send(QEvent::MouseMove, start + QPoint(300, 300), Qt::LeftButton);
        QCOMPARE(c.w->pos(), QPoint(130, 90));
    }

    void menuKeyAndShiftF10OpenTheMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("menu key") << int(Qt::Key_Menu) << int(Qt::NoModifier);
        QTest::newRow("shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    }
    void menuKeyAndShiftF10OpenTheMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Clock c;
        QVERIFY(c.w->Load());
        QVERIFY(QTest::qWaitForWindowExposed(c.w));
        // The key goes to the clock's window and not to a child. The menu has to appear at the
        // same offset a right click gives at Normal size, though no pointer position is involved.
        QTest::keyClick(c.w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu *menu = c.menu().mnuMain;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->pos(), c.w->pos() + QPoint(-2, 43));
        menu->hide();
        // F10 without Shift must leave the menu closed, which shows that the modifier is really
        // looked at.
        QTest::keyClick(c.w, Qt::Key_F10);
        QVERIFY(!menu->isVisible());
    }

    void releaseOnThePictureStoresThePosition()
    {
        Clock c;
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        c.w->move(200, 300);
        QTest::mouseRelease(c.label(), Qt::LeftButton);
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("100")); // not by the label
        QTest::mouseRelease(c.w->findChild<PictureBox *>("imgCurrent"), Qt::LeftButton, {},
                            QPoint(100, 38));
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("3000"));
        QCOMPARE(ReadSetting(Keys::TopPos), QStringLiteral("4500"));
    }

    void alarm_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QList<QTime>>("ticks");
        QTest::addColumn<int>("rings");
        const QTime t0(6, 59, 59, 500);
        // From 06:59:59.5, six half-second steps reach 07:00:02. Two of them, .0 and .5, fall
        // within the alarm's second, and the alarm may ring at just one of the two.
        auto halfSeconds = [](QTime from, int n) {
            QList<QTime> l;
            for (int i = 0; i < n; ++i)
                l << from.addMSecs(500 * i);
            return l;
        };
        QTest::newRow("at 07:00:00 once, both ticks of the second")
            << "07:00:00"
            << "True" << halfSeconds(t0, 6) << 1;
        QTest::newRow("not at 07:00:01")
            << "07:00:00"
            << "True" << QList<QTime>{QTime(7, 0, 1), QTime(7, 0, 1, 500)} << 0;
        QTest::newRow("first tick in the second")
            << "07:00:00"
            << "True" << QList<QTime>{QTime(7, 0, 0, 900)} << 1;
        QTest::newRow("disabled") << "07:00:00"
                                  << "False" << halfSeconds(t0, 6) << 0;
        QTest::newRow("unreadable switch") << "07:00:00"
                                           << "perhaps" << halfSeconds(t0, 6) << 0;
        // The stored time has to have the two-digit hour: "7:00:00" is not taken for 07:00:00 and
        // stays silent even though the ticks pass through that second.
        QTest::newRow("one-digit hour never matches") << "7:00:00"
                                                      << "True" << halfSeconds(t0, 6) << 0;
        // No tick falls within 07:00:00: one comes at 06:59:59.8 and the next at 07:00:01.2. The
        // alarm has to notice that its time lies between two ticks, since comparing with the
        // current second alone would miss it.
        QTest::newRow("a late tick skips the second")
            << "07:00:00"
            << "True" << QList<QTime>{QTime(6, 59, 59, 800), QTime(7, 0, 1, 200)} << 1;
        QTest::newRow("50 s late")
            << "07:00:00"
            << "True" << QList<QTime>{QTime(6, 59, 30), QTime(7, 0, 20)} << 1;
        // With 50 seconds between two ticks the alarm still rings, in the row above; with two
        // minutes between them, as after a suspend, it must not ring for a time long past.
        QTest::newRow("slept through it")
            << "07:00:00"
            << "True" << QList<QTime>{QTime(6, 59, 30), QTime(7, 1, 30)} << 0;
        QTest::newRow("midnight") << "00:00:00"
                                  << "True"
                                  << QList<QTime>{QTime(23, 59, 59, 700), QTime(0, 0, 0, 200)} << 1;
    }
    void alarm()
    {
        QFETCH(QString, time);
        QFETCH(QString, enabled);
        QFETCH(QList<QTime>, ticks);
        QFETCH(int, rings);
        Clock c;
        WriteSetting(Keys::AlarmTime, time);
        WriteSetting(Keys::AlarmEnabled, enabled);
        WriteSetting(Keys::AlarmSound, "/sounds/cuckoo.wav");
        WriteSetting(Keys::AlarmMessage, "Tea");
        // Start-up ticks once, a second before the ticks of the row.
        c.env.fake->setTime(ticks.first().addSecs(-1));
        QVERIFY(c.w->Load());
        // Only what the row's ticks ring counts.
        c.env.fake->soundsPlayed.clear();
        c.env.fake->messages.clear();
        c.env.fake->alarmBoxes.clear();
        QDate day = c.env.fake->clock.date();
        QTime last = ticks.first();
        for (const QTime &t : ticks) {
            // The rows hold times without a date, so a time earlier than the one before it means
            // the next day. Without this the midnight row would jump back almost 24 hours instead
            // of going on by half a second.
            if (t < last) day = day.addDays(1);
            last = t;
            c.tickAt(QDateTime(day, t));
        }
        // The alarm's box, with OK and Snooze.
        const QList<FakePlatform::AlarmBox> boxes = c.env.fake->alarmBoxes;
        QCOMPARE(c.env.fake->soundsPlayed.size(), rings);
        QCOMPARE(boxes.size(), rings);
        if (rings) {
            const auto &box = boxes.first();
            QCOMPARE(box.text, QStringLiteral("Tea"));
            QCOMPARE(box.title, "Horavell Alarm Notification - " + time);
            // Beside the clock, owned by it, never waited for: the time it
            // rang at stays in sight and the clock keeps ticking under it.
            QCOMPARE(box.owner, c.w.data());
            QCOMPARE(c.env.fake->soundsPlayed.first(), QStringLiteral("/sounds/cuckoo.wav"));
        }
    }

    // Sound and message are independent: an empty message opens no box, while an empty sound name
    // is still handed to the platform to play. The alarm picture has to show in both cases.
    void alarmSoundOrMessageAlone()
    {
        for (const bool withMessage : {false, true}) {
            Clock c;
            WriteSetting(Keys::AlarmTime, "07:00:00");
            WriteSetting(Keys::AlarmEnabled, "True");
            WriteSetting(Keys::AlarmSound, withMessage ? "" : "/sounds/cuckoo.wav");
            WriteSetting(Keys::AlarmMessage, withMessage ? "Wake up" : "");
            c.env.fake->setTime(QTime(6, 59, 59, 600));
            QVERIFY(c.w->Load());
            c.tickAt(QTime(7, 0, 0, 100));
            // An empty name still rings: the desktop's own alarm sound plays.
            QCOMPARE(c.env.fake->soundsPlayed,
                     QStringList{withMessage ? "" : "/sounds/cuckoo.wav"});
            QCOMPARE(c.env.fake->alarmBoxes.size(), withMessage ? 1 : 0);
            QVERIFY(c.w->findChild<PictureBox *>("imgAlarm")->isVisibleTo(c.w));
        }
    }

    // The menu entry, the stored "1" or "0" and the login entry on disk have to agree, whichever
    // of them was changed from outside. The fake counts creations and removals, so an unneeded
    // second one is noticed.
    void startAtLogin()
    {
        {
            Clock c;
            WriteSetting(Keys::Startup, "1");
            QVERIFY(c.w->Load());
            QCOMPARE(c.env.fake->autostartCreated, 1);
            QVERIFY(c.menu().mnuIOptStartup->isChecked());
            // On again while present: nothing new is made.
            c.w->Menu().mnuIOptStartup->setChecked(false);
            // setChecked() changes the mark without triggering the entry, so the mark says off
            // while the login entry exists. The trigger then asks for on, and the count staying at
            // 1 shows that the existing entry was kept.
            c.w->Menu().mnuIOptStartup->trigger();
            QCOMPARE(c.env.fake->autostartCreated, 1);
            QCOMPARE(ReadSetting(Keys::Startup), QStringLiteral("1"));
            c.w->Menu().mnuIOptStartup->trigger();
            QCOMPARE(c.env.fake->autostartRemoved, 1);
            QCOMPARE(ReadSetting(Keys::Startup), QStringLiteral("0"));
            // Off while missing: "0" stored without complaint.
            c.w->Menu().mnuIOptStartup->setChecked(true);
            c.w->Menu().mnuIOptStartup->trigger();
            QCOMPARE(c.env.fake->autostartRemoved, 1);
            QVERIFY(c.env.fake->messages.isEmpty());
        }
        {
            Clock c;
            c.env.fake->autostart = true;
            WriteSetting(Keys::Startup, "1");
            QVERIFY(c.w->Load());
            QCOMPARE(c.env.fake->autostartCreated, 0);
        }
        {
            Clock c; // no settings at all: a stale entry goes
            // Set before Load(), because start-up is what compares the setting with the entry.
            // With no setting stored the entry counts as unwanted and is removed once.
            c.env.fake->autostart = true;
            QVERIFY(c.w->Load());
            QCOMPARE(c.env.fake->autostartRemoved, 1);
            QVERIFY(!c.menu().mnuIOptStartup->isChecked());
        }
    }

    void autostartEntryOnDisk()
    {
        TestEnv env;
        QVERIFY(!Autostart::Exists());
        QVERIFY(Autostart::Create("/opt/My Clock/horavell"));
        // The entry goes below the test's own configuration folder, so the login entries of the
        // person running the tests are not touched.
        QCOMPARE(Autostart::EntryPath(), env.configPath() + "/autostart/Horavell.desktop");
        QFile f(Autostart::EntryPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.startsWith("[Desktop Entry]\n"));
        QVERIFY(text.contains("\nExec=\"/opt/My Clock/horavell\"\n"));
        QVERIFY(text.contains("\nType=Application\n"));
        QVERIFY(Autostart::Remove());
        QVERIFY(!Autostart::Exists());
        QVERIFY(Autostart::Remove()); // already gone

        // The desktop's start removes what a killed copy left half-written.
        const QString stale = SafeFile::TemporaryPath(Autostart::EntryPath(), 99999999);
        QFile half(stale);
        QVERIFY(half.open(QIODevice::WriteOnly));
        half.close();
        // Constructing the platform is the step under test: the half-written file has to be gone
        // as soon as the object exists, with no further call.
        DesktopPlatform desktop;
        QVERIFY(!QFile::exists(stale));
    }

    // Two layers of escaping meet in an Exec line: the argument's quotes and then the entry's
    // string value. A dollar sign becomes \$ and then \\$, and a single backslash ends up as four.
    // The C++ literals double each backslash once more. A percent sign is doubled without any
    // quotes.
    void execQuoting_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/horavell"
                               << "/usr/bin/horavell";
        QTest::newRow("blank") << "/opt/a b/horavell"
                               << "\"/opt/a b/horavell\"";
        QTest::newRow("dollar") << "/opt/$x/horavell"
                                << "\"/opt/\\\\$x/horavell\"";
        QTest::newRow("quote") << "/opt/a\"b/h"
                               << "\"/opt/a\\\\\"b/h\"";
        QTest::newRow("percent") << "/opt/100%/h"
                                 << "/opt/100%%/h";
        QTest::newRow("backslash") << "/opt/a\\b/h"
                                   << "\"/opt/a\\\\\\\\b/h\"";
    }
    void execQuoting()
    {
        QFETCH(QString, program);
        QFETCH(QString, exec);
        QCOMPARE(Autostart::ExecQuoted(program), exec);
    }

    void webTargets()
    {
        Clock c;
        QVERIFY(c.w->Load());
        ClockMenu &m = c.menu();
        // The order of this list is the order of the addresses expected below, since the fake
        // records them as they are opened. Adding an entry means adding to both at the same place.
        for (QAction *a : {m.mnuVerCheck, m.mnuWebRegister, m.mnuThemesDownload, m.mnuWebQirenta,
                           m.mnuWebDC, m.mnuWebMailQirenta})
            a->trigger();
        const QString v =
            QStringLiteral("%1.%2").arg(BuildConfig::VersionMajor).arg(BuildConfig::VersionMinor);
        QCOMPARE(c.env.fake->urlsOpened,
                 (QStringList{BuildConfig::UpdateUrl + ("?p=vercheck&app=Horavell&ver=" + v),
                              BuildConfig::DonateUrl + QStringLiteral("?p=donate&app=Horavell"),
                              BuildConfig::ThemesUrl + QStringLiteral("?p=horavell/themes"),
                              BuildConfig::Website, BuildConfig::ForumUrl,
                              "mailto:" + QString(BuildConfig::SupportMail) +
                                  "?subject=Horavell%20Version%20" + v + "%20(Build%20" +
                                  QString::number(BuildConfig::VersionRevision) + ")"}));
        m.mnuHelpReadMe->trigger();
        // The read-me is a file in the application folder, yet it is opened by the same route as
        // the web pages and so ends up in the same record.
        QCOMPARE(c.env.fake->urlsOpened.last(), c.env.fake->appFolder + "/Read Me.html");
    }

    void otherWindowsOpenOnceAndCloseWithTheClock()
    {
        Clock c;
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        QTest::mouseDClick(c.label(), Qt::LeftButton);
        QVERIFY(FullScreenIfLoaded() != nullptr);
        // Guarded pointers become null when their window is destroyed. That is how the end of the
        // test can tell a destroyed window from one merely hidden, without touching freed memory.
        QPointer<frmFullScreen> fs = FullScreenIfLoaded();
        c.menu().mnuFullScreen->trigger();
        QCOMPARE(FullScreenIfLoaded(), fs.data());
        c.menu().mnuAtomic->trigger();
        QVERIFY(AtomicIfLoaded() != nullptr);
        QPointer<frmAtomic> sync = AtomicIfLoaded();
        c.w->Exit();
        // The windows may be deleted only when the event loop next runs, so their end is polled
        // for and not expected on return from Exit().
        QTRY_VERIFY(fs.isNull() && sync.isNull());
        QVERIFY(FullScreenIfLoaded() == nullptr && AtomicIfLoaded() == nullptr);
    }

    // The end asked while a handler's report waits (a logout, the taskbar
    // entry closed) closes the box and waits until the handler has returned:
    // no window goes under it. Then the shut-down runs, position stored.
    void endingUnderAHandlersBoxWaitsForTheHandler_data()
    {
        QTest::addColumn<bool>("byProxy");
        QTest::newRow("Exit") << false;
        QTest::newRow("taskbar entry closed") << true;
    }
    void endingUnderAHandlersBoxWaitsForTheHandler()
    {
        QFETCH(bool, byProxy);
        Clock c;
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        c.w->move(100, 200);
        QSignalSpy ended(c.w.data(), &frmMain::ended);
        // Two settings the dialog cannot read: two reports from one handler.
        WriteSetting(Keys::FsRandomiseSpeed, QStringLiteral("5"));
        WriteSetting(Keys::FsScrollSpeed, QStringLiteral("7"));
        bool endedUnderTheBox = false;
        int boxes = 0;
        // The fake calls this while a message box would be open. The request to end is delivered
        // inside a nested loop, and the loop runs on for 50 ms so that an end that came too early
        // would have the time to show.
        c.env.fake->whileBoxWaits = [&] {
            ++boxes;
            // The box's own loop, in which the end arrives.
            QEventLoop loop;
            QTimer::singleShot(0, &loop, [&] {
                if (byProxy)
                    Windows::Default().close();
                else
                    c.w->Exit();
            });
            QTimer::singleShot(50, &loop, &QEventLoop::quit);
            loop.exec();
            // The outcome is noted here and checked after the handler has returned. A failing
            // check in here would leave just this function and let the handler go on.
            endedUnderTheBox = ended.count() > 0 || !OptionsIfLoaded();
        };
        // Returns only when the Options handler is done, with the box and its nested loop inside
        // it. What follows therefore sees the moment between the handler's end and the shut-down.
        c.menu().mnuOptions->trigger();
        QVERIFY(!endedUnderTheBox);
        // Both reports are recorded, but the box waits for the first alone: once the end has been
        // asked for, a further box must not hold it up again.
        QCOMPARE(boxes, 1); // the second report answered at once
        QCOMPARE(c.env.fake->messages.size(), 2);
        QPointer<frmOptions> options = OptionsIfLoaded();
        QVERIFY(options);
        QCOMPARE(options->tmrOptions2->interval(), 50); // the handler ran to its end
        // Exactly one end, although the request came in the middle of a handler. Afterwards the
        // dialog and the proxy window are gone, and 100, 200 is stored as 1500, 3000 twips.
        QTRY_COMPARE(ended.count(), 1);
        QTRY_VERIFY(options.isNull());
        QVERIFY(!OptionsIfLoaded() && !Windows::DefaultIfLoaded());
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("1500"));
        QCOMPARE(ReadSetting(Keys::TopPos), QStringLiteral("3000"));
    }

    // A folder counts as existing, and the name may hold the wildcards * and ?, which match when
    // at least one file fits. An empty name is never found, although the folder it might be taken
    // for exists.
    void fileExists()
    {
        TestEnv env;
        const QString dir = env.fake->appFolder;
        QVERIFY(FileExists(dir));
        QVERIFY(!FileExists(dir + "/nothing.wav"));
        QFile f(dir + "/ring.wav");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(FileExists(dir + "/ring.wav"));
        QVERIFY(FileExists(dir + "/*.wav"));
        QVERIFY(FileExists(dir + "/r?ng.wav"));
        QVERIFY(!FileExists(dir + "/*.mp3"));
        QVERIFY(!FileExists(QString()));
    }

    void chosenColourIsEmptyAfterCancel()
    {
        TestEnv env;
        // The fake hands out its answers in this order, and the empty one stands for a cancelled
        // dialog. The second result must be empty and must not repeat the colour chosen before.
        env.fake->colourAnswers = {0x0000FF, std::nullopt};
        const std::optional<quint32> first = ChooseColor(nullptr);
        QCOMPARE(first.value_or(0), 0x0000FFu);
        const std::optional<quint32> second = ChooseColor(nullptr);
        QVERIFY(!second.has_value());
    }

    void choosingAThemeFromTheMenuChangesTheFace()
    {
        Clock c;
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        const ThemeImage before = c.w->findChild<PictureBox *>("imgCurrent")->picture();
        QVERIFY(before);
        QAction *plain = nullptr;
        // The entry is looked up by its caption, since the theme entries are made from the packs
        // found at start-up and have no member of their own in the menu.
        for (QAction *a : c.menu().mnuThemes->actions())
            if (a->text() == "Plain") plain = a;
        QVERIFY(plain);
        plain->trigger();
        // The face is compared after another tick, half a second on, and against a picture known
        // not to be null. A theme that failed to load thus cannot pass by leaving the old picture
        // in place.
        c.tickAt(QTime(12, 0, 0, 500));
        QVERIFY(c.w->findChild<PictureBox *>("imgCurrent")->picture() != before);
        // Just the end of the path is compared, because the folder in front of it depends on where
        // the test's application folder lies.
        QVERIFY(ReadSetting(Keys::CurrentTheme).endsWith("/Themes/Plain.dcp"));
        QCOMPARE(ReadSetting(Keys::CustomTheme), QStringLiteral("False"));
    }
};

QTEST_MAIN(TestInteraction)
#include "tst_interaction.moc"
