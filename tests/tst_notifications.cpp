// Desktop notifications against a stand-in notification server on a private
// session bus of the test's own: the calls the program makes, and the
// server's signals coming back as answers.
#include "support/linux/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");

// Records each call; answers Notify with ids from 7 up.
class StandIn : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString app;
        uint replaces;
        QString icon, summary, body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };
    QList<Call> calls;
    QList<uint> closed;
    uint next = 7;

public slots:
    uint Notify(const QString &app, uint replaces, const QString &icon, const QString &summary,
                const QString &body, const QStringList &actions, const QVariantMap &hints,
                int timeout)
    {
        calls.append({app, replaces, icon, summary, body, actions, hints, timeout});
        return next++;
    }
    void CloseNotification(uint id) { closed << id; }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
};

const DesktopNotice Alarm{QStringLiteral("Alarm 07:00:00"),
                          QStringLiteral("Wake up"),
                          {{QStringLiteral("snooze"), QStringLiteral("Snooze")},
                           {QStringLiteral("dismiss"), QStringLiteral("Dismiss")}},
                          true};
} // namespace

class TestNotifications : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_daemon;
    StandIn m_standIn;
    bool m_ready = false;

    QDBusConnection standInBus() const { return QDBusConnection(QStringLiteral("standin")); }
    // A signal of the server's, as a real one sends it.
    void send(const QString &name, const QVariantList &arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(Path, Service, name);
        signal.setArguments(arguments);
        QVERIFY(standInBus().send(signal));
    }

private slots:
    void initTestCase()
    {
        const QString address =
            QStringLiteral("unix:path=") + m_dir.path() + QStringLiteral("/bus");
        // Before anything in this process opens "the session bus".
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
        // A bus of its own, with no services to start: a notification daemon
        // installed on the machine must not be started in the stand-in's place.
        const QString config = m_dir.filePath(QStringLiteral("bus.conf"));
        QFile conf(config);
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>\n"
            "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        conf.close();
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                        QStringLiteral("--address=") + address, QStringLiteral("--print-address")});
        if (!m_daemon.waitForStarted(5000)) QSKIP("dbus-daemon is not available");
        QVERIFY(m_daemon.waitForReadyRead(5000));
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("standin"));
        QVERIFY(bus.isConnected());
        QVERIFY(bus.registerObject(Path, &m_standIn, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(Service));
        QDBusConnection session = QDBusConnection::sessionBus();
        QVERIFY(session.isConnected());
        QCOMPARE(session.interface()->serviceOwner(Service).value(), bus.baseService());
        m_ready = true;
    }
    void cleanupTestCase()
    {
        standInBus().unregisterObject(Path);
        QDBusConnection::disconnectFromBus(QStringLiteral("standin"));
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            m_daemon.waitForFinished(5000);
        }
    }
    void init()
    {
        QVERIFY(m_ready);
        // What the test before closed as it ended reaches the stand-in first.
        QTest::qWait(50);
        m_standIn.calls.clear();
        m_standIn.closed.clear();
    }

    void notifyCall()
    {
        DesktopNotifier notifier;
        std::unique_ptr<QObject> handle(notifier.notify(Alarm, [](const QString &) {}));
        QVERIFY(handle);
        QTRY_COMPARE(m_standIn.calls.size(), 1);
        const StandIn::Call &c = m_standIn.calls[0];
        QCOMPARE(c.app, QStringLiteral("Horavell"));
        QCOMPARE(c.replaces, 0u);
        QCOMPARE(c.summary, Alarm.summary);
        QCOMPARE(c.body, Alarm.body);
        QCOMPARE(c.actions, (QStringList{"snooze", "Snooze", "dismiss", "Dismiss"}));
        const QVariant urgency = c.hints.value(QStringLiteral("urgency"));
        QCOMPARE(urgency.metaType(), QMetaType::fromType<uchar>()); // a byte
        QCOMPARE(urgency.toInt(), 2);
        QCOMPARE(c.timeout, 0); // an alarm stays until answered

        // Not urgent: no hint, the server's own timeout.
        std::unique_ptr<QObject> missed(
            notifier.notify({QStringLiteral("Missed alarm 06:00:00"), QString(), {}, false},
                            [](const QString &) {}));
        QTRY_COMPARE(m_standIn.calls.size(), 2);
        QVERIFY(m_standIn.calls[1].actions.isEmpty());
        QVERIFY(!m_standIn.calls[1].hints.contains(QStringLiteral("urgency")));
        QCOMPARE(m_standIn.calls[1].timeout, -1);
    }

    // The server's signals for the notification shown, in order, and what
    // the program is told: the action, "dismiss" for a user's close before
    // any action, "" for gone unanswered, nothing after an action.
    void answers_data()
    {
        QTest::addColumn<QStringList>("events"); // "action KEY", "closed REASON", "other ..."
        QTest::addColumn<QStringList>("told");
        QTest::newRow("snooze") << QStringList{"action snooze", "closed 2"}
                                << QStringList{"snooze"};
        QTest::newRow("dismiss") << QStringList{"action dismiss", "closed 3"}
                                 << QStringList{"dismiss"};
        QTest::newRow("closed by the user") << QStringList{"closed 2"} << QStringList{"dismiss"};
        QTest::newRow("expired") << QStringList{"closed 1", "action snooze"} << QStringList{""};
        QTest::newRow("another's")
            << QStringList{"other action snooze", "other closed 2"} << QStringList{};
        QTest::newRow("two actions: the first")
            << QStringList{"action snooze", "action dismiss"} << QStringList{"snooze"};
    }
    void answers()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, told);
        DesktopNotifier notifier;
        QStringList got;
        std::unique_ptr<QObject> handle(
            notifier.notify(Alarm, [&got](const QString &action) { got << action; }));
        QTRY_COMPARE(m_standIn.calls.size(), 1);
        const uint id = m_standIn.next - 1;
        // The id reaches the program before the server could use it.
        QTest::qWait(50);
        for (QString s : events) {
            const bool other = s.startsWith(QLatin1String("other "));
            if (other) s = s.mid(6);
            const uint to = other ? id + 100 : id;
            const QString what = s.section(u' ', 0, 0), arg = s.section(u' ', 1);
            if (what == QLatin1String("action"))
                send(QStringLiteral("ActionInvoked"), {to, arg});
            else
                send(QStringLiteral("NotificationClosed"), {to, arg.toUInt()});
        }
        if (!told.isEmpty()) QTRY_COMPARE(got.size(), told.size());
        QTest::qWait(200); // nothing more comes
        QCOMPARE(got, told);
    }

    // Deleting the handle closes the notification, also before its id came.
    void closedByHandle()
    {
        DesktopNotifier notifier;
        int told = 0;
        auto count = [&told](const QString &) { ++told; };
        QObject *shown = notifier.notify(Alarm, count);
        QTRY_COMPARE(m_standIn.calls.size(), 1);
        QTest::qWait(50);
        const uint first = m_standIn.next - 1;
        delete shown;
        QTRY_COMPARE(m_standIn.closed, QList<uint>{first});

        delete notifier.notify(Alarm, count); // at once
        QTRY_COMPARE(m_standIn.closed, (QList<uint>{first, first + 1}));
        send(QStringLiteral("NotificationClosed"), {first, 3u});
        QTest::qWait(100);
        QCOMPARE(told, 0);
    }

    // No server on the bus: told as gone, nothing else.
    void noServer()
    {
        QVERIFY(standInBus().unregisterService(Service));
        DesktopNotifier notifier;
        QStringList got;
        std::unique_ptr<QObject> handle(
            notifier.notify(Alarm, [&got](const QString &action) { got << action; }));
        QTRY_COMPARE(got, QStringList{QString()});
        QVERIFY(m_standIn.calls.isEmpty());
        QVERIFY(standInBus().registerService(Service));
    }
};

QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
