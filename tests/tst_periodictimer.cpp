// The periodic timer's promises: events on the loop, new intervals apply, none after release.
#include "TestEnv.h"
#include "support/PeriodicTimer.h"

#include <QPointer>
#include <QtTest>

class TestPeriodicTimer : public QObject
{
    Q_OBJECT
private slots:
    void firesRepeatedly()
    {
        PeriodicTimer t(20, true);
        QSignalSpy spy(&t, &PeriodicTimer::Timer);
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 3, 2000);
        t.setEnabled(false);
        const int seen = spy.count();
        QTest::qWait(80);
        QCOMPARE(spy.count(), seen);
    }

    void newIntervalAppliesToFollowingEvents()
    {
        PeriodicTimer t(5000, true);
        QSignalSpy spy(&t, &PeriodicTimer::Timer);
        t.setInterval(20);
        QCOMPARE(t.interval(), 20);
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= 2, 1000);
    }

    void noEventAfterReleaseEvenWhenDue()
    {
        int events = 0;
        auto *a = new PeriodicTimer(10, true);
        QPointer<PeriodicTimer> b = new PeriodicTimer(10, true);
        // a releases b from inside its own event, while b's event may already be due.
        connect(a, &PeriodicTimer::Timer, a, [&] { delete b.data(); });
        connect(b, &PeriodicTimer::Timer, b, [&] { ++events; });
        QTest::qSleep(30); // both due
        QTRY_VERIFY(b.isNull());
        const int before = events;
        QTest::qWait(60);
        QCOMPARE(events, before);
        delete a;
    }

    // Aligned to the wall clock: events at the start of each second, one at
    // once when the clock is stepped while enabled, none while disabled.
    void alignedToTheWallClock()
    {
        TestEnv env;
        env.fake->setTime(QTime(8, 0, 0, 400));
        PeriodicTimer t(1000, true);
        t.alignToWallClock();
        QVERIFY(t.enabled());
        QSignalSpy spy(&t, &PeriodicTimer::Timer);
        env.fake->advance(599);
        QCOMPARE(spy.count(), 0);
        env.fake->advance(1); // 08:00:01.000
        QCOMPARE(spy.count(), 1);
        env.fake->jumpClock(250);
        QCOMPARE(spy.count(), 2);
        t.setEnabled(false);
        env.fake->jumpClock(5000);
        env.fake->advance(3000);
        QCOMPARE(spy.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestPeriodicTimer)
#include "tst_periodictimer.moc"
