// The clock window: start-up, layout at the three sizes, the tick and shut-down.
#include "ClockFixture.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "app/frmMain.h"
#include "settings/SettingsTable.h"
#include "support/SafeFile.h"
#include "support/WallClockTimer.h"
#include "themes/ClockFace.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemePictures.h"

#include <QLabel>
#include <QPointer>

namespace {
// Adds short names for the parts of the window that the tests read and drive. ClockFixture
// supplies w, env and label(). Building a Clock does not start the window, so a test first writes
// its settings and sets the fake time, then calls load(), and ticks after that.
struct Clock : ClockFixture
{
    // Passes on the verdict of Load(): false means that start-up was refused, as for a second
    // copy. Tests that go on to use the window check it first.
    bool load() { return w->Load(); }
    // Looked up by object name, which ties the tests to the names the window gives its children;
    // findChild() returns null for a name that is not there.
    PictureBox *picture() const { return w->findChild<PictureBox *>("imgCurrent"); }
    PictureBox *alarm() const { return w->findChild<PictureBox *>("imgAlarm"); }
    BorderShape *border() const { return w->findChild<BorderShape *>("Shape1"); }
    QString labelText() const { return label()->text(); }
    // Sets the fake clock and calls the tick handler directly, past WallClockTimer. A test can
    // thus go from 12:00 to 21:00 with no ticks between. The schedule itself is tested through
    // advance() and jumpClock() instead.
    void tickAt(QTime t)
    {
        env.fake->setTime(t);
        w->tmrClock_Timer();
    }
};

// One flat colour stays the same through scaling, so it can be compared exactly. At 66 x 16 the
// picture matches none of the three window sizes, so drawing it takes a scaled copy, which the
// scaling test counts.
ThemeImage solid(QColor c)
{
    QImage img(66, 16, QImage::Format_RGB32);
    img.fill(c);
    return ThemePicture::FromImage(img);
}
} // namespace

// Each test builds its own Clock and checks three things: what the window shows, what it stored,
// read back with ReadSetting(), and what the fake desktop recorded, such as messages, z-order
// calls and sounds. Stored positions are in twips, 15 to a pixel, while widget geometry is in
// pixels: 1500 in the settings is 100 on the screen.
class TestClockWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test and every data row. The proxy is waited for because it
    // may be deleted later by the event loop; that wait runs the loop, and the two checks after it
    // are made once.
    void cleanup()
    {
        // No window may outlive its test.
        QTRY_VERIFY(Windows::DefaultIfLoaded() == nullptr);
        QVERIFY(Windows::Main() == nullptr);
        QVERIFY(TheClock() == nullptr);
    }

    void startsWithDefaultsShownByTheFirstTick()
    {
        Clock c;
        // Must come before load(), since start-up itself draws the first time. 14:03:21 lies in
        // the second of the four periods, hence pictures[1] below.
        c.env.fake->setTime(QTime(14, 3, 21));
        QVERIFY(c.load());
        QVERIFY(c.env.fake->messages.isEmpty());
        // Start-up ends with the first tick: the window's first frame has the
        // time and the period's picture.
        QVERIFY(c.w->isVisible());
        QCOMPARE(c.labelText(), QStringLiteral("14:03:21"));
        QCOMPARE(c.picture()->picture(), Theme().Slots.pictures[1]);
        // The comparison above would also hold if both sides were null, so this makes sure there
        // is a picture at all.
        QVERIFY(c.picture()->picture());
        QVERIFY(c.env.fake->offTaskbar.contains(c.w.data()));
        QCOMPARE(TheClock(), static_cast<ClockWindow *>(c.w.data())); // as other windows reach it
        QCOMPARE(c.w->size(), QSize(167, 42));
        // 100 / 15 is 6.67, which lands on pixel 7: positions are rounded, not cut.
        QCOMPARE(c.w->pos(), QPoint(7, 7)); // 100 twips
        QCOMPARE(c.label()->pos(), QPoint(7, 5));
        QCOMPARE(c.label()->font().pointSizeF(), 22.0);
        QVERIFY(c.label()->font().bold());
        QVERIFY(c.border()->isVisibleTo(c.w));
        QCOMPARE(c.border()->borderWidth(), 1);
        QCOMPARE(c.alarm()->geometry(), QRect(153, 27, 12, 13));
        QVERIFY(!c.alarm()->isVisibleTo(c.w));
        QVERIFY(c.w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(c.w->windowFlags() & Qt::WindowType_Mask, Qt::Tool); // no taskbar entry
        QVERIFY(c.w->Controller().snapping());
        QVERIFY(!c.w->Controller().blinking());
        QVERIFY(c.w->Menu().mnuSNormal->isChecked());
        QVERIFY(c.w->Menu().mnuIOptOnTop->isChecked());
        QCOMPARE(c.env.fake->zOrderCalls.last().position, ZOrder::Topmost);
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Normal"));

        // A second tick shows that the label follows the clock after start-up too, while the
        // caption of the hidden proxy keeps its plain text.
        c.tickAt(QTime(14, 3, 22));
        QCOMPARE(c.labelText(), QStringLiteral("14:03:22"));
        // Nobody sees the proxy's caption while the clock is on top: it is
        // written when the proxy shows, and while it does.
        QCOMPARE(Windows::Default().windowTitle(), QStringLiteral("Horavell"));
        c.w->Menu().mnuIOptOnTop->trigger();
        QVERIFY(Windows::Default().isVisible());
        QCOMPARE(Windows::Default().windowTitle(), QStringLiteral("14:03:22 - Horavell"));
        c.tickAt(QTime(14, 3, 23));
        QCOMPARE(Windows::Default().windowTitle(), QStringLiteral("14:03:23 - Horavell"));
    }

    void secondCopyIsRefusedAndWritesNothing()
    {
        Clock c;
        // Makes the fake report that another copy holds the single-instance lock. It has to be set
        // before load(), which asks for it during start-up.
        c.env.fake->singleInstanceFree = false;
        QVERIFY(!c.load());
        QCOMPARE(c.env.fake->messages.size(), 1);
        const auto &box = c.env.fake->messages.first();
        QCOMPARE(box.text, QStringLiteral("Horavell is already running. Please close the other "
                                          "instance before starting Horavell again."));
        QCOMPARE(box.title, QStringLiteral("Horavell Error"));
        QCOMPARE(box.icon, MsgIcon::Warning);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        // A refused copy must leave the settings of the running one alone, so not even an empty
        // file may appear. DefaultIfLoaded() then looks for the proxy without creating it.
        QVERIFY(!QFile::exists(SettingsStore::FileName()));
        QVERIFY(Windows::DefaultIfLoaded() == nullptr);
    }

    void startUpRemovesWhatAKilledCopyLeftHalfWritten()
    {
        Clock c;
        const QString theme = c.env.fake->appFolder + "/Theme.dat";
        // The names come from SafeFile::TemporaryPath() itself, so the test follows whatever
        // naming it uses, once for the theme file and once for the settings file.
        const QStringList stale = {SafeFile::TemporaryPath(theme, 99999999),
                                   SafeFile::TemporaryPath(SettingsStore::FileName(), 99999999)};
        // A user's own file that merely looks similar, the theme's name with a number after it.
        // Start-up must match temporary names strictly enough to leave this one in place.
        const QString users = theme + ".12345";
        for (const QString &file : stale + QStringList{users}) {
            // Opening a file for writing does not create its folder, and the settings folder need
            // not exist before the first start.
            QDir().mkpath(QFileInfo(file).path());
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QVERIFY(c.load());
        for (const QString &file : stale)
            QVERIFY2(!QFile::exists(file), qPrintable(file));
        QVERIFY(QFile::exists(users));
    }

    // Each row gives a size, the stored border and the geometry expected from both. The border's
    // width depends on the size: a stored 5 is drawn 2 wide at Half, 3 stays 3 at Normal, and 2
    // becomes 6 at Double. At Half a border of 1 comes to nothing and is hidden, while at Double
    // even 0 is drawn 1 wide.
    void sizes_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("border");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("points");
        QTest::addColumn<QPoint>("label");
        QTest::addColumn<bool>("borderShown");
        QTest::addColumn<int>("borderWidth");
        QTest::addColumn<QRect>("icon");
        // The object name of the one size action that must carry the check mark; sizes() compares
        // all three actions with it.
        QTest::addColumn<QString>("checked");
        // Label positions are units of the size's grid mapped onto the window's pixels.
        QTest::newRow("Half, border 1 hidden") << "Half"
                                               << "1" << QSize(83, 21) << 11.0 << QPoint(2, 2)
                                               << false << 0 << QRect(75, 13, 6, 6) << "mnuSHalf";
        QTest::newRow("Half, border 5") << "Half"
                                        << "5" << QSize(83, 21) << 11.0 << QPoint(2, 2) << true << 2
                                        << QRect(75, 13, 6, 6) << "mnuSHalf";
        QTest::newRow("Normal, border 3") << "Normal"
                                          << "3" << QSize(167, 42) << 22.0 << QPoint(7, 5) << true
                                          << 3 << QRect(153, 27, 12, 13) << "mnuSNormal";
        QTest::newRow("Double, border 0 still 1")
            << "Double"
            << "0" << QSize(334, 84) << 44.0 << QPoint(21, 11) << true << 1
            << QRect(308, 57, 24, 25) << "mnuSDouble";
        QTest::newRow("Double, border 2") << "Double"
                                          << "2" << QSize(334, 84) << 44.0 << QPoint(21, 11) << true
                                          << 6 << QRect(308, 57, 24, 25) << "mnuSDouble";
        // Hand-edited borders beyond 0 to 9 count as the nearer end.
        QTest::newRow("Normal, border 200 is 9")
            << "Normal"
            << "200" << QSize(167, 42) << 22.0 << QPoint(7, 5) << true << 9
            << QRect(153, 27, 12, 13) << "mnuSNormal";
        QTest::newRow("Double, border 200 is 9")
            << "Double"
            << "200" << QSize(334, 84) << 44.0 << QPoint(21, 11) << true << 27
            << QRect(308, 57, 24, 25) << "mnuSDouble";
        QTest::newRow("Normal, border -5 is 0")
            << "Normal"
            << "-5" << QSize(167, 42) << 22.0 << QPoint(7, 5) << false << 0
            << QRect(153, 27, 12, 13) << "mnuSNormal";
    }
    // The border is written before load(), but the size is applied afterwards through SetSize(),
    // the route of a change in a running clock. The window starts at Normal, so the Normal rows
    // set the size it already has, and the result must be the same.
    void sizes()
    {
        QFETCH(QString, size);
        QFETCH(QString, border);
        QFETCH(QSize, window);
        QFETCH(double, points);
        QFETCH(QPoint, label);
        QFETCH(bool, borderShown);
        QFETCH(int, borderWidth);
        QFETCH(QRect, icon);
        QFETCH(QString, checked);
        Clock c;
        WriteSetting(Keys::ClockBorder, border);
        QVERIFY(c.load());
        // SetSize() must leave the top left corner where it was, even when the window grows.
        // Bringing it back onto the screen is left to the tick.
        const QPoint before = c.w->pos();
        c.w->SetSize(size);
        QCOMPARE(c.w->size(), window);
        QCOMPARE(c.w->pos(), before);
        QCOMPARE(c.label()->font().pointSizeF(), points);
        QCOMPARE(c.label()->pos(), label);
        QCOMPARE(c.border()->isVisibleTo(c.w), borderShown);
        // The width is compared for a shown border only; the 0 in the hidden rows is never looked
        // at.
        if (borderShown) QCOMPARE(c.border()->borderWidth(), borderWidth);
        QCOMPARE(c.alarm()->geometry(), icon);
        // Comparing each mark with the expected name proves two things at once: the right action
        // is checked and the other two are not.
        for (QAction *a : {c.w->Menu().mnuSHalf, c.w->Menu().mnuSNormal, c.w->Menu().mnuSDouble})
            QCOMPARE(a->isChecked(), a->objectName() == checked);
        QCOMPARE(ReadSetting(Keys::ClockSize), size);
        // MaxLeft and MaxTop in twips on the 1024 x 768 test screen.
        QCOMPARE(c.w->MaxLeft(), float(1024 * 15 - window.width() * 15 - (size == "Half" ? 7 : 0)));
        QVERIFY(c.env.fake->messages.isEmpty());
    }

    void unknownSizeChangesNothingButTheIcon()
    {
        Clock c;
        QVERIFY(c.load());
        // An unknown name leaves the window at its old 167 x 42. It still takes the check mark
        // from all three sizes, shrinks the alarm icon to nothing and is stored as given.
        c.w->SetSize(QStringLiteral("Huge"));
        QCOMPARE(c.w->size(), QSize(167, 42));
        QVERIFY(!c.w->Menu().mnuSHalf->isChecked());
        QVERIFY(!c.w->Menu().mnuSNormal->isChecked());
        QVERIFY(!c.w->Menu().mnuSDouble->isChecked());
        QCOMPARE(c.alarm()->size(), QSize(0, 0));
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Huge"));
    }

    void badLayoutSettingsAreReportedAsUnknownAndKeepTheirValue()
    {
        Clock c;
        // Two settings of the same layout pass, one unreadable and one good. The bad one costs one
        // message and leaves its own property as it was; the good one must still be applied, so a
        // failure may not end the pass.
        WriteSetting(Keys::ClockFontSize, QStringLiteral("big"));
        WriteSetting(Keys::ClockFontLeft, QStringLiteral("10"));
        QVERIFY(c.load());
        QCOMPARE(c.env.fake->messageTitles(), QStringList{"horavell Error 13 in Unknown"});
        QCOMPARE(c.label()->font().pointSizeF(), 22.0); // the design size stays
        QCOMPARE(c.label()->x(), 10);                   // the next step still ran
    }

    void positionRestoredAndBadPositionReported()
    {
        {
            // The two cases stand in blocks of their own so that the first Clock, with its window
            // and settings, is gone before the second is built.
            Clock c;
            WriteSetting(Keys::LeftPos, QStringLiteral("1500"));
            WriteSetting(Keys::TopPos, QStringLiteral("3000"));
            QVERIFY(c.load());
            // 1500 / 15 = 100 and 3000 / 15 = 200.
            QCOMPARE(c.w->pos(), QPoint(100, 200));
        }
        {
            Clock c;
            // Only the left value is unreadable. The error is reported once, under the name
            // Main.Load, and the top value is still read: 1500 twips become pixel 100.
            WriteSetting(Keys::LeftPos, QStringLiteral("far left"));
            WriteSetting(Keys::TopPos, QStringLiteral("1500"));
            QVERIFY(c.load());
            QCOMPARE(c.env.fake->messageTitles(), QStringList{"horavell Error 13 in Main.Load"});
            QCOMPARE(c.w->x(), 394); // 5910 twips, the design position
            QCOMPARE(c.w->y(), 100);
        }
    }

    void twelveHourAndBlinking()
    {
        Clock c;
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        WriteSetting(Keys::Blink, QStringLiteral("True"));
        WriteSetting(Keys::OnTop, QStringLiteral("False")); // the taskbar entry shows
        // An hour after noon, so that the two formats differ: 13 is shown as 01. The label has no
        // room for AM or PM, and the suffix of the stored format does not appear in it.
        c.env.fake->setTime(QTime(13, 5, 9));
        QVERIFY(c.load()); // its tick shows the colons
        QVERIFY(c.w->Menu().mnuIOpt12h->isChecked());
        QVERIFY(c.w->Menu().mnuIOptBlink->isChecked());
        QCOMPARE(c.labelText(), QStringLiteral("01:05:09"));
        QCOMPARE(Windows::Default().windowTitle(), QStringLiteral("01:05:09 - Horavell"));
        // Blinking follows the milliseconds of the clock, not a count of ticks: from .500 on,
        // blanks replace the colons, and the next full second brings them back.
        c.tickAt(QTime(13, 5, 9, 500));
        QCOMPARE(c.labelText(), QStringLiteral("01 05 09"));
        c.tickAt(QTime(13, 5, 10));
        QCOMPARE(c.labelText(), QStringLiteral("01:05:10"));

        // The toggle switches back to 24 hours at the next tick.
        c.w->Menu().mnuIOpt12h->trigger();
        // The setting and the check mark change with the click itself, while the text waits for
        // the next tick. That tick comes at .500, so the 24-hour time appears with its colons
        // blanked.
        QCOMPARE(ReadSetting(Keys::TimeFormat), QStringLiteral("hh:mm:ss"));
        QVERIFY(!c.w->Menu().mnuIOpt12h->isChecked());
        c.tickAt(QTime(13, 5, 10, 500));
        QCOMPARE(c.labelText(), QStringLiteral("13 05 10"));
    }

    // The tick is aimed at the wall clock: each new second, and each half
    // second while blinking, is drawn as it begins, whatever the phase the
    // clock started at, and at no other time.
    void ticksLandOnTheWallClocksBoundaries_data()
    {
        QTest::addColumn<bool>("blink");
        QTest::addColumn<int>("startMs"); // the phase of the start within its second
        // Phases on a boundary (0 and 500), just after one (1), just before one (499 and 999) and
        // in between (337), where rounding in the wrong direction would show.
        for (int ms : {0, 1, 337, 499, 500, 999}) {
            QTest::addRow("blinking off, start at .%03d", ms) << false << ms;
            QTest::addRow("blinking on, start at .%03d", ms) << true << ms;
        }
    }
    void ticksLandOnTheWallClocksBoundaries()
    {
        QFETCH(bool, blink);
        QFETCH(int, startMs);
        Clock c;
        WriteSetting(Keys::Blink, blink ? QStringLiteral("True") : QStringLiteral("False"));
        c.env.fake->setTime(QTime(10, 0, 0, startMs));
        QVERIFY(c.load());
        QList<QTime> ticks;
        // Owns the connections made below. It is declared after ticks, so it is destroyed first,
        // and the lambda cannot run once the list it writes to is gone.
        QObject probe;
        // The fake keeps a list of the timers made in the test. The pointers turn null when a
        // timer dies, and the parent tells the window's own timer from others.
        for (const QPointer<WallClockTimer> &t : std::as_const(c.env.fake->wallClockTimers))
            if (t && t->parent() == c.w)
                connect(t, &WallClockTimer::woke, &probe,
                        [&] { ticks << c.env.fake->clock.time(); });
        QStringList texts;
        // Goes through two seconds one millisecond at a time, so a tick that is early or late by a
        // single millisecond is recorded with that time. Texts are noted only when they change.
        for (int ms = 0; ms < 2000; ++ms) {
            c.env.fake->advance(1);
            if (texts.isEmpty() || texts.last() != c.labelText()) texts << c.labelText();
        }
        // Two seconds from an instant that is on a boundary or not.
        const int step = blink ? 500 : 1000;
        QList<QTime> expected;
        // Starts at the first boundary after the start, since load() has already drawn the
        // starting instant. With a start at .337 and a step of 500 that is (0 + 1) * 500 = 500,
        // followed by 1000, 1500 and 2000, the last one before the end at 2337.
        for (QTime t = QTime(10, 0, 0).addMSecs((startMs / step + 1) * step);
             t <= QTime(10, 0, 0, startMs).addMSecs(2000); t = t.addMSecs(step))
            expected << t;
        QCOMPARE(ticks, expected);
        for (const QTime &t : std::as_const(ticks))
            QVERIFY(t.msec() % step == 0);
        // The colons are blank exactly in the second half of each second.
        if (blink) QVERIFY(texts.contains(QStringLiteral("10 00 01")));
        // Two whole seconds later the phase is that of the start. While blinking, a start at .337
        // therefore ends with colons shown, and one at .500 or .999 with blanks.
        QCOMPARE(c.labelText().contains(u':'), !blink || (startMs + 2000) % 1000 < 500);
    }

    // A step of the computer's clock is drawn at once and the schedule taken
    // again from the new time; the alarm still rings once at its second.
    void aStepOfTheClockIsShownAtOnce()
    {
        // The jumps cross the full hour backwards and forwards but stop short of the alarm's
        // second, so that the ring can come from normal running alone.
        Clock c;
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:00:00"));
        WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
        c.env.fake->setTime(QTime(6, 0, 0, 250));
        QVERIFY(c.load());
        WallClockTimer *timer = nullptr;
        for (const QPointer<WallClockTimer> &t : std::as_const(c.env.fake->wallClockTimers))
            if (t && t->parent() == c.w) timer = t;
        // Leaves the test before the pointer is used if the window has no timer of its own.
        QVERIFY(timer);
        QCOMPARE(timer->aim().time(), QTime(6, 0, 1));
        // 06:00:00.250 plus 59 minutes and 57 seconds is 06:59:57.250. No tick is sent by hand:
        // the step itself has to bring about the drawing and the new aim at 06:59:58.
        c.env.fake->jumpClock(3600 * 1000 - 3000); // on to 06:59:57.250
        QCOMPARE(c.labelText(), QStringLiteral("06:59:57"));
        QCOMPARE(timer->aim().time(), QTime(6, 59, 58));
        c.env.fake->jumpClock(-2 * 3600 * 1000); // back to 04:59:57.250
        QCOMPARE(c.labelText(), QStringLiteral("04:59:57"));
        QCOMPARE(timer->aim().time(), QTime(4, 59, 58));
        c.env.fake->jumpClock(2 * 3600 * 1000); // forward again to 06:59:57.250
        QVERIFY(c.env.fake->soundsPlayed.isEmpty());
        // 57.250 + 2.749 = 59.999, the last millisecond before the alarm; the single millisecond
        // that follows must ring it.
        c.env.fake->advance(2749); // 06:59:59.999
        QVERIFY(c.env.fake->soundsPlayed.isEmpty());
        c.env.fake->advance(1);
        QCOMPARE(c.labelText(), QStringLiteral("07:00:00"));
        QCOMPARE(c.env.fake->soundsPlayed.size(), 1);
        // Five more ticks after the alarm's second must not ring it again.
        c.env.fake->advance(5000);
        QCOMPARE(c.env.fake->soundsPlayed.size(), 1);
    }

    // A new time zone is no step of the clock, and shows at once all the same.
    void aNewTimeZoneIsShownAtOnce()
    {
        Clock c;
        c.env.fake->setTime(QTime(9, 0, 0, 100));
        QVERIFY(c.load());
        // Watched once the first frame is on the screen.
        QTRY_VERIFY(c.env.fake->zoneWatched());
        // The clock is changed directly, not through jumpClock(), so nothing announces a step. The
        // notice of the time zone on the next line is what has to bring the label up to date.
        c.env.fake->clock = c.env.fake->clock.addSecs(3600); // the wall clock of the new zone
        c.env.fake->setTimeZone(c.env.fake->zone);
        QCOMPARE(c.labelText(), QStringLiteral("10:00:00"));
    }

    void unknownFormatKeepsTheDisplayFormats()
    {
        Clock c;
        // Neither of the two forms the menu switches between. The text then depends on the
        // system's locale, so the checks are about its length and not its exact wording.
        WriteSetting(Keys::TimeFormat, QStringLiteral("HH:MM"));
        QVERIFY(c.load());
        // Never set: the system's own form, cut to eight characters.
        c.tickAt(QTime(14, 3, 22));
        QVERIFY(c.labelText().size() <= 8);
        QVERIFY(!c.labelText().isEmpty());
        QVERIFY(!c.w->Menu().mnuIOpt12h->isChecked());
    }

    void periodPictureSwappedOnlyWhenItsIdentityChanges()
    {
        Clock c;
        QVERIFY(c.load());
        // A reference into the live theme: the changes below take effect without any notice to the
        // window, and the next tick finds them by comparing picture objects.
        ThemeSlots &theme = Theme().Slots;
        theme = ThemeSlots{}; // a theme without pictures
        // Reads the palette at every call, so each check sees the colour of the latest tick.
        auto label = [&] { return c.label()->palette().color(QPalette::WindowText); };
        c.tickAt(QTime(12, 0, 0)); // the start-up theme's picture gives way to none
        QCOMPARE(c.picture()->picture(), nullptr);

        // All pictures empty: they compare equal, so no colour is copied.
        c.tickAt(QTime(21, 0, 0));
        QCOMPARE(label(), QColor(Qt::black));

        theme.pictures = {solid(Qt::yellow), solid(Qt::cyan), solid(Qt::red), solid(Qt::blue)};
        theme.colours = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
        // The boundary second still belongs to the period that ends: 06:00:00 shows pictures[3],
        // and 06:00:01 is the first second of pictures[0]. In the same way 19:30:00 shows
        // pictures[2] and 19:30:01 pictures[3].
        c.tickAt(QTime(6, 0, 0));
        QCOMPARE(c.picture()->picture(), theme.pictures[3]);
        QCOMPARE(label(), QColor(Qt::white));
        c.tickAt(QTime(6, 0, 1));
        QCOMPARE(c.picture()->picture(), theme.pictures[0]);
        QCOMPARE(label(), QColor(Qt::red)); // 0x0000FF is red

        // The same picture object: a changed colour is not picked up.
        theme.colours[0] = 0x00FF00;
        c.tickAt(QTime(6, 0, 2));
        QCOMPARE(label(), QColor(Qt::red));
        // A new theme brings new objects and reaches the face at the next tick.
        theme.pictures[0] = solid(Qt::green);
        c.tickAt(QTime(6, 0, 3));
        QCOMPARE(c.picture()->picture(), theme.pictures[0]);
        QCOMPARE(label(), QColor(Qt::green));
        c.tickAt(QTime(19, 30, 0));
        QCOMPARE(c.picture()->picture(), theme.pictures[2]);
        c.tickAt(QTime(19, 30, 1));
        QCOMPARE(c.picture()->picture(), theme.pictures[3]);
    }

    void aPeriodChangeDecodesAndShowsItsPicture()
    {
        Clock c;
        QVERIFY(c.load());
        // Pictures kept as their files' bytes, decoded only as they are drawn.
        const QColor colours[4] = {Qt::yellow, Qt::cyan, Qt::red, Qt::blue};
        // Goes through real files, because the pictures made by solid() are never encoded and
        // would not exercise the decoding.
        for (int i = 0; i < 4; ++i) {
            QImage img(200, 50, QImage::Format_RGB32);
            img.fill(colours[i]);
            const QString file = c.env.fake->appFolder + QString("/p%1.png").arg(i);
            QVERIFY(img.save(file));
            Theme().Slots.pictures[i] = LoadThemeImage(file);
            QVERIFY(Theme().Slots.pictures[i]->size() == QSize(200, 50));
        }
        // Two periods that do not follow each other, each reached by one tick, so the picture has
        // to be ready at that tick and not at a later one.
        for (const auto &[time, period] : {std::pair{QTime(7, 0), 0}, std::pair{QTime(18, 0), 2}}) {
            c.tickAt(time);
            // grab() renders the widget into an image, so the check is on the painted result and
            // not on the stored pointer. A flat colour lets one pixel near the lower edge stand
            // for the whole picture.
            const QImage shown = c.picture()->grab().toImage();
            QCOMPARE(shown.pixelColor(80, 38), colours[period]);
        }
    }

    void pictureIsScaledOncePerChange()
    {
        Clock c;
        QVERIFY(c.load());
        Theme().Slots.pictures = {solid(Qt::yellow), solid(Qt::cyan), solid(Qt::red),
                                  solid(Qt::blue)};
        c.tickAt(QTime(12, 0, 0));
        // repaint() draws nothing on a window that is not shown, and the count below would then
        // prove nothing.
        QVERIFY(QTest::qWaitForWindowExposed(c.w));
        // Six more ticks within one period, each with a forced repaint. The picture object and the
        // size stay the same, so the one scaled copy must serve them all; the change to Double
        // then needs exactly one new copy.
        for (int i = 1; i <= 6; ++i) {
            c.tickAt(QTime(12, 0, i));
            c.w->repaint();
        }
        QCOMPARE(c.picture()->scaleCount(), 1);
        c.w->SetSize(QStringLiteral("Double"));
        c.w->repaint();
        QCOMPARE(c.picture()->scaleCount(), 2);
    }

    void snappingPullsTheWindowBackOntoTheScreen()
    {
        Clock c;
        // 99999 twips are pixel 6666, far to the right of the 1024 wide screen, and -600 twips are
        // 40 pixels above it. The tick brings the window to the nearest place where it fits: 1024
        // - 167 = 857 across and 0 down.
        WriteSetting(Keys::LeftPos, QStringLiteral("99999"));
        WriteSetting(Keys::TopPos, QStringLiteral("-600"));
        QVERIFY(c.load());
        c.tickAt(QTime(12, 0, 0));
        QCOMPARE(c.w->pos(), QPoint(1024 - 167, 0));
        // Growing at the right edge pushes the window off the screen again, and the next tick
        // moves it left to 1024 - 334 = 690.
        c.w->SetSize(QStringLiteral("Double"));
        c.tickAt(QTime(12, 0, 1));
        QCOMPARE(c.w->pos(), QPoint(1024 - 334, 0));

        c.w->Menu().mnuIOptSnap->trigger();
        QVERIFY(!c.w->Controller().snapping());
        QCOMPARE(ReadSetting(Keys::Snap), QStringLiteral("False"));
        // With snapping off, the same tick must leave a window beyond the screen where it was put.
        c.w->move(2000, 10);
        c.tickAt(QTime(12, 0, 2));
        QCOMPARE(c.w->x(), 2000);
    }

    void shutDownStoresPositionAndClosesTheProxy()
    {
        Clock c;
        QVERIFY(c.load());
        c.tickAt(QTime(12, 0, 0));
        // The guarded pointer turns null when the proxy is deleted. That may take a turn of the
        // event loop after Exit(), hence the wait below.
        QPointer<frmDefault> proxy = &Windows::Default();
        // Pixels are stored as twips: 100 * 15 = 1500 and 200 * 15 = 3000.
        c.w->move(100, 200);
        c.w->Exit();
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("1500"));
        QCOMPARE(ReadSetting(Keys::TopPos), QStringLiteral("3000"));
        QTRY_VERIFY(proxy.isNull());
        QVERIFY(Windows::DefaultIfLoaded() == nullptr);
    }

    void closingTheProxyEndsTheProgramLikeExit()
    {
        Clock c;
        QVERIFY(c.load());
        // Counts the ends of the program. Closing the proxy must lead to one, with the position
        // stored as Exit() does it: 30 * 15 = 450.
        QSignalSpy ended(c.w.data(), &frmMain::ended);
        c.w->move(30, 40);
        Windows::Default().close();
        QCOMPARE(ended.count(), 1);
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("450"));
        QVERIFY(!c.w->isVisible());
        // A second close runs no second shut-down.
        c.w->close();
        QCOMPARE(ended.count(), 1);
    }

    void activatingTheTaskbarEntryBringsTheClockForward()
    {
        Clock c;
        WriteSetting(Keys::OnTop, QStringLiteral("False"));
        QVERIFY(c.load());
        c.tickAt(QTime(12, 0, 0));
        frmDefault &proxy = Windows::Default();
        // Restoring, showing and activating together imitate a click on the taskbar entry. The
        // proxy must go back to minimised and hand the focus to the clock.
        proxy.setWindowState(Qt::WindowNoState);
        proxy.show();
        proxy.activateWindow();
        QTRY_VERIFY(proxy.isMinimized());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(c.w.data()));
        // A window manager that restores it without the focus (icewm tells
        // the focus first): it goes back all the same, and may be sent back.
        QVERIFY(c.env.fake->minimisable.contains(&proxy));
        proxy.setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(proxy.isMinimized());
        QVERIFY(proxy.isVisible());
    }

    void withoutAWindowManagerTheProxyNeverShows()
    {
        Clock c;
        c.env.fake->windowManager = false;
        WriteSetting(Keys::OnTop, QStringLiteral("False"));
        QVERIFY(c.load());
        QVERIFY(!Windows::Default().isVisible());
        QVERIFY(!c.w->Menu().mnuIOptOnTop->isChecked());
        QCOMPARE(c.env.fake->zOrderCalls.last().position, ZOrder::NoTopmost);
        // Asked again each time: a window manager started after the clock.
        c.w->Menu().mnuIOptOnTop->trigger();
        // The actions from here on switch between on top and not on top, so every second one asks
        // for the taskbar entry. The first such request finds a window manager and shows the
        // proxy; the next one finds it gone and must not.
        c.env.fake->windowManager = true;
        c.w->Menu().mnuIOptOnTop->trigger();
        QVERIFY(Windows::Default().isVisible());
        c.w->Menu().mnuIOptOnTop->trigger();
        c.env.fake->windowManager = false;
        c.w->Menu().mnuIOptOnTop->trigger();
        QVERIFY(!Windows::Default().isVisible());
    }

    void notOnTopShowsTheTaskbarEntry()
    {
        Clock c;
        WriteSetting(Keys::OnTop, QStringLiteral("False"));
        QVERIFY(c.load());
        QVERIFY(Windows::Default().isVisible());
        QVERIFY(!c.w->Menu().mnuIOptOnTop->isChecked());
        QCOMPARE(c.env.fake->zOrderCalls.last().position, ZOrder::NoTopmost);
        // The way back to on top has to do three things together: store the setting, hide the
        // proxy and raise the clock.
        c.w->Menu().mnuIOptOnTop->trigger();
        QCOMPARE(ReadSetting(Keys::OnTop), QStringLiteral("True"));
        QVERIFY(!Windows::Default().isVisible());
        QCOMPARE(c.env.fake->zOrderCalls.last().position, ZOrder::Topmost);
    }

    void aTickThatChangesNothingRepaintsNothing()
    {
        Clock c;
        WriteSetting(Keys::OnTop, QStringLiteral("False")); // the caption is in use
        QVERIFY(c.load());
        c.tickAt(QTime(12, 0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(c.w));
        // Counts the paint events of the label and the picture and gathers the area drawn on the
        // label. It returns false, so the widgets still receive the events and paint as usual.
        struct PaintCounter : QObject
        {
            int paints = 0;
            QRegion labelRegion;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Paint) {
                    ++paints;
                    if (o->objectName() == u"lblCurrent")
                        labelRegion += static_cast<QPaintEvent *>(e)->region();
                }
                return false;
            }
        } counter;
        c.label()->installEventFilter(&counter);
        c.picture()->installEventFilter(&counter);
        // A window manager may expose the window again as it takes it in.
        QTest::qWait(300);
        counter.paints = 0;
        counter.labelRegion = QRegion();
        const QString caption = Windows::Default().windowTitle();
        // Half a second on with blinking off: the text is the same, so neither widget may be
        // painted and the caption must stay.
        c.tickAt(QTime(12, 0, 0, 500));
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints, 0);
        QCOMPARE(Windows::Default().windowTitle(), caption);
        c.tickAt(QTime(12, 0, 1));
        // Updates are queued, not drawn on the spot; the events have to be processed before the
        // count means anything.
        QCoreApplication::processEvents();
        QVERIFY(counter.paints > 0);
        QCOMPARE(Windows::Default().windowTitle(), QStringLiteral("12:00:01 - Horavell"));
        // Only the last digit changed: only its cell is drawn again.
        const QRect drawn = counter.labelRegion.boundingRect();
        // A redraw of the whole label would start at its left edge and fail here. The message
        // gives the edge that was found.
        QVERIFY2(drawn.left() > c.label()->width() * 3 / 4,
                 qPrintable(QString::number(drawn.left())));
    }

    void digitsFitTheFaceAtEverySize()
    {
        Clock c;
        QVERIFY(c.load());
        for (const char *size : {"Half", "Normal", "Double"}) {
            c.w->SetSize(QString::fromLatin1(size));
            c.tickAt(QTime(0, 0, 0));
            const QFontMetrics fm(c.label()->font());
            // The right end of a full time in the font actually in use, measured from the left
            // side of the face. At least two pixels must stay free, so the last digit does not run
            // into the edge.
            const int right = c.label()->x() + fm.horizontalAdvance(QStringLiteral("00:00:00"));
            QVERIFY2(right < c.picture()->width() - 2, size);
        }
    }

    void alarmIconAtStartUp()
    {
        Clock c;
        // The alarm is stored before load(), so start-up alone has to show the icon and its
        // tooltip, without a visit to a dialog.
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:30:00"));
        WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
        QVERIFY(c.load());
        QVERIFY(c.alarm()->isVisibleTo(c.w));
        QCOMPARE(c.alarm()->toolTip(), QStringLiteral("Alarm Set to 07:30:00"));
    }
};

QTEST_MAIN(TestClockWindow)
#include "tst_clockwindow.moc"
