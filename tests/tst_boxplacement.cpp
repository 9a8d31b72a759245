// Where boxes and dialogs open: over their owner, beside it without covering
// it, or in the middle of the monitor clear of the clock; always on the
// monitor as far as they fit.
#include "support/BoxPlacement.h"

#include <QtTest>

namespace {
const QRect Monitor(0, 0, 1280, 1024);
const QRect Right(1280, 0, 1280, 1024); // a second monitor beside the first
const QSize Box(360, 140);
} // namespace

class TestBoxPlacement : public QObject
{
    Q_OBJECT
private slots:
    void beside_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QPoint>("expected");
        // The clock is 167 x 42.
        QTest::newRow("below, centred across")
            << QRect(500, 300, 167, 42) << Monitor << QPoint(404, 342);
        QTest::newRow("above at the bottom")
            << QRect(500, 960, 167, 42) << Monitor << QPoint(404, 820);
        QTest::newRow("exactly room below")
            << QRect(500, 842, 167, 42) << Monitor << QPoint(404, 884);
        QTest::newRow("at the left edge: kept on the monitor")
            << QRect(0, 0, 167, 42) << Monitor << QPoint(0, 42);
        QTest::newRow("at the right edge")
            << QRect(1113, 982, 167, 42) << Monitor << QPoint(920, 842);
        QTest::newRow("second monitor's left edge")
            << QRect(1280, 500, 167, 42) << Right << QPoint(1280, 542);
        // A monitor too low for the box above or below: beside it.
        QTest::newRow("right of it on a low monitor")
            << QRect(100, 50, 167, 42) << QRect(0, 0, 1280, 150) << QPoint(267, 1);
        QTest::newRow("left of it on a low monitor")
            << QRect(1000, 50, 167, 42) << QRect(0, 0, 1280, 150) << QPoint(640, 1);
    }
    void beside()
    {
        QFETCH(QRect, owner);
        QFETCH(QRect, monitor);
        QFETCH(QPoint, expected);
        const QPoint at = BoxPlacement::Beside(owner, Box, monitor);
        QCOMPARE(at, expected);
        const QRect box(at, Box);
        QVERIFY(!box.intersects(owner));
        QVERIFY(monitor.contains(box));
    }

    void besideWhereNothingFits()
    {
        // A monitor smaller than the box every way: on the monitor's top left
        // side with more room, never off it.
        const QRect small(0, 0, 300, 100);
        const QPoint at = BoxPlacement::Beside(QRect(10, 10, 167, 42), Box, small);
        QCOMPARE(at, QPoint(0, 0));
    }

    void centredOver_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QPoint>("expected");
        QTest::newRow("in the middle") << QRect(400, 300, 400, 360) << QPoint(420, 410);
        QTest::newRow("owner at the top left") << QRect(0, 0, 167, 42) << QPoint(0, 0);
        QTest::newRow("owner off the right") << QRect(1200, 500, 167, 42) << QPoint(920, 451);
        QTest::newRow("owner larger than the monitor")
            << QRect(-50, -50, 2000, 2000) << QPoint(770, 880);
    }
    void centredOver()
    {
        QFETCH(QRect, owner);
        QFETCH(QPoint, expected);
        QCOMPARE(BoxPlacement::CentredOver(owner, Box, Monitor), expected);
    }

    void centredClearOf_data()
    {
        QTest::addColumn<QRect>("clock");
        QTest::addColumn<QPoint>("expected");
        // The middle is (450, 332) to (830, 693).
        QTest::newRow("no clock") << QRect() << QPoint(450, 332);
        QTest::newRow("clock in a corner") << QRect(0, 0, 167, 42) << QPoint(450, 332);
        QTest::newRow("clock touching the middle's corner")
            << QRect(283, 289, 167, 42) << QPoint(450, 332);
        QTest::newRow("clock in the middle") << QRect(556, 491, 167, 42) << QPoint(450, 533);
        QTest::newRow("clock low in the middle") << QRect(556, 680, 167, 42) << QPoint(450, 319);
    }
    void centredClearOf()
    {
        QFETCH(QRect, clock);
        QFETCH(QPoint, expected);
        const QSize options(380, 361);
        const QPoint at = BoxPlacement::CentredClearOf(clock, options, Monitor);
        QCOMPARE(at, expected);
        QVERIFY(!QRect(at, options).intersects(clock));
    }
};

QTEST_MAIN(TestBoxPlacement)
#include "tst_boxplacement.moc"
