// The periodic timer's promises: events on the loop, new intervals apply, none after release.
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
};

QTEST_GUILESS_MAIN(TestPeriodicTimer)
#include "tst_periodictimer.moc"
