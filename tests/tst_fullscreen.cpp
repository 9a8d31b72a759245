// The full-screen clock: its layout at load, the settings it reads, the three
// timers, closing, drawing only what changes, and its windows on every
// monitor with AllMonitors.
#include "TestEnv.h"
#include "fullscreen/FullScreenElements.h"
#include "fullscreen/FullScreenRules.h"
#include "fullscreen/frmFullScreen.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/PeriodicTimer.h"
#include "themes/ThemePictures.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>

namespace {
// findChild searches by object name and by type, and returns null when either does not match. The
// tests use the result without a check, so renaming a timer in the window makes them crash here
// rather than fail with a message.
PeriodicTimer *timer(frmFullScreen *w, const char *name)
{
    return w->findChild<PeriodicTimer *>(QLatin1String(name));
}

FullScreenLabel *label(frmFullScreen *w)
{
    return w->findChild<FullScreenLabel *>(QStringLiteral("lblClock"));
}

FullScreenPicture *picture(frmFullScreen *w)
{
    return w->findChild<FullScreenPicture *>(QStringLiteral("imgBack"));
}

// Keeps only the reports raised while a window loads. Reports from a change made while the window
// is open end in another source, such as Settings.Read, and are left out. Tests that compare this
// count with the count of all messages therefore also show that nothing else was reported.
QStringList loadReports(const FakePlatform &fake)
{
    QStringList titles;
    for (const QString &t : fake.messageTitles())
        if (t.endsWith(QStringLiteral(" in FullScreen.Load"))) titles << t;
    return titles;
}

// Collects what the window repaints.
struct PaintLog : QObject
{
    // Grows with each paint event until a test sets it back to an empty region, which the tests do
    // before each step they measure. Coordinates are those of the window, so it can be compared
    // directly with digitsRect() and boxPixels().
    QRegion painted;
    int paints = 0;
    // Returning false lets the event go on to the window. Returning true would swallow the paint,
    // and the comparisons with the screen would then look at stale pixels.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent *>(e)->region();
            ++paints;
        }
        return false;
    }
};

// The full-screen windows shown now, the one that takes the keys first, then
// in the order of their monitors.
QList<frmFullScreen *> shownWindows()
{
    // Gathers the windows from the application's top-level widgets instead of asking the
    // full-screen code for its list, so a window left behind by mistake is found as well. Windows
    // that are closed but not yet deleted are hidden and drop out here.
    QList<frmFullScreen *> all;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmFullScreen *>(w); f && f->isVisible()) all << f;
    const QList<QRect> monitors = platform().screens();
    auto rank = [&](frmFullScreen *f) {
        // The first window gets -1 so that it sorts before index 0, the first monitor. indexOf
        // also gives -1 for a monitor that is not listed, so a window left on such a monitor would
        // tie with the first one.
        return f == FullScreenIfLoaded() ? -1 : monitors.indexOf(f->Monitor());
    };
    // std::sort does not keep the order of equal ranks, so the result is definite only while each
    // window has a monitor of its own.
    std::sort(all.begin(), all.end(), [&](auto *a, auto *b) { return rank(a) < rank(b); });
    return all;
}

// Keeps the order of the windows, so comparing with an expected list checks which window comes
// first as well as which monitors are covered.
QList<QRect> geometries(const QList<frmFullScreen *> &windows)
{
    QList<QRect> all;
    for (const frmFullScreen *w : windows)
        all << w->geometry();
    return all;
}

// Three monitors: the primary, one to its right higher up, one to its left.
const QRect MonitorA(0, 0, 1024, 768);
// Starts at x 1024, just past A's last column 1023, and reaches 200 pixels higher than A, so that
// negative y coordinates are covered too.
const QRect MonitorB(1024, -200, 1280, 1024);
// Spans x -800 to -1, up against A's left edge. It is the lowest of the three monitors, which
// makes its digits the first to wrap in eachMonitorRunsItsOwnEffects.
const QRect MonitorC(-800, 0, 800, 600);

// The rectangles of a QRegion do not overlap, so their sum counts no pixel twice. The cast comes
// before the multiplication so that the product is already 64 bits wide.
qint64 area(const QRegion &r)
{
    qint64 a = 0;
    for (const QRect &rect : r)
        a += qint64(rect.width()) * rect.height();
    return a;
}
} // namespace

// Qt Test runs each private slot as a test, once for each row of the slot with the same name plus
// _data. Each test makes its own TestEnv before it writes a setting or opens a window, so
// settings, messages and the fake clock are set up per row.
class TestFullScreen : public QObject
{
    Q_OBJECT
private slots:
    // Runs after every test and every data row, also after a failed check has returned early. By
    // then the test's locals, its TestEnv among them, are already destroyed, while a window may
    // still be open.
    void cleanup()
    {
        // Deleting the first window ends the others too, as anyWindowClosesThemAll checks. Their
        // own deletion is only posted, so the call that follows carries it out before the next
        // row; otherwise old windows could reach into that row.
        if (frmFullScreen *w = FullScreenIfLoaded()) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void loadLaysOutTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("points");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("top");
        // Twips are pixels times 15, so 768 pixels are 11520. The font is 11520 / 96 = 120 points,
        // the label 20 times that, 2400 high, and centring gives (11520 - 2400) / 2 = 4560.
        QTest::newRow("1024x768") << QSize(1024, 768) << 120.0 << 2400.0 << 4560.0;
        // A height that does not divide evenly: 1080 * 15 = 16200 and 16200 / 96 = 168.75, so the
        // size must stay a fraction. The label is 3375 high and its top is (16200 - 3375) / 2 =
        // 6412.5.
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 168.75 << 3375.0 << 6412.5;
    }
    void loadLaysOutTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, points);
        QFETCH(double, height);
        QFETCH(double, top);
        TestEnv env;
        env.fake->screen = screen;
        frmFullScreen *w = &ShowFullScreen();
        QVERIFY(FullScreenIfLoaded() != nullptr);
        QCOMPARE(FullScreenIfLoaded(), w);
        QCOMPARE(w->size(), screen);
        QVERIFY(w->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(w->windowFlags().testFlag(Qt::Tool)); // no taskbar entry
        QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(w->cursor().shape(), Qt::BlankCursor);
        // Loading a window makes one z-order call. Other tests rely on this and use the number of
        // calls to count how many windows were loaded.
        QCOMPARE(env.fake->zOrderCalls.size(), 1);
        QCOMPARE(env.fake->zOrderCalls[0].window, w);
        QCOMPARE(env.fake->zOrderCalls[0].position, ZOrder::Topmost);

        FullScreenLabel *l = label(w);
        QVERIFY(l);
        QCOMPARE(l->fontSize(), points);
        QCOMPARE(l->Left(), 0.0);
        QCOMPARE(l->Width(), screen.width() * 15.0);
        QCOMPARE(l->Height(), height);
        QCOMPARE(l->Top(), top);
        // Points become pixels at 96 to the inch: 120 * 4 / 3 = 160 and 168.75 * 4 / 3 = 225.
        QCOMPARE(l->font().pixelSize(), qRound(points * 4 / 3));
        QCOMPARE(l->text(), QStringLiteral("Horavell"));
        QCOMPARE(l->color(), QColor(Qt::white));
        QCOMPARE(w->BackColor(), QColor(Qt::black));
        QVERIFY(!picture(w)->isVisible());
        // The digits sit whole inside the label, centred.
        const QRect box = l->boxPixels(), ink = w->drawing().digitsRect();
        // The box loses two pixels at the top and at the bottom, so digits that merely touch the
        // edge fail too. With the 160 pixel high box of the first row, the centres may differ by
        // up to 10 pixels across and 3 down.
        QVERIFY(box.adjusted(0, 2, 0, -2).contains(ink));
        QVERIFY(qAbs(ink.center().x() - box.center().x()) <= box.height() / 16);
        QVERIFY(qAbs(ink.center().y() - box.center().y()) <= 3);

        // Only the clock timer runs with no settings stored; the two effect timers exist but stay
        // off until their settings turn them on.
        QCOMPARE(timer(w, "tmrFullscreen1")->interval(), 1000);
        QVERIFY(timer(w, "tmrFullscreen1")->enabled());
        QVERIFY(!timer(w, "tmrFullscreen2")->enabled());
        QVERIFY(!timer(w, "tmrFullscreen3")->enabled());
        QVERIFY(env.fake->messages.isEmpty());
    }

    void showingAgainBringsTheSameWindowForward()
    {
        TestEnv env;
        frmFullScreen *w = &ShowFullScreen();
        QCOMPARE(&ShowFullScreen(), w);
        QCOMPARE(env.fake->zOrderCalls.size(), 1); // loaded once
        // The window stops being the loaded one as soon as close() returns, although the object
        // itself lives until the deferred deletion below is delivered. An opening in between must
        // therefore not get the dying window back.
        w->close();
        QVERIFY(FullScreenIfLoaded() == nullptr);
        QVERIFY(!FullScreenIfLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next opening loads afresh and reads the settings again.
        WriteSetting(Keys::FsTextCol, QStringLiteral("255"));
        // The stored 255 sets only the lowest byte, which is red. White here would mean that the
        // colour of the first opening was kept.
        frmFullScreen *again = &ShowFullScreen();
        QCOMPARE(label(again)->color(), QColor(Qt::red));
        QCOMPARE(env.fake->zOrderCalls.size(), 2);
    }

    void coloursComeFromTheSettings_data()
    {
        QTest::addColumn<QString>("textCol"); // empty: not stored
        QTest::addColumn<QString>("backCol");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("back");
        QTest::addColumn<int>("reports");
        QTest::newRow("defaults") << ""
                                  << "" << QColor(Qt::white) << QColor(Qt::black) << 0;
        // Stored colours hold red in the lowest byte and blue in the third: 255 is 0x0000FF, red,
        // and 16711680 is 0xFF0000, blue. Swapping the two ends would exchange both expected
        // colours.
        QTest::newRow("red on blue") << "255"
                                     << "16711680" << QColor(Qt::red) << QColor(Qt::blue) << 0;
        // Hexadecimal text is accepted as well. &HFF00 fills only the middle byte, giving green,
        // and &H808080 puts 128 in each channel.
        QTest::newRow("hex") << "&HFF00"
                             << "&H808080" << QColor(Qt::green) << QColor(128, 128, 128) << 0;
        // Each colour converts on its own: the bad text colour falls back to white with one
        // report, while the background colour is still taken.
        QTest::newRow("text not a number") << "pink"
                                           << "255" << QColor(Qt::white) << QColor(Qt::red) << 1;
        // Two bad values give two reports, so the first failure does not stop the load before the
        // second setting is read.
        QTest::newRow("both not numbers") << "pink"
                                          << "dark" << QColor(Qt::white) << QColor(Qt::black) << 2;
    }
    void coloursComeFromTheSettings()
    {
        QFETCH(QString, textCol);
        QFETCH(QString, backCol);
        QFETCH(QColor, text);
        QFETCH(QColor, back);
        QFETCH(int, reports);
        TestEnv env;
        if (!textCol.isEmpty()) WriteSetting(Keys::FsTextCol, textCol);
        if (!backCol.isEmpty()) WriteSetting(Keys::FsBackCol, backCol);
        frmFullScreen *w = &ShowFullScreen();
        QCOMPARE(label(w)->color(), text);
        QCOMPARE(w->BackColor(), back);
        QCOMPARE(loadReports(*env.fake).size(), reports);
        // Equal to the count of load reports, so no message came from anywhere else.
        QCOMPARE(env.fake->messages.size(), reports);
        QVERIFY(w->isVisible());
    }

    void timersFollowTheSpeedTables_data()
    {
        QTest::addColumn<QString>("randomise");
        QTest::addColumn<QString>("randomiseSpeed");
        QTest::addColumn<QString>("scroll");
        QTest::addColumn<QString>("scrollSpeed");
        QTest::addColumn<bool>("randomiseOn");
        QTest::addColumn<int>("randomiseMs");
        QTest::addColumn<bool>("scrollOn");
        QTest::addColumn<int>("scrollMs");
        QTest::addColumn<int>("reports");
        // With nothing stored both effects are off, and the intervals are those of speed 1: 200 ms
        // for the colours and 50 ms for scrolling.
        QTest::newRow("defaults") << ""
                                  << ""
                                  << ""
                                  << "" << false << 200 << false << 50 << 0;
        // The rows for speeds 0, 1 and 2 spell out both tables: 500, 200 and 100 ms for the
        // colours, 100, 50 and 20 ms for scrolling.
        QTest::newRow("slow") << "1"
                              << "0"
                              << "1"
                              << "0" << true << 500 << true << 100 << 0;
        QTest::newRow("medium") << "1"
                                << "1"
                                << "0"
                                << "1" << true << 200 << false << 50 << 0;
        // The speed is applied even while the effect is off, so that turning the effect on later
        // finds the interval already in place.
        QTest::newRow("fast, effects off") << "0"
                                           << "2"
                                           << "0"
                                           << "2" << false << 100 << false << 20 << 0;
        // A number outside the table is no error. The timers end up at 100 and 50 ms, the same
        // values that speeds which are not numbers give in the last row.
        QTest::newRow("speed 5") << "1"
                                 << "5"
                                 << "1"
                                 << "5" << true << 100 << true << 50 << 0;
        // The switches are compared as numbers, not as text: \" 1.0\" with its leading space and
        // \"&H1\" both equal 1 and turn the effect on.
        QTest::newRow("numbers as numbers compare") << " 1.0"
                                                    << "1"
                                                    << "&H1"
                                                    << "1" << true << 200 << true << 50 << 0;
        // Only 1 turns an effect on. 2 and -1 are valid numbers, so they leave it off without a
        // report.
        QTest::newRow("other numbers are off") << "2"
                                               << "1"
                                               << "-1"
                                               << "1" << false << 200 << false << 50 << 0;
        // A switch that is no number is reported; a speed that is none keeps the timer's own.
        QTest::newRow("not numbers") << "yes"
                                     << "fast"
                                     << "on"
                                     << "-" << false << 100 << false << 50 << 2;
    }
    void timersFollowTheSpeedTables()
    {
        QFETCH(QString, randomise);
        QFETCH(QString, randomiseSpeed);
        QFETCH(QString, scroll);
        QFETCH(QString, scrollSpeed);
        QFETCH(bool, randomiseOn);
        QFETCH(int, randomiseMs);
        QFETCH(bool, scrollOn);
        QFETCH(int, scrollMs);
        TestEnv env;
        // Pairs each key with its column so that one loop can store them all. A column left empty
        // is skipped, which leaves that setting absent instead of stored as empty text.
        const std::pair<SettingKey, QString> stored[] = {{Keys::FsRandomise, randomise},
                                                         {Keys::FsRandomiseSpeed, randomiseSpeed},
                                                         {Keys::FsScroll, scroll},
                                                         {Keys::FsScrollSpeed, scrollSpeed}};
        for (const auto &[key, text] : stored)
            if (!text.isEmpty()) WriteSetting(key, text);
        frmFullScreen *w = &ShowFullScreen();
        QCOMPARE(timer(w, "tmrFullscreen2")->enabled(), randomiseOn);
        QCOMPARE(timer(w, "tmrFullscreen2")->interval(), randomiseMs);
        QCOMPARE(timer(w, "tmrFullscreen3")->enabled(), scrollOn);
        QCOMPARE(timer(w, "tmrFullscreen3")->interval(), scrollMs);
        QFETCH(int, reports);
        QCOMPARE(env.fake->messages.size(), reports);
        // A switch that does not convert must raise error 13, and each report is checked. In the
        // last row that makes two reports for four bad values, since the speeds are not reported.
        for (const QString &title : loadReports(*env.fake))
            QVERIFY2(title.endsWith("Error 13 in FullScreen.Load"), qPrintable(title));
        QCOMPARE(loadReports(*env.fake).size(), reports);
    }

    void scrollingStepsDownAndWrapsAboveTheTop()
    {
        TestEnv env;
        env.fake->screen = QSize(1024, 768);
        frmFullScreen *w = &ShowFullScreen();
        FullScreenLabel *l = label(w);
        // Mirrors the label's top in twips. From 4560, 157 steps of 40 lead to 10840; the step
        // before, at 10800, is still under the limit.
        double expected = 4560;
        // 10820 twips (screen height - 700) is first reached at 10840.
        while (expected < 10820) {
            // Calls the timer's handler directly. Scrolling is off by default, so no tick of its
            // own moves the label between the checks.
            w->tmrFullscreen3_Timer();
            expected += 40;
            QCOMPARE(l->Top(), expected);
        }
        QCOMPARE(expected, 10840.0);
        // The limit is tested before moving: at 10840 this call jumps to -2000 instead of stepping
        // to 10880. A limit tested after the move would wrap one step earlier and fail the loop
        // above.
        w->tmrFullscreen3_Timer();
        QCOMPARE(l->Top(), -2000.0);
        // -2000 / 15 is -133.33, which becomes pixel -133. The 160 pixel high label then still
        // reaches 27 pixels into the screen.
        QCOMPARE(l->boxPixels().top(), -133);
        w->tmrFullscreen3_Timer();
        QCOMPARE(l->Top(), -1960.0);
    }

    void timeTickFollowsTheFormatAsItChanges()
    {
        TestEnv env;
        // The fake clock stands on a whole second, so the first tick is due exactly 1000 ms later,
        // and 999 ms must not be enough.
        env.fake->setTime(QTime(15, 15, 20));
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        frmFullScreen *w = &ShowFullScreen();
        FullScreenLabel *l = label(w);
        QCOMPARE(l->text(), QStringLiteral("Horavell"));
        // The first tick, at the start of the next second of the wall clock.
        env.fake->advance(999);
        QCOMPARE(l->text(), QStringLiteral("Horavell"));
        env.fake->advance(1);
        // AMPM in the format switches to twelve hours, 15 becoming 03, but no AM or PM is shown in
        // the text.
        QCOMPARE(l->text(), QStringLiteral("03:15:21"));
        // The clock goes back to the same moment, so the two formats are compared on one time:
        // 03:15:21 and 15:15:21.
        env.fake->setTime(QTime(15, 15, 20));
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss"));
        env.fake->advance(1000);
        // The handler is called directly, so the check does not depend on when the timer's own
        // next tick falls after the clock was set back.
        w->tmrFullscreen1_Timer();
        QCOMPARE(l->text(), QStringLiteral("15:15:21"));
        // Just after midnight is the edge case of the twelve-hour form: hour 0 must show as 12,
        // not 00.
        env.fake->setTime(QTime(0, 5, 9));
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        w->tmrFullscreen1_Timer();
        QCOMPARE(l->text(), QStringLiteral("12:05:09"));
    }

    // Options OK and hand edits show while the window is open; a value that
    // does not convert is told once and the one in use stays.
    void valuesFollowTheSettingsWhileOpen()
    {
        TestEnv env;
        frmFullScreen *w = &ShowFullScreen();
        QVERIFY(!timer(w, "tmrFullscreen2")->enabled());
        {
            // The three changes are made inside one Action, and the checks come only after the
            // block, when the Action has ended. Keep the checks outside the braces.
            Settings::Action ok(Settings::Action::Announce::AllSet);
            settings().set(Keys::FsBackCol, 0xFF0000u); // blue, as 0x00BBGGRR
            settings().set(Keys::FsRandomise, 1);
            settings().set(Keys::FsScrollSpeed, 2);
        }
        QCOMPARE(w->BackColor(), QColor(Qt::blue));
        QVERIFY(timer(w, "tmrFullscreen2")->enabled());
        // Scrolling itself is still off here; its interval follows the speed setting all the same,
        // as it does at load.
        QCOMPARE(timer(w, "tmrFullscreen3")->interval(), FullScreen::ScrollInterval("2"));
        // Off again: the randomiser stops and the stored colour is back.
        settings().set(Keys::FsRandomise, 0);
        QVERIFY(!timer(w, "tmrFullscreen2")->enabled());
        QCOMPARE(label(w)->color(), QColor(Qt::white));
        settings().set(Keys::FsScroll, 1);
        QVERIFY(timer(w, "tmrFullscreen3")->enabled());

        // Text that is no colour leaves the white in use untouched. The report carries the title
        // Settings.Read, because the value is read on a change and not during a load, so
        // loadReports() would not count it.
        WriteSetting(Keys::FsTextCol, QStringLiteral("pink"));
        QCOMPARE(label(w)->color(), QColor(Qt::white));
        QCOMPARE(env.fake->messageTitles().filter("Settings.Read").size(), 1);
    }

    void randomiserGivesChannelsBelow255()
    {
        // RandomColour takes three fractions below 1, for red, green and blue, and makes a channel
        // of each by scaling with 255 and cutting off the rest.
        QCOMPARE(FullScreen::RandomColour(0, 0, 0), 0u);
        // Red: 0.9999999 * 255 = 254.99, cut to 0xFE. Green: 0.5 * 255 = 127.5, cut to 0x7F. Blue:
        // 0.0039 * 255 = 0.99, cut to 0. With red in the lowest byte this is 0x007FFE; rounding
        // instead of cutting would change all three.
        QCOMPARE(FullScreen::RandomColour(0.9999999, 0.5, 0.0039), 0x0000'7FFEu);
        QCOMPARE(FullScreen::RandomColour(0.0, 0.0, 0.9999999), 0xFE'0000u);

        TestEnv env;
        WriteSetting(Keys::FsRandomise, QStringLiteral("1"));
        frmFullScreen *w = &ShowFullScreen();
        QSet<QRgb> seen;
        // Twenty draws check the range on the real random source. The test asks only for more than
        // one distinct colour, since the draws themselves cannot be predicted.
        for (int i = 0; i < 20; ++i) {
            w->tmrFullscreen2_Timer();
            const QColor c = label(w)->color();
            QVERIFY(c.red() < 255 && c.green() < 255 && c.blue() < 255);
            seen << c.rgb();
        }
        QVERIFY(seen.size() > 1);
    }

    void keysThatTypeACharacterClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << int(Qt::Key_A) << true;
        QTest::newRow("digit") << int(Qt::Key_7) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("return") << int(Qt::Key_Return) << true;
        QTest::newRow("enter") << int(Qt::Key_Enter) << true;
        // Escape, Return and Enter produce control characters, so they count as typing. Delete,
        // further down, does not and leaves the window open, like the arrows, function keys and
        // modifiers.
        QTest::newRow("escape") << int(Qt::Key_Escape) << true;
        QTest::newRow("left") << int(Qt::Key_Left) << false;
        QTest::newRow("down") << int(Qt::Key_Down) << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << false;
        QTest::newRow("F11") << int(Qt::Key_F11) << false;
        QTest::newRow("shift") << int(Qt::Key_Shift) << false;
        QTest::newRow("control") << int(Qt::Key_Control) << false;
        QTest::newRow("delete") << int(Qt::Key_Delete) << false;
    }
    void keysThatTypeACharacterClose()
    {
        QFETCH(int, key);
        QFETCH(bool, closes);
        TestEnv env;
        // A QPointer, because closing leads to the window's deletion. A plain pointer could not
        // tell whether the object is still there.
        QPointer<frmFullScreen> w = &ShowFullScreen();
        QTest::keyClick(w.data(), Qt::Key(key));
        QCOMPARE(FullScreenIfLoaded() == nullptr, closes);
        // Reads the window after the closing key. This works because closing hides it at once and
        // leaves the deletion for later.
        QCOMPARE(w->isVisible(), !closes);
    }

    void firstClickCloses_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("on the digits") << "lblClock";
        QTest::newRow("on the picture") << "imgBack";
        QTest::newRow("on the window") << "corner";
    }
    void firstClickCloses()
    {
        QFETCH(QString, where);
        TestEnv env;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("back.png"));
        // Small enough to leave the window's corner uncovered, so that the three places to click
        // really are digits, picture and bare window.
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        QVERIFY(img.save(file));
        WriteSetting(Keys::FsBackImage, file);
        QPointer<frmFullScreen> w = &ShowFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(w.data()));
        // The label and the picture have no window to click on in this test; the events go to the
        // full-screen window at a point inside their areas. The picture's point is 5 pixels in
        // from its corner, and (2, 2) lies outside the picture.
        const QPoint at = where == u"lblClock"  ? w->drawing().digitsRect().center()
                          : where == u"imgBack" ? picture(w)->boxPixels().topLeft() + QPoint(5, 5)
                                                : QPoint(2, 2);
        // A release without its press (the double-click that opened it) does not close.
        QTest::mouseRelease(w.data(), Qt::LeftButton, {}, at);
        QVERIFY(FullScreenIfLoaded() != nullptr);
        // A press and a release together. The release alone, sent just before at the same point,
        // had to leave the window open.
        QTest::mouseClick(w.data(), Qt::LeftButton, {}, at);
        QVERIFY(FullScreenIfLoaded() == nullptr);
        // Accepts both states after closing: already deleted, or hidden and waiting for deletion.
        QVERIFY(!w || !w->isVisible());
    }

    void backgroundPicture_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("report");
        QTest::newRow("picture") << "png" << true << "";
        // The report tells a file that is not there, error 53, from one that is there but cannot
        // be used as a picture, error 481. Either way the window opens, only without the picture.
        QTest::newRow("missing file") << "missing" << false << "Error 53 in FullScreen.Load";
        QTest::newRow("not a picture") << "text" << false << "Error 481 in FullScreen.Load";
        QTest::newRow("cut-off jpg") << "jpg" << false << "Error 481 in FullScreen.Load";
        QTest::newRow("none") << "" << false << "";
    }
    void backgroundPicture()
    {
        QFETCH(QString, kind);
        QFETCH(bool, shown);
        QFETCH(QString, report);
        TestEnv env;
        QTemporaryDir dir;
        // The kind serves as the file's extension too. For \"missing\" the path is stored but
        // nothing is written there, and for the last row the path is never stored.
        const QString file = dir.filePath(QStringLiteral("back.") + kind);
        if (kind == u"png") {
            QImage img(200, 400, QImage::Format_RGB32);
            img.fill(Qt::darkRed);
            QVERIFY(img.save(file));
        } else if (kind == u"jpg") {
            QImage img(200, 400, QImage::Format_RGB32);
            img.fill(Qt::darkRed);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(img.save(&buffer, "jpg"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Half of the bytes keeps the start of the file intact, so the picture is recognised
            // and its size can be read, but the data ends early. It must be refused as a whole.
            f.write(bytes.left(bytes.size() / 2)); // Qt's reader would show grey below
        } else if (kind == u"text") {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
        }
        if (!kind.isEmpty()) WriteSetting(Keys::FsBackImage, file);
        frmFullScreen *w = &ShowFullScreen();
        FullScreenPicture *p = picture(w);
        QVERIFY(p);
        QCOMPARE(p->isVisible(), shown);
        QVERIFY(w->isVisible());
        if (shown) {
            // 200 by 400 pixels are 3000 by 6000 twips. Centred on 15360 by 11520 the corner is at
            // 6180 and 2760 twips, which is pixel 412, 184. The test sets no screen size, so it
            // counts on the fake starting at 1024x768.
            QCOMPARE(p->Width(), 3000.0);
            QCOMPARE(p->Height(), 6000.0);
            QCOMPARE(p->Left(), 15360 / 2 - 1500.0);
            QCOMPARE(p->Top(), 11520 / 2 - 3000.0);
            QCOMPARE(p->boxPixels(), QRect(412, 184, 200, 400));
        }
        const QStringList reports = loadReports(*env.fake);
        if (report.isEmpty()) {
            QVERIFY(env.fake->messages.isEmpty());
        } else {
            QCOMPARE(reports.size(), 1);
            QVERIFY2(reports[0].endsWith(report), qPrintable(reports[0]));
        }
        // With no picture the background is the plain colour.
        w->repaint();
        // The point checked is in the middle column at row 200. The picture begins at row 184 and
        // the label at 304, so the point shows the picture, or the plain background, but no
        // digits.
        const QImage face = w->grab().toImage();
        // Above the digits, inside the picture.
        QCOMPARE(QColor(face.pixel(face.width() / 2, 200)),
                 shown ? QColor(Qt::darkRed) : QColor(Qt::black));
    }

    // A camera photo, far larger than the screen: shown centred at its own
    // size, with only the part the screen shows decoded.
    void cameraPhotoShowsItsMiddle()
    {
        TestEnv env;
        env.fake->screen = QSize(1024, 768);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("DSC01234.JPG"));
        {
            // Lives in a block of its own so that the image, 6000 * 4000 * 3 = 72 million bytes,
            // is released before the window loads the file.
            QImage photo(6000, 4000, QImage::Format_RGB888);
            photo.fill(Qt::darkGreen);
            QPainter p(&photo);
            // 100 pixels square around the photo's centre (3000, 2000). Together with the blue
            // corner it shows which part of the photo reaches the screen: red must land in the
            // middle and blue nowhere.
            p.fillRect(2950, 1950, 100, 100, Qt::red); // the middle
            p.fillRect(0, 0, 500, 500, Qt::blue);      // off the screen
            p.end();
            QVERIFY(photo.save(file, "jpg", 85));
        }
        WriteSetting(Keys::FsBackImage, file);
        frmFullScreen *w = &ShowFullScreen();
        QVERIFY(env.fake->messages.isEmpty());
        FullScreenPicture *p = picture(w);
        QVERIFY(p->isVisible());
        QCOMPARE(p->Width(), 6000 * 15.0);
        QCOMPARE(p->Height(), 4000 * 15.0);
        // 7680 - 45000 = -37320 twips, so the photo starts 2488 pixels left of the screen. Left,
        // Width and Height describe the whole photo, not the part that was decoded.
        QCOMPARE(p->Left(), 15360 / 2 - 45000.0);
        // The decoded part may exceed the 1024x768 screen by two pixels each way, which leaves
        // room for rounding at the edges.
        QVERIFY(p->picture()->width() <= 1026 && p->picture()->height() <= 770);
        // boxPixels() is the place of the decoded part, and it must cover the window with no gap,
        // or the plain background would show at an edge.
        QVERIFY(p->boxPixels().contains(w->rect()));
        w->repaint();
        const QImage face = w->grab().toImage();
        // JPEG does not keep colours exact, so two colours count as equal when their channel
        // differences add up to less than 40.
        auto near = [](QColor a, QColor b) {
            return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                       qAbs(a.blue() - b.blue()) <
                   40;
        };
        QVERIFY(near(face.pixel(512, 140), Qt::darkGreen)); // above the digits
        // If the photo were drawn from its own top left corner, this point would be blue.
        QVERIFY(near(face.pixel(2, 2), Qt::darkGreen));
        QVERIFY(near(face.pixel(1021, 765), Qt::darkGreen));
        // The photo's red middle at the screen's middle, behind the digits.
        const QRect box = p->boxPixels();
        // Looks into the decoded picture rather than the window, because the digits cover the
        // middle. Subtracting the box's corner turns the screen point into one in the picture. The
        // red reaches 50 pixels from the centre, so 60 pixels to the left must be green again.
        QVERIFY(near(p->picture()->pixel(QPoint(512, 384) - box.topLeft()), Qt::red));
        QVERIFY(near(p->picture()->pixel(QPoint(512 - 60, 384) - box.topLeft()), Qt::darkGreen));
        w->close();
        // The same photo whole is more than the decoding limit allows.
        QImageReader::setAllocationLimit(PictureLimits::MaxDecodedMegabytes);
        QImageReader whole(file);
        QVERIFY(whole.read().isNull());
    }

    void repaintsOnlyWhatTheDigitsCover()
    {
        TestEnv env;
        env.fake->screen = QSize(1024, 768);
        env.fake->setTime(QTime(12, 34, 56));
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("back.png"));
        // On the 1024x768 screen this covers columns 112 to 911 and rows 84 to 683, so the digits
        // start out over the picture.
        QImage img(800, 600, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        QVERIFY(img.save(file));
        WriteSetting(Keys::FsBackImage, file);
        frmFullScreen *w = &ShowFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const FullScreenDrawing &drawing = w->drawing();
        // Replaces the word shown at load with the time, so that the region measured later is that
        // of eight characters.
        w->tmrFullscreen1_Timer();
        PaintLog log;
        w->installEventFilter(&log);
        // Works off the paints still waiting from the opening, so they are not taken for the
        // result of the first step.
        QCoreApplication::processEvents();

        for (int i = 0; i < 5; ++i) {
            log.painted = QRegion();
            const QRect before = drawing.digitsRect();
            w->tmrFullscreen3_Timer();
            const QRect after = drawing.digitsRect();
            // The repaint arrives through the event loop, so the check has to wait for it instead
            // of reading the log at once.
            QTRY_VERIFY(!log.painted.isEmpty());
            // Subtracting the old and the new place of the digits must leave nothing: a single
            // pixel painted elsewhere fails. The next check rules out repainting the label's whole
            // box.
            QCOMPARE(log.painted - (QRegion(before) | after), QRegion());
            QVERIFY(area(log.painted) < area(QRegion(label(w)->boxPixels())));
        }

        log.painted = QRegion();
        w->tmrFullscreen2_Timer();
        QTRY_VERIFY(!log.painted.isEmpty());
        QCOMPARE(log.painted - drawing.digitsRect(), QRegion());

        // The next second changes one digit, and only its place is repainted.
        log.painted = QRegion();
        // 12:34:56 becomes 12:34:57, so of eight characters only the last differs. Its area must
        // be under a sixth of the whole and lie right of the centre.
        const QRect ink = drawing.digitsRect();
        env.fake->advance(1000);
        w->tmrFullscreen1_Timer();
        QCOMPARE(label(w)->text(), QStringLiteral("12:34:57"));
        QTRY_VERIFY(!log.painted.isEmpty());
        QCOMPARE(log.painted - ink, QRegion());
        QVERIFY(area(log.painted) < area(QRegion(ink)) / 6);
        QVERIFY(log.painted.boundingRect().left() > ink.center().x());

        // After five steps, a new colour and a new text there is still only one pixmap, so it is
        // reused and not made again for each change.
        QCOMPARE(drawing.pixmapsMade(), 1);
    }

    void overThePlainColourTheDigitsAreMovedNotRepainted()
    {
        TestEnv env;
        env.fake->screen = QSize(800, 600);
        frmFullScreen *w = &ShowFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const FullScreenDrawing &drawing = w->drawing();
        PaintLog log;
        w->installEventFilter(&log);
        QCoreApplication::processEvents();
        for (int i = 0; i < 12; ++i) {
            log.painted = QRegion();
            const QRect before = drawing.digitsRect();
            w->tmrFullscreen3_Timer();
            // Plain event processing instead of a wait for a paint, since a step that moves the
            // pixels may paint very little.
            QCoreApplication::processEvents();
            // Only the strip the digits uncover is painted.
            QVERIFY(area(log.painted) <= qint64(before.width()) * 3);
            // A new text and a further step before any event is handled. The text must end up at
            // the place the digits have moved to. What this paints is not measured, because the
            // log is cleared at the start of the next round.
            if (i == 5) {
                w->tmrFullscreen1_Timer(); // a new text on the way
                w->tmrFullscreen3_Timer();
                QCoreApplication::processEvents();
            }
        }
        // What reached the screen is what a full repaint draws.
        const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
        // grab() draws the window from scratch, while grabWindow() reads what is really on the
        // screen. Pixels that were moved wrongly or left behind show up as a difference between
        // the two.
        const QImage fresh = w->grab().toImage();
        QCOMPARE(shown.convertToFormat(QImage::Format_RGB32),
                 fresh.convertToFormat(QImage::Format_RGB32));
    }

    void overThePictureTheScreenShowsAFullRepaint_data()
    {
        QTest::addColumn<bool>("translucent");
        QTest::newRow("opaque picture") << false;
        QTest::newRow("picture with alpha") << true;
    }
    void overThePictureTheScreenShowsAFullRepaint()
    {
        QFETCH(bool, translucent);
        TestEnv env;
        env.fake->screen = QSize(1024, 768);
        WriteSetting(Keys::FsBackCol, QStringLiteral("8421376")); // teal: shows through alpha
        // A gradient smaller than the screen: the digits cross all four of its
        // edges, and a pixel out of place shows as a wrong colour.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("back.png"));
        // Centred on 1024x768 it covers columns 212 to 811 and rows 184 to 583. In the second row
        // the alpha changes from column to column, so the background colour shows through by a
        // different amount in each.
        QImage img(600, 400, translucent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y,
                             qRgba(x * 255 / 600, y * 255 / 400, (x + y) & 255,
                                   translucent ? (x * 7) & 255 : 255));
        QVERIFY(img.save(file));
        WriteSetting(Keys::FsBackImage, file);
        frmFullScreen *w = &ShowFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const FullScreenDrawing &drawing = w->drawing();
        QCoreApplication::processEvents();
        w->tmrFullscreen1_Timer();
        QCoreApplication::processEvents();

        // Both images are brought to the same format first, so that only the colours are compared.
        // Call it after the events are processed, or a pending repaint would count as a
        // difference.
        auto sameAsAFullRepaint = [&] {
            const QImage shown = w->screen()->grabWindow(w->winId()).toImage();
            const QImage fresh = w->grab().toImage();
            return shown.convertToFormat(QImage::Format_RGB32) ==
                   fresh.convertToFormat(QImage::Format_RGB32);
        };
        // Down past the bottom, the wrap above the top edge and on, with a new
        // text, new colours and two steps in one pass along the way; over the
        // picture and over the plain colour above and below it.
        const QRect pictureBox = picture(w)->boxPixels();
        // These counters prove that the run met the cases it is meant for. Without them a change
        // of layout or step could let the test pass while the digits never left the picture or
        // never wrapped.
        int overPicture = 0, overColour = 0;
        bool wrapped = false;
        // 200 steps plus the five extra ones below make 205. The wrap comes with the 158th step
        // from the start, which leaves more than 40 steps entering again from above.
        for (int i = 0; i < 200; ++i) {
            const QRect before = drawing.digitsRect();
            w->tmrFullscreen3_Timer();
            // Takes the rectangle around the old and the new place, because a step affects both:
            // digits just leaving the picture still uncover part of it.
            const bool crossed = (before | drawing.digitsRect()).intersects(pictureBox);
            overPicture += crossed;
            overColour += !crossed;
            wrapped = wrapped || label(w)->Top() < 0;
            // The odd remainders spread the new texts, new colours and double steps over different
            // positions, and apart from each other.
            if (i % 30 == 7) {
                env.fake->advance(1000);
                w->tmrFullscreen1_Timer();
            }
            if (i % 30 == 19) w->tmrFullscreen2_Timer();
            // A second step before the events are processed, so two moves have to combine into one
            // correct picture.
            if (i % 40 == 33) w->tmrFullscreen3_Timer();
            QCoreApplication::processEvents();
            // Compares every 25th round only, as each comparison grabs the screen and draws the
            // whole window. The round's number is given as the message, to find the step that went
            // wrong.
            if (i % 25 == 0) QVERIFY2(sameAsAFullRepaint(), qPrintable(QString::number(i)));
        }
        QVERIFY2(sameAsAFullRepaint(), "at the end");
        QVERIFY(wrapped);
        QVERIFY(overPicture > 50 && overColour > 20);
        // At least some steps must have been made by scrolling. If all were full repaints, the
        // comparisons would say nothing about moved pixels.
        QVERIFY(drawing.scrolls() > 0);
    }

    void noTimerEventAfterClosing()
    {
        TestEnv env;
        // Both effects run at their fastest, 100 and 20 ms, so that the timers have ticked and are
        // known to be running before the window closes.
        WriteSetting(Keys::FsRandomise, QStringLiteral("1"));
        WriteSetting(Keys::FsRandomiseSpeed, QStringLiteral("2"));
        WriteSetting(Keys::FsScroll, QStringLiteral("1"));
        WriteSetting(Keys::FsScrollSpeed, QStringLiteral("2"));
        QPointer<frmFullScreen> w = &ShowFullScreen();
        QPointer<PeriodicTimer> timers[] = {timer(w, "tmrFullscreen1"), timer(w, "tmrFullscreen2"),
                                            timer(w, "tmrFullscreen3")};
        QSignalSpy time(timers[0].data(), &PeriodicTimer::Timer);
        QSignalSpy colour(timers[1].data(), &PeriodicTimer::Timer);
        QSignalSpy scroll(timers[2].data(), &PeriodicTimer::Timer);
        QTRY_VERIFY(scroll.count() >= 3 && colour.count() >= 1);
        QTest::keyClick(w.data(), Qt::Key_Escape);
        // The timers must be gone when the key click returns, before the window's own deletion.
        // The spies outlive them and keep their counts.
        for (const auto &t : timers)
            QVERIFY(!t);
        const qsizetype counts[] = {time.count(), colour.count(), scroll.count()};
        // Longer than the clock timer's 1000 ms, the longest of the three intervals, so a timer
        // left running would tick at least once. The wait also runs the event loop, which carries
        // out the window's deletion.
        QTest::qWait(1300);
        QCOMPARE(time.count(), counts[0]);
        QCOMPARE(colour.count(), counts[1]);
        QCOMPARE(scroll.count(), counts[2]);
        QVERIFY(!w); // the window is gone as well
    }

    // With AllMonitors a window on each monitor, the one the clock is on
    // first; without it the clock's monitor alone, as ever.
    void coversTheMonitorsTheSettingAsks_data()
    {
        QTest::addColumn<QString>("stored"); // empty: not stored
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<QRect>("openedOn"); // empty: the primary
        QTest::addColumn<QList<QRect>>("covered");
        QTest::addColumn<int>("reports");
        const QList<QRect> two{MonitorA, MonitorB}, three{MonitorA, MonitorB, MonitorC};
        QTest::newRow("not stored") << "" << two << MonitorB << QList<QRect>{MonitorB} << 0;
        QTest::newRow("False") << "False" << three << MonitorB << QList<QRect>{MonitorB} << 0;
        QTest::newRow("True, one monitor")
            << "True" << QList<QRect>{MonitorA} << MonitorA << QList<QRect>{MonitorA} << 0;
        QTest::newRow("True, two") << "True" << two << MonitorA << two << 0;
        // The monitor it was opened on comes first, and the rest follow in the order of the list.
        QTest::newRow("True, three, from the second")
            << "True" << three << MonitorB << QList<QRect>{MonitorB, MonitorA, MonitorC} << 0;
        // An empty rectangle means the primary monitor, which is the first in the list. Here that
        // is C, although A is the one at the origin.
        QTest::newRow("True, from the primary") << "True" << QList<QRect>{MonitorC, MonitorA}
                                                << QRect() << QList<QRect>{MonitorC, MonitorA} << 0;
        // Mirrored monitors report the same rectangle twice and get one window, not two on top of
        // each other.
        QTest::newRow("True, a mirrored pair once")
            << "True" << QList<QRect>{MonitorA, MonitorA, MonitorB} << MonitorA << two << 0;
        // Text that is no Boolean counts as off: one report, one window, on the monitor it was
        // opened on.
        QTest::newRow("not a Boolean: told, one")
            << "perhaps" << two << MonitorA << QList<QRect>{MonitorA} << 1;
    }
    void coversTheMonitorsTheSettingAsks()
    {
        QFETCH(QString, stored);
        QFETCH(QList<QRect>, monitors);
        QFETCH(QRect, openedOn);
        QFETCH(QList<QRect>, covered);
        QFETCH(int, reports);
        TestEnv env;
        env.fake->monitors = monitors;
        if (!stored.isEmpty()) WriteSetting(Keys::FsAllMonitors, stored);
        frmFullScreen *first = &ShowFullScreen(openedOn);
        QCOMPARE(FullScreenIfLoaded(), first);
        const QList<frmFullScreen *> shown = shownWindows();
        QCOMPARE(geometries(shown), covered);
        QCOMPARE(loadReports(*env.fake).size(), reports);
        QCOMPARE(env.fake->messages.size(), reports);
        // One call for each monitor covered, so no window was loaded and then thrown away.
        QCOMPARE(env.fake->zOrderCalls.size(), covered.size());
        for (frmFullScreen *w : shown) {
            // Each laid out for its own monitor, above everything, off the taskbar.
            QVERIFY(env.fake->fullScreenRequests.contains(w));
            QVERIFY(env.fake->offTaskbar.contains(w));
            // The monitor's height in twips. The window must work from its own monitor and not
            // from the primary: B gives 1024 * 15 = 15360 and C 600 * 15 = 9000.
            const double height = w->Monitor().height() * 15.0;
            QCOMPARE(w->ScreenHeight(), height);
            QCOMPARE(label(w)->Width(), w->Monitor().width() * 15.0);
            // An upper bound, where loadLaysOutTheScreen expects equality; together with the next
            // check it requires digits that fit the monitor in both directions.
            QVERIFY(label(w)->fontSize() <= height / 96);
            QVERIFY(w->rect().contains(w->drawing().digitsRect()));
        }
        for (const auto &call : env.fake->zOrderCalls)
            QCOMPARE(call.position, ZOrder::Topmost);
        // Asked again: the same windows come forward.
        QCOMPARE(&ShowFullScreen(openedOn), first);
        QCOMPARE(shownWindows(), shown);
        QCOMPARE(env.fake->zOrderCalls.size(), covered.size());
    }

    void eachMonitorRunsItsOwnEffects()
    {
        TestEnv env;
        env.fake->monitors = {MonitorA, MonitorB, MonitorC};
        // One second before ten, so the next tick changes every digit but the last places stay
        // easy to read in a failure.
        env.fake->setTime(QTime(9, 59, 59));
        WriteSetting(Keys::FsAllMonitors, QStringLiteral("True"));
        WriteSetting(Keys::FsRandomise, QStringLiteral("1"));
        WriteSetting(Keys::FsScroll, QStringLiteral("1"));
        ShowFullScreen(MonitorA);
        const QList<frmFullScreen *> shown = shownWindows();
        QCOMPARE(shown.size(), 3);
        QList<double> tops;
        for (frmFullScreen *w : shown) {
            QVERIFY(timer(w, "tmrFullscreen2")->enabled());
            QVERIFY(timer(w, "tmrFullscreen3")->enabled());
            tops << label(w)->Top();
        }
        // One window's step moves its own digits, not the others'.
        shown[1]->tmrFullscreen3_Timer();
        QCOMPARE(label(shown[1])->Top(), tops[1] + 40);
        QCOMPARE(label(shown[0])->Top(), tops[0]);
        QCOMPARE(label(shown[2])->Top(), tops[2]);
        const QColor before = label(shown[0])->color();
        shown[2]->tmrFullscreen2_Timer();
        QCOMPARE(label(shown[0])->color(), before);
        // Each wraps at its own monitor's bottom: the 600 pixels high one
        // after 119 steps, the others later.
        QList<bool> wrapped(3, false);
        // 130 steps are enough for C, which reaches its limit after 119, and too few for A, which
        // needs 157. B is higher still.
        for (int i = 0; i < 130; ++i)
            for (int k = 0; k < 3; ++k) {
                shown[k]->tmrFullscreen3_Timer();
                wrapped[k] = wrapped[k] || label(shown[k])->Top() < 0;
            }
        QCOMPARE(wrapped, (QList<bool>{false, false, true}));
        QSet<QRgb> colours;
        for (frmFullScreen *w : shown) {
            w->tmrFullscreen2_Timer();
            colours << label(w)->color().rgb();
        }
        // Three different colours show that each window makes its own draw and does not share one
        // with the others.
        QCOMPARE(colours.size(), 3);
        // Every one shows the time from the same second on.
        env.fake->advance(1000);
        // No handler is called here: each window's own clock timer has to tick when the fake clock
        // moves on.
        for (frmFullScreen *w : shown)
            QCOMPARE(label(w)->text(), QStringLiteral("10:00:00"));
    }

    // A key that closes it or a click, on any of the windows, or the
    // program's end on the first: all of them close, each once.
    void anyWindowClosesThemAll_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape on the first") << 0 << "escape" << true;
        QTest::newRow("a letter on the third") << 2 << "letter" << true;
        QTest::newRow("a click on the second") << 1 << "click" << true;
        QTest::newRow("a click on the third") << 2 << "click" << true;
        QTest::newRow("the program's end") << 0 << "close" << true;
        QTest::newRow("the second deleted") << 1 << "delete" << true;
        QTest::newRow("an arrow on the second") << 1 << "arrow" << false;
        QTest::newRow("a release alone on the third") << 2 << "release" << false;
    }
    void anyWindowClosesThemAll()
    {
        QFETCH(int, window);
        QFETCH(QString, how);
        QFETCH(bool, closes);
        TestEnv env;
        env.fake->monitors = {MonitorA, MonitorB, MonitorC};
        WriteSetting(Keys::FsAllMonitors, QStringLiteral("True"));
        ShowFullScreen(MonitorA);
        const QList<frmFullScreen *> shown = shownWindows();
        QCOMPARE(shown.size(), 3);
        QList<QPointer<frmFullScreen>> kept;
        std::vector<std::unique_ptr<QSignalSpy>> ended;
        // The spies have to be in place before anything closes. They are held by unique_ptr so
        // that the vector can grow without moving a spy.
        for (frmFullScreen *w : shown) {
            kept << w;
            ended.push_back(std::make_unique<QSignalSpy>(w, &frmFullScreen::ended));
        }
        frmFullScreen *w = shown[window];
        const QPoint at = w->drawing().digitsRect().center();
        if (how == u"escape") QTest::keyClick(w, Qt::Key_Escape);
        if (how == u"letter") QTest::keyClick(w, Qt::Key_A);
        if (how == u"arrow") QTest::keyClick(w, Qt::Key_Left);
        if (how == u"click") QTest::mouseClick(w, Qt::LeftButton, {}, at);
        if (how == u"release") QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        // Goes through FullScreenIfLoaded(), the way the rest of the program reaches the window,
        // so this closes the first one whichever row is running.
        if (how == u"close") FullScreenIfLoaded()->close();
        // After this w dangles, and so does its entry in shown. The closing rows touch neither
        // again and use the spies and the QPointers instead.
        if (how == u"delete") delete w;
        if (!closes) {
            // The same windows in the same order: an arrow key or a release without a press
            // changes nothing.
            QCOMPARE(shownWindows(), shown);
            return;
        }
        QVERIFY(FullScreenIfLoaded() == nullptr);
        QVERIFY(shownWindows().isEmpty());
        // Each window ends exactly once, the deleted one included, even though the end of one
        // brings about the end of the others.
        for (const auto &spy : ended)
            QCOMPARE(spy->count(), 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<frmFullScreen> &gone : kept)
            QVERIFY(!gone);
        // The next opening loads all three afresh.
        ShowFullScreen(MonitorA);
        QCOMPARE(shownWindows().size(), 3);
        // Three calls from the first opening and three from the second, so no window was reused.
        QCOMPARE(env.fake->zOrderCalls.size(), 6);
    }

    void followsTheSettingWhileOpen()
    {
        TestEnv env;
        env.fake->monitors = {MonitorA, MonitorB, MonitorC};
        WriteSetting(Keys::FsScroll, QStringLiteral("1"));
        QPointer<frmFullScreen> first = &ShowFullScreen(MonitorB);
        QCOMPARE(geometries(shownWindows()), QList<QRect>{MonitorB});
        // Moves the digits off their starting place. If the window were laid out again later, Top
        // would return to the start and the comparisons would show it.
        first->tmrFullscreen3_Timer();
        // The scroll timer is on, so the comparisons with this value need that no timer event is
        // handled in between. Avoid adding waits before the last of them.
        const double top = label(first)->Top();
        // Turned on: the other monitors are covered, the first window going on as it was.
        settings().set(Keys::FsAllMonitors, true);
        QCOMPARE(geometries(shownWindows()), (QList<QRect>{MonitorB, MonitorA, MonitorC}));
        QCOMPARE(FullScreenIfLoaded(), first.data());
        QCOMPARE(label(first)->Top(), top);
        // One request for each window; the first is not asked to go full screen a second time.
        QCOMPARE(env.fake->fullScreenRequests.size(), 3);
        // The window on C. A QPointer, to show after the deferred deletion that it is really gone
        // and not just hidden.
        QPointer<frmFullScreen> other = shownWindows().at(2);
        // Off again: the others close, the first stays open.
        settings().set(Keys::FsAllMonitors, false);
        QCOMPARE(shownWindows(), QList<frmFullScreen *>{first.data()});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!other);
        QVERIFY(first);
        QCOMPARE(label(first)->Top(), top);
        // A value that does not convert is told once; the one in use stays.
        WriteSetting(Keys::FsAllMonitors, QStringLiteral("perhaps"));
        QTRY_COMPARE(env.fake->messageTitles().filter("Settings.Read").size(), 1);
        QCOMPARE(shownWindows(), QList<frmFullScreen *>{first.data()});
        WriteSetting(Keys::FsAllMonitors, QStringLiteral("True"));
        QTRY_COMPARE(shownWindows().size(), 3);
        // One opened while it was open closes them all too.
        QTest::keyClick(shownWindows().at(1), Qt::Key_Space);
        QVERIFY(shownWindows().isEmpty());
        QVERIFY(FullScreenIfLoaded() == nullptr);
    }

    // Monitors coming, going or changing while it is open: no window is left
    // where none is, and with AllMonitors none is left uncovered. A window
    // whose monitor stays goes on as it was.
    void followsTheMonitorsWhileOpen_data()
    {
        using Rects = QList<QRect>;
        QTest::addColumn<bool>("all");
        QTest::addColumn<Rects>("monitors");
        QTest::addColumn<QRect>("openedOn");
        QTest::addColumn<QList<Rects>>("steps");   // the monitors, one change after another
        QTest::addColumn<QList<Rects>>("covered"); // after each, the first first
        const QRect A = MonitorA, B = MonitorB, C = MonitorC;
        // The rectangle changes in both place and size, so the monitor cannot be found again by
        // comparing rectangles for equality.
        const QRect wider(1024, 0, 1920, 1080); // B in another mode
        QTest::newRow("all: one plugged in")
            << true << Rects{A, B} << A << QList<Rects>{{A, B, C}} << QList<Rects>{{A, B, C}};
        QTest::newRow("all: one unplugged")
            << true << Rects{A, B, C} << A << QList<Rects>{{A, C}} << QList<Rects>{{A, C}};
        // When the others return, A's window stays the first although C now heads the list; C and
        // B follow in the list's order.
        QTest::newRow("all: down to one and back")
            << true << Rects{A, B, C} << A << QList<Rects>{{A}, {C, A, B}}
            << QList<Rects>{{A}, {A, C, B}};
        // With its monitor gone the first window's role passes to the one on A, and it stays there
        // when B comes back.
        QTest::newRow("all: the first one's monitor unplugged and back")
            << true << Rects{A, B} << B << QList<Rects>{{A}, {A, B}} << QList<Rects>{{A}, {A, B}};
        QTest::newRow("all: the first one's monitor in another mode")
            << true << Rects{A, B} << B << QList<Rects>{{A, wider}} << QList<Rects>{{wider, A}};
        QTest::newRow("one: another plugged in")
            << false << Rects{A} << A << QList<Rects>{{A, B}} << QList<Rects>{{A}};
        QTest::newRow("one: another unplugged")
            << false << Rects{A, B, C} << A << QList<Rects>{{A, C}} << QList<Rects>{{A}};
        // B heads the list, but A is next to C, so the window moves to A: the nearest monitor
        // counts, not the first. When C returns the window does not move back.
        QTest::newRow("one: its monitor unplugged, onto the nearest")
            << false << Rects{B, A, C} << C << QList<Rects>{{B, A}, {B, A, C}}
            << QList<Rects>{{A}, {A}};
        QTest::newRow("one: its monitor in another mode")
            << false << Rects{A, B} << B << QList<Rects>{{A, wider}} << QList<Rects>{{wider}};
    }
    void followsTheMonitorsWhileOpen()
    {
        QFETCH(bool, all);
        QFETCH(QList<QRect>, monitors);
        QFETCH(QRect, openedOn);
        QFETCH(QList<QList<QRect>>, steps);
        QFETCH(QList<QList<QRect>>, covered);
        TestEnv env;
        env.fake->monitors = monitors;
        settings().set(Keys::FsAllMonitors, all);
        ShowFullScreen(openedOn);
        const QList<frmFullScreen *> opened = shownWindows();
        QList<QPointer<frmFullScreen>> before(opened.cbegin(), opened.cend());
        for (qsizetype i = 0; i < steps.size(); ++i) {
            // Unlike the plain assignment above, made before anything is open, this changes the
            // monitors under windows that are already shown.
            env.fake->setMonitors(steps[i]);
            const QList<frmFullScreen *> shown = shownWindows();
            QCOMPARE(geometries(shown), covered[i]);
            QCOMPARE(FullScreenIfLoaded()->geometry(), covered[i].constFirst());
            // The keys go to the first one, a new one too.
            QTRY_COMPARE(QApplication::activeWindow(), FullScreenIfLoaded());
            for (frmFullScreen *w : shown)
                QVERIFY(env.fake->fullScreenRequests.contains(w));
            // A monitor that stays keeps its window.
            for (const QPointer<frmFullScreen> &w : before)
                if (w && w->isVisible()) QVERIFY(shown.contains(w.data()));
            // A window closed by the change is hidden but not yet deleted, so its Monitor() can
            // still be read here. That is why the deferred deletions are delivered only after this
            // loop.
            for (const QPointer<frmFullScreen> &w : before)
                if (w && covered[i].contains(w->Monitor()) && !w->isVisible())
                    QFAIL("a window on a monitor still covered was closed");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The next change is measured against the windows open now, including those this one
            // added.
            before = QList<QPointer<frmFullScreen>>(shown.cbegin(), shown.cend());
        }
        // What is open still closes as one.
        QTest::keyClick(shownWindows().constLast(), Qt::Key_Return);
        QVERIFY(shownWindows().isEmpty());
        QVERIFY(FullScreenIfLoaded() == nullptr);
    }

    // A report's box while a new window loads lets other events in, the
    // deletions of a box's own loop too: a key on a window already shown ends
    // them all, and monitors that change meanwhile are covered once it loaded.
    void eventsWhileANewWindowReports_data()
    {
        QTest::addColumn<bool>("keyMeanwhile");
        QTest::newRow("a key on the first") << true;
        QTest::newRow("a monitor unplugged") << false;
    }
    void eventsWhileANewWindowReports()
    {
        QFETCH(bool, keyMeanwhile);
        TestEnv env;
        env.fake->monitors = {MonitorA, MonitorB, MonitorC};
        // Opened before the missing picture is stored, so it loads without a report and only the
        // windows that follow raise a box.
        QPointer<frmFullScreen> first = &ShowFullScreen(MonitorA);
        // Each window that loads tells the picture is missing.
        WriteSetting(Keys::FsBackImage, QStringLiteral("/nonexistent/back.png"));
        // Counted after the setting was written, so whatever the open window reported about it is
        // left out of the differences below.
        const qsizetype before = loadReports(*env.fake).size();
        int boxes = 0;
        // Runs in place of the wait for a message box, in the middle of a window's load. Only the
        // first box acts; later ones just deliver deletions, as a nested event loop can.
        env.fake->whileBoxWaits = [&] {
            if (++boxes == 1) {
                if (keyMeanwhile)
                    QTest::keyClick(first.data(), Qt::Key_Escape);
                else
                    env.fake->setMonitors({MonitorA, MonitorC});
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        // Starts to open windows on the other two monitors. The first box appears before this call
        // returns, so the key or the monitor change arrives while it is still at work.
        settings().set(Keys::FsAllMonitors, true);
        // The function holds references to locals of this test and must not be called once they
        // are gone.
        env.fake->whileBoxWaits = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (keyMeanwhile) {
            // One more report only: after the key, the window for the remaining monitor is not
            // loaded at all.
            QCOMPARE(loadReports(*env.fake).size(), before + 1);
            QVERIFY(!FullScreenIfLoaded());
            QVERIFY(shownWindows().isEmpty());
            QVERIFY(!first);
            return;
        }
        // Two reports, one from each new window. The one whose monitor went away during the
        // loading does not stay, and C is covered as well.
        QCOMPARE(loadReports(*env.fake).size(), before + 2);
        QCOMPARE(geometries(shownWindows()), (QList<QRect>{MonitorA, MonitorC}));
        QCOMPARE(FullScreenIfLoaded(), first.data());
    }
};

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
