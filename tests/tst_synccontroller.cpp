// The sync window's logic driven without a window: retrieval against the
// test's own daytime server on 127.0.0.1 and SNTP measurements the test
// hands the controller's SNTP client, the offset, the clock write through the
// test double, the measured error, the system's time service and the
// automatic sync with its limit.
#include "DaytimeServer.h"
#include "SntpServer.h"
#include "TestEnv.h"
#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "timesync/ClockError.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SntpClient.h"
#include "timesync/SyncConfig.h"
#include "timesync/SyncController.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>

namespace {
// Indices of the list: the daytime servers, then the NTP ones.
constexpr int FirstNtp = 3;

// A controller on a fake platform one hour east of UTC, a loopback server,
// a monotonic clock the test moves by hand and a wall clock that reads as the
// fake clock does (12:00 local, 11:00 UTC).
struct Controller
{
    TestEnv env;
    DaytimeServer server;
    qint64 mono = 1000;
    qint64 wallUs =
        QDateTime(QDate(2026, 12, 22), QTime(11, 0), Qt::UTC).toMSecsSinceEpoch() * 1000;
    QPointer<SyncController> sync;
    std::unique_ptr<QSignalSpy> closes;

    Controller()
    {
        env.fake->zone.valid = true;
        env.fake->zone.bias = -60;
        Sync() = DefaultSyncConfig();
        Sync().servers = QStringList(5, QStringLiteral("127.0.0.1"));
        Sync().port = server.port();
        Sync().sntpPort = server.port(); // nothing answers UDP there
        Sync().timeoutMs = 3000;
        Sync().monotonicMs = [this] { return mono; };
        Sync().wallClockUs = [this] { return wallUs; };
        // The server's time is 40 minutes from the fake clock's: an automatic
        // sync makes that step unasked unless a test lowers the limit.
        WriteSetting(Keys::AtsMaxAutoStep, QStringLiteral("32767"));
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
    // Retrieval from an NTP entry, the SNTP client answering at once.
    void measure(qint64 offsetUs, qint64 delayUs = 8000)
    {
        if (sync->view().server < FirstNtp) sync->SelectServer(FirstNtp);
        sync->Retrieve();
        answer(offsetUs, delayUs);
    }
    void answer(qint64 offsetUs, qint64 delayUs = 8000)
    {
        QVERIFY(sync->sntp().isOpen());
        SntpSample sample;
        sample.offsetUs = offsetUs;
        sample.delayUs = delayUs;
        sample.arrivedAtMs = mono;
        sample.stratum = 1;
        emit sync->sntp().measured(sample);
    }
    bool autoSyncClosing() const { return sync->findChild<QTimer *>("tmrAutoSync")->isActive(); }
};
} // namespace

Q_DECLARE_METATYPE(ClockError)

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

    // The error as the window words it: SNTP to the millisecond with half the
    // round trip, daytime to the second against the middle of its second.
    void errorTexts_data()
    {
        QTest::addColumn<ClockError>("error");
        QTest::addColumn<QStringList>("texts");
        const auto daytime = [](QTime server, QDateTime clock) {
            return DaytimeError(server, clock);
        };
        const QDate day(2026, 12, 22);
        QTest::newRow("SNTP, clock slow") << SntpError(23000, 8000)
                                          << QStringList{"clock 0.023 s slow ± 0.004 s",
                                                         "0.023 s slow ± 0.004 s", "0.023 s slow"};
        QTest::newRow("SNTP, clock fast, rounded")
            << SntpError(-1234567, 9001)
            << QStringList{"clock 1.235 s fast ± 0.005 s", "1.235 s fast ± 0.005 s",
                           "1.235 s fast"};
        QTest::newRow("SNTP, hours off")
            << SntpError(-10800123456, 20000)
            << QStringList{"clock 10800.123 s fast ± 0.010 s", "10800.123 s fast ± 0.010 s",
                           "10800.123 s fast"};
        QTest::newRow("SNTP, under half a millisecond")
            << SntpError(400, 0)
            << QStringList{"clock 0.000 s fast ± 0.000 s", "0.000 s fast ± 0.000 s",
                           "0.000 s fast"};
        QTest::newRow("daytime, fast")
            << daytime(QTime(10, 20, 30), QDateTime(day, QTime(10, 20, 33, 700), Qt::UTC))
            << QStringList{"clock 3 s fast ± 1 s", "3 s fast ± 1 s", "3 s fast"};
        QTest::newRow("daytime, slow")
            << daytime(QTime(10, 20, 30), QDateTime(day, QTime(10, 20, 20), Qt::UTC))
            << QStringList{"clock 11 s slow ± 1 s", "11 s slow ± 1 s", "11 s slow"};
        QTest::newRow("daytime, across midnight")
            << daytime(QTime(23, 59, 59), QDateTime(day, QTime(0, 0, 1), Qt::UTC))
            << QStringList{"clock 2 s fast ± 1 s", "2 s fast ± 1 s", "2 s fast"};
    }
    void errorTexts()
    {
        QFETCH(ClockError, error);
        QFETCH(QStringList, texts);
        QCOMPARE(ClockErrorTexts(error), texts);
    }

    // An SNTP time: shown and moved as a daytime time, its fraction kept, and
    // Update steps by the measured offset (plus a moved UTC Adjust), however
    // long after the reply it is pressed.
    void sntpStep_data()
    {
        QTest::addColumn<qint64>("offsetUs");
        QTest::addColumn<int>("scroll"); // -99: left at the system's offset
        QTest::addColumn<QTime>("newTime");
        QTest::addColumn<qint64>("stepUs");
        QTest::addColumn<QString>("error");
        QTest::newRow("clock slow")
            << 2345678LL << -99 << QTime(12, 0, 2) << 2345678LL << "clock 2.346 s slow ± 0.004 s";
        QTest::newRow("clock fast")
            << -23456LL << -99 << QTime(11, 59, 59) << -23456LL << "clock 0.023 s fast ± 0.004 s";
        QTest::newRow("UTC Adjust moved half an hour on")
            << -23456LL << 3 << QTime(12, 29, 59) << 1800LL * 1000000 - 23456
            << "clock 0.023 s fast ± 0.004 s";
        // -12.5 hours from the system's +1 is the same time of day as +11.5.
        QTest::newRow("UTC Adjust moved to -11.5")
            << 500LL << -23 << QTime(23, 30, 0) << 41400LL * 1000000 + 500
            << "clock 0.001 s slow ± 0.004 s";
    }
    void sntpStep()
    {
        QFETCH(qint64, offsetUs);
        QFETCH(int, scroll);
        QFETCH(QTime, newTime);
        QFETCH(qint64, stepUs);
        QFETCH(QString, error);
        Controller c;
        SyncController &sync = c.load();
        if (scroll != -99) {
            sync.SetAdjustment(0);
            sync.SetAdjustment(scroll);
        }
        QSignalSpy ready(&sync, &SyncController::updateReady);
        c.measure(offsetUs);
        QVERIFY(c.idle());
        QVERIFY(!sync.sntp().isOpen());
        QCOMPARE(ready.size(), 1);
        const QTime server = QTime(11, 0).addMSecs(int(std::floor(double(offsetUs) / 1000)));
        QCOMPARE(c.view().retrieved, LongTimeText(server) + " UTC");
        QCOMPARE(sync.state().ServerUtc.msec(), server.msec()); // the fraction is kept
        QCOMPARE(QTime::fromString(sync.state().NewTime, "H:m:s"), newTime);
        QCOMPARE(c.view().error.value(0), error);
        QVERIFY(c.view().updateEnabled);
        QVERIFY(c.env.fake->clockSteps.isEmpty());

        c.mono += 7300; // the offset holds whenever Update is pressed
        sync.Tick();
        sync.Update();
        QCOMPARE(c.env.fake->clockSteps, QList<qint64>{stepUs});
        QTRY_VERIFY(c.view().synced);
        QCOMPARE(c.view().error.value(0), error); // what was measured before
        QVERIFY(c.env.fake->messages.isEmpty());
    }

    // The whole way, from a stand-in server on loopback through the real
    // client and this computer's clock: the step asked for is the offset the
    // server plants, within the measurement's own uncertainty (half the
    // round trip, bounded by 2 ms: a loopback trip takes far less).
    void sntpStepFromALoopbackServer_data()
    {
        QTest::addColumn<qint64>("plantedUs");
        QTest::newRow("clock slow") << qint64(3217400);
        QTest::newRow("clock fast") << qint64(-12500000);
    }
    void sntpStepFromALoopbackServer()
    {
        QFETCH(qint64, plantedUs);
        Controller c;
        SntpServer server;
        QVERIFY(server.listening());
        server.offsetUs = plantedUs;
        Sync().sntpPort = server.port();
        Sync().wallClockUs = DefaultSyncConfig().wallClockUs; // the real clock
        SntpClient::forgetRefused();
        SyncController &sync = c.load();
        sync.SelectServer(FirstNtp);
        sync.Retrieve();
        QTRY_VERIFY(c.idle());
        QVERIFY2(c.env.fake->messages.isEmpty(), qPrintable(c.env.fake->messageTitles().join(';')));
        sync.Update();
        QCOMPARE(c.env.fake->clockSteps.size(), 1);
        const qint64 error = c.env.fake->clockSteps.first() - plantedUs;
        QVERIFY2(std::llabs(error) <= 2000, qPrintable(QString::number(error)));
    }

    // A failed SNTP query is told in the client's words and ends the
    // automatic sync, as a failed connection does.
    void sntpFailure()
    {
        Controller c;
        State().OnStartup = true;
        WriteSetting(Keys::AtsServer, QString::number(FirstNtp));
        SyncController &sync = c.load();
        QVERIFY(sync.sntp().isOpen());
        emit sync.sntp().failed(QStringLiteral("The server refused: RATE"));
        QVERIFY(c.idle());
        QVERIFY(!sync.sntp().isOpen());
        QCOMPARE(c.env.fake->messages.size(), 1);
        QCOMPARE(c.env.fake->messages.first().text, QStringLiteral("The server refused: RATE"));
        QCOMPARE(c.env.fake->messages.first().title, QStringLiteral("Horavell Error"));
        QVERIFY(!State().OnStartup);
        QCOMPARE(c.view().newTime, QStringLiteral("Not Calculated"));
        QVERIFY(!c.view().updateEnabled);
        QVERIFY(c.env.fake->clockSteps.isEmpty());
    }

    // The daytime error after a reply that arrived 1.2 s before it is taken:
    // the clock is compared as it was then.
    void daytimeErrorIsShown()
    {
        Controller c;
        SyncController &sync = c.load();
        sync.Retrieve();
        QTRY_VERIFY(c.idle());
        // 11:00:00 UTC on the clock against 10:20:30 and a half.
        QCOMPARE(c.view().error.value(0), QStringLiteral("clock 2370 s fast ± 1 s"));
        QVERIFY(!sync.state().Measured);
    }

    // A machine whose clock the system's time service keeps: said so, the
    // error still measured, Update off with its reason, and an automatic sync
    // that retrieves and ends without a write or a box.
    void keptBySystemService_data()
    {
        QTest::addColumn<bool>("synchronised");
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<bool>("ntp"); // else daytime
        QTest::newRow("synchronised, manual, daytime") << true << false << false;
        QTest::newRow("not yet synchronised, manual, NTP") << false << false << true;
        QTest::newRow("synchronised, automatic, NTP") << true << true << true;
        QTest::newRow("not yet synchronised, automatic, daytime") << false << true << false;
    }
    void keptBySystemService()
    {
        QFETCH(bool, synchronised);
        QFETCH(bool, automatic);
        QFETCH(bool, ntp);
        Controller c;
        c.env.fake->service = {true, synchronised};
        c.env.fake->setTimeAllowed = false; // as timedated answers then
        if (ntp) WriteSetting(Keys::AtsServer, QString::number(FirstNtp));
        State().OnStartup = automatic;
        SyncController &sync = c.load();
        QCOMPARE(c.view().status, synchronised
                                      ? QStringLiteral("Kept by the system's time service")
                                      : QStringLiteral("Kept by the system's time service (not "
                                                       "yet synchronised)"));
        QVERIFY(!c.view().updateTip.isEmpty());
        if (automatic) {
            sync.SetCaption(SyncController::AutoSyncingCaption);
            QVERIFY(c.view().busy); // retrieving already
        }
        if (ntp) {
            if (!automatic) sync.Retrieve();
            c.answer(-23456);
        } else {
            if (!automatic) sync.Retrieve();
            QTRY_VERIFY(c.idle());
        }
        QVERIFY(c.idle());
        QVERIFY(sync.state().TimeRetrieved);
        QVERIFY(!c.view().error.isEmpty());
        QVERIFY(!c.view().updateEnabled);
        QVERIFY(!State().OnStartup);
        QCOMPARE(c.view().caption,
                 automatic ? SyncController::AutoSyncingCaption : SyncController::Caption);
        if (automatic)
            QTRY_COMPARE(c.closes->size(), 1);
        else
            QVERIFY(!c.autoSyncClosing());
        QVERIFY(c.env.fake->clockSteps.isEmpty());
        QVERIFY(c.env.fake->messages.isEmpty());
        QVERIFY(!c.view().synced);
    }

    // An automatic sync makes a step up to [ATS] MaxAutoStepSeconds unasked;
    // a larger one waits, shown, for the user's Update, which no limit holds.
    void automaticStepLimit_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<qint64>("offsetUs"); // 0: the daytime server, 2370 s fast
        QTest::addColumn<bool>("made");
        const qint64 s = 1000000;
        QTest::newRow("below") << "1000" << -999 * s - 999999 << true;
        QTest::newRow("at, ahead") << "1000" << 1000 * s << true;
        QTest::newRow("at, back") << "1000" << -1000 * s << true;
        QTest::newRow("above by a microsecond") << "1000" << 1000 * s + 1 << false;
        QTest::newRow("hours back") << "1000" << -3 * 3600 * s << false;
        QTest::newRow("daytime, above the default") << "" << 0LL << false;
        QTest::newRow("daytime, below a raised limit") << "2400" << 0LL << true;
        QTest::newRow("none at all") << "-5" << 1000LL << false;
    }
    void automaticStepLimit()
    {
        QFETCH(QString, limit);
        QFETCH(qint64, offsetUs);
        QFETCH(bool, made);
        Controller c;
        if (limit.isEmpty())
            WriteSetting(Keys::AtsMaxAutoStep, QStringLiteral("1000"));
        else
            WriteSetting(Keys::AtsMaxAutoStep, limit);
        const bool daytime = offsetUs == 0;
        if (!daytime) WriteSetting(Keys::AtsServer, QString::number(FirstNtp));
        State().OnStartup = true;
        SyncController &sync = c.load();
        sync.SetCaption(SyncController::AutoSyncingCaption);
        if (daytime)
            QTRY_VERIFY(c.idle());
        else
            c.answer(offsetUs);
        const qint64 step = daytime ? -2370LL * 1000000 : offsetUs;
        QVERIFY(!State().OnStartup);
        QVERIFY(c.env.fake->messages.isEmpty());
        if (made) {
            QCOMPARE(c.env.fake->clockSteps, QList<qint64>{step});
            QTRY_COMPARE(c.view().caption, SyncController::SyncedCaption);
            QVERIFY(c.view().status.isEmpty());
            QTRY_COMPARE(c.closes->size(), 1);
            return;
        }
        QVERIFY(c.env.fake->clockSteps.isEmpty());
        QCOMPARE(c.view().caption, SyncController::AutoSyncingCaption);
        QVERIFY2(c.view().status.contains(StepText(step)), qPrintable(c.view().status));
        QVERIFY(c.view().statusTip.contains(StepText(step)));
        QVERIFY(c.view().updateEnabled);
        QVERIFY(!c.autoSyncClosing());

        // The user's Update makes it, whatever its size, and the window stays.
        c.mono += 2000;
        sync.Update();
        QCOMPARE(c.env.fake->clockSteps, QList<qint64>{daytime ? step + 2000 * 1000 : step});
        QTRY_VERIFY(c.view().synced);
        QVERIFY(c.view().status.isEmpty());
        QCOMPARE(c.view().caption, SyncController::AutoSyncingCaption);
        QVERIFY(!c.autoSyncClosing());
        QCOMPARE(c.closes->size(), 0);
    }

    // A limit that does not read is reported, and the step is left to the user.
    void unreadableStepLimit()
    {
        Controller c;
        WriteSetting(Keys::AtsMaxAutoStep, QStringLiteral("plenty"));
        WriteSetting(Keys::AtsServer, QString::number(FirstNtp));
        State().OnStartup = true;
        c.load();
        c.answer(5000);
        QVERIFY(c.idle());
        QCOMPARE(c.env.fake->messages.size(), 1);
        QVERIFY(c.env.fake->messages.first().title.endsWith(" in Atomic.Winsock"));
        QVERIFY(!State().OnStartup);
        QVERIFY(c.env.fake->clockSteps.isEmpty());
        QVERIFY(c.view().updateEnabled);
        QVERIFY(!c.autoSyncClosing());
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
