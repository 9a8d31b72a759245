// The alarm over many simulated days of a clock in a zone with daylight
// saving: ticks that jitter, pauses, a clock put back by up to a minute, days
// whose alarm lies in the hour that is skipped or repeated. Every day rings
// exactly once when the first tick past the alarm's moment comes at most 60 s
// late, at that tick, and not at all when it comes later.
#include "TestEnv.h"
#include "app/Alarm.h"
#include "app/frmMain.h"
#include "support/ProgramState.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimeZone>

#include <functional>
#include <random>

namespace {

const QTimeZone Berlin("Europe/Berlin");

// The moment a day's alarm is due, found from the zone's list of changes: the
// jump where the reading is skipped, the first pass where it repeats.
qint64 expectedMoment(const QDate &day, const QTime &at)
{
    const qint64 reading = QDateTime(day, at, Qt::UTC).toMSecsSinceEpoch();
    const QDateTime from(day.addDays(-1), QTime(0, 0), Qt::UTC),
        to(day.addDays(2), QTime(0, 0), Qt::UTC);
    for (const QTimeZone::OffsetData &change : Berlin.transitions(from, to)) {
        const qint64 jump = change.atUtc.toMSecsSinceEpoch();
        const qint64 before = qint64(Berlin.offsetFromUtc(change.atUtc.addMSecs(-1))) * 1000;
        const qint64 after = qint64(change.offsetFromUtc) * 1000;
        const qint64 lastBefore = jump - 1 + before, firstAfter = jump + after;
        if (after > before && reading > lastBefore && reading < firstAfter) return jump; // skipped
        if (after < before && reading >= firstAfter && reading <= lastBefore)
            return reading - before; // repeated: the first pass
    }
    return reading - qint64(Berlin.offsetFromUtc(QDateTime(day, at, Berlin))) * 1000;
}

// Whether the zone changes its offset on day.
int changeOn(const QDate &day)
{
    const auto changes = Berlin.transitions(QDateTime(day, QTime(0, 0), Berlin),
                                            QDateTime(day.addDays(1), QTime(0, 0), Berlin));
    if (changes.isEmpty()) return 0;
    const QDateTime at = changes.first().atUtc;
    return Berlin.offsetFromUtc(at) > Berlin.offsetFromUtc(at.addSecs(-1)) ? 1 : -1;
}

struct Tally
{
    int days = 0, rung = 0, missed = 0, gaps = 0, putBack = 0, skipped = 0, repeated = 0;
};

// Runs days days from one seed. setAlarm sets the alarm text; tick moves the
// clock to the instant and says whether the alarm rang in that tick.
void soak(int days, quint64 seed, const std::function<void(const QString &)> &setAlarm,
          const std::function<bool(qint64)> &tick, Tally &tally)
{
    std::mt19937_64 random(seed);
    auto uniform = [&](qint64 lo, qint64 hi) {
        return std::uniform_int_distribution<qint64>(lo, hi)(random);
    };
    auto chance = [&](double p) {
        return std::uniform_real_distribution<double>(0, 1)(random) < p;
    };

    const QDate first(2024, 1, 1);
    qint64 clock = QDateTime(first.addDays(-1), QTime(12, 0), Berlin).toMSecsSinceEpoch();
    QString failure;
    for (int d = 0; d < days && failure.isEmpty(); ++d) {
        const QDate day = first.addDays(d);
        const int change = changeOn(day);
        QTime at;
        if (change != 0 && chance(0.9))
            at = QTime(2, 0).addSecs(int(uniform(0, 3599))); // in the hour skipped or repeated
        else if (chance(0.01))
            at = QTime(0, 0); // at midnight: the tick that crosses it rings
        else
            at = QTime(0, 5).addSecs(int(uniform(0, 23 * 3600 + 35 * 60)));
        const qint64 moment = expectedMoment(day, at);
        QVERIFY(moment > clock + 10 * 60 * 1000);
        // Between two days' alarms the clock jumps, as over a night unwatched.
        setAlarm(at.toString(QStringLiteral("HH:mm:ss")));

        // How late the first tick past the moment comes.
        qint64 late = uniform(0, 700);
        const bool gap = chance(0.15);
        if (gap) {
            ++tally.gaps;
            const qint64 pick = uniform(0, 99);
            late = pick < 4 ? 60000 : pick < 8 ? 60001 : uniform(0, 125000);
        }
        const bool backAfter = chance(0.15), backBefore = chance(0.05);
        const bool secondPass = change < 0 && at.hour() == 2;

        // Half a second apart, give or take, near the moment (and an hour on);
        // a busy machine's longer steps further off keep the soak quick.
        auto after = [&](qint64 from) {
            const qint64 near = qMin(qAbs(from - moment), qAbs(from - moment - 3600 * 1000));
            return from + (near < 5000 ? 500 + uniform(-100, 250) : uniform(400, 6000));
        };
        int rings = 0;
        int ringTick = -1, crossingTick = -1, ticks = 0;
        auto step = [&](qint64 to) {
            ++ticks;
            if (tick(to)) {
                ++rings;
                if (ringTick < 0) ringTick = ticks;
            }
        };
        // Up to the moment, with a pause somewhere before it now and then.
        clock = moment - uniform(5000, 90000);
        step(clock);
        const qint64 pauseAt = chance(0.1) ? moment - uniform(20000, 80000) : -1;
        bool steppedBefore = false;
        for (;;) {
            qint64 next = after(clock);
            if (pauseAt > clock && pauseAt <= next)
                next = qMin(next + uniform(1000, 15000), moment - 1);
            if (gap && next >= moment - 1000) break;
            if (next >= moment) break;
            clock = next;
            step(clock);
            if (backBefore && !steppedBefore && moment - clock < 20000) {
                steppedBefore = true;
                ++tally.putBack;
                clock -= uniform(1, 60000);
                step(clock);
            }
        }
        // The first tick past the moment.
        clock = moment + late;
        step(clock);
        crossingTick = ticks;
        // On past it; perhaps put back by up to a minute, over it again.
        const qint64 end = moment + late + uniform(70000, 130000);
        const qint64 backAt = backAfter ? clock + uniform(0, 50000) : -1;
        bool steppedAfter = false;
        while (clock < end) {
            clock = after(clock);
            step(clock);
            if (backAfter && !steppedAfter && clock >= backAt) {
                steppedAfter = true;
                ++tally.putBack;
                clock -= uniform(1, 60000);
                step(clock);
            }
        }
        // Where the hour repeats, the alarm's reading comes again an hour on.
        if (secondPass) {
            ++tally.repeated;
            clock = moment + 3600 * 1000 - uniform(5000, 60000);
            step(clock);
            while (clock < moment + 3600 * 1000 + 70000) {
                clock = after(clock);
                step(clock);
            }
        }
        if (change > 0 && at.hour() == 2) ++tally.skipped;

        const int expected = late <= AlarmLatenessMs ? 1 : 0;
        if (rings != expected || (rings && ringTick != crossingTick))
            failure = QStringLiteral("%1 alarm %2 (moment %3, first tick %4 ms late%5%6%7): "
                                     "rang %8 times, at tick %9 of which %10 crossed")
                          .arg(day.toString(Qt::ISODate), at.toString(),
                               QDateTime::fromMSecsSinceEpoch(moment, Berlin).toString(Qt::ISODate))
                          .arg(late)
                          .arg(backAfter ? QStringLiteral(", put back after") : QString(),
                               backBefore ? QStringLiteral(", put back before") : QString(),
                               change ? QStringLiteral(", saving changes") : QString())
                          .arg(rings)
                          .arg(ringTick)
                          .arg(crossingTick);
        ++tally.days;
        tally.rung += rings;
        tally.missed += 1 - expected;
    }
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

} // namespace

class TestAlarmSoak : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(Berlin.isValid()); }

    void momentsWhereTheClockSkipsOrRepeats_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QTime>("at");
        QTest::addColumn<QString>("moment"); // UTC
        QTest::newRow("an ordinary winter day")
            << QDate(2025, 1, 10) << QTime(7, 0) << "2025-01-10T06:00:00Z";
        QTest::newRow("skipped: at the jump")
            << QDate(2025, 3, 30) << QTime(2, 30) << "2025-03-30T01:00:00Z";
        QTest::newRow("just before the jump")
            << QDate(2025, 3, 30) << QTime(1, 59, 59) << "2025-03-30T00:59:59Z";
        QTest::newRow("just after the jump")
            << QDate(2025, 3, 30) << QTime(3, 0) << "2025-03-30T01:00:00Z";
        QTest::newRow("repeated: the first pass")
            << QDate(2025, 10, 26) << QTime(2, 30) << "2025-10-26T00:30:00Z";
        QTest::newRow("after the repeat")
            << QDate(2025, 10, 26) << QTime(3, 0) << "2025-10-26T02:00:00Z";
    }
    void momentsWhereTheClockSkipsOrRepeats()
    {
        QFETCH(QDate, day);
        QFETCH(QTime, at);
        QFETCH(QString, moment);
        const QDateTime want = QDateTime::fromString(moment, Qt::ISODate);
        QCOMPARE(AlarmMoment(day, at, QDateTime(day, QTime(12, 0), Berlin)),
                 want.toMSecsSinceEpoch());
        QCOMPARE(expectedMoment(day, at), want.toMSecsSinceEpoch());
    }

    // The check itself over ten thousand days.
    void tenThousandDays()
    {
        AlarmCheck check;
        QString alarm;
        Tally tally;
        QElapsedTimer timer;
        timer.start();
        soak(
            10000, 20261222, [&](const QString &t) { alarm = t; },
            [&](qint64 ms) { return check.due(alarm, QDateTime::fromMSecsSinceEpoch(ms, Berlin)); },
            tally);
        if (QTest::currentTestFailed()) return;
        qInfo("%d days: %d rung, %d missed, %d with a pause at the alarm, %d clocks put back, "
              "%d skipped and %d repeated hours, %lld ms",
              tally.days, tally.rung, tally.missed, tally.gaps, tally.putBack, tally.skipped,
              tally.repeated, timer.elapsed());
        QCOMPARE(tally.days, 10000);
        QCOMPARE(tally.rung + tally.missed, 10000);
        QVERIFY(tally.missed > 100 && tally.skipped > 10 && tally.repeated > 10);
    }

    // The clock window itself: its tick, its sound, the messages it shows.
    void theClockWindow()
    {
        TestEnv env;
        env.copyBundledData();
        env.fake->clock = QDateTime(QDate(2023, 12, 31), QTime(12, 0), Berlin);
        QPointer<frmMain> w = new frmMain;
        QVERIFY(w->Load());
        State().AlarmEnabled = QStringLiteral("True");
        State().AlarmMessage = QStringLiteral("Tea");
        env.fake->soundsPlayed.clear();
        Tally tally;
        soak(
            1500, 31415926, [&](const QString &t) { State().AlarmTime = t; },
            [&](qint64 ms) {
                const qsizetype before = env.fake->soundsPlayed.size();
                env.fake->clock = QDateTime::fromMSecsSinceEpoch(ms, Berlin);
                w->tmrClock_Timer();
                env.fake->messages.clear();
                return env.fake->soundsPlayed.size() > before;
            },
            tally);
        w->close();
        delete w;
        if (QTest::currentTestFailed()) return;
        QCOMPARE(env.fake->soundsPlayed.size(), tally.rung);
        QVERIFY(tally.rung > 1000);
    }
};

QTEST_MAIN(TestAlarmSoak)
#include "tst_alarmsoak.moc"
