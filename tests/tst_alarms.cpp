// Several alarms over days of a clock in a zone with daylight saving: their
// days, Once, two at one second, clock steps and sleep; bad Days values; the
// icon's tip naming the next alarm.
#include "TestEnv.h"
#include "app/AlarmList.h"
#include "app/ClockController.h"
#include "app/frmAlarms.h"
#include "settings/SettingsStore.h"
#include "support/ProgramState.h"
#include "support/Trap.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimeZone>
#include <QTreeWidget>

namespace {

// Plays stored alarm settings against a fake clock in Berlin time and compares what rang, what was
// told and what was written back. The schedule and tip tests share one path: entries go into the
// settings store, Clock::start has a ClockController read them, and checkAlarm is then called by
// hand with chosen times, so days pass without waiting. The window tests have no controller: they
// type into the alarm editors and read the store and the shared program state. Writes that come
// back through the event loop need processEvents or a QTRY check before their effect can be seen.
const QTimeZone Berlin("Europe/Berlin");

// "Alarm2/Time=07:00:00" and the like, written as a hand edit would leave them.
void store(const QStringList &entries)
{
    // An entry needs a slash and, after it, an equals sign. In "Alarm2/Time=07:00:00" they stand
    // at 6 and 11, so the key is the 11 - 6 - 1 = 4 characters from 7, "Time". The first equals
    // sign ends the key, so a value may hold more of them.
    for (const QString &entry : entries) {
        const qsizetype slash = entry.indexOf(u'/'), equals = entry.indexOf(u'=');
        SettingsStore::WriteSetting(entry.left(slash), entry.mid(slash + 1, equals - slash - 1),
                                    entry.mid(equals + 1));
    }
}

QString stored(const char *section, const char *key)
{
    return SettingsStore::ReadSetting(QLatin1String(section), QLatin1String(key), "<none>");
}

// The editor the window opened last.
frmAlarmEdit *editor(frmAlarms &w)
{
    // An earlier editor may still be a child of the window, so the last one found is taken. With
    // no editor the result is null, which the window test checks before typing.
    const auto all = w.findChildren<frmAlarmEdit *>(QStringLiteral("frmAlarmEdit"));
    return all.isEmpty() ? nullptr : all.last();
}

// Puts text in place of what the box holds, by key events as a user would. Empty text leaves the
// box empty, as the deletion comes first. A missing box records a failure but returns from this
// helper alone; the caller runs on.
void type(QWidget *in, const char *name, const QString &text)
{
    auto *box = in->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(box, name);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Takes the date and time as read and places them in Berlin, so the zone of the machine running
// the tests does not become the zone of the result. An offset written in the text would be
// dropped, so the texts carry none.
QDateTime berlin(const QString &text)
{
    return QDateTime(QDateTime::fromString(text, Qt::ISODate).date(),
                     QDateTime::fromString(text, Qt::ISODate).time(), Berlin);
}

// The order of the members matters: C++ builds them downwards and destroys them upwards, so the
// environment and the parent object exist before the controller and outlive it.
struct Clock
{
    TestEnv env;
    QObject window;
    ClockController c{&window};

    // Settings must be stored before this call, since the alarms are read here. The fake clock is
    // set first, so that the reading, and the tip that names the next alarm, start from the given
    // time.
    void start(const QDateTime &at)
    {
        env.fake->clock = at;
        c.readFormat();
        Trap trap(QStringLiteral("Main.Load"));
        c.readAlarm(trap);
        c.setRunning(true);
    }
};

} // namespace

class TestAlarms : public QObject
{
    Q_OBJECT
private slots:
    // Without time zone data on the machine the zone is invalid and no expected time would mean
    // anything. Qt Test runs this first and skips the other tests if it fails.
    void initTestCase() { QVERIFY(Berlin.isValid()); }

    // Ticks every 20 seconds (alarms at whole minutes ring at their tick)
    // from start to end, Berlin time; steps move the clock when a tick reaches
    // their time. Each ring is recorded as "<local time> #<alarm>".
    void scheduleOverDays_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Several steps may be given; each must name a time that falls exactly on a tick, or it is
        // not applied.
        QTest::addColumn<QStringList>("steps"); // "<local time> <seconds moved>"
        QTest::addColumn<QStringList>("rings");
        QTest::addColumn<QStringList>("stored"); // what the file holds afterwards
        const QStringList daily{"Alarm/Enabled=True", "Alarm/Time=07:00:00", "Alarm/Sound=#1"};
        // 2025-01-06 is a Monday.
        QTest::newRow("alarm 1 every day, no Days")
            << daily << "2025-01-06T00:00:00"
            << "2025-01-08T12:00:00" << QStringList{}
            << QStringList{"2025-01-06T07:00:00 #1", "2025-01-07T07:00:00 #1",
                           "2025-01-08T07:00:00 #1"}
            << QStringList{"Alarm/Enabled=True"};
        // The Days text mixes case and has a space after a comma, and must still read as Monday,
        // Wednesday and Friday. The run goes from Sunday to Sunday, so the other days get their
        // chance to ring wrongly.
        QTest::newRow("weekdays of alarm 2")
            << QStringList{"Alarm2/Enabled=True", "Alarm2/Time=06:30:00", "Alarm2/Sound=#2",
                           "Alarm2/Days=Mon, wed,FRI"}
            << "2025-01-05T00:00:00"
            << "2025-01-12T23:59:00" << QStringList{}
            << QStringList{"2025-01-06T06:30:00 #2", "2025-01-08T06:30:00 #2",
                           "2025-01-10T06:30:00 #2"}
            << QStringList{"Alarm2/Enabled=True"};
        // The start at 06:00 is already past 05:00, so the alarm waits for Tuesday. The run goes
        // on past Wednesday 05:00 to show that it stays silent. Enabled turns False in the file
        // while Days keeps Once.
        QTest::newRow("Once: the next time reached, then off")
            << QStringList{"Alarm3/Enabled=True", "Alarm3/Time=05:00:00", "Alarm3/Sound=#3",
                           "Alarm3/Days=Once"}
            << "2025-01-06T06:00:00"
            << "2025-01-08T12:00:00" << QStringList{} << QStringList{"2025-01-07T05:00:00 #3"}
            << QStringList{"Alarm3/Enabled=False", "Alarm3/Days=Once"};
        QTest::newRow("alarm 1 Once")
            << (daily + QStringList{"Alarm/Days=Once"}) << "2025-01-06T00:00:00"
            << "2025-01-07T12:00:00" << QStringList{} << QStringList{"2025-01-06T07:00:00 #1"}
            << QStringList{"Alarm/Enabled=False"};
        // Alarm 5 has the same time but is disabled, so it must be absent from the rings. The
        // expected order within one tick is by alarm number, 1 before 9, although the lists are
        // compared in order.
        QTest::newRow("two alarms at one second both ring")
            << (daily + QStringList{"Alarm9/Enabled=True", "Alarm9/Time=07:00:00",
                                    "Alarm9/Sound=#9", "Alarm5/Enabled=False",
                                    "Alarm5/Time=07:00:00", "Alarm5/Sound=#5"})
            << "2025-01-06T00:00:00"
            << "2025-01-07T12:00:00" << QStringList{}
            << QStringList{"2025-01-06T07:00:00 #1", "2025-01-06T07:00:00 #9",
                           "2025-01-07T07:00:00 #1", "2025-01-07T07:00:00 #9"}
            << QStringList{};
        // 02:30 does not exist on 2025-03-30: the alarm rings at the jump, 03:00.
        QTest::newRow("a daylight-saving day")
            << QStringList{"Alarm4/Enabled=True", "Alarm4/Time=02:30:00", "Alarm4/Sound=#4",
                           "Alarm4/Days=Sun",     "Alarm2/Enabled=True",  "Alarm2/Time=02:30:00",
                           "Alarm2/Sound=#2",     "Alarm2/Days=Sat,Mon"}
            << "2025-03-29T00:00:00"
            << "2025-03-31T12:00:00" << QStringList{}
            << QStringList{"2025-03-29T02:30:00 #2", "2025-03-30T03:00:00 #4",
                           "2025-03-31T02:30:00 #2"}
            << QStringList{};
        // On 2025-10-26 the reading 02:30 comes twice, an hour apart. The recorded text holds no
        // offset, so a second ring would show as a second equal entry.
        QTest::newRow("the repeated hour rings once")
            << QStringList{"Alarm2/Enabled=True", "Alarm2/Time=02:30:00", "Alarm2/Sound=#2"}
            << "2025-10-25T12:00:00"
            << "2025-10-26T12:00:00" << QStringList{} << QStringList{"2025-10-26T02:30:00 #2"}
            << QStringList{};
        // The tick at 07:10:00 is followed by 07:10:20 less 1800 seconds, 06:40:20. The clock then
        // passes 07:00 on Monday again, and alarm 1 must not ring twice. Alarm 2 is for Tuesday,
        // so passing 07:05 twice on Monday rings nothing.
        QTest::newRow("a step back over an alarm rung")
            << (daily + QStringList{"Alarm2/Enabled=True", "Alarm2/Time=07:05:00",
                                    "Alarm2/Sound=#2", "Alarm2/Days=Tue"})
            << "2025-01-06T06:00:00"
            << "2025-01-07T12:00:00" << QStringList{"2025-01-06T07:10:00 -1800"}
            << QStringList{"2025-01-06T07:00:00 #1", "2025-01-07T07:00:00 #1",
                           "2025-01-07T07:05:00 #2"}
            << QStringList{};
        // After the tick at 06:30:00 comes 07:30:20, which is 30 and 25 minutes past the two
        // alarms. That is too late for either to ring on Monday; both ring on Tuesday as usual.
        QTest::newRow("a sleep of an hour over the alarms")
            << (daily + QStringList{"Alarm2/Enabled=True", "Alarm2/Time=07:05:00",
                                    "Alarm2/Sound=#2", "Alarm2/Days=Mon,Tue"})
            << "2025-01-06T06:00:00"
            << "2025-01-07T12:00:00" << QStringList{"2025-01-06T06:30:00 3600"}
            << QStringList{"2025-01-07T07:00:00 #1", "2025-01-07T07:05:00 #2"} << QStringList{};
    }
    void scheduleOverDays()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, rings);
        QFETCH(QStringList, stored);
        Clock clock;
        store(settings);
        clock.start(berlin(start));
        // Valid settings, in whatever case or spacing, must start without a message.
        QVERIFY(clock.env.fake->messages.isEmpty());
        QStringList rung;
        // Time is counted in milliseconds since the epoch, not in local readings, so the zone's
        // changes come by themselves: on 2025-03-30 the tick after 01:59:40 reads 03:00:00.
        qint64 at = berlin(start).toMSecsSinceEpoch();
        const qint64 last = berlin(end).toMSecsSinceEpoch();
        while (at <= last) {
            const QDateTime now = QDateTime::fromMSecsSinceEpoch(at, Berlin);
            const QString local = now.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss"));
            clock.env.fake->clock = now;
            // One tick can play several sounds, so those added since this count are recorded one
            // by one. The rows give each alarm a sound with its own number, which is how the
            // record tells them apart.
            const qsizetype before = clock.env.fake->soundsPlayed.size();
            clock.c.checkAlarm(now);
            for (qsizetype i = before; i < clock.env.fake->soundsPlayed.size(); ++i)
                rung << local + u' ' + clock.env.fake->soundsPlayed.at(i);
            QCoreApplication::processEvents(); // the switch-off of Once is read back
            at += 20000;
            // Each step once: a clock put back reaches its time again.
            for (QString &step : steps)
                if (step.startsWith(local)) {
                    // This comes on top of the 20 seconds already added, so a step of 3600 puts
                    // the next tick 3620 seconds on.
                    at += step.section(u' ', 1).toLongLong() * 1000;
                    // An empty string does not start with a local time, so a cleared step cannot
                    // match again.
                    step.clear();
                }
        }
        QCOMPARE(rung, rings);
        for (const QString &entry : stored) {
            const qsizetype slash = entry.indexOf(u'/'), equals = entry.indexOf(u'=');
            QCOMPARE(SettingsStore::ReadSetting(entry.left(slash),
                                                entry.mid(slash + 1, equals - slash - 1), "?"),
                     entry.mid(equals + 1));
        }
    }

    // A Days value that does not read is told once, at start-up, and its
    // alarm stays off; later reads of the file tell it no more.
    void badDaysToldOnceAndOff_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<QString>("told");
        // "Mondays" begins with a valid day name, and that must not be enough.
        QTest::newRow("alarm 1") << QStringList{"Alarm/Enabled=True", "Alarm/Time=07:00:00",
                                                "Alarm/Days=Mondays"}
                                 << "Alarm 1 is off: its days \"Mondays\"";
        // The empty item between the two commas spoils the whole list; Mon and Tue are not kept.
        QTest::newRow("alarm 2, a list")
            << QStringList{"Alarm2/Enabled=True", "Alarm2/Time=07:00:00", "Alarm2/Days=Mon,,Tue"}
            << "Alarm 2 is off: its days \"Mon,,Tue\"";
        QTest::newRow("alarm 7, Once among days")
            << QStringList{"Alarm7/Enabled=True", "Alarm7/Time=07:00:00", "Alarm7/Days=Once,Mon"}
            << "Alarm 7 is off";
    }
    // The start is a Monday at 06:00, so a lenient reading that took Monday out of any of these
    // values would ring at 07:00 and be caught.
    void badDaysToldOnceAndOff()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, told);
        Clock clock;
        store(settings);
        // The spy must exist before start, because the signals of the first reading are sent
        // during it.
        QSignalSpy icon(&clock.c, &ClockController::alarmIconShown);
        clock.start(berlin("2025-01-06T06:00:00"));
        QCOMPARE(clock.env.fake->messages.size(), 1);
        QVERIFY2(clock.env.fake->messages.first().text.contains(told),
                 qPrintable(clock.env.fake->messages.first().text));
        // Either no signal or a last one of false will do: both leave the icon hidden.
        QVERIFY(icon.isEmpty() || !icon.last().at(0).toBool());
        // A change of another alarm reads them all again, without a word.
        icon.clear();
        store({"Alarm3/Message=later"});
        // The spy was emptied above, so a new signal proves that the alarms were read again and
        // that the message count below covers that reading.
        QTRY_VERIFY(!icon.isEmpty());
        QCOMPARE(icon.last().at(0).toBool(), false);
        // 180 ticks of 20 seconds make an hour, so this runs from 06:00 to 09:00, well past the
        // alarm.
        for (int s = 0; s < 3 * 180; ++s) {
            clock.env.fake->advance(20000);
            clock.c.checkAlarm(clock.env.fake->clock);
        }
        QCOMPARE(clock.env.fake->soundsPlayed, QStringList{});
        QCOMPARE(clock.env.fake->messages.size(), 1);
    }

    // The icon shows while any alarm is on; its tip names the next to ring.
    void tipNamesTheNextAlarm_data()
    {
        QTest::addColumn<QStringList>("settings");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("tip");
        // At Sunday 2025-01-05 12:00.
        const QStringList one{"Alarm/Enabled=True", "Alarm/Time=07:00:00"};
        // Alarm 1 has a wording of its own, without a day. The other alarms are announced with day
        // and time.
        QTest::newRow("alarm 1 alone") << one << true << "Alarm Set to 07:00:00";
        QTest::newRow("alarm 2 first")
            << (one + QStringList{"Alarm2/Enabled=True", "Alarm2/Time=06:45:00", "Alarm2/Days=Mon"})
            << true << "Next alarm: Mon 06:45:00";
        QTest::newRow("alarm 1 first")
            << (one + QStringList{"Alarm2/Enabled=True", "Alarm2/Time=07:30:00"}) << true
            << "Alarm Set to 07:00:00";
        QTest::newRow("alarm 2 first but off")
            << (one + QStringList{"Alarm2/Enabled=False", "Alarm2/Time=06:00:00"}) << true
            << "Alarm Set to 07:00:00";
        // 18:00 is still ahead at Sunday noon, so the day named is today's.
        QTest::newRow("alarm 2 later today, alarm 1 off")
            << QStringList{"Alarm/Enabled=False", "Alarm/Time=07:00:00", "Alarm3/Enabled=True",
                           "Alarm3/Time=18:00:00"}
            << true << "Next alarm: Sun 18:00:00";
        QTest::newRow("alarm 2 on Friday only")
            << QStringList{"Alarm4/Enabled=True", "Alarm4/Time=07:00:00", "Alarm4/Days=Fri"} << true
            << "Next alarm: Fri 07:00:00";
    }
    void tipNamesTheNextAlarm()
    {
        QFETCH(QStringList, settings);
        QFETCH(bool, shown);
        QFETCH(QString, tip);
        Clock clock;
        store(settings);
        QSignalSpy icon(&clock.c, &ClockController::alarmIconShown);
        QSignalSpy tips(&clock.c, &ClockController::alarmTipChanged);
        clock.start(berlin("2025-01-05T12:00:00"));
        QVERIFY(!icon.isEmpty() && !tips.isEmpty());
        // Start may signal more than once; the last value is what the user is left with.
        QCOMPARE(icon.last().at(0).toBool(), shown);
        QCOMPARE(tips.last().at(0).toString(), tip);
    }

    // Once alarm 2 has rung, the tip names the next, and a hand edit that
    // turns it off brings back alarm 1's own tip.
    void tipFollowsRingsAndEdits()
    {
        Clock clock;
        store({"Alarm/Enabled=True", "Alarm/Time=07:00:00", "Alarm2/Enabled=True",
               "Alarm2/Time=06:00:00"});
        QSignalSpy tips(&clock.c, &ClockController::alarmTipChanged);
        clock.start(berlin("2025-01-06T05:59:40"));
        QCOMPARE(tips.last().at(0).toString(), QStringLiteral("Next alarm: Mon 06:00:00"));
        // The first check is at 05:59:40 and the second at 06:00:00, where alarm 2 rings. The
        // clock is left at 06:00:20.
        for (int i = 0; i < 2; ++i) {
            clock.c.checkAlarm(clock.env.fake->clock);
            clock.env.fake->advance(20000);
        }
        QCOMPARE(clock.env.fake->soundsPlayed.size(), 1);
        QCOMPARE(tips.last().at(0).toString(), QStringLiteral("Alarm Set to 07:00:00"));
        // This jumps over 07:00 by half an hour. With both of Monday's alarms behind, the earliest
        // left is alarm 2 on Tuesday.
        clock.env.fake->setTime(QTime(7, 30));
        clock.c.checkAlarm(clock.env.fake->clock);
        QCOMPARE(tips.last().at(0).toString(), QStringLiteral("Next alarm: Tue 06:00:00"));
        store({"Alarm2/Enabled=False"});
        QTRY_COMPARE(tips.last().at(0).toString(), QStringLiteral("Alarm Set to 07:00:00"));
    }

    // The Alarms window: alarm 1 is the Alarm tab's; Add, Edit and Remove
    // write the sections at each editor's OK.
    void alarmsWindowWritesTheSections()
    {
        TestEnv env;
        store({"Alarm/Enabled=True", "Alarm/Time=07:00:00", "Alarm/Message=Tea"});
        // No controller runs here to read the file, so the alarm time in the shared state is set
        // by hand to match it.
        State().AlarmTime = QStringLiteral("07:00:00");
        QPointer<frmAlarms> w = &ShowAlarms();
        QCOMPARE(&ShowAlarms(), w.data()); // one at a time
        auto *list = w->findChild<QTreeWidget *>(QStringLiteral("lstAlarms"));
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("07:00:00"));
        QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("Every day"));
        // Alarm 1 belongs to the Alarm tab, so with it alone in the list there is nothing to
        // remove.
        QVERIFY(!w->findChild<QPushButton *>(QStringLiteral("cmdRemove"))->isEnabled());

        w->cmdAdd_Click();
        QVERIFY(editor(*w));
        type(editor(*w), "txtHours", "6");
        type(editor(*w), "txtMinutes", "30");
        // An empty box counts as zero and single digits are padded, so 6, 30 and nothing are
        // stored as 06:30:00.
        type(editor(*w), "txtSeconds", "");
        type(editor(*w), "txtDays", "mon, fri");
        type(editor(*w), "txtMessage", "Gym");
        editor(*w)->cmdOK_Click();
        // The first added alarm goes to section Alarm2 and is enabled without the test asking for
        // it.
        QCOMPARE(stored("Alarm2", "Enabled"), QStringLiteral("True"));
        QCOMPARE(stored("Alarm2", "Time"), QStringLiteral("06:30:00"));
        QCOMPARE(stored("Alarm2", "Days"), QStringLiteral("Mon,Fri"));
        QCOMPARE(stored("Alarm2", "Message"), QStringLiteral("Gym"));
        QTRY_COMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("Mon,Fri"));

        // Alarm 1 here is the Alarm tab's: its section, and the alarm in use.
        list->setCurrentItem(list->topLevelItem(0));
        w->cmdEdit_Click();
        // The hours, seconds and message are left untouched, so the checks below also show that
        // the editor was filled from the stored alarm: 07 and Tea survive.
        type(editor(*w), "txtMinutes", "15");
        type(editor(*w), "txtDays", "Once");
        editor(*w)->cmdOK_Click();
        QCOMPARE(stored("Alarm", "Time"), QStringLiteral("07:15:00"));
        QCOMPARE(stored("Alarm", "Days"), QStringLiteral("Once"));
        QCOMPARE(stored("Alarm", "Message"), QStringLiteral("Tea"));
        QCOMPARE(State().AlarmTime, QStringLiteral("07:15:00"));
        QCOMPARE(State().AlarmEnabled, QStringLiteral("True"));

        QTRY_COMPARE(list->topLevelItemCount(), 2);
        list->setCurrentItem(list->topLevelItem(1));
        QVERIFY(w->findChild<QPushButton *>(QStringLiteral("cmdRemove"))->isEnabled());
        w->cmdRemove_Click();
        QVERIFY(!SettingsStore::Contains(QStringLiteral("Alarm2"), QStringLiteral("Time")));
        QCOMPARE(list->topLevelItemCount(), 1);
        QVERIFY(env.fake->messages.isEmpty());
        w->close();
        // The window is deleted through the event loop after closing. The QPointer then turns
        // null, and AlarmsIfLoaded must agree.
        QTRY_VERIFY(!w);
        QVERIFY(AlarmsIfLoaded() == nullptr);
    }

    // The time boxes answer as the Alarm tab's do; days that do not read are
    // refused at OK and nothing is written.
    void alarmsWindowValidates_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("told");
        QTest::newRow("hours out of range")
            << "txtHours"
            << "25"
            << "The hours value you have specified is out of range, it must be between 00 and 23";
        QTest::newRow("seconds not a number")
            << "txtSeconds"
            << "x"
            << "You must enter an integer between 00 and 59 for the seconds value";
        QTest::newRow("bad days") << "txtDays"
                                  << "Weekends"
                                  << "The days value you have specified is not valid";
    }
    void alarmsWindowValidates()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, told);
        TestEnv env;
        QPointer<frmAlarms> w = &ShowAlarms();
        w->cmdAdd_Click();
        // The temporary behind qPrintable lives until the end of this statement, long enough for
        // the lookup by name.
        type(editor(*w), qPrintable(box), text);
        editor(*w)->cmdOK_Click();
        QVERIFY(!env.fake->messages.isEmpty());
        QVERIFY2(env.fake->messages.first().text.startsWith(told),
                 qPrintable(env.fake->messages.first().text));
        QCOMPARE(env.fake->messages.first().title, QStringLiteral("Horavell Validation Error"));
        const bool days = box == u"txtDays";
        // A wrong time entry is emptied and the alarm saved; wrong days keep the editor open.
        QCOMPARE(SettingsStore::Contains(QStringLiteral("Alarm2"), QStringLiteral("Time")), !days);
        // The refused entry counts as zero and the other boxes were left alone, so 25 hours ends
        // up as 00:00:00.
        if (!days) QCOMPARE(stored("Alarm2", "Time"), QStringLiteral("00:00:00"));
        // With wrong days the editor is still open here; as a child of the window it goes when the
        // window is deleted.
        w->close();
        QTRY_VERIFY(!w);
    }
};

// The class is declared in this source file, so the moc output included below must come after it.
QTEST_MAIN(TestAlarms)
#include "tst_alarms.moc"
