// Ringing an alarm on the test's platform: the sound and its limit, the box
// with Snooze and the notification answering each other, the snooze on the
// fake clock; and the rule that tells missed alarms, with LastSeen's upkeep.
#include "TestEnv.h"
#include "app/AlarmRinger.h"
#include "app/MissedAlarms.h"
#include "settings/SettingsTable.h"

#include <QTimeZone>

namespace {
// The alarm most tests ring. It is constant, so a test wanting another message or number changes a
// copy.
const AlarmRing Wake{1, QStringLiteral("07:00:00"), QStringLiteral("/sounds/bell.wav"),
                     QStringLiteral("Wake up")};

// An alarm ringer on a fake platform. The members' order matters: the environment and the window
// are built before the ringer that uses them and destroyed after it, and fake refers into env.
struct Ringer
{
    TestEnv env;
    QObject window;
    AlarmRinger ringer{&window};
    FakePlatform &fake = *env.fake;

    // The ringer member is already built when these keys are written, so it must read its settings
    // when it rings and not on construction.
    explicit Ringer(const QMap<QString, QString> &alarmKeys = {})
    {
        // The bytes qPrintable gives live only to the end of the statement, so the key is made
        // inside the call and not kept in a variable.
        for (auto it = alarmKeys.cbegin(); it != alarmKeys.cend(); ++it)
            WriteSetting({"Alarm", qPrintable(it.key()), Form::Text}, it.value());
        // A fixed start at the alarm's own time, so that no result depends on when the tests are
        // run.
        fake.setClock(QDateTime(QDate(2026, 12, 22), QTime(7, 0, 0)));
    }
    // What deleteLater left: the boxes the ringer closed and the answered alarms.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Lets the fake time pass, so that sound limits and snoozes fall due without waiting. No event
    // loop runs in between, so objects left for later deletion are cleared by hand afterwards.
    void advanceSeconds(int s)
    {
        // Widened before multiplying: as an int the milliseconds would overflow after about 24
        // days.
        fake.advance(qint64(s) * 1000);
        settle();
    }
};

// The ways a test can answer a ring, on the box or on the notification.
enum class Answer { BoxOk, BoxSnooze, BoxClosed, NoticeSnooze, NoticeDismiss, NoticeUserClosed };
} // namespace

// Lets the enum be a column of test data, which is kept in QVariants. The macro specialises a Qt
// template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Answer)

class TestAlarmRinger : public QObject
{
    Q_OBJECT
private slots:
    // What a ring shows and plays, by the settings.
    void ring_data()
    {
        QTest::addColumn<QString>("ringMinutes"); // empty: not in the file
        QTest::addColumn<QString>("notify");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("looping");
        QTest::addColumn<QString>("boxText"); // empty: no box
        QTest::addColumn<bool>("notice");
        QTest::addColumn<int>("limitMinutes"); // when the sound stops by itself; 0 never

        // With neither key in the file the sound plays once, and the message appears both in a box
        // and as a notification.
        QTest::newRow("as before, with message") << ""
                                                 << ""
                                                 << "Wake up" << false << "Wake up" << true << 0;
        // A sound that plays once without a message needs no box; the notification alone tells of
        // the alarm.
        QTest::newRow("as before, no message") << ""
                                               << ""
                                               << "" << false << "" << true << 0;
        QTest::newRow("repeats, message") << "5"
                                          << ""
                                          << "Wake up" << true << "Wake up" << true << 5;
        // A repeating sound needs something to stop it by. With no message and no notification the
        // box still comes up and shows the time instead.
        QTest::newRow("repeats, no message: the time") << "2"
                                                       << "False"
                                                       << "" << true << "07:00:00" << false << 2;
        QTest::newRow("notify off") << ""
                                    << "False"
                                    << "Wake up" << false << "Wake up" << false << 0;
        // 90 minutes is cut to the upper limit of 60 and not refused.
        QTest::newRow("above the range: 60") << "90"
                                             << ""
                                             << "x" << true << "x" << true << 60;
        // Unreadable values fall back to the defaults: the sound plays once and the notification
        // is shown.
        QTest::newRow("unreadable: once") << "soon"
                                          << "maybe"
                                          << "x" << false << "x" << true << 0;
    }
    void ring()
    {
        QFETCH(QString, ringMinutes);
        QFETCH(QString, notify);
        QFETCH(QString, message);
        QMap<QString, QString> keys;
        // An empty column leaves the key out altogether, so the default is tested and not an empty
        // value.
        if (!ringMinutes.isEmpty()) keys.insert(QStringLiteral("RingMinutes"), ringMinutes);
        if (!notify.isEmpty()) keys.insert(QStringLiteral("Notify"), notify);
        Ringer r(keys);
        AlarmRing alarm = Wake;
        alarm.message = message;
        r.ringer.ring(alarm);
        r.settle();

        QCOMPARE(r.fake.soundsPlayed, QStringList{Wake.sound});
        QTEST(r.fake.soundLooping, "looping");
        QFETCH(QString, boxText);
        // Checked before the list is indexed below; QCOMPARE leaves the function when it fails.
        QCOMPARE(r.fake.alarmBoxes.size(), boxText.isEmpty() ? 0 : 1);
        if (!boxText.isEmpty()) {
            QCOMPARE(r.fake.alarmBoxes[0].text, boxText);
            QCOMPARE(r.fake.alarmBoxes[0].title,
                     QStringLiteral("Horavell Alarm Notification - 07:00:00"));
            QCOMPARE(r.fake.alarmBoxes[0].owner, &r.window);
        }
        QFETCH(bool, notice);
        QCOMPARE(r.fake.notices.size(), notice ? 1 : 0);
        if (notice) {
            const DesktopNotice &n = r.fake.notices[0].notice;
            QCOMPARE(n.summary, QStringLiteral("Alarm 07:00:00"));
            QCOMPARE(n.body, message);
            // The first of each pair is the key that comes back when the button is pressed, the
            // second its label. The comparison covers their order too.
            const QList<std::pair<QString, QString>> actions{{"snooze", "Snooze"},
                                                             {"dismiss", "Dismiss"}};
            QCOMPARE(n.actions, actions);
            // An alarm waiting for an answer is marked critical, unlike the notices of missed
            // alarms.
            QVERIFY(n.critical);
        }

        QFETCH(int, limitMinutes);
        if (limitMinutes > 0) {
            // Tests the limit from both sides: with 5 minutes the sound must still play after 299
            // seconds and stop at 300.
            r.advanceSeconds(limitMinutes * 60 - 1);
            QCOMPARE(r.fake.soundStops, 0);
            r.advanceSeconds(1);
            QCOMPARE(r.fake.soundStops, 1);
            QVERIFY(!r.fake.soundLooping);
            // Silent, but still to be answered.
            QCOMPARE(r.fake.openAlarmBoxes(), boxText.isEmpty() ? 0 : 1);
            // The limit ends the sound, not the ring, which stays open until someone answers.
            QCOMPARE(r.ringer.pending(), 1);
        }
        // Three hours is far beyond both the longest limit and the default snooze, so a ring that
        // repeated by itself would show here.
        r.advanceSeconds(3 * 3600);
        QCOMPARE(r.fake.soundsPlayed.size(), 1); // never rung again unanswered
    }

    // Either answer closes both, stops the sound at once, and a snooze rings
    // the same alarm again after SnoozeMinutes.
    void answer_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("snoozed");
        QTest::newRow("box OK") << Answer::BoxOk << false;
        QTest::newRow("box closed") << Answer::BoxClosed << false;
        QTest::newRow("box Snooze") << Answer::BoxSnooze << true;
        QTest::newRow("notification Snooze") << Answer::NoticeSnooze << true;
        QTest::newRow("notification Dismiss") << Answer::NoticeDismiss << false;
    }
    void answer()
    {
        QFETCH(Answer, answer);
        QFETCH(bool, snoozed);
        // The snooze is shorter than the ring's limit on purpose. The ring starts at 0:00, is
        // answered at 0:20 and rings again at 3:20, so the first ring's limit at 5:00 falls within
        // the second ring and would cut it short if it were still running.
        Ringer r({{"RingMinutes", "5"}, {"SnoozeMinutes", "3"}});
        r.ringer.ring(Wake);
        r.advanceSeconds(20);
        switch (answer) {
        case Answer::BoxOk:
            // The index counts boxes in the order they were shown; closed ones keep their place.
            r.fake.answerAlarmBox(0, AlarmAnswer::Ok);
            break;
        case Answer::BoxClosed:
            r.fake.answerAlarmBox(0, AlarmAnswer::Closed);
            break;
        case Answer::BoxSnooze:
            r.fake.answerAlarmBox(0, AlarmAnswer::Snooze);
            break;
        case Answer::NoticeSnooze:
            r.fake.answerNotice(0, QStringLiteral("snooze"));
            break;
        case Answer::NoticeDismiss:
        case Answer::NoticeUserClosed:
            r.fake.answerNotice(0, QStringLiteral("dismiss"));
            break;
        }
        // Checked before settle(), so the sound must be stopped by the answer itself and not by
        // the later deletion of the box.
        QCOMPARE(r.fake.soundStops, 1); // at once
        r.settle();
        // Whichever of the two was answered, the other must be gone as well.
        QCOMPARE(r.fake.openAlarmBoxes(), 0);
        QCOMPARE(r.fake.openNotices(), 0);
        // A snoozed alarm still counts as pending although nothing of it is on the screen.
        QCOMPARE(r.ringer.pending(), snoozed ? 1 : 0);

        // The old ring's limit does not stop the next one.
        r.advanceSeconds(3 * 60 - 1);
        // This is 3:19 after the start, one second before the snooze is over.
        QCOMPARE(r.fake.soundsPlayed.size(), 1);
        r.advanceSeconds(1);
        QCOMPARE(r.fake.soundsPlayed.size(), snoozed ? 2 : 1);
        // The dismissed rows end here, having shown that nothing rings again.
        if (!snoozed) return;
        QVERIFY(r.fake.soundLooping);
        QCOMPARE(r.fake.openAlarmBoxes(), 1);
        QCOMPARE(r.fake.alarmBoxes.last().text, Wake.message);
        // The title keeps the alarm's own time, 07:00:00, and does not move on with the snooze.
        QCOMPARE(r.fake.alarmBoxes.last().title, r.fake.alarmBoxes.first().title);
        QCOMPARE(r.fake.openNotices(), 1);
        QCOMPARE(r.fake.notices.last().notice.body, Wake.message);
        // Now 5:20, past the first ring's limit but well within the second ring's.
        r.advanceSeconds(2 * 60);
        QCOMPARE(r.fake.soundStops, 1); // the first ring's limit, long answered
        // Now 8:20, five minutes after the second ring began.
        r.advanceSeconds(3 * 60);
        QCOMPARE(r.fake.soundStops, 2); // the second ring's own
        // A second snooze works as the first.
        r.fake.answerNotice(1, QStringLiteral("snooze"));
        // The sound had already stopped at its limit when this snooze was given, which must not
        // keep it from working.
        r.advanceSeconds(3 * 60);
        QCOMPARE(r.fake.soundsPlayed.size(), 3);
    }

    // A notification that expires, or no server at all, leaves the box to answer.
    void withoutNotification_data()
    {
        QTest::addColumn<bool>("server");
        QTest::newRow("expired") << true;
        QTest::newRow("no server") << false;
    }
    void withoutNotification()
    {
        QFETCH(bool, server);
        Ringer r({{"RingMinutes", "1"}});
        // Set before ringing, since that is when the notification is sent.
        r.fake.notificationServer = server;
        r.ringer.ring(Wake);
        // An empty action key stands for a notification that went away without an answer. It must
        // not count as a dismissal, or the alarm would end unheard.
        if (server) r.fake.answerNotice(0, QString());
        r.settle();
        QCOMPARE(r.fake.openAlarmBoxes(), 1);
        QVERIFY(r.fake.soundLooping);
        // The sound goes on for as long as the box can still be answered, up to its limit.
        QCOMPARE(r.fake.soundStops, 0);
        QCOMPARE(r.ringer.pending(), 1);
        r.fake.answerAlarmBox(0, AlarmAnswer::Snooze);
        r.advanceSeconds(10 * 60); // SnoozeMinutes' default
        QCOMPARE(r.fake.openAlarmBoxes(), 1);
        QCOMPARE(r.fake.soundsPlayed.size(), 2);

        // Nothing to answer by: the sound plays once, and the ring is over.
        Ringer quiet;
        quiet.fake.notificationServer = server;
        AlarmRing silent = Wake;
        // Without a message and without RingMinutes there is no box, so the notification is the
        // only thing that could be answered.
        silent.message.clear();
        quiet.ringer.ring(silent);
        if (server) quiet.fake.answerNotice(0, QString());
        quiet.settle();
        // Once that is gone as well, the ring must end by itself; otherwise it would stay pending
        // with nothing left to answer it.
        QCOMPARE(quiet.ringer.pending(), 0);
        QCOMPARE(quiet.fake.alarmBoxes.size(), 0);
    }

    // Two alarms at one second: two boxes, two notifications, each answered alone.
    void twoAtOnce()
    {
        Ringer r({{"RingMinutes", "5"}});
        AlarmRing second = Wake;
        // A number of its own, as two separate alarms would have.
        second.number = 2;
        second.message = QStringLiteral("Second");
        r.ringer.ring(Wake);
        r.ringer.ring(second);
        QCOMPARE(r.fake.openAlarmBoxes(), 2);
        QCOMPARE(r.fake.openNotices(), 2);
        // Answers the first alarm, whose sound was replaced when the second began. Stopping the
        // sound here would silence an alarm nobody has answered.
        r.fake.answerAlarmBox(0, AlarmAnswer::Ok);
        r.settle();
        // The sound is the second's, which still rings.
        QCOMPARE(r.fake.soundStops, 0);
        QCOMPARE(r.fake.openAlarmBoxes(), 1);
        QCOMPARE(r.fake.openNotices(), 1);
        // Index 1 is the second alarm's notification. It owns the sound, so this answer does stop
        // it.
        r.fake.answerNotice(1, QStringLiteral("dismiss"));
        QCOMPARE(r.fake.soundStops, 1);
        r.settle();
        QCOMPARE(r.ringer.pending(), 0);
    }

    void tellMissed()
    {
        Ringer r;
        const QDateTime at = r.fake.clock.addSecs(-3600);
        // Two missed alarms give two notices in the order of the list. The second has no message,
        // and its time alone is still worth telling.
        r.ringer.tellMissed({{1, "06:00:00", "Early", at}, {3, "06:30:00", "", at}});
        QCOMPARE(r.fake.notices.size(), 2);
        QCOMPARE(r.fake.notices[0].notice.summary, QStringLiteral("Missed alarm 06:00:00"));
        QCOMPARE(r.fake.notices[0].notice.body, QStringLiteral("Early"));
        QCOMPARE(r.fake.notices[1].notice.summary, QStringLiteral("Missed alarm 06:30:00"));
        // A missed alarm is only reported: there is nothing to snooze or dismiss, no sound and no
        // box.
        QVERIFY(!r.fake.notices[0].notice.critical);
        QVERIFY(r.fake.notices[0].notice.actions.isEmpty());
        QVERIFY(r.fake.soundsPlayed.isEmpty());
        QVERIFY(r.fake.alarmBoxes.isEmpty());

        // With notifications switched off there is no other way of telling, so nothing is shown.
        Ringer off({{"Notify", "False"}});
        off.ringer.tellMissed({{1, "06:00:00", "Early", at}});
        QVERIFY(off.fake.notices.isEmpty());
    }

    // ---- Missed alarms ------------------------------------------------------
    void missed_data()
    {
        QTest::addColumn<QString>("zone"); // empty: UTC
        QTest::addColumn<QDateTime>("lastSeen");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QStringList>("alarms"); // "time|days", days as numbers 1..7
        QTest::addColumn<QStringList>("missed"); // "time@yyyy-MM-dd"
        // How late, in milliseconds, an alarm may be and still ring. Whatever is no later than
        // that is left to the ringing and not reported as missed.
        QTest::addColumn<qint64>("rungWithin");

        // A Tuesday, which the weekday rows rely on. Days count from 1 for Monday, as in QDate.
        const QDate tue(2026, 12, 22);
        auto at = [](QDate d, int h, int m = 0, int s = 0) {
            return QDateTime(d, QTime(h, m, s), Qt::UTC);
        };
        QTest::newRow("asleep over one")
            << "" << at(tue, 6) << at(tue, 8) << QStringList{"07:00:00|"}
            << QStringList{"07:00:00@2026-12-22"} << qint64(60000);
        // Exactly 60000 ms late: the limit itself still belongs to the ringing, and the next row
        // lies one second beyond it.
        QTest::newRow("60 s late still rings: not missed")
            << "" << at(tue, 6) << at(tue, 7, 1) << QStringList{"07:00:00|"} << QStringList{}
            << qint64(60000);
        QTest::newRow("61 s late: missed")
            << "" << at(tue, 6) << at(tue, 7, 1, 1) << QStringList{"07:00:00|"}
            << QStringList{"07:00:00@2026-12-22"} << qint64(60000);
        // The moment last seen is not part of the gap. An alarm due right then had its chance to
        // ring and must not be told again.
        QTest::newRow("at last seen: seen")
            << "" << at(tue, 7) << at(tue, 9) << QStringList{"07:00:00|"} << QStringList{}
            << qint64(60000);
        QTest::newRow("before last seen")
            << "" << at(tue, 7, 30) << at(tue, 9) << QStringList{"07:00:00|"} << QStringList{}
            << qint64(60000);
        // 07:00 passed four times in the gap, on the 19th to the 22nd, but the user is told once,
        // of the latest.
        QTest::newRow("away three days: once, the last")
            << "" << at(tue.addDays(-3), 6) << at(tue, 8) << QStringList{"07:00:00|"}
            << QStringList{"07:00:00@2026-12-22"} << qint64(60000);
        // Monday's 07:00 is 23 hours back at 06:00 on Tuesday, so it is still worth telling.
        QTest::newRow("yesterday within 24 h")
            << "" << at(tue.addDays(-2), 6) << at(tue, 6) << QStringList{"07:00:00|"}
            << QStringList{"07:00:00@2026-12-21"} << qint64(60000);
        // The alarm is set for Mondays only, so its latest time is Monday 07:00, 25 hours before
        // now and past the 24-hour limit.
        QTest::newRow("25 h ago: too old")
            << "" << at(tue.addDays(-2), 6) << at(tue, 8) << QStringList{"07:00:00|1"}
            << QStringList{} << qint64(60000);
        // The alarm is for Monday and Wednesday, and the gap covers only two hours of Tuesday.
        QTest::newRow("weekdays: Tuesday not among them")
            << "" << at(tue, 6) << at(tue, 8) << QStringList{"07:00:00|1,3"} << QStringList{}
            << qint64(60000);
        QTest::newRow("weekdays: Monday's, seen from Tuesday")
            << "" << at(tue.addDays(-1), 6) << at(tue, 6) << QStringList{"07:00:00|1,3"}
            << QStringList{"07:00:00@2026-12-21"} << qint64(60000);
        // The result is sorted by time and not by the order of the alarms. 10:00 is still to come,
        // and an alarm whose time cannot be read is passed over.
        QTest::newRow("several, earliest first")
            << "" << at(tue, 5) << at(tue, 9)
            << QStringList{"08:00:00|", "06:00:00|", "10:00:00|", "bad|"}
            << QStringList{"06:00:00@2026-12-22", "08:00:00@2026-12-22"} << qint64(60000);
        // At start-up the allowance is much smaller than 60 s: the first tick will not ring an
        // alarm that is 30 s old, so it has to be told as missed.
        QTest::newRow("start-up: 30 s before the first tick")
            << "" << at(tue, 6) << at(tue, 7, 0, 30) << QStringList{"07:00:00|"}
            << QStringList{"07:00:00@2026-12-22"} << FirstTickCoversMs;
        // One second late is left to the first tick, which still rings it; telling it here as well
        // would announce it twice.
        QTest::newRow("start-up: in the first tick's second")
            << "" << at(tue, 6) << at(tue, 7, 0, 1) << QStringList{"07:00:00|"} << QStringList{}
            << FirstTickCoversMs;
        // With no last seen there is no telling how long the program was away, so nothing counts
        // as missed.
        QTest::newRow("no last seen") << "" << QDateTime() << at(tue, 8) << QStringList{"07:00:00|"}
                                      << QStringList{} << qint64(60000);
        // The clock was put back, so there is no stretch of time in which an alarm could have been
        // missed.
        QTest::newRow("clock behind last seen")
            << "" << at(tue, 9) << at(tue, 8) << QStringList{"07:00:00|"} << QStringList{}
            << qint64(60000);
        // Berlin springs forward at 02:00 local (01:00 UTC) on 29 March 2026:
        // 02:30 is never read and rings at the jump; 03:30 is an hour after it.
        QTest::newRow("daylight saving: skipped reading")
            << "Europe/Berlin" << at(QDate(2026, 3, 29), 0, 30) << at(QDate(2026, 3, 29), 1, 30)
            << QStringList{"02:30:00|", "03:30:00|"} << QStringList{"02:30:00@2026-03-29"}
            << qint64(60000);
    }
    void missed()
    {
        QFETCH(QString, zone);
        QFETCH(QDateTime, lastSeen);
        QFETCH(QDateTime, now);
        QFETCH(QStringList, alarms);
        QFETCH(qint64, rungWithin);
        QDateTime local = now;
        // Alarm times are read in the zone of this value, while lastSeen stays in UTC; the two
        // still compare as instants. In the Berlin row 01:30 UTC becomes 03:30 local, so the 03:30
        // alarm is due this very moment and not missed, while the jump at 03:00 lies half an hour
        // back.
        if (!zone.isEmpty()) local = now.toTimeZone(QTimeZone(zone.toLatin1()));
        QList<AlarmPlan> plans;
        int number = 1;
        for (const QString &a : alarms) {
            // "07:00:00|1,3" becomes the time 07:00:00, the message "m07" and the days 1 and 3.
            // Deriving the message from the time lets the loop below check that each result
            // carries its own alarm's message.
            AlarmPlan p{number++, a.section(u'|', 0, 0), QStringLiteral("m") + a.left(2), {}};
            // Nothing after the bar gives no days at all, which means the alarm rings every day.
            // Without skipping empty parts it would get a day 0 instead.
            for (const QString &d : a.section(u'|', 1).split(u',', Qt::SkipEmptyParts))
                p.days << d.toInt();
            plans << p;
        }
        QStringList got;
        for (const MissedAlarm &m : MissedAlarms(lastSeen, local, plans, rungWithin)) {
            got << m.time + u'@' + m.at.date().toString(Qt::ISODate);
            QCOMPARE(m.message, QStringLiteral("m") + m.time.left(2));
        }
        QTEST(got, "missed");
    }

    // Start-up tells what was missed since the stored LastSeen; a sleep seen
    // by the tick tells what it missed, from the tick before it.
    void missedTold()
    {
        Ringer r;
        int asked = 0;
        // The count shows when the ringer asks for the alarms; it should do so only if there is a
        // gap to look through.
        r.ringer.setPlans([&asked] {
            ++asked;
            return QList<AlarmPlan>{{1, "07:00:00", "Wake", {}}, {2, "09:00:00", "Tea", {}}};
        });
        r.ringer.started(r.fake.clock); // nothing stored: nothing missed
        QVERIFY(r.fake.notices.isEmpty());
        // Last seen at 06:00 and started again at 08:00: the alarm at 07:00 lies between, the one
        // at 09:00 is still to come.
        WriteSetting(Keys::AlarmLastSeen, LastSeenText(r.fake.clock.addSecs(-3600)));
        r.fake.setTime(QTime(8, 0));
        r.ringer.started(r.fake.clock);
        QCOMPARE(r.fake.notices.size(), 1);
        QCOMPARE(r.fake.notices[0].notice.summary, QStringLiteral("Missed alarm 07:00:00"));
        QCOMPARE(r.fake.notices[0].notice.body, QStringLiteral("Wake"));
        // Ten minutes of ordinary ticks, one a second, taking the clock from 08:00:00 to 08:10:00.
        for (int i = 0; i < 600; ++i) {
            r.fake.advance(1000);
            r.ringer.ticked(r.fake.clock);
        }
        QCOMPARE(asked, 1); // at the start with LastSeen; never from a tick without a gap
        // 539 seconds before 08:10:00 is 08:01:01, one minute after the first tick at 08:00:01.
        // Nothing is written after that, as the next time is an hour later.
        QCOMPARE(ReadSetting(Keys::AlarmLastSeen), LastSeenText(r.fake.clock.addSecs(-539)));
        // The last tick was at 08:10:00, so the gap holds the 09:00 alarm but not the one at
        // 07:00, which must not be told a second time.
        r.fake.setTime(QTime(9, 30)); // asleep
        r.ringer.ticked(r.fake.clock);
        QCOMPARE(r.fake.notices.size(), 2);
        QCOMPARE(r.fake.notices[1].notice.summary, QStringLiteral("Missed alarm 09:00:00"));
        // After a jump the new time is stored at once, or a restart would go through the same gap
        // again.
        QCOMPARE(ReadSetting(Keys::AlarmLastSeen), LastSeenText(r.fake.clock));
        // Closing stores the moment it is given, whatever the minute and hour marks say.
        r.ringer.ending(r.fake.clock.addSecs(2));
        QCOMPARE(ReadSetting(Keys::AlarmLastSeen), LastSeenText(r.fake.clock.addSecs(2)));
    }

    void lastSeenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("read");
        QTest::newRow("UTC") << "2026-12-22T06:59:30Z"
                             << QDateTime(QDate(2026, 12, 22), QTime(6, 59, 30), Qt::UTC);
        // 08:59:30 two hours ahead of UTC is the same instant as 06:59:30Z.
        QTest::newRow("with an offset")
            << "2026-12-22T08:59:30+02:00"
            << QDateTime(QDate(2026, 12, 22), QTime(6, 59, 30), Qt::UTC);
        // An invalid date in this column stands for "no value": the text must be refused and not
        // read as some default time.
        QTest::newRow("empty") << "" << QDateTime();
        QTest::newRow("not a time") << "yesterday" << QDateTime();
    }
    void lastSeenText()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, read);
        const std::optional<QDateTime> got = ParseLastSeen(text);
        QCOMPARE(got.has_value(), read.isValid());
        if (got) {
            QCOMPARE(*got, read);
            // Whatever offset the text had, it is written back in UTC with a Z.
            QCOMPARE(LastSeenText(*got), QStringLiteral("2026-12-22T06:59:30Z"));
        }
    }

    // Written a minute after the first tick, once an hour, and at once after a jump,
    // which also gives the tick before it.
    void lastSeenKept()
    {
        TestEnv env;
        // Nothing in the store yet must give no value, which started() depends on at a first run.
        QVERIFY(!LastSeen::stored());
        LastSeen seen;
        // Berlin is one hour ahead in December, so 07:00 here is 06:00 in the stored texts; that
        // shows the conversion to UTC.
        QDateTime t(QDate(2026, 12, 22), QTime(7, 0, 0), QTimeZone("Europe/Berlin"));
        auto stored = [] { return ReadSetting(Keys::AlarmLastSeen); };
        // The first tick has none before it to compare with, so it cannot report a gap.
        QVERIFY(!seen.tick(t));
        // The argument moves t on as well, so the loop leaves it at 07:00:59, one second short of
        // the first write.
        for (int i = 0; i < 59; ++i)
            QVERIFY(!seen.tick(t = t.addSecs(1)));
        QCOMPARE(stored(), QString()); // the start writes nothing
        QVERIFY(!seen.tick(t = t.addSecs(1)));
        QCOMPARE(stored(), QStringLiteral("2026-12-22T06:01:00Z"));
        // Up to 08:00:59, still one second within the hour; the tick after it writes again.
        for (int i = 0; i < 3599; ++i)
            QVERIFY(!seen.tick(t = t.addSecs(1)));
        QCOMPARE(stored(), QStringLiteral("2026-12-22T06:01:00Z"));
        QVERIFY(!seen.tick(t = t.addSecs(1)));
        QCOMPARE(stored(), QStringLiteral("2026-12-22T07:01:00Z"));
        // Asleep for two hours.
        const QDateTime before = t;
        const std::optional<QDateTime> gap = seen.tick(t = t.addSecs(7200));
        QVERIFY(gap);
        // The gap is counted from the last tick and not from the last stored time, which can be up
        // to an hour older and would bring up alarms that have already rung.
        QCOMPARE(*gap, before);
        QCOMPARE(stored(), QStringLiteral("2026-12-22T09:01:00Z"));
        // Put back: no gap, but written.
        QVERIFY(!seen.tick(t = t.addSecs(-600)));
        // Written although it is earlier than before. A stored time ahead of the clock would hide
        // missed alarms until the clock had caught up with it.
        QCOMPARE(stored(), QStringLiteral("2026-12-22T08:51:00Z"));
        QCOMPARE(*LastSeen::stored(), QDateTime(QDate(2026, 12, 22), QTime(8, 51), Qt::UTC));
        // A direct store does not wait for the minute or the hour to pass.
        seen.store(t.addSecs(5));
        QCOMPARE(stored(), QStringLiteral("2026-12-22T08:51:05Z"));
    }
};

// A core application without a display is enough, as the boxes and notifications are only recorded
// by the fake platform. It is still needed for the posted events that settle() delivers.
QTEST_GUILESS_MAIN(TestAlarmRinger)
#include "tst_alarmringer.moc"
