// The sync window's automatic sync against hostile daytime servers on
// 127.0.0.1: each ends in one of the window's messages or the time-out, a bad
// reply never reaches the clock, and the window's event loop keeps running
// while the server stalls or drips.
#include "DaytimeServer.h"
#include "TestEnv.h"
#include "settings/SettingsTable.h"
#include "support/PeriodicTimer.h"
#include "timesync/DaytimeClient.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SyncConfig.h"
#include "timesync/frmAtomic.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>

namespace {
const QString ConnectionFailed = QStringLiteral(
    "Connection to server failed. Please check your Internet connection then try a different "
    "server.");

// A window that waited on the server would miss its timers by a second or
// more; a loaded machine misses them by far less.
constexpr qint64 MaxGapMs = 750;

// Watches an event loop: the longest wait between the passes of a 50 ms timer.
class Heartbeat : public QObject
{
public:
    Heartbeat()
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this,
                [this] { m_longest = qMax(m_longest, m_since.restart()); });
        m_since.start();
        m_timer.start();
    }
    qint64 longestGapMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

// The automatic sync of the clock's start-up against the test's server, on a
// fake platform one hour east of UTC.
struct AutoSync
{
    TestEnv env;
    DaytimeServer server;

    AutoSync()
    {
        env.fake->zone.valid = true;
        env.fake->zone.bias = -60;
        Sync() = DefaultSyncConfig();
        Sync().servers = {QStringLiteral("127.0.0.1")};
        Sync().port = server.port();
        Sync().monotonicMs = [] { return qint64(1000); };
        // The server's time is 40 minutes from the fake clock's: trusted unasked.
        WriteSetting(Keys::AtsMaxAutoStep, QStringLiteral("32767"));
    }
    ~AutoSync()
    {
        if (QPointer<frmAtomic> w = AtomicIfLoaded()) {
            w->close();
            delete w;
        }
        Sync() = DefaultSyncConfig();
    }
    frmAtomic &start()
    {
        StartAutoSync();
        frmAtomic &w = *AtomicIfLoaded();
        ticks = std::make_unique<QSignalSpy>(w.findChild<PeriodicTimer *>("tmrATS"),
                                             &PeriodicTimer::Timer);
        replies = std::make_unique<QSignalSpy>(&w.client(), &DaytimeClient::replied);
        return w;
    }
    bool idle() const
    {
        frmAtomic *w = AtomicIfLoaded();
        return w && w->findChild<QPushButton *>("cmdRetrieve")->isEnabled();
    }
    std::unique_ptr<QSignalSpy> ticks, replies;
};

QByteArray garbage(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(13);
    for (char &c : bytes)
        c = char(random.bounded(256));
    return bytes;
}
} // namespace

class TestHostileServers : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { QVERIFY(AtomicIfLoaded() == nullptr); }

    void badServerNeverSetsTheClock_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("behaviour");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<bool>("invalidTime"); // else the connection failed
        QTest::newRow("garbage") << garbage(300) << "close" << 3000 << true;
        QTest::newRow("1 MB reply, left open") << garbage(1 << 20) << "open" << 3000 << true;
        // Three bytes have come when the time-out takes what there is.
        QTest::newRow("a byte a second") << NistLine << "drip" << 2500 << true;
        QTest::newRow("accepts and never writes") << QByteArray() << "silent" << 1500 << false;
        QTest::newRow("reset at once") << QByteArray() << "reset" << 3000 << false;
        QTest::newRow("reset in the middle of the time")
            << NistLine.left(20) << "reset after" << 3000 << true;
    }
    void badServerNeverSetsTheClock()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, behaviour);
        QFETCH(int, timeoutMs);
        QFETCH(bool, invalidTime);
        AutoSync s;
        s.server.line = line;
        s.server.keepOpen = behaviour == "open" || behaviour == "drip";
        s.server.dripMs = behaviour == "drip" ? 1000 : 0;
        s.server.silent = behaviour == "silent";
        s.server.reset = behaviour == "reset";
        s.server.resetAfterLine = behaviour == "reset after";
        Sync().timeoutMs = timeoutMs;
        Heartbeat heartbeat;
        QElapsedTimer took;
        took.start();
        frmAtomic &w = s.start();

        QTRY_VERIFY_WITH_TIMEOUT(s.idle(), timeoutMs + 2000);
        const qint64 elapsed = took.elapsed();
        QCOMPARE(s.server.connections, 1);
        QVERIFY(s.env.fake->clockSteps.isEmpty());
        QCOMPARE(s.env.fake->messages.size(), 1);
        const FakePlatform::Message &m = s.env.fake->messages.first();
        QCOMPARE(m.title, QStringLiteral("Horavell Error"));
        QCOMPARE(m.text, invalidTime ? InvalidTimeText : ConnectionFailed);
        // An invalid reply leaves the automatic sync pending; a failed
        // connection ends it. The window stays open either way.
        QCOMPARE(State().OnStartup, invalidTime);
        QCOMPARE(w.windowTitle(), frmAtomic::AutoSyncingCaption);
        QVERIFY(!w.state().TimeRetrieved);
        QVERIFY(!w.findChild<QPushButton *>("cmdUpdate")->isEnabled());
        QVERIFY(w.findChild<QPushButton *>("cmdExit")->isEnabled());
        // Whatever came, no more than a reply's worth was kept.
        for (const QList<QVariant> &reply : std::as_const(*s.replies))
            QVERIFY(reply.value(0).toString().size() <= DaytimeClient::MaxReply);

        // The window's loop ran on throughout: its one-second tick, and a
        // timer of the test's own on time.
        QVERIFY2(heartbeat.longestGapMs() < MaxGapMs,
                 qPrintable(QString::number(heartbeat.longestGapMs())));
        QVERIFY2(s.ticks->size() >= elapsed / 1000 - 1,
                 qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(s.ticks->size()).arg(elapsed)));
        QVERIFY(!w.findChild<QTimer *>("tmrAutoSync")->isActive()); // nothing closes it
    }

    // The one slow case: a server that answers after ten seconds is inside
    // the default time-out, and the automatic sync sets the clock from it.
    void validTimeAfterTenSecondsIsTaken()
    {
        AutoSync s;
        s.server.delayMs = 10000;
        QCOMPARE(Sync().timeoutMs, 15000);
        Heartbeat heartbeat;
        QElapsedTimer took;
        took.start();
        frmAtomic &w = s.start();
        QPointer<frmAtomic> alive(&w);
        QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), frmAtomic::SyncedCaption, 14000);
        QVERIFY(took.elapsed() >= 10000);
        QCOMPARE(s.env.fake->clockSteps.size(), 1);
        QCOMPARE(s.env.fake->timesSet,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 22), QTime(11, 20, 30))});
        QVERIFY(s.env.fake->messages.isEmpty());
        QVERIFY(!State().OnStartup);
        QVERIFY(heartbeat.longestGapMs() < MaxGapMs);
        QVERIFY(s.ticks->size() >= 9);
        QTRY_VERIFY(!alive); // closed a second later
    }
};

QTEST_MAIN(TestHostileServers)
#include "tst_hostileservers.moc"
