// One tick that changes only the digits: format, caption writes, identity
// comparison and the repaint it causes.
#include "TestEnv.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "app/frmMain.h"
#include "themes/CurrentTheme.h"

// Times two kinds of clock tick on a loaded main window: one after the fake clock has moved on,
// one with no advance between passes. Each slot ticks once and waits for the window to be exposed
// before its measured loop, so loading and that first tick stay out of the figure.
class BenchTick : public QObject
{
    Q_OBJECT
private slots:
    void digitsOnly()
    {
        TestEnv env;
        auto *w = new frmMain;
        QVERIFY(w->Load());
        QImage img(660, 160, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        auto picture = ThemePicture::FromImage(img);
        // One picture fills all four slots, so a change of slot would bring no new picture into
        // the measurement.
        Theme().Slots.pictures = {picture, picture, picture, picture};
        env.fake->setTime(QTime(12, 0, 0));
        w->tmrClock_Timer();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QBENCHMARK
        {
            env.fake->advance(1000); // new digits every tick
            w->tmrClock_Timer();
            QCoreApplication::processEvents(); // the repaint
        }
        w->close();
        delete w;
    }

    void nothingChanges()
    {
        TestEnv env;
        auto *w = new frmMain;
        QVERIFY(w->Load());
        env.fake->setTime(QTime(12, 0, 0));
        w->tmrClock_Timer();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The loop leaves the fake clock alone, so this is the cost of a tick that finds 12:00:00
        // again.
        QBENCHMARK
        {
            w->tmrClock_Timer();
            QCoreApplication::processEvents();
        }
        w->close();
        delete w;
    }
};

QTEST_MAIN(BenchTick)
#include "bench_tick.moc"
