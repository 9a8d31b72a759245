// The wall-clock timer and the time-zone watch: the Linux backend against the
// real clock (never set: a step is handed to its read handler), the fallback
// timer, the test double's clock, and the zone watch against a zone file in a
// temporary folder and a stand-in timedated on a private bus.
#include "FakePlatform.h"
#include "support/WallClockTimer.h"
#include "support/linux/TimerFdClock.h"
#include "support/linux/ZoneWatch.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <memory>

namespace {
enum class Backend { TimerFd, Precise };

std::unique_ptr<WallClockTimer> makeTimer(Backend backend)
{
    if (backend == Backend::Precise)
        return std::unique_ptr<WallClockTimer>(MakePreciseWallClockTimer(nullptr));
    return std::unique_ptr<WallClockTimer>(TimerFdClock::create(nullptr));
}

// Generous for a loaded machine running tests side by side (unloaded, both
// wake within a millisecond); a timer run by its start-up phase or a coarse
// timer is off by far more.
constexpr qint64 LateMs = 15;

const QString Service = QStringLiteral("org.freedesktop.timedate1");
const QString Path = QStringLiteral("/org/freedesktop/timedate1");
} // namespace

class TestWallClock : public QObject
{
    Q_OBJECT
    QTemporaryDir m_busDir;
    QProcess m_daemon;
    bool m_bus = false;

    void backends()
    {
        QTest::addColumn<Backend>("backend");
        QTest::newRow("timerfd") << Backend::TimerFd;
        QTest::newRow("precise") << Backend::Precise;
    }

private slots:
    void initTestCase()
    {
        // Before anything in this process opens "the system bus": the zone
        // watch listens there, and never on the real one.
        const QString address =
            QStringLiteral("unix:path=") + m_busDir.path() + QStringLiteral("/bus");
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toLocal8Bit());
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--address=") + address, QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000)) return;
        QDBusConnection standIn = QDBusConnection::connectToBus(address, QStringLiteral("standin"));
        QVERIFY(standIn.isConnected());
        QVERIFY(standIn.registerService(Service));
        QCOMPARE(QDBusConnection::systemBus().interface()->serviceOwner(Service).value(),
                 standIn.baseService());
        m_bus = true;
    }

    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("standin"));
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }

    void wakesAtItsAim_data() { backends(); }
    void wakesAtItsAim()
    {
        QFETCH(Backend, backend);
        auto timer = makeTimer(backend);
        QVERIFY(timer);
        // An event loop of its own: QTRY_ and qWait look only every 10 ms.
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        qint64 wokeAt = 0;
        connect(timer.get(), &WallClockTimer::woke, this, [&] {
            wokeAt = QDateTime::currentMSecsSinceEpoch();
            loop.quit();
        });
        // A later aim replaces the first, which never wakes.
        const QDateTime now = QDateTime::currentDateTime();
        timer->wakeAt(now.addMSecs(150));
        const QDateTime aim = now.addMSecs(320);
        timer->wakeAt(aim);
        QCOMPARE(timer->aim(), aim);
        loop.exec();
        QVERIFY(wokeAt != 0);
        const qint64 late = wokeAt - aim.toMSecsSinceEpoch();
        QVERIFY2(late >= 0 && late <= LateMs, qPrintable(QString::number(late)));
        QVERIFY(!timer->active());
        QTest::qWait(250); // one shot: nothing more
        QCOMPARE(wokeAt - aim.toMSecsSinceEpoch(), late);
    }

    void stopPreventsTheWake_data() { backends(); }
    void stopPreventsTheWake()
    {
        QFETCH(Backend, backend);
        auto timer = makeTimer(backend);
        QSignalSpy woke(timer.get(), &WallClockTimer::woke);
        timer->wakeAt(QDateTime::currentDateTime().addMSecs(100));
        timer->stop();
        QVERIFY(!timer->aim().isValid());
        QTest::qWait(300);
        QCOMPARE(woke.size(), 0);
    }

    // An aim already behind the clock wakes soon, but never inside the call
    // (a caller aiming from its wake handler is not re-entered).
    void pastAimWakesOnTheNextPass_data() { backends(); }
    void pastAimWakesOnTheNextPass()
    {
        QFETCH(Backend, backend);
        auto timer = makeTimer(backend);
        QSignalSpy woke(timer.get(), &WallClockTimer::woke);
        timer->wakeAt(QDateTime::currentDateTime().addSecs(-5));
        QCOMPARE(woke.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(woke.size(), 1, 200);
    }

    // What a read of the timerfd gives: the kernel cancels the timer when the
    // clock is set, which cannot be done here, so the read's outcome is
    // handed over. A step is told and the aim still holds; the timer is
    // aimed at the kernel again, so it still wakes at its aim.
    void readOutcomes_data()
    {
        QTest::addColumn<ssize_t>("result");
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<int>("wakes");
        QTest::addColumn<int>("steps");
        QTest::newRow("expiry") << ssize_t(8) << 0 << true << 1 << 0;
        QTest::newRow("clock set") << ssize_t(-1) << ECANCELED << true << 0 << 1;
        QTest::newRow("clock set, stopped") << ssize_t(-1) << ECANCELED << false << 0 << 1;
        QTest::newRow("nothing to read") << ssize_t(-1) << EAGAIN << true << 0 << 0;
    }
    void readOutcomes()
    {
        QFETCH(ssize_t, result);
        QFETCH(int, error);
        QFETCH(bool, armed);
        QFETCH(int, wakes);
        QFETCH(int, steps);
        std::unique_ptr<TimerFdClock> timer(TimerFdClock::create(nullptr));
        QVERIFY(timer);
        QSignalSpy woke(timer.get(), &WallClockTimer::woke);
        QSignalSpy stepped(timer.get(), &WallClockTimer::clockStepped);
        const QDateTime aim = QDateTime::currentDateTime().addMSecs(300);
        if (armed) timer->wakeAt(aim);
        timer->handleRead(result, error);
        QCOMPARE(woke.size(), wakes);
        QCOMPARE(stepped.size(), steps);
        if (wakes || !armed) {
            QTest::qWait(400);
            QCOMPARE(woke.size(), wakes); // the kernel's own expiry is not told twice
            return;
        }
        QCOMPARE(timer->aim(), aim);
        QTRY_COMPARE_WITH_TIMEOUT(woke.size(), 1, 1000);
        QVERIFY(QDateTime::currentDateTime() >= aim);
    }

    // The double's clock: time passing wakes the timers whose aim it
    // reaches, before the call returns.
    void fakeClockWakes_data()
    {
        QTest::addColumn<qint64>("moveMs");
        QTest::addColumn<bool>("byTime"); // setTime rather than advance
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<int>("wakes");
        QTest::newRow("short of the aim") << qint64(999) << false << false << 0;
        QTest::newRow("to the aim") << qint64(1000) << false << false << 1;
        QTest::newRow("past the aim") << qint64(7000) << false << false << 1;
        QTest::newRow("setTime past the aim") << qint64(2500) << true << false << 1;
        QTest::newRow("stopped") << qint64(7000) << false << true << 0;
    }
    void fakeClockWakes()
    {
        QFETCH(qint64, moveMs);
        QFETCH(bool, byTime);
        QFETCH(bool, stopped);
        QFETCH(int, wakes);
        FakePlatform fake;
        QObject owner;
        WallClockTimer *timer = fake.makeWallClockTimer(&owner);
        QCOMPARE(fake.wallClockTimers.size(), 1);
        QSignalSpy woke(timer, &WallClockTimer::woke);
        timer->wakeAt(fake.clock.addMSecs(1000));
        if (stopped) timer->stop();
        if (byTime)
            fake.setTime(fake.clock.addMSecs(moveMs).time());
        else
            fake.advance(moveMs);
        QCOMPARE(woke.size(), wakes);
        fake.advance(60000); // once in all, when armed
        QCOMPARE(woke.size(), stopped ? 0 : 1);
    }

    void fakeAimAlreadyReached()
    {
        FakePlatform fake;
        QObject owner;
        WallClockTimer *timer = fake.makeWallClockTimer(&owner);
        QSignalSpy woke(timer, &WallClockTimer::woke);
        timer->wakeAt(fake.clock);
        QCOMPARE(woke.size(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(woke.size(), 1, 200);
    }

    // A window kept from one test into the next keeps a timer of the double
    // that is gone: it stays asleep.
    void fakeTimerOutlivesItsDouble()
    {
        auto fake = std::make_unique<FakePlatform>();
        QObject owner;
        WallClockTimer *timer = fake->makeWallClockTimer(&owner);
        QSignalSpy woke(timer, &WallClockTimer::woke);
        timer->wakeAt(fake->clock);
        fake.reset();
        timer->wakeAt(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        QTest::qWait(50);
        QCOMPARE(woke.size(), 0);
    }

    // A step of the double's clock tells every timer, armed or not, then
    // wakes those whose aim it has reached; the others keep their aim.
    void fakeClockSteps_data()
    {
        QTest::addColumn<qint64>("stepMs");
        QTest::addColumn<bool>("armed");
        QTest::addColumn<int>("wakes");
        QTest::newRow("ahead past the aim") << qint64(3600000) << true << 1;
        QTest::newRow("ahead short of the aim") << qint64(500) << true << 0;
        QTest::newRow("back") << qint64(-3600000) << true << 0;
        QTest::newRow("stopped") << qint64(3600000) << false << 0;
    }
    void fakeClockSteps()
    {
        QFETCH(qint64, stepMs);
        QFETCH(bool, armed);
        QFETCH(int, wakes);
        FakePlatform fake;
        QObject owner;
        WallClockTimer *timer = fake.makeWallClockTimer(&owner);
        QStringList heard;
        connect(timer, &WallClockTimer::woke, this, [&] { heard << QStringLiteral("woke"); });
        connect(timer, &WallClockTimer::clockStepped, this,
                [&] { heard << QStringLiteral("stepped"); });
        const QDateTime start = fake.clock;
        const QDateTime aim = start.addMSecs(1000);
        if (armed) timer->wakeAt(aim);
        fake.jumpClock(stepMs);
        QCOMPARE(fake.clock, start.addMSecs(stepMs));
        QStringList expected{QStringLiteral("stepped")};
        if (wakes) expected << QStringLiteral("woke");
        QCOMPARE(heard, expected);
        QCOMPARE(timer->aim(), armed && !wakes ? aim : QDateTime());
    }

    void fakeZoneChange()
    {
        FakePlatform fake;
        int told = 0;
        auto context = std::make_unique<QObject>();
        TimeZoneRecord oslo;
        oslo.valid = true;
        oslo.bias = -60;
        oslo.standardName = QStringLiteral("W. Europe Standard Time");
        fake.watchTimeZone(context.get(), [&] {
            ++told;
            QCOMPARE(fake.timeZone().bias, -60); // the new zone, as it is told
        });
        fake.setTimeZone(oslo);
        QCOMPARE(told, 1);
        context.reset();
        fake.setTimeZone(TimeZoneRecord());
        QCOMPARE(told, 1);
    }

    // The zone file in a folder of the test's own, changed as timedated, a
    // package's script or a user does it; other files there are no change.
    void zoneFileChanges_data()
    {
        QTest::addColumn<bool>("link"); // the zone file a link, as timedated makes it
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("told");
        QTest::newRow("link replaced by a rename") << true << QStringLiteral("rename") << 1;
        QTest::newRow("file replaced by a rename") << false << QStringLiteral("rename") << 1;
        QTest::newRow("file rewritten in place") << false << QStringLiteral("rewrite") << 1;
        QTest::newRow("linked file rewritten in place") << true << QStringLiteral("rewrite") << 1;
        QTest::newRow("another file in the folder") << true << QStringLiteral("other") << 0;
    }
    void zoneFileChanges()
    {
        QFETCH(bool, link);
        QFETCH(QString, how);
        QFETCH(int, told);
        QTemporaryDir dir;
        const QString zones = dir.filePath(QStringLiteral("zoneinfo"));
        const QString etc = dir.filePath(QStringLiteral("etc"));
        QVERIFY(QDir().mkpath(zones) && QDir().mkpath(etc));
        auto write = [](const QString &path, const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(bytes);
        };
        const QString oslo = zones + QStringLiteral("/Oslo");
        write(oslo, "TZif oslo");
        write(zones + QStringLiteral("/Lima"), "TZif lima");
        const QString localtime = etc + QStringLiteral("/localtime");
        if (link)
            QVERIFY(QFile::link(oslo, localtime));
        else
            QVERIFY(QFile::copy(oslo, localtime));

        int heard = 0;
        QObject context;
        new ZoneWatch(
            &context, [&] { ++heard; }, localtime);
        const QString temp = etc + QStringLiteral("/.localtime.new");
        if (how == QLatin1String("rename")) {
            if (link)
                QVERIFY(QFile::link(zones + QStringLiteral("/Lima"), temp));
            else
                write(temp, "TZif a copy of lima");
            QVERIFY(::rename(QFile::encodeName(temp), QFile::encodeName(localtime)) == 0);
        } else if (how == QLatin1String("rewrite")) {
            write(localtime, "TZif lima, written over the old zone");
        } else {
            write(etc + QStringLiteral("/hostname"), "elsewhere\n");
        }
        if (told) QTRY_COMPARE_WITH_TIMEOUT(heard, 1, 1000);
        QTest::qWait(400); // one change is told once
        QCOMPARE(heard, told);
        if (!told) return;
        // Still watched after the change: the next one is told too.
        write(localtime, "TZif and once more");
        QTRY_COMPARE_WITH_TIMEOUT(heard, 2, 1000);
    }

    // timedated's announcement, from a stand-in on the private bus.
    void timedatedAnnouncement_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QVariantMap>("changed");
        QTest::addColumn<QStringList>("invalidated");
        QTest::addColumn<int>("told");
        const QString zone = QStringLiteral("Timezone");
        QTest::newRow("zone changed")
            << Service << QVariantMap{{zone, QStringLiteral("America/Lima")}} << QStringList() << 1;
        QTest::newRow("zone invalidated") << Service << QVariantMap() << QStringList{zone} << 1;
        QTest::newRow("another property")
            << Service << QVariantMap{{QStringLiteral("NTP"), true}} << QStringList() << 0;
        QTest::newRow("another interface")
            << QStringLiteral("org.freedesktop.locale1")
            << QVariantMap{{zone, QStringLiteral("America/Lima")}} << QStringList() << 0;
    }
    void timedatedAnnouncement()
    {
        if (!m_bus) QSKIP("dbus-daemon is not available");
        QFETCH(QString, interface);
        QFETCH(QVariantMap, changed);
        QFETCH(QStringList, invalidated);
        QFETCH(int, told);
        QTemporaryDir dir; // a zone file that does not change
        int heard = 0;
        QObject context;
        QDBusConnection standIn(QStringLiteral("standin"));
        // timedated starts on demand, often after the program (and leaves
        // when idle): here it comes after the watch.
        QVERIFY(standIn.unregisterService(Service));
        new ZoneWatch(
            &context, [&] { ++heard; }, dir.filePath(QStringLiteral("localtime")));
        QVERIFY(standIn.registerService(Service));
        QDBusMessage signal =
            QDBusMessage::createSignal(Path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                       QStringLiteral("PropertiesChanged"));
        signal << interface << changed << invalidated;
        QVERIFY(standIn.send(signal));
        if (told) QTRY_COMPARE_WITH_TIMEOUT(heard, 1, 1000);
        QTest::qWait(300);
        QCOMPARE(heard, told);
    }
};

QTEST_GUILESS_MAIN(TestWallClock)
#include "tst_wallclock.moc"
