// Setting the clock through timedated, against a stand-in service on a
// private bus of the test's own: the real system bus is never used.
#include "timesync/Timedated.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

namespace {
const QString Service = QStringLiteral("org.freedesktop.timedate1");
const QString Path = QStringLiteral("/org/freedesktop/timedate1");

// Records what it is asked and answers as told; lives on its own thread so
// the blocking call of the code under test can be answered.
class StandIn : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.timedate1")
public:
    QAtomicInt calls = 0;
    qlonglong usec = 0;
    bool relative = false, interactive = false, interactiveFlag = false;
    QString refusal; // empty: accept

public slots:
    void SetTime(qlonglong usecUtc, bool isRelative, bool isInteractive)
    {
        usec = usecUtc;
        relative = isRelative;
        interactive = isInteractive;
        interactiveFlag = message().isInteractiveAuthorizationAllowed();
        ++calls;
        if (!refusal.isEmpty())
            sendErrorReply(QStringLiteral("org.freedesktop.timedate1.AutomaticTimeSyncEnabled"),
                           refusal);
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
        QVERIFY(standInBus.registerObject(Path, m_standIn, QDBusConnection::ExportAllSlots));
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

    void asksForTheStepInteractively()
    {
        QVERIFY(m_ready);
        m_standIn->refusal.clear();
        const QDateTime target = QDateTime::currentDateTime().addSecs(3600);
        QString reason;
        QVERIFY(SetTimeWithTimedated(target, &reason));
        QCOMPARE(m_standIn->calls.loadRelaxed(), 1);
        QVERIFY(m_standIn->relative);
        QVERIFY(m_standIn->interactive);
        QVERIFY(m_standIn->interactiveFlag);
        // One hour ahead, in microseconds, give or take the time of the call.
        QVERIFY2(qAbs(m_standIn->usec - 3600LL * 1000 * 1000) < 1000 * 1000,
                 qPrintable(QString::number(m_standIn->usec)));
    }

    void refusalCarriesTheServicesReason()
    {
        QVERIFY(m_ready);
        m_standIn->refusal = QStringLiteral("Automatic time synchronization is enabled");
        QString reason;
        QVERIFY(!SetTimeWithTimedated(QDateTime::currentDateTime().addSecs(-60), &reason));
        QCOMPARE(reason, m_standIn->refusal);
        QVERIFY(m_standIn->usec < 0);
    }
};

QTEST_GUILESS_MAIN(TestAtomicTimedated)
#include "tst_atomictimedated.moc"
