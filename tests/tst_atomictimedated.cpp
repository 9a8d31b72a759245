// Setting the clock through timedated, and asking whether the system's time
// service keeps it, against a stand-in service on a private bus of the
// test's own: the real system bus is never used.
#include "support/linux/Timedated.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace {
const QString Service = QStringLiteral("org.freedesktop.timedate1");
const QString Path = QStringLiteral("/org/freedesktop/timedate1");

// Records what it is asked and answers as told, at once or after a delay;
// lives on its own thread, as a real service would, so a caller that blocked
// would show it.
class StandIn : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
    Q_PROPERTY(bool NTP READ ntp)
    Q_PROPERTY(bool NTPSynchronized READ ntpSynchronized)
    Q_PROPERTY(bool CanNTP READ canNtp)
public:
    // Read on the stand-in's thread while the test's thread waits for them.
    QAtomicInt ntpOn = 0, synchronised = 0;
    bool ntp() const { return ntpOn.loadRelaxed(); }
    bool ntpSynchronized() const { return synchronised.loadRelaxed(); }
    bool canNtp() const { return true; }

    QAtomicInt calls = 0;
    qlonglong usec = 0;
    bool relative = false, interactive = false, interactiveFlag = false;
    QString refusal; // empty: accept
    int answerAfterMs = 0;

public slots:
    void SetTime(qlonglong usecUtc, bool isRelative, bool isInteractive)
    {
        usec = usecUtc;
        relative = isRelative;
        interactive = isInteractive;
        interactiveFlag = message().isInteractiveAuthorizationAllowed();
        ++calls;
        const QDBusMessage answer =
            refusal.isEmpty()
                ? message().createReply()
                : message().createErrorReply(
                      QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
                      refusal);
        setDelayedReply(true);
        QTimer::singleShot(answerAfterMs, this, [bus = connection(), answer] { bus.send(answer); });
    }
};
} // namespace

class TestAtomicTimedated : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QThread m_thread;
    StandIn *m_standIn = nullptr;
    bool m_ready = false;

private slots:
    void initTestCase()
    {
        const QString address =
            QStringLiteral("unix:path=") + m_dir.path() + QStringLiteral("/bus");
        // Before anything in this process opens "the system bus".
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", address.toLocal8Bit());
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--address=") + address, QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000)) QSKIP("dbus-daemon is not available");
        QVERIFY(m_daemon.waitForReadyRead(5000));

        QDBusConnection standInBus =
            QDBusConnection::connectToBus(address, QStringLiteral("standin"));
        QVERIFY(standInBus.isConnected());
        m_standIn = new StandIn;
        m_thread.start();
        m_standIn->moveToThread(&m_thread);
        QVERIFY(standInBus.registerObject(Path, m_standIn,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllProperties));
        QVERIFY(standInBus.registerService(Service));

        // Only when the "system bus" is the private one, with the stand-in as
        // the only owner of the name, may the code under test be called.
        QDBusConnection system = QDBusConnection::systemBus();
        QVERIFY(system.isConnected());
        QCOMPARE(system.interface()->serviceOwner(Service).value(), standInBus.baseService());
        m_ready = true;
    }

    void cleanupTestCase()
    {
        if (m_standIn) QDBusConnection(QStringLiteral("standin")).unregisterObject(Path);
        m_thread.quit();
        m_thread.wait();
        delete m_standIn;
        QDBusConnection::disconnectFromBus(QStringLiteral("standin"));
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }

    // timedated's NTP is the system's time service keeping the clock, and
    // NTPSynchronized whether it has yet; CanNTP alone is no keeping.
    void readsWhetherTheSystemKeepsTheClock_data()
    {
        QTest::addColumn<bool>("ntp");
        QTest::addColumn<bool>("synchronised");
        QTest::newRow("kept and synchronised") << true << true;
        QTest::newRow("kept, not yet synchronised") << true << false;
        QTest::newRow("not kept") << false << false;
        QTest::newRow("not kept, synchronised by hand") << false << true;
    }
    void readsWhetherTheSystemKeepsTheClock()
    {
        QFETCH(bool, ntp);
        QFETCH(bool, synchronised);
        QVERIFY(m_ready);
        m_standIn->ntpOn.storeRelaxed(ntp);
        m_standIn->synchronised.storeRelaxed(synchronised);
        const TimeService service = ReadTimedatedService(2000);
        QCOMPARE(service.keepsClock, ntp);
        QCOMPARE(service.synchronised, synchronised);
    }

    // Without timedated on the bus nothing keeps the clock, and the answer
    // comes at once rather than at the end of the time-out.
    void noServiceKeepsNothing()
    {
        QVERIFY(m_ready);
        m_standIn->ntpOn.storeRelaxed(true);
        QDBusConnection standInBus(QStringLiteral("standin"));
        QVERIFY(standInBus.unregisterService(Service));
        QElapsedTimer took;
        took.start();
        const TimeService service = ReadTimedatedService(3000);
        const qint64 elapsed = took.elapsed();
        QVERIFY(standInBus.registerService(Service));
        QVERIFY(!service.keepsClock);
        QVERIFY(!service.synchronised);
        QVERIFY2(elapsed < 1500, qPrintable(QString::number(elapsed)));
        QVERIFY(ReadTimedatedService(2000).keepsClock); // back again
    }

    void asksForTheStepInteractively()
    {
        QVERIFY(m_ready);
        m_standIn->refusal.clear();
        m_standIn->answerAfterMs = 0;
        const int before = m_standIn->calls.loadRelaxed();
        ClockWrite *write = StepClockWithTimedated(3600LL * 1000 * 1000 + 7);
        QSignalSpy answered(write, &ClockWrite::finished);
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(answered.first().value(0).toBool(), true);
        QCOMPARE(m_standIn->calls.loadRelaxed(), before + 1);
        QCOMPARE(m_standIn->usec, 3600LL * 1000 * 1000 + 7); // the step, as it was given
        QVERIFY(m_standIn->relative);
        QVERIFY(m_standIn->interactive);
        QVERIFY(m_standIn->interactiveFlag);
    }

    void refusalCarriesTheServicesReason()
    {
        QVERIFY(m_ready);
        m_standIn->refusal = QStringLiteral("Automatic time synchronization is enabled");
        m_standIn->answerAfterMs = 0;
        ClockWrite *write = StepClockWithTimedated(-60LL * 1000 * 1000);
        QSignalSpy answered(write, &ClockWrite::finished);
        QTRY_COMPARE(answered.size(), 1);
        QCOMPARE(answered.first().value(0).toBool(), false);
        QCOMPARE(answered.first().value(1).toString(), m_standIn->refusal);
        QCOMPARE(m_standIn->usec, -60LL * 1000 * 1000);
    }

    // A service that takes its time (a password prompt) does not hold up the
    // caller: the call returns at once and the event loop runs meanwhile.
    void slowServiceDoesNotBlock()
    {
        QVERIFY(m_ready);
        m_standIn->refusal.clear();
        m_standIn->answerAfterMs = 1500;
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] { ++ticks; });
        tick.start(100);
        QElapsedTimer call;
        call.start();
        QPointer<ClockWrite> write = StepClockWithTimedated(1000);
        QVERIFY2(call.elapsed() < 200, qPrintable(QString::number(call.elapsed())));
        QSignalSpy answered(write.data(), &ClockWrite::finished);
        QTRY_COMPARE_WITH_TIMEOUT(answered.size(), 1, 10000);
        QVERIFY2(call.elapsed() >= 1400, qPrintable(QString::number(call.elapsed())));
        QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks))); // the loop ran throughout
        QCOMPARE(answered.first().value(0).toBool(), true);
        QTRY_VERIFY(write.isNull()); // gone once it has answered
    }
};

QTEST_GUILESS_MAIN(TestAtomicTimedated)
#include "tst_atomictimedated.moc"
