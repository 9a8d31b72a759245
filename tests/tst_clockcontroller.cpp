// The clock's logic driven without a window: the tick's text, blinking and
// period, the alarm, the menu commands' settings, the login entry, the time
// of the next wake and a hand edit of the settings file; and how the clock
// lives with the other windows, with and without its window.
#include "ClockFixture.h"
#include "TestEnv.h"
#include "TestFiles.h"
#include "app/ClockController.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "fullscreen/frmFullScreen.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/Conversions.h"
#include "support/ProgramState.h"
#include "support/Trap.h"

#include <QEnterEvent>
#include <QSignalSpy>
#include <functional>

namespace {
// Returns the raw text of the settings file, so a test can compare section headers, key order and
// line ends and notice any extra key. A file that cannot be opened gives a null string, which
// compares equal to an empty one.
QString storeText()
{
    QFile f(SettingsStore::FileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The clock on the test's platform, its settings read as start-up reads them.
struct Clock
{
    // Members are built in this order and destroyed in reverse: the test environment exists before
    // the controller and outlives it, and the window is there before the controller takes its
    // address. Moving the environment below the controller would break that.
    TestEnv env;
    QObject window; // what the controller's boxes are owned by
    ClockController c{&window};

    // Settings are read here and not in the constructor, so a test constructs the Clock first,
    // writes its settings next and calls this last. Spies meant to catch what the reading
    // announces have to be connected before the call.
    void start()
    {
        c.readFormat();
        c.readSnap();
        c.readBlink();
        Trap trap(QStringLiteral("Main.Load"));
        c.readAlarm(trap);
    }
    // Moves the fake time and hands that same moment to tick(), so no test depends on the real
    // clock or waits for a timer. The returned tick holds the text and the period for exactly that
    // time.
    ClockTick tickAt(const QTime &t)
    {
        env.fake->setTime(t);
        return c.tick(env.fake->clock);
    }
    // Start-up's reads of living with the other windows, and running.
    QObject menu; // stands for the context menu the tray icon shows
    // The tray menu is set before readLiving, because that read may already show a tray icon and
    // the icon has to carry the menu. Running is switched on last: a hand edit is applied only
    // while the controller runs, as the last test shows.
    void startLiving()
    {
        start();
        c.setTrayMenu(&menu);
        Trap trap(QStringLiteral("Main.Load"));
        c.readLiving(trap);
        c.watchHandEdits(trap);
        c.setRunning(true);
    }
    // What the desktop was asked for the window, as one line.
    QString living()
    {
        // A dash means the platform was never asked about this window, which differs from 0. A
        // clock that never had click-through reads through=-, while one that had it turned off
        // again reads through=0. The tray number counts the icons shown now, whoever asked for
        // them.
        const FakePlatform &f = *env.fake;
        return QStringLiteral("all=%1 opacity=%2 through=%3 tray=%4")
            .arg(f.allDesktops.contains(&window) ? QString::number(f.allDesktops.value(&window))
                                                 : QStringLiteral("-"))
            .arg(f.opacity.contains(&window) ? QString::number(f.opacity.value(&window))
                                             : QStringLiteral("-"))
            .arg(f.clickThrough.contains(&window) ? QString::number(f.clickThrough.value(&window))
                                                  : QStringLiteral("-"))
            .arg(f.shownTrayIcons().size());
    }
};

// The settings file replaced by another program, as an editor saves it.
void replaceFile(const QString &text)
{
    // The new text is written beside the file and then renamed over it. QFile::rename does not
    // overwrite, so the old file has to be removed first. A failing QVERIFY in here returns from
    // this helper only; the calling test goes on.
    const QString path = SettingsStore::FileName();
    WriteFile(path + ".new", text.toUtf8());
    QFile::remove(path);
    QVERIFY(QFile::rename(path + ".new", path));
}

// The clock window running on the test's platform.
struct Window : ClockFixture
{
    // Tests that need the real form, its menu and its window events use this fixture; Clock above
    // gives the controller a plain QObject as its window instead. Neither reads settings on
    // construction, so here too a test writes them first and then calls Load().
    ClockMenu &menu() const { return w->Menu(); }
    void tickAt(QTime t)
    {
        // Only the time of day changes and the date is kept. The form's timer handler is then
        // called directly, so one call is exactly one tick.
        env.fake->clock = QDateTime(env.fake->clock.date(), t);
        w->tmrClock_Timer();
    }
    QString stored(const SettingKey &key) const { return ReadSetting(key); }
};
} // namespace

// Each test function builds its own Clock or Window, so rows share no controller and can run
// alone. Functions ending in _data supply the rows, and the function of the same name without the
// suffix runs once per row. Results are read from three places: signals caught by spies, the calls
// the fake platform recorded and the text of the settings file.
class TestClockController : public QObject
{
    Q_OBJECT
private slots:
    // Each row lists six texts, one for each of the six moments the test ticks through, in the
    // same order. Adding a moment to the test means adding a text to every row.
    void tickText_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("blink");
        // Ticks at 13:05:09.000, .499, .500 and .999 and twice at 13:05:10.250:
        // the colons follow the wall clock's half seconds, not the ticks.
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("twelveHourMark");
        const QStringList h24{"13:05:09", "13:05:09", "13:05:09",
                              "13:05:09", "13:05:10", "13:05:10"};
        QTest::newRow("24h") << ClockFormat::H24 << false << h24 << false;
        // Blanks replace the colons from .500 to .999 of a second. So 13:05:09.499 still shows
        // colons, 13:05:09.500 does not, and 13:05:10.250 shows them again.
        QTest::newRow("24h blinking")
            << ClockFormat::H24 << true
            << QStringList{"13:05:09", "13:05:09", "13 05 09", "13 05 09", "13:05:10", "13:05:10"}
            << false;
        // Cut to eight characters: the AM/PM mark does not show.
        QTest::newRow("12h") << ClockFormat::H12 << false
                             << QStringList{"01:05:09", "01:05:09", "01:05:09",
                                            "01:05:09", "01:05:10", "01:05:10"}
                             << true;
        // The hour 13 becomes 01 with its leading zero, and blinking touches only the colons. The
        // 12-hour mark is true whether the clock blinks or not.
        QTest::newRow("12h blinking")
            << ClockFormat::H12 << true
            << QStringList{"01:05:09", "01:05:09", "01 05 09", "01 05 09", "01:05:10", "01:05:10"}
            << true;
        // Another format keeps the formats in use: none before the first, so
        // the system's own form of the time.
        const QString own = DisplayTime(QTime(13, 5, 9), QString());
        // The expected text comes from DisplayTime with an empty format and is not spelled out,
        // because the system's form of the time depends on the locale of the machine running the
        // test.
        const QString own10 = DisplayTime(QTime(13, 5, 10), QString());
        QTest::newRow("unknown format")
            << "h:mm" << false << QStringList{own, own, own, own, own10, own10} << false;
    }
    void tickText()
    {
        QFETCH(QString, format);
        QFETCH(bool, blink);
        QFETCH(QStringList, texts);
        QFETCH(bool, twelveHourMark);
        Clock clock;
        // Both settings are written after the Clock exists, since its environment decides where
        // the store lives, and before start(), which reads them.
        WriteSetting(Keys::TimeFormat, format);
        WriteSetting(Keys::Blink, Convert::boolText(blink));
        // Connected before start() because reading the format is what announces the 12-hour mark.
        // It must be announced exactly once, with false too, so a listener never has to assume a
        // starting state.
        QSignalSpy mark(&clock.c, &ClockController::twelveHourChanged);
        clock.start();
        QCOMPARE(mark.size(), 1);
        QCOMPARE(mark.at(0).at(0).toBool(), twelveHourMark);
        QCOMPARE(clock.c.blinking(), blink);
        QStringList shown;
        for (const QTime &at :
             {QTime(13, 5, 9), QTime(13, 5, 9, 499), QTime(13, 5, 9, 500), QTime(13, 5, 9, 999),
              QTime(13, 5, 10, 250), QTime(13, 5, 10, 250)}) {
            // The last two moments are the same, which shows that a repeated tick in one instant
            // gives the same text and does not flip the colons.
            shown << clock.tickAt(at).text;
            // A steady clock has its colons on at every moment; a blinking one has them on for
            // milliseconds 0 to 499 only.
            QCOMPARE(clock.c.colonsShown(), !blink || at.msec() < 500);
        }
        QCOMPARE(shown, texts);
        // text() keeps what the latest tick produced, so it can be asked for between ticks.
        QCOMPARE(clock.c.text(), shown.last());
    }

    // A period starts one whole second after its round time: 06:00:00 is still Night and 06:00:01
    // is the first second of Morning. Milliseconds do not count, so 10:30:00.500 is still Morning
    // and Daytime begins at 10:30:01.
    void periodAcrossItsBoundaries_data()
    {
        QTest::addColumn<QTime>("at");
        QTest::addColumn<Period>("period");
        QTest::newRow("06:00:00") << QTime(6, 0, 0) << Period::Night;
        QTest::newRow("06:00:01") << QTime(6, 0, 1) << Period::Morning;
        QTest::newRow("10:30:00") << QTime(10, 30, 0) << Period::Morning;
        QTest::newRow("10:30:00.5") << QTime(10, 30, 0, 500) << Period::Morning;
        QTest::newRow("10:30:01") << QTime(10, 30, 1) << Period::Daytime;
        QTest::newRow("17:00:01") << QTime(17, 0, 1) << Period::Evening;
        QTest::newRow("19:30:01") << QTime(19, 30, 1) << Period::Night;
    }
    void periodAcrossItsBoundaries()
    {
        QFETCH(QTime, at);
        QFETCH(Period, period);
        Clock clock;
        clock.start();
        QCOMPARE(clock.tickAt(at).period, period);
    }

    // Both "True" and "1" switch the alarm on. The rings column counts sounds; the message box is
    // derived from it in the test, so the row without a message expects one sound and no box.
    void alarmRingsOnceAtItsSecond_data()
    {
        QTest::addColumn<QString>("enabled");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rings");
        QTest::newRow("on") << "True"
                            << "Tea" << 1;
        QTest::newRow("on, a number") << "1"
                                      << "Tea" << 1;
        QTest::newRow("on, no message") << "True"
                                        << "" << 1;
        QTest::newRow("off") << "False"
                             << "Tea" << 0;
        QTest::newRow("neither") << "maybe"
                                 << "Tea" << 0;
    }
    void alarmRingsOnceAtItsSecond()
    {
        QFETCH(QString, enabled);
        QFETCH(QString, message);
        QFETCH(int, rings);
        Clock clock;
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:00:00"));
        WriteSetting(Keys::AlarmEnabled, enabled);
        WriteSetting(Keys::AlarmSound, QStringLiteral("/sounds/bell.wav"));
        WriteSetting(Keys::AlarmMessage, message);
        // Both spies are connected before start(), since the icon and the tip are announced while
        // the alarm settings are read.
        QSignalSpy icon(&clock.c, &ClockController::alarmIconShown);
        QSignalSpy tip(&clock.c, &ClockController::alarmTipChanged);
        clock.start();
        // A value neither true nor false is reported by start-up's trap and shows no icon.
        QCOMPARE(icon.size(), enabled == u"maybe" ? 0 : 1);
        // For "False" the icon signal still comes, carrying false. Only the value that does not
        // convert sends none, and the spy is then empty, so it must not be indexed.
        if (!icon.isEmpty()) QCOMPARE(icon.at(0).at(0).toBool(), rings == 1);
        // The tip comes from the alarm time alone. It is announced in each row, even when the
        // alarm is off or its switch does not convert.
        QCOMPARE(tip.at(0).at(0).toString(), QStringLiteral("Alarm Set to 07:00:00"));
        clock.env.fake->messages.clear();
        // Ticks twice a second from 06:59:58 to 07:00:04.
        clock.env.fake->setTime(QTime(6, 59, 58));
        // Twelve checks, 500 ms apart. The fifth falls on 07:00:00.000 and the sixth on
        // 07:00:00.500, inside the same second, so an alarm that only compared whole seconds would
        // ring twice. The last check is at 07:00:03.500.
        for (int i = 0; i < 12; ++i) {
            clock.c.checkAlarm(clock.env.fake->clock);
            const bool passed = clock.env.fake->clock.time() >= QTime(7, 0, 0);
            // Counting after each check, not only at the end, also catches a sound played too
            // early or repeated later: before 07:00:00 the count is 0, from then on it stays at
            // the row's number.
            QCOMPARE(clock.env.fake->soundsPlayed.size(), passed ? rings : 0);
            clock.env.fake->advance(500);
        }
        QCOMPARE(clock.env.fake->soundsPlayed,
                 QStringList(rings ? QStringList{"/sounds/bell.wav"} : QStringList{}));
        // A box needs both a ring and some text. An alarm with an empty message only plays its
        // sound.
        const int messages = rings && !message.isEmpty() ? 1 : 0;
        QCOMPARE(clock.env.fake->alarmBoxes.size(), messages);
        if (messages) {
            const auto &box = clock.env.fake->alarmBoxes.first();
            QCOMPARE(box.text, message);
            QCOMPARE(box.title, QStringLiteral("Horavell Alarm Notification - 07:00:00"));
            QCOMPARE(box.owner, &clock.window); // beside it, never waited for
        }
    }

    // A command is one or more words separated by spaces and run in order. The file column is the
    // complete text of the store afterwards, so a command that also wrote some other setting would
    // fail its row.
    void menuCommandsWriteTheirSetting_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("state"); // blink, snap, on top, display format after it
        QTest::newRow("blink on") << "blink"
                                  << "[General]\nBlink=True\n"
                                  << "True True True hh:mm:ss";
        // Two toggles return to the starting state, but the key stays in the file as False; it is
        // not removed for being back at its default.
        QTest::newRow("blink twice") << "blink blink"
                                     << "[General]\nBlink=False\n"
                                     << "False True True hh:mm:ss";
        QTest::newRow("12h") << "12h"
                             << "[General]\nTimeFormat=hh:mm:ss AMPM\n"
                             << "False True True hh:mm:ss AMPM";
        QTest::newRow("12h off") << "12h 24h"
                                 << "[General]\nTimeFormat=hh:mm:ss\n"
                                 << "False True True hh:mm:ss";
        QTest::newRow("snap off") << "unsnap"
                                  << "[General]\nSnap=False\n"
                                  << "False False True hh:mm:ss";
        QTest::newRow("on top off") << "below"
                                    << "[Options]\nOnTop=False\n"
                                    << "False True False hh:mm:ss";
        // The size is not part of the state string, so this row expects the four defaults there:
        // blinking off, snapping on, on top, 24-hour format.
        QTest::newRow("double size") << "double"
                                     << "[Clock]\nSize=Double\n"
                                     << "False True True hh:mm:ss";
    }
    void menuCommandsWriteTheirSetting()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, state);
        Clock clock;
        clock.start();
        // readOnTop returns an optional, and value_or(false) turns an empty one into a failure.
        // With nothing stored the clock has to be on top, which is what the "below" command then
        // changes.
        QVERIFY(clock.c.readOnTop().value_or(false));
        // The store starts empty from here, so the later comparison sees only what the commands
        // wrote. The controller keeps the state it read in start().
        QFile::remove(SettingsStore::FileName());
        SettingsStore::Reopen();
        // The spies are made after start(), so they hold only what the commands announce and none
        // of the announcements from reading the settings.
        QSignalSpy restack(&clock.c, &ClockController::onTopWanted);
        QSignalSpy blinkMark(&clock.c, &ClockController::blinkChanged);
        QSignalSpy snapMark(&clock.c, &ClockController::snapChanged);
        QSignalSpy sizeMark(&clock.c, &ClockController::sizeMarkChanged);
        QSignalSpy outer(&clock.c, &ClockController::outerSizeChanged);
        // A word missing from this map yields an empty std::function, and calling that throws
        // std::bad_function_call. A new command word in a row therefore needs an entry here.
        const QMap<QString, std::function<void()>> commands{
            {"blink", [&] { clock.c.toggleBlink(); }},
            {"12h", [&] { clock.c.setTwelveHour(true); }},
            {"24h", [&] { clock.c.setTwelveHour(false); }},
            {"unsnap", [&] { clock.c.setSnap(false); }},
            {"below",
             [&] {
                 // Turning on-top off asks for one restacking, and reading the setting back gives
                 // false rather than an empty optional. These checks sit in a lambda, so a failure
                 // leaves the lambda only and the test runs on.
                 clock.c.setOnTop(false);
                 QCOMPARE(restack.size(), 1);
                 QCOMPARE(clock.c.readOnTop(), std::optional<bool>(false));
             }},
            {"double", [&] { clock.c.setSize(QStringLiteral("Double")); }},
        };
        for (const QString &name : command.split(u' '))
            commands.value(name)();
        QCOMPARE(storeText(), file);
        // The order has to match the state column: blink, snap, on top, display format. The format
        // itself contains no space in the 24-hour case and one before AMPM in the 12-hour case.
        const QString now = QStringList{Convert::boolText(clock.c.blinking()),
                                        Convert::boolText(clock.c.snapping()),
                                        Convert::boolText(clock.c.onTop()), clock.c.colonFormat()}
                                .join(u' ');
        QCOMPARE(now, state);
        // The marks follow what each command set.
        if (!blinkMark.isEmpty()) QCOMPARE(blinkMark.last().at(0).toBool(), clock.c.blinking());
        // Only the latest announcement is compared, and only if there was one. These two checks
        // say that a mark is right when sent, not that each command sends it.
        if (!snapMark.isEmpty()) QCOMPARE(snapMark.last().at(0).toBool(), clock.c.snapping());
        if (command == u"double") {
            QCOMPARE(sizeMark.size(), 1);
            QCOMPARE(sizeMark.at(0).at(0).value<ClockSizeKind>(), ClockSizeKind::Double);
            // The expected sizes are looked up in the same table the program uses, so a change of
            // the table needs no change here. The font is the base of 22 points times the factor
            // of the size.
            const SizeSpec &spec = SpecOf(ClockSizeKind::Double);
            QCOMPARE(outer.at(0).at(0).toInt(), spec.outerWidth);
            QCOMPARE(clock.c.geometry().kind, ClockSizeKind::Double);
            QCOMPARE(clock.c.geometry().gridWidth, spec.gridWidth);
            QCOMPARE(clock.c.geometry().fontPoints, 22 * spec.fontFactor);
        }
    }

    // A size name the program does not know is stored as given and announced as Unknown, but the
    // outer size is not announced and the geometry keeps its Normal kind. One layout still runs,
    // and it gives the icon the size 0.
    void unknownSizeLaysOutOnlyTheIcon()
    {
        Clock clock;
        clock.start();
        QSignalSpy sizeMark(&clock.c, &ClockController::sizeMarkChanged);
        QSignalSpy outer(&clock.c, &ClockController::outerSizeChanged);
        QSignalSpy layout(&clock.c, &ClockController::layoutChanged);
        clock.c.setSize(QStringLiteral("Huge"));
        QCOMPARE(sizeMark.at(0).at(0).value<ClockSizeKind>(), ClockSizeKind::Unknown);
        QVERIFY(outer.isEmpty());
        QCOMPARE(layout.size(), 1);
        QCOMPARE(clock.c.geometry().kind, ClockSizeKind::Normal);
        QCOMPARE(clock.c.geometry().icon.size, 0.0);
        QCOMPARE(storeText(), QStringLiteral("[Clock]\nSize=Huge\n"));
    }

    // The created and removed columns count calls to the platform, not just the end state. Where
    // the entry already is as wanted, both stay 0, so nothing is rewritten for no reason.
    void startAtLogin_data()
    {
        QTest::addColumn<bool>("entryBefore");
        QTest::addColumn<QString>("how"); // "menu on", "menu off" or "stored N"
        QTest::addColumn<bool>("entryAfter");
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("file");
        QTest::newRow("menu on") << false << "menu on" << true << 1 << 0
                                 << "[General]\nStartup=1\n";
        QTest::newRow("menu on, entry there")
            << true << "menu on" << true << 0 << 0 << "[General]\nStartup=1\n";
        QTest::newRow("menu off") << true << "menu off" << false << 0 << 1
                                  << "[General]\nStartup=0\n";
        QTest::newRow("menu off, no entry")
            << false << "menu off" << false << 0 << 0 << "[General]\nStartup=0\n";
        // Start-up brings the entry in line and writes nothing.
        QTest::newRow("stored 1") << false << "stored 1" << true << 1 << 0
                                  << "[General]\nStartup=1\n";
        QTest::newRow("stored 0") << true << "stored 0" << false << 0 << 1
                                  << "[General]\nStartup=0\n";
        // A stored value other than 1 or 0 decides nothing: the login entry stays as it was, no
        // mark is announced and the value is left in the file.
        QTest::newRow("stored 2") << true << "stored 2" << true << 0 << 0
                                  << "[General]\nStartup=2\n";
    }
    void startAtLogin()
    {
        QFETCH(bool, entryBefore);
        QFETCH(QString, how);
        QFETCH(bool, entryAfter);
        QFETCH(int, created);
        QFETCH(int, removed);
        QFETCH(QString, file);
        Clock clock;
        clock.env.fake->autostart = entryBefore;
        QSignalSpy mark(&clock.c, &ClockController::startAtLoginChanged);
        if (how.startsWith(u"menu")) {
            QVERIFY(clock.c.setStartAtLogin(how == u"menu on", true));
            QVERIFY(mark.isEmpty()); // Qt has flipped the mark already
        } else {
            // The last character of a "stored N" row is the value itself, so "stored 1" writes 1.
            WriteSetting(Keys::Startup, how.right(1));
            clock.c.applyStoredStartAtLogin();
            QCOMPARE(mark.size(), how == u"stored 2" ? 0 : 1);
            if (!mark.isEmpty()) QCOMPARE(mark.at(0).at(0).toBool(), entryAfter);
        }
        QCOMPARE(clock.env.fake->autostart, entryAfter);
        QCOMPARE(clock.env.fake->autostartCreated, created);
        QCOMPARE(clock.env.fake->autostartRemoved, removed);
        // In the menu rows this is what the command wrote. In the stored rows it is the test's own
        // text, unchanged, which shows that start-up did not write to the file.
        QCOMPARE(storeText(), file);
    }

    // A blinking clock wakes at each half second and a steady one at each full second. A moment
    // exactly on a boundary leads to the following one: blinking at 9:00:00.000 wakes at
    // 9:00:00.500, and at 9:00:00.500 it wakes at 9:00:01.
    void nextWake_data()
    {
        QTest::addColumn<bool>("blink");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QTime>("wake");
        QTest::newRow("blink, on the second") << true << QTime(9, 0, 0) << QTime(9, 0, 0, 500);
        QTest::newRow("blink, first half") << true << QTime(9, 0, 0, 1) << QTime(9, 0, 0, 500);
        QTest::newRow("blink, on the half") << true << QTime(9, 0, 0, 500) << QTime(9, 0, 1);
        QTest::newRow("blink, second half") << true << QTime(9, 0, 0, 750) << QTime(9, 0, 1);
        QTest::newRow("blink, before midnight") << true << QTime(23, 59, 59, 999) << QTime(0, 0, 0);
        QTest::newRow("steady, on the second") << false << QTime(9, 0, 0) << QTime(9, 0, 1);
        QTest::newRow("steady, on the half") << false << QTime(9, 0, 0, 500) << QTime(9, 0, 1);
        QTest::newRow("steady, late") << false << QTime(9, 0, 0, 999) << QTime(9, 0, 1);
    }
    void nextWake()
    {
        QFETCH(bool, blink);
        QFETCH(QTime, now);
        QFETCH(QTime, wake);
        Clock clock;
        WriteSetting(Keys::Blink, Convert::boolText(blink));
        clock.start();
        const QDateTime at(QDate(2026, 3, 29), now);
        const QDateTime next = clock.c.nextWake(at);
        QCOMPARE(next.time(), wake);
        // The time of day alone cannot tell tomorrow's midnight from today's. Comparing the full
        // moments shows that 23:59:59.999 leads to 00:00 of the next day, and that the wake is
        // never the present moment, which would make a timer spin.
        QVERIFY(next > at);
        // An upper limit as well: a wake that skipped a boundary would leave the old text or the
        // old colons on screen too long.
        QVERIFY(at.msecsTo(next) <= (blink ? 500 : 1000));
    }

    // The clock is moved just far enough to lie wholly on its monitor. On the first one the
    // largest position is 1024 - 167 = 857 across and 768 - 42 = 726 down, so (900, 760) becomes
    // (857, 726).
    void snapHoldsTheClockOnItsMonitor_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("snapped");
        // The normal size: 2505 x 630 twips, 167 x 42 pixels.
        QTest::newRow("inside") << true << QPoint(10, 10) << QPoint(10, 10);
        QTest::newRow("off the top left") << true << QPoint(-30, -5) << QPoint(0, 0);
        QTest::newRow("off the bottom right") << true << QPoint(900, 760) << QPoint(857, 726);
        // Its centre on the other monitor: held on that one.
        QTest::newRow("across the edge") << true << QPoint(1000, 760) << QPoint(1024, 760);
        // The second monitor spans 1024 to 1920 across, so the largest left position there is 1920
        // - 167 = 1753. The 500 down already fits and is kept.
        QTest::newRow("onto the second monitor") << true << QPoint(2000, 500) << QPoint(1753, 500);
        QTest::newRow("snapping off") << false << QPoint(-30, -5) << QPoint(-30, -5);
    }
    void snapHoldsTheClockOnItsMonitor()
    {
        QFETCH(bool, snap);
        QFETCH(QPoint, at);
        QFETCH(QPoint, snapped);
        Clock clock;
        clock.env.fake->monitors = {QRect(0, 0, 1024, 768), QRect(1024, 0, 896, 1080)};
        WriteSetting(Keys::Snap, Convert::boolText(snap));
        clock.start();
        // Fifteen twips make one pixel here: 2505 / 15 = 167 and 630 / 15 = 42. The snapping works
        // with this size in pixels, while the limits below take the width and height in twips.
        const QSize size(ToPixels(2505), ToPixels(630));
        QCOMPARE(clock.c.snapped(at, size), snapped);
        clock.c.takeLimits(QRect(0, 0, 1024, 768));
        QCOMPARE(clock.c.maxLeft(), MaxLeftOf(QRect(0, 0, 1024, 768), 2505));
        QCOMPARE(clock.c.maxTop(), MaxTopOf(QRect(0, 0, 1024, 768), 630));
    }

    // ---- Living with the other windows ----------------------------------

    void livingAppliedAtStart_data()
    {
        // The file column holds only the lines of the General section; the test adds the header.
        // The expected line is what living() returns, so a dash there means the window was never
        // asked.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("tray"); // whether a tray runs
        QTest::addColumn<QString>("living");
        // Nothing stored: on every workspace, opaque, clicks taken, no icon.
        QTest::newRow("none of the keys") << "" << true << "all=1 opacity=1 through=- tray=0";
        QTest::newRow("one workspace")
            << "AllDesktops=False" << true << "all=0 opacity=1 through=- tray=0";
        // Being on the desktop outranks AllDesktops: the stored False is overruled and the window
        // is put on every workspace.
        QTest::newRow("on the desktop keeps every workspace")
            << "AllDesktops=False\nOnDesktop=True" << true << "all=1 opacity=1 through=- tray=0";
        // Opacity is stored in percent and passed on as a fraction, 50 as 0.5. Values outside 20
        // to 100 are held at the nearer end, so 5 becomes 0.2 and 250 becomes 1.
        QTest::newRow("half seen") << "Opacity=50" << true << "all=1 opacity=0.5 through=- tray=0";
        QTest::newRow("opacity below its range")
            << "Opacity=5" << true << "all=1 opacity=0.2 through=- tray=0";
        QTest::newRow("opacity above its range")
            << "Opacity=250" << true << "all=1 opacity=1 through=- tray=0";
        // Click-through brings a tray icon along although TrayIcon is not set, since the window
        // itself can no longer be clicked to turn it off. With no tray running, neither is
        // applied.
        QTest::newRow("click-through, a tray")
            << "ClickThrough=True" << true << "all=1 opacity=1 through=1 tray=1";
        QTest::newRow("click-through, no tray")
            << "ClickThrough=True" << false << "all=1 opacity=1 through=- tray=0";
        QTest::newRow("tray icon") << "TrayIcon=True" << true << "all=1 opacity=1 through=- tray=1";
        QTest::newRow("tray icon, no tray")
            << "TrayIcon=True" << false << "all=1 opacity=1 through=- tray=0";
        // Both values fail to convert, so two messages are expected, and both settings fall back
        // to what applies when nothing is stored.
        QTest::newRow("neither true nor false") << "AllDesktops=Perhaps\nClickThrough=Maybe" << true
                                                << "all=1 opacity=1 through=- tray=0";
    }
    void livingAppliedAtStart()
    {
        QFETCH(QString, file);
        QFETCH(bool, tray);
        QFETCH(QString, living);
        Clock clock;
        // Written straight to the file, past the store, so values that do not convert get in as a
        // user might type them. The store is reopened to read them before start-up does.
        WriteFile(SettingsStore::FileName(), ("[General]\n" + file + "\n").toUtf8());
        SettingsStore::Reopen();
        clock.env.fake->trayPresent = tray;
        clock.startLiving();
        QCOMPARE(clock.living(), living);
        // A value that does not read is told at start-up, under its context.
        QCOMPARE(clock.env.fake->messages.size(), file.contains(u"Perhaps") ? 2 : 0);
        if (clock.c.trayIconShown()) {
            const FakePlatform::TrayIcon icon = clock.env.fake->shownTrayIcons().first();
            QVERIFY(icon.iconPath.endsWith(u"/dcicon.ico"));
            QCOMPARE(icon.toolTip, QStringLiteral("Horavell"));
            QCOMPARE(icon.menu.data(), &clock.menu);
            QSignalSpy activated(&clock.c, &ClockController::trayActivated);
            // The fake icon's callback is called as a click on the icon would, and the controller
            // has to pass it on as one signal.
            icon.activated();
            QCOMPARE(activated.size(), 1);
        }
    }

    // Each edit is made in two ways, through the store as a window's OK does and by replacing the
    // file, giving ten rows. Both ways have to end in the same state.
    void livingFollowsEachChange_data()
    {
        QTest::addColumn<QString>(
            "how"); // "action" (a window's OK) or "hand" (an edit of the file)
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("living");
        const std::pair<const char *, const char *> edits[] = {
            {"AllDesktops=False", "all=0 opacity=1 through=- tray=0"},
            {"OnDesktop=True\nAllDesktops=False", "all=1 opacity=1 through=- tray=0"},
            {"Opacity=35", "all=1 opacity=0.35 through=- tray=0"},
            {"ClickThrough=True", "all=1 opacity=1 through=1 tray=1"},
            {"TrayIcon=True", "all=1 opacity=1 through=- tray=1"},
        };
        for (const char *how : {"action", "hand"})
            for (const auto &[edit, living] : edits)
                QTest::addRow("%s: %s", how, edit) << how << edit << living;
    }
    void livingFollowsEachChange()
    {
        QFETCH(QString, how);
        QFETCH(QString, edit);
        QFETCH(QString, living);
        Clock clock;
        clock.startLiving();
        QCOMPARE(clock.living(), QStringLiteral("all=1 opacity=1 through=- tray=0"));
        QSignalSpy changed(&clock.c, &ClockController::livingChanged);
        // A replaced file is noticed only when the event loop runs, so this branch waits up to
        // three seconds for the signal. The spy is connected before the edit so that it cannot be
        // missed.
        if (how == u"hand") {
            replaceFile("[General]\n" + edit + "\n");
            QVERIFY(changed.wait(3000));
        } else {
            // The action lasts until the end of this block and groups the writes in it. The
            // comparisons below run after it has closed, when all lines of the edit are in.
            Settings::Action ok;
            for (const QString &line : edit.split(u'\n')) {
                // The name is the part before the first equals sign and the value is everything
                // after it. The loop below writes only names found among the known keys, so a
                // misspelt one changes nothing and the row fails.
                const QString name = line.section(u'=', 0, 0), value = line.section(u'=', 1);
                for (const SettingKey *key : AllKeys)
                    if (key->is(QStringLiteral("General"), name))
                        SettingsStore::WriteSetting(QStringLiteral("General"), name, value);
            }
        }
        QCOMPARE(clock.living(), living);
        QVERIFY(!changed.isEmpty());
        QVERIFY(clock.env.fake->messages.isEmpty());
    }

    // One icon serves two requests, TrayIcon and click-through, and goes only when neither needs
    // it. Each step checks both the icon and the window, since an icon removed too early would
    // leave no way to reach the clock.
    void clickThroughLeavesTheTrayIconAsTheWayBack()
    {
        Clock clock;
        WriteSetting(Keys::TrayIcon, QStringLiteral("True"));
        clock.startLiving();
        QCOMPARE(clock.living(), QStringLiteral("all=1 opacity=1 through=- tray=1"));
        clock.c.setClickThrough(true);
        // The icon shown for TrayIcon serves click-through too: still one.
        QCOMPARE(clock.living(), QStringLiteral("all=1 opacity=1 through=1 tray=1"));
        QCOMPARE(clock.env.fake->trayIcons.size(), 1);
        // TrayIcon is now off and stored as such, yet the icon stays because click-through still
        // depends on it.
        clock.c.setTrayIcon(false);
        QCOMPARE(clock.living(), QStringLiteral("all=1 opacity=1 through=1 tray=1"));
        // The last request ends here. The icon disappears a little later, not during the call, so
        // the comparison is repeated until it holds. The window was explicitly told to take clicks
        // again, hence 0 and not a dash.
        clock.c.setClickThrough(false);
        QTRY_COMPARE(clock.living(), QStringLiteral("all=1 opacity=1 through=0 tray=0"));
        QCOMPARE(ReadSetting(Keys::ClickThrough), QStringLiteral("False"));
        QCOMPARE(ReadSetting(Keys::TrayIcon), QStringLiteral("False"));
    }

    // The columns are the opacity with the pointer over the clock and after it has left. HoverFade
    // is a percentage like Opacity, and 0 turns the fade off, so the clock then keeps its own 0.6
    // throughout.
    void hoverFade_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<qreal>("over");
        QTest::addColumn<qreal>("left");
        QTest::newRow("fade to 30") << "HoverFade=30" << 0.3 << 1.0;
        QTest::newRow("from 60 to 20") << "Opacity=60\nHoverFade=20" << 0.2 << 0.6;
        QTest::newRow("off") << "Opacity=60\nHoverFade=0" << 0.6 << 0.6;
        // The pointer passes through: the clock never sees it.
        QTest::newRow("click-through") << "HoverFade=30\nClickThrough=True" << 1.0 << 1.0;
        // Without a tray click-through is not applied, and the fade works.
        QTest::newRow("click-through refused")
            << "HoverFade=30\nClickThrough=True\nnotray" << 0.3 << 1.0;
    }
    void hoverFade()
    {
        QFETCH(QString, file);
        QFETCH(qreal, over);
        QFETCH(qreal, left);
        Clock clock;
        WriteFile(SettingsStore::FileName(), ("[General]\n" + file + "\n").toUtf8());
        SettingsStore::Reopen();
        // The word notray is a flag for the test and not a setting. It also lands in the settings
        // file, as a line without a value.
        clock.env.fake->trayPresent = !file.contains(u"notray");
        clock.startLiving();
        QHash<QObject *, qreal> &opacity = clock.env.fake->opacity;
        clock.c.pointerOver(true);
        // The new opacity need not be there at once, so the check repeats until the value arrives.
        QTRY_COMPARE(opacity.value(&clock.window), over);
        clock.c.pointerOver(false);
        QTRY_COMPARE(opacity.value(&clock.window), left);
        // Nothing runs on once it is there.
        opacity.remove(&clock.window);
        // The window's record is removed and the test waits. A fade still running would set the
        // opacity again and put the record back, so its absence shows that the fade has ended.
        QTest::qWait(300);
        QVERIFY(!opacity.contains(&clock.window));
    }

    // Turning on one of the two settings turns the other off, in the store as well. Taking the
    // clock off the desktop does not bring Always On Top back, so "desktop undesktop" ends with
    // both False.
    void onDesktopExcludesAlwaysOnTop_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("stored"); // Options/OnTop and General/OnDesktop after them
        QTest::addColumn<bool>("onDesktop");
        QTest::newRow("on the desktop") << ""
                                        << "desktop"
                                        << "False True" << true;
        QTest::newRow("then on top") << ""
                                     << "desktop top"
                                     << "True False" << false;
        QTest::newRow("on the desktop, then off") << ""
                                                  << "desktop undesktop"
                                                  << "False False" << false;
        // Options OK turning Always On Top on takes the clock off the desktop...
        QTest::newRow("options on top") << "[Options]\nOnTop=False\n[General]\nOnDesktop=True\n"
                                        << "options-top"
                                        << "True False" << false;
        // ... and OK leaving it off keeps it there.
        QTest::newRow("options, on top left off")
            << "[Options]\nOnTop=False\n[General]\nOnDesktop=True\n"
            << "options-below"
            << "False True" << true;
        // Both on in the file: the clock stays on the desktop, nothing written.
        QTest::newRow("both by hand") << ""
                                      << "hand-both"
                                      << "True True" << true;
    }
    void onDesktopExcludesAlwaysOnTop()
    {
        QFETCH(QString, file);
        QFETCH(QString, steps);
        QFETCH(QString, stored);
        QFETCH(bool, onDesktop);
        Window c;
        if (!file.isEmpty()) {
            WriteFile(c.env.storePath(), file.toUtf8());
            SettingsStore::Reopen();
        }
        // Stored in every row, so a clock found on all workspaces at the end can be there only
        // because it is on the desktop. The row that replaces the file by hand loses this line
        // again.
        WriteSetting(Keys::AllDesktops, QStringLiteral("False"));
        QVERIFY(c.w->Load());
        FakePlatform &f = *c.env.fake;
        ClockMenu &m = c.menu();
        for (const QString &step : steps.split(u' ')) {
            // Remembers how many stacking calls there were, so that the check at the end of the
            // step looks only at the calls this step caused.
            const qsizetype zBefore = f.zOrderCalls.size();
            if (step == u"desktop" || step == u"undesktop") {
                // Qt flips the mark before the command.
                m.mnuIOptOnDesktop->setChecked(step != u"desktop");
                // trigger() flips a checkable action before its command runs. The mark is
                // therefore first set to the opposite of what is wanted: for "desktop" it is
                // cleared, and the trigger leaves it set.
                m.mnuIOptOnDesktop->trigger();
            } else if (step == u"top") {
                m.mnuIOptOnTop->setChecked(false);
                m.mnuIOptOnTop->trigger();
            } else if (step.startsWith(u"options")) {
                // An action that announces its changes once all are set, as when Options is closed
                // with OK. It ends with this branch, so the effects are in place before the
                // stacking check below.
                Settings::Action ok(Settings::Action::Announce::AllSet);
                settings().set(Keys::OnTop, step == u"options-top");
            } else if (step == u"hand-both") {
                // With both settings on in the file, the clock stays on the desktop. The spy is
                // made before the file is replaced, and the wait ends when the controller asks for
                // restacking.
                QSignalSpy restack(&c.w->Controller(), &ClockController::onTopWanted);
                replaceFile("[Options]\nOnTop=True\n[General]\nOnDesktop=True\n");
                QVERIFY(restack.wait(3000));
            }
            // On the desktop it is never raised above the others.
            if (c.w->Controller().onDesktop())
                for (qsizetype i = zBefore; i < f.zOrderCalls.size(); ++i)
                    QVERIFY(f.zOrderCalls[i].position != ZOrder::Topmost);
        }
        QCOMPARE(c.stored(Keys::OnTop) + u' ' + c.stored(Keys::OnDesktop), stored);
        QCOMPARE(f.onDesktop.value(c.w, false), onDesktop);
        QCOMPARE(m.mnuIOptOnDesktop->isChecked(), onDesktop);
        // The mark shows what is in effect, not what is stored. In the row with both on, OnTop is
        // True in the file but its mark stays clear.
        QCOMPARE(m.mnuIOptOnTop->isChecked(), stored.startsWith(u"True") && !onDesktop);
        // On every workspace while on the desktop, AllDesktops off or not; the proxy too.
        QCOMPARE(f.allDesktops.value(c.w), onDesktop);
        QCOMPARE(f.allDesktops.value(Windows::DefaultIfLoaded()), onDesktop);
        // Once off the desktop with OnTop stored as True, the latest stacking call has to have
        // raised the clock above the others.
        if (!onDesktop && stored.startsWith(u"True"))
            QCOMPARE(f.zOrderCalls.last().position, ZOrder::Topmost);
    }

    // Click-through stored as True is refused while no tray runs and taken up when one appears,
    // without being written again. The test follows one clock through no tray, a tray, turning the
    // setting off from the icon's menu, and no tray again.
    void clickThroughNeedsATray()
    {
        Window c;
        FakePlatform &f = *c.env.fake;
        f.trayPresent = false;
        WriteSetting(Keys::ClickThrough, QStringLiteral("True"));
        QVERIFY(c.w->Load());
        ClockMenu &m = c.menu();
        // Refused: nobody is locked out of the clock.
        QVERIFY(!m.mnuIOptClickThrough->isEnabled());
        QVERIFY(!m.mnuIOptClickThrough->isChecked());
        QVERIFY(!f.clickThrough.value(c.w, false));
        QVERIFY(f.shownTrayIcons().isEmpty());
        // A tray comes; the Toggles find it when they open.
        f.trayPresent = true;
        emit m.mnuIOptions->aboutToShow();
        QVERIFY(m.mnuIOptClickThrough->isEnabled());
        QVERIFY(m.mnuIOptClickThrough->isChecked());
        // Nothing was stored since Load(). Opening the menu was enough to apply the waiting
        // setting and show the icon.
        QVERIFY(f.clickThrough.value(c.w));
        QCOMPARE(f.shownTrayIcons().size(), 1);
        // The tray icon's menu is the clock's own; its entry turns it off.
        const FakePlatform::TrayIcon icon = f.shownTrayIcons().first();
        QCOMPARE(icon.menu.data(), m.mnuMain);
        // Looked up by object name inside the icon's own menu, so the way back is tested along the
        // path a user has to take when the window no longer accepts clicks.
        auto *entry = icon.menu->findChild<QAction *>(QStringLiteral("mnuIOptClickThrough"));
        QVERIFY(entry);
        entry->setChecked(true);
        entry->trigger();
        // The default here is true, so a window without any record would fail: click-through has
        // to have been switched off explicitly.
        QVERIFY(!f.clickThrough.value(c.w, true));
        // Gone once its menu has returned, not inside it.
        QCOMPARE(f.shownTrayIcons().size(), 1);
        // Removing the icon inside its menu's command would pull the menu away while it is still
        // running. The count is therefore still 1 straight after the trigger and drops to 0 only
        // once the event loop has run.
        QTRY_VERIFY(f.shownTrayIcons().isEmpty());
        QCOMPARE(c.stored(Keys::ClickThrough), QStringLiteral("False"));
        // The tray goes: the entry is offered no more.
        f.trayPresent = false;
        emit m.mnuIOptions->aboutToShow();
        QVERIFY(!m.mnuIOptClickThrough->isEnabled());
    }

    void hoverOverTheWindow()
    {
        Window c;
        WriteSetting(Keys::HoverFade, QStringLiteral("40"));
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        // The events are sent directly to the window, so the real pointer plays no part. They show
        // that the form passes entering and leaving on to the controller: 40 percent while the
        // pointer is over it, fully opaque afterwards because no Opacity is stored.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), c.w->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(c.w, &enter);
        QTRY_COMPARE(c.env.fake->opacity.value(c.w), 0.4);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(c.w, &leave);
        QTRY_COMPARE(c.env.fake->opacity.value(c.w), 1.0);
    }

    // Hiding is the default, so the row with nothing stored expects a hidden clock. The program's
    // own full-screen clock does not count as a reason to hide.
    void hiddenUnderFullScreen_data()
    {
        QTest::addColumn<QString>("hide"); // HideUnderFullScreen as stored, "" for none
        QTest::addColumn<bool>("ownFullScreen");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("none stored") << "" << false << true;
        QTest::newRow("on") << "True" << false << true;
        QTest::newRow("off") << "False" << false << false;
        QTest::newRow("own full-screen clock open") << "" << true << false;
    }
    void hiddenUnderFullScreen()
    {
        QFETCH(QString, hide);
        QFETCH(bool, ownFullScreen);
        QFETCH(bool, hidden);
        Window c;
        if (!hide.isEmpty()) WriteSetting(Keys::HideUnderFullScreen, hide);
        WriteSetting(Keys::OnDesktop, QStringLiteral("True"));
        WriteSetting(Keys::Opacity, QStringLiteral("70"));
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        QVERIFY(c.w->isVisible());
        const QPoint at = c.w->pos();
        if (ownFullScreen) ShowFullScreen(c.w->Screen());
        FakePlatform &f = *c.env.fake;
        // What start-up asked for is forgotten here, so values found at the end must have been
        // applied again when the window came back.
        f.onDesktop.clear();
        f.opacity.clear();
        // The fake reports the cover during this call, so the visibility can be checked at once
        // without waiting.
        f.setFullScreenCover(true);
        QCOMPARE(c.w->isVisible(), !hidden);
        // The tick does not bring it back meanwhile.
        c.tickAt(QTime(12, 0, 1));
        QCOMPARE(c.w->isVisible(), !hidden);
        f.setFullScreenCover(false);
        QVERIFY(c.w->isVisible());
        QCOMPARE(c.w->pos(), at);
        // Checked only if the clock was hidden, since a clock that stayed visible need not have
        // its state applied again.
        if (hidden) {
            // Shown again as it was: on the desktop, as seen through.
            QCOMPARE(f.onDesktop.value(c.w), true);
            QCOMPARE(f.opacity.value(c.w), 0.7);
        }
        // The full-screen clock exists in one row only. It is deleted here so that the next test
        // does not find it still open.
        if (frmFullScreen *fs = FullScreenIfLoaded()) delete fs;
    }

    // The setting and the cover are kept apart: while a full-screen window stays in front, turning
    // the setting off shows the clock at once and turning it on hides it again, with no new report
    // about the cover.
    void hideUnderFullScreenTurnedOffWhileCovered()
    {
        Window c;
        QVERIFY(c.w->Load());
        c.tickAt(QTime(12, 0, 0));
        ClockMenu &m = c.menu();
        QVERIFY(m.mnuIOptHideUnderFullScreen->isChecked());
        c.env.fake->setFullScreenCover(true);
        QVERIFY(!c.w->isVisible());
        // The mark is set first because trigger() flips it, so the command runs with the mark
        // cleared and turns the hiding off.
        m.mnuIOptHideUnderFullScreen->setChecked(true);
        m.mnuIOptHideUnderFullScreen->trigger();
        QVERIFY(c.w->isVisible());
        QCOMPARE(c.stored(Keys::HideUnderFullScreen), QStringLiteral("False"));
        // A hand edit turns it on again while the window stays full screen.
        QSignalSpy covered(&c.w->Controller(), &ClockController::coverChanged);
        replaceFile("[General]\nHideUnderFullScreen=True\n");
        QVERIFY(covered.wait(3000));
        QVERIFY(!c.w->isVisible());
        QVERIFY(m.mnuIOptHideUnderFullScreen->isChecked());
    }

    // Toggles without side effects on each other share one test. The last column is the state with
    // nothing stored, which the mark has to show right after loading.
    void theOtherToggles_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("key"); // section/name
        QTest::addColumn<bool>("before");
        QTest::newRow("On All Workspaces") << "mnuIOptAllDesktops"
                                           << "General/AllDesktops" << true;
        QTest::newRow("Tray Icon") << "mnuIOptTrayIcon"
                                   << "General/TrayIcon" << false;
        QTest::newRow("Full Screen on All Monitors") << "mnuIOptFsAllMonitors"
                                                     << "Fullscreen/AllMonitors" << false;
    }
    void theOtherToggles()
    {
        QFETCH(QString, item);
        QFETCH(QString, key);
        QFETCH(bool, before);
        Window c;
        QVERIFY(c.w->Load());
        auto *action = c.menu().mnuIOptions->findChild<QAction *>(item);
        QVERIFY(action);
        QCOMPARE(action->isChecked(), before);
        // First away from the default and then back to it, so both directions are written and the
        // default itself is stored as a value, not as a missing key.
        for (const bool on : {!before, before}) {
            action->setChecked(!on);
            action->trigger();
            // The fallback is an empty string, so a key that was never written cannot pass for
            // False.
            QCOMPARE(SettingsStore::ReadSetting(key.section(u'/', 0, 0), key.section(u'/', 1), ""),
                     Convert::boolText(on));
            QCOMPARE(action->isChecked(), on);
        }
        // A hand edit moves the mark.
        QSignalSpy changed(&c.w->Controller(), &ClockController::livingChanged);
        // The loop ended on the default, so the edit uses the opposite value. With the same value
        // nothing would change, and there might be no signal to wait for.
        replaceFile(
            QStringLiteral("[%1]\n%2=%3\n")
                .arg(key.section(u'/', 0, 0), key.section(u'/', 1), Convert::boolText(!before)));
        QVERIFY(changed.wait(3000));
        QCOMPARE(action->isChecked(), !before);
    }

    // One replaced file carries good and bad values together. The good ones must be applied, the
    // bad one must be reported once and leave the value in use alone, and after the controller is
    // stopped a further edit must have no effect.
    void handEditAppliedThroughTheController()
    {
        Clock clock;
        // This creates the settings file, which has to exist because the edit below removes it. It
        // also starts the clock in 24-hour form, so the edit to 12-hour is a real change.
        WriteSetting(Keys::TimeFormat, QString::fromLatin1(ClockFormat::H24));
        clock.start();
        Trap trap(QStringLiteral("Main.Load"));
        clock.c.watchHandEdits(trap);
        clock.c.setRunning(true);
        QSignalSpy blinkMark(&clock.c, &ClockController::blinkChanged);
        QSignalSpy twelveHour(&clock.c, &ClockController::twelveHourChanged);
        QSignalSpy snapMark(&clock.c, &ClockController::snapChanged);
        QSignalSpy moved(&clock.c, &ClockController::positionEdited);
        // Another program replaces the file: blinking and 12-hour on, a snap
        // setting that does not convert and a new left position.
        const QString path = SettingsStore::FileName();
        WriteFile(path + ".new", "[General]\nTimeFormat=hh:mm:ss AMPM\nBlink=True\nSnap=Perhaps\n"
                                 "\n[Options]\nLeftPos=1500\n");
        QVERIFY(QFile::remove(path) && QFile::rename(path + ".new", path));
        // Only the blink signal is waited for. The other spies are read right after it, so the
        // rest of the same edit has to have been applied by then.
        QVERIFY(blinkMark.wait(3000));
        QCOMPARE(blinkMark.at(0).at(0).toBool(), true);
        QCOMPARE(twelveHour.at(0).at(0).toBool(), true);
        QVERIFY(snapMark.isEmpty());
        QVERIFY(clock.c.snapping()); // the value in use stays
        QCOMPARE(clock.env.fake->messages.size(), 1);
        QVERIFY(clock.env.fake->messages[0].title.endsWith(u" in Settings.Read"));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0).at(0).value<std::optional<float>>(), std::optional<float>(1500));
        // The edit names only LeftPos, yet the signal carries a second value, 100.
        QCOMPARE(moved.at(0).at(1).value<std::optional<float>>(), std::optional<float>(100));
        QCOMPARE(clock.tickAt(QTime(13, 5, 9)).text, QStringLiteral("01:05:09"));
        // The edited settings work together: 13 shows as 01, and in the second half of the second
        // the colons give way to blanks.
        QCOMPARE(clock.tickAt(QTime(13, 5, 9, 500)).text, QStringLiteral("01 05 09"));
        // Stopped, it applies nothing.
        clock.c.setRunning(false);
        WriteFile(path + ".new", "[General]\nBlink=False\n");
        QVERIFY(QFile::remove(path) && QFile::rename(path + ".new", path));
        // No signal is expected, so there is nothing to wait for but time. The pause has to stay
        // longer than an edit takes to be noticed, or the checks below would run before it could
        // have an effect.
        QTest::qWait(1500);
        QCOMPARE(blinkMark.size(), 1);
        QVERIFY(clock.c.blinking());
    }
};

// The test class is declared in this source file and not in a header, so the moc output has to be
// included at its end. Without it the class has no meta-object, and the program does not link.
QTEST_MAIN(TestClockController)
#include "tst_clockcontroller.moc"
