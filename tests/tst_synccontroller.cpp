// The sync window's logic driven without a window: retrieval against the
// test's own daytime server on 127.0.0.1, the offset, the clock write through
// the test double and the automatic sync.
#include "DaytimeServer.h"
#include "TestEnv.h"
#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SyncConfig.h"
#include "timesync/SyncController.h"

#include <QPointer>
#include <QSignalSpy>

namespace {
// A controller on a fake platform one hour east of UTC, a loopback server and
// a monotonic clock the test moves by hand.
struct Controller
{
    TestEnv env;
    DaytimeServer server;
    qint64 mono = 1000;
    QPointer<SyncController> sync;
    std::unique_ptr<QSignalSpy> closes;

    Controller()
    {
        env.fake->zone.valid = true;
        env.fake->zone.bias = -60;
        Sync() = DefaultSyncConfig();
        Sync().servers = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("127.0.0.1")};
        Sync().port = server.port();
        Sync().timeoutMs = 3000;
        Sync().monotonicMs = [this] { return mono; };
    }
    ~Controller()
    {
        delete sync;
        Sync() = DefaultSyncConfig();
    }
    SyncController &load()
    {
        sync = new SyncController;
        closes = std::make_unique<QSignalSpy>(sync.data(), &SyncController::closeRequested);
        sync->Load();
        return *sync;
    }
    const SyncView &view() const { return sync->view(); }
    bool idle() const { return !view().busy && view().retrieveEnabled; }
};
} // namespace

class TestSyncController : public QObject
{
    Q_OBJECT
private slots:
    void manualRetrievalAndUpdate()
    {
        Controller c;
        WriteSetting(Keys::AtsServer, QStringLiteral("1"));
        SyncController &sync = c.load();
        QCOMPARE(c.view().caption, SyncController::Caption);
        QCOMPARE(c.view().server, 1);
        QCOMPARE(c.view().scroll, 2);
        QCOMPARE(c.view().bias, QStringLiteral("+1"));
        QCOMPARE(c.view().time, QStringLiteral("12:00:00"));
        QCOMPARE(c.view().newTime, QStringLiteral("Not Calculated"));
        QVERIFY(!c.view().updateEnabled);

        QSignalSpy ready(&sync, &SyncController::updateReady);
        sync.Retrieve();
        QVERIFY(c.view().busy);
        QVERIFY(!c.view().retrieveEnabled);
        QTRY_VERIFY(c.idle());
        QCOMPARE(ready.size(), 1);
        QCOMPARE(c.view().retrieved, LongTimeText(QTime(10, 20, 30)) + " UTC");
        QCOMPARE(sync.state().NewTime, QStringLiteral("11:20:30"));
        QVERIFY(c.view().updateEnabled);
        QVERIFY(c.env.fake->clockSteps.isEmpty());

        sync.Tick();
        QCOMPARE(c.view().newTime, QStringLiteral("11:20:31"));
        c.env.fake->holdClockWrites = true;
        c.mono += 2500;
        sync.Update();
        QVERIFY(sync.writing());
        QVERIFY(c.view().busy);
        QVERIFY(!c.view().updateEnabled);
        QVERIFY(!c.view().retrieveEnabled);
        sync.Tick(); // the new time runs on while the system decides
        QCOMPARE(c.view().newTime, QStringLiteral("11:20:32"));
        // 12:00 on the clock against 11:20:32.5 that it should be.
        QCOMPARE(c.env.fake->clockSteps, QList<qint64>{-2367500LL * 1000});
        c.env.fake->answerClockWrites();
        QTRY_VERIFY(!sync.writing());
        QVERIFY(c.view().synced);
        QVERIFY(sync.state().TimeSynced);
        QVERIFY(!c.view().updateEnabled);
        QVERIFY(c.idle());
        QCOMPARE(c.closes->size(), 0);
        QVERIFY(c.env.fake->messages.isEmpty());

        sync.Unload();
        QCOMPARE(ReadSetting(Read::AtsServer), QStringLiteral("1"));
    }

    // The automatic sync, written or refused: only a written clock closes.
    void automaticSync_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("written") << true;
        QTest::newRow("refused") << false;
    }
    void automaticSync()
    {
        QFETCH(bool, allowed);
        Controller c;
        c.env.fake->setTimeAllowed = allowed;
        State().OnStartup = true;
        SyncController &sync = c.load(); // retrieves at once
        sync.SetCaption(SyncController::AutoSyncingCaption);
        QVERIFY(c.view().busy);
        QTRY_COMPARE(c.env.fake->clockSteps.size(), 1);
        QTRY_VERIFY(c.idle());
        QVERIFY(!State().OnStartup);
        QCOMPARE(c.view().synced, allowed);
        QCOMPARE(c.view().updateEnabled, !allowed);
        QCOMPARE(c.view().caption,
                 allowed ? SyncController::SyncedCaption : SyncController::AutoSyncingCaption);
        QCOMPARE(c.env.fake->messages.size(), allowed ? 0 : 1);
        if (allowed) {
            QTRY_COMPARE(c.closes->size(), 1);
        } else {
            QVERIFY(c.env.fake->messages.first().title.endsWith(" in Atomic.cmdUpdate"));
            QTest::qWait(1200);
            QCOMPARE(c.closes->size(), 0);
        }
    }

    void connectionFailureEndsTheAutomaticSync()
    {
        Controller c;
        c.server.reset = true;
        State().OnStartup = true;
        SyncController &sync = c.load();
        QTRY_VERIFY(c.idle());
        QCOMPARE(c.env.fake->messages.size(), 1);
        QVERIFY(c.env.fake->messages.first().text.startsWith("Connection to server failed."));
        QVERIFY(!State().OnStartup);
        QCOMPARE(c.view().newTime, QStringLiteral("Not Calculated"));
        QVERIFY(!c.view().updateEnabled);
        QVERIFY(c.env.fake->clockSteps.isEmpty());
        QCOMPARE(c.server.connections, 1);
        QVERIFY(!sync.state().TimeRetrieved);
    }

    void adjustmentAndReset()
    {
        Controller c;
        SyncController &sync = c.load();
        sync.SetAdjustment(-7);
        QCOMPARE(c.view().bias, QStringLiteral("-3.5"));
        QCOMPARE(sync.state().AdjustedUtcBias, -3.5f);
        sync.Retrieve();
        QTRY_VERIFY(c.idle());
        QCOMPARE(sync.state().NewTime, QStringLiteral("6:50:30"));
        sync.ResetBias();
        QCOMPARE(c.view().scroll, 2);
        QCOMPARE(c.view().bias, QStringLiteral("+1"));
        QCOMPARE(sync.state().AdjustedUtcBias, 1.0f);
        QCOMPARE(sync.state().NewTime, QStringLiteral("6:50:30")); // the next time only
    }

    // Unloaded while the write waits: the late answer changes nothing.
    void unloadWhileTheWriteWaits()
    {
        Controller c;
        c.env.fake->holdClockWrites = true;
        SyncController &sync = c.load();
        sync.Retrieve();
        QTRY_VERIFY(c.idle());
        sync.Update();
        QVERIFY(sync.writing());
        sync.Unload();
        QVERIFY(!sync.writing());
        c.env.fake->answerClockWrites();
        QTest::qWait(20);
        QVERIFY(!c.view().synced);
        QVERIFY(!sync.state().TimeSynced);
        QVERIFY(c.env.fake->messages.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSyncController)
#include "tst_synccontroller.moc"
