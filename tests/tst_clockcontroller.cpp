// The clock's logic driven without a window: the tick's text, blinking and
// period, the alarm, the menu commands' settings, the login entry, the time
// of the next wake and a hand edit of the settings file.
#include "TestEnv.h"
#include "TestFiles.h"
#include "app/ClockController.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/Conversions.h"
#include "support/ProgramState.h"
#include "support/Trap.h"

#include <QSignalSpy>
#include <functional>

namespace {
QString storeText()
{
    QFile f(SettingsStore::FileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The clock on the test's platform, its settings read as start-up reads them.
struct Clock
{
    TestEnv env;
    QObject window; // what the controller's boxes are owned by
    ClockController c{&window};

    void start()
    {
        c.readFormat();
        c.readSnap();
        c.readBlink();
        Trap trap(QStringLiteral("Main.Load"));
        c.readAlarm(trap);
    }
    ClockTick tickAt(const QTime &t)
    {
        env.fake->setTime(t);
        return c.tick(env.fake->clock);
    }
};
} // namespace

class TestClockController : public QObject
{
    Q_OBJECT
private slots:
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
        QTest::newRow("24h blinking")
            << ClockFormat::H24 << true
            << QStringList{"13:05:09", "13:05:09", "13 05 09", "13 05 09", "13:05:10", "13:05:10"}
            << false;
        // Cut to eight characters: the AM/PM mark does not show.
        QTest::newRow("12h") << ClockFormat::H12 << false
                             << QStringList{"01:05:09", "01:05:09", "01:05:09",
                                            "01:05:09", "01:05:10", "01:05:10"}
                             << true;
        QTest::newRow("12h blinking")
            << ClockFormat::H12 << true
            << QStringList{"01:05:09", "01:05:09", "01 05 09", "01 05 09", "01:05:10", "01:05:10"}
            << true;
        // Another format keeps the formats in use: none before the first, so
        // the system's own form of the time.
        const QString own = DisplayTime(QTime(13, 5, 9), QString());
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
        WriteSetting(Keys::TimeFormat, format);
        WriteSetting(Keys::Blink, Convert::boolText(blink));
        QSignalSpy mark(&clock.c, &ClockController::twelveHourChanged);
        clock.start();
        QCOMPARE(mark.size(), 1);
        QCOMPARE(mark.at(0).at(0).toBool(), twelveHourMark);
        QCOMPARE(clock.c.blinking(), blink);
        QStringList shown;
        for (const QTime &at :
             {QTime(13, 5, 9), QTime(13, 5, 9, 499), QTime(13, 5, 9, 500), QTime(13, 5, 9, 999),
              QTime(13, 5, 10, 250), QTime(13, 5, 10, 250)}) {
            shown << clock.tickAt(at).text;
            QCOMPARE(clock.c.colonsShown(), !blink || at.msec() < 500);
        }
        QCOMPARE(shown, texts);
        QCOMPARE(clock.c.text(), shown.last());
    }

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
        QSignalSpy icon(&clock.c, &ClockController::alarmIconShown);
        QSignalSpy tip(&clock.c, &ClockController::alarmTipChanged);
        clock.start();
        // A value neither true nor false is reported by start-up's trap and shows no icon.
        QCOMPARE(icon.size(), enabled == u"maybe" ? 0 : 1);
        if (!icon.isEmpty()) QCOMPARE(icon.at(0).at(0).toBool(), rings == 1);
        QCOMPARE(tip.at(0).at(0).toString(), QStringLiteral("Alarm Set to 07:00:00"));
        clock.env.fake->messages.clear();
        // Ticks twice a second from 06:59:58 to 07:00:04.
        clock.env.fake->setTime(QTime(6, 59, 58));
        for (int i = 0; i < 12; ++i) {
            clock.c.checkAlarm(clock.env.fake->clock);
            const bool passed = clock.env.fake->clock.time() >= QTime(7, 0, 0);
            QCOMPARE(clock.env.fake->soundsPlayed.size(), passed ? rings : 0);
            clock.env.fake->advance(500);
        }
        QCOMPARE(clock.env.fake->soundsPlayed,
                 QStringList(rings ? QStringList{"/sounds/bell.wav"} : QStringList{}));
        const int messages = rings && !message.isEmpty() ? 1 : 0;
        QCOMPARE(clock.env.fake->alarmBoxes.size(), messages);
        if (messages) {
            const auto &box = clock.env.fake->alarmBoxes.first();
            QCOMPARE(box.text, message);
            QCOMPARE(box.title, QStringLiteral("Horavell Alarm Notification - 07:00:00"));
            QCOMPARE(box.owner, &clock.window); // beside it, never waited for
        }
    }

    void menuCommandsWriteTheirSetting_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("state"); // blink, snap, on top, display format after it
        QTest::newRow("blink on") << "blink"
                                  << "[General]\nBlink=True\n"
                                  << "True True True hh:mm:ss";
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
        QVERIFY(clock.c.readOnTop().value_or(false));
        QFile::remove(SettingsStore::FileName());
        SettingsStore::Reopen();
        QSignalSpy restack(&clock.c, &ClockController::onTopWanted);
        QSignalSpy blinkMark(&clock.c, &ClockController::blinkChanged);
        QSignalSpy snapMark(&clock.c, &ClockController::snapChanged);
        QSignalSpy sizeMark(&clock.c, &ClockController::sizeMarkChanged);
        QSignalSpy outer(&clock.c, &ClockController::outerSizeChanged);
        const QMap<QString, std::function<void()>> commands{
            {"blink", [&] { clock.c.toggleBlink(); }},
            {"12h", [&] { clock.c.setTwelveHour(true); }},
            {"24h", [&] { clock.c.setTwelveHour(false); }},
            {"unsnap", [&] { clock.c.setSnap(false); }},
            {"below",
             [&] {
                 clock.c.setOnTop(false);
                 QCOMPARE(restack.size(), 1);
                 QCOMPARE(clock.c.readOnTop(), std::optional<bool>(false));
             }},
            {"double", [&] { clock.c.setSize(QStringLiteral("Double")); }},
        };
        for (const QString &name : command.split(u' '))
            commands.value(name)();
        QCOMPARE(storeText(), file);
        const QString now = QStringList{Convert::boolText(clock.c.blinking()),
                                        Convert::boolText(clock.c.snapping()),
                                        Convert::boolText(clock.c.onTop()), clock.c.colonFormat()}
                                .join(u' ');
        QCOMPARE(now, state);
        // The marks follow what each command set.
        if (!blinkMark.isEmpty()) QCOMPARE(blinkMark.last().at(0).toBool(), clock.c.blinking());
        if (!snapMark.isEmpty()) QCOMPARE(snapMark.last().at(0).toBool(), clock.c.snapping());
        if (command == u"double") {
            QCOMPARE(sizeMark.size(), 1);
            QCOMPARE(sizeMark.at(0).at(0).value<ClockSizeKind>(), ClockSizeKind::Double);
            const SizeSpec &spec = SpecOf(ClockSizeKind::Double);
            QCOMPARE(outer.at(0).at(0).toInt(), spec.outerWidth);
            QCOMPARE(clock.c.geometry().kind, ClockSizeKind::Double);
            QCOMPARE(clock.c.geometry().gridWidth, spec.gridWidth);
            QCOMPARE(clock.c.geometry().fontPoints, 22 * spec.fontFactor);
        }
    }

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
            WriteSetting(Keys::Startup, how.right(1));
            clock.c.applyStoredStartAtLogin();
            QCOMPARE(mark.size(), how == u"stored 2" ? 0 : 1);
            if (!mark.isEmpty()) QCOMPARE(mark.at(0).at(0).toBool(), entryAfter);
        }
        QCOMPARE(clock.env.fake->autostart, entryAfter);
        QCOMPARE(clock.env.fake->autostartCreated, created);
        QCOMPARE(clock.env.fake->autostartRemoved, removed);
        QCOMPARE(storeText(), file);
    }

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
        QVERIFY(next > at);
        QVERIFY(at.msecsTo(next) <= (blink ? 500 : 1000));
    }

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
        const QSize size(ToPixels(2505), ToPixels(630));
        QCOMPARE(clock.c.snapped(at, size), snapped);
        clock.c.takeLimits(QRect(0, 0, 1024, 768));
        QCOMPARE(clock.c.maxLeft(), MaxLeftOf(QRect(0, 0, 1024, 768), 2505));
        QCOMPARE(clock.c.maxTop(), MaxTopOf(QRect(0, 0, 1024, 768), 630));
    }

    void handEditAppliedThroughTheController()
    {
        Clock clock;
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
        QVERIFY(blinkMark.wait(3000));
        QCOMPARE(blinkMark.at(0).at(0).toBool(), true);
        QCOMPARE(twelveHour.at(0).at(0).toBool(), true);
        QVERIFY(snapMark.isEmpty());
        QVERIFY(clock.c.snapping()); // the value in use stays
        QCOMPARE(clock.env.fake->messages.size(), 1);
        QVERIFY(clock.env.fake->messages[0].title.endsWith(u" in Settings.Read"));
        QCOMPARE(moved.size(), 1);
        QCOMPARE(moved.at(0).at(0).value<std::optional<float>>(), std::optional<float>(1500));
        QCOMPARE(moved.at(0).at(1).value<std::optional<float>>(), std::optional<float>(100));
        QCOMPARE(clock.tickAt(QTime(13, 5, 9)).text, QStringLiteral("01:05:09"));
        QCOMPARE(clock.tickAt(QTime(13, 5, 9, 500)).text, QStringLiteral("01 05 09"));
        // Stopped, it applies nothing.
        clock.c.setRunning(false);
        WriteFile(path + ".new", "[General]\nBlink=False\n");
        QVERIFY(QFile::remove(path) && QFile::rename(path + ".new", path));
        QTest::qWait(1500);
        QCOMPARE(blinkMark.size(), 1);
        QVERIFY(clock.c.blinking());
    }
};

QTEST_MAIN(TestClockController)
#include "tst_clockcontroller.moc"
