// Only one copy of the clock runs per user session.
#include "support/linux/DesktopPlatform.h"

#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString ClockProgram = QStringLiteral(HORAVELL_APP_DIR "/horavell");

// The real program, in this test's session folders.
void start(QProcess &clock)
{
    // This copies the test's own environment, including the XDG folders set by initTestCase(), so
    // the child locks and stores in the same places the test looks at.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    clock.setProcessEnvironment(env);
    clock.start(ClockProgram, {});
}
} // namespace

// The three folders live as long as the test object, so settings written by one test are still
// there for the next. The tests run in declaration order, and the one expecting 105 has to come
// before the one that stores 3000.
class TestSingleInstance : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QVERIFY(m_runtime.isValid());
        // Set before any DesktopPlatform or clock exists, so that both contend for a lock in this
        // folder and not in the user's real session.
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        // The clock registers its file type there.
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
    }

    void secondLockInTheSameSessionIsRefused()
    {
        auto first = std::make_unique<DesktopPlatform>();
        QVERIFY(first->acquireSingleInstance());
        DesktopPlatform second;
        QVERIFY(!second.acquireSingleInstance());
        first.reset(); // the first copy ends
        DesktopPlatform third;
        QVERIFY(third.acquireSingleInstance());
    }

    void runningClockRefusesAnotherAndStaysUntouched()
    {
        QVERIFY(QFile::exists(ClockProgram));
        QProcess clock;
        start(clock);
        QVERIFY(clock.waitForStarted());
        // waitForStarted() only tells that the process runs; the lock file shows that it has got
        // as far as taking the lock.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_runtime.filePath("horavell.lock")), 10000);

        DesktopPlatform another;
        QVERIFY(!another.acquireSingleInstance());
        // Runs the event loop for a while, so that an exit caused by the refused attempt would
        // show in state().
        QTest::qWait(300);
        QCOMPARE(clock.state(), QProcess::Running);
        // A polite end runs the clock's own shut-down: the position is stored.
        clock.terminate();
        QVERIFY(clock.waitForFinished(5000));
        // A process ended by an unhandled SIGTERM would give CrashExit here.
        QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
        QSettings stored(m_config.filePath("Horavell/Horavell.conf"), QSettings::IniFormat);
        QCOMPARE(stored.value("Options/LeftPos").toString(), QStringLiteral("105"));
    }

    void signalDuringStartUpEndsThroughShutDown()
    {
        // The saved position is restored by start-up; an end before that
        // would store the design position over it.
        {
            // The inner scope destroys this QSettings, which writes the values to disk before the
            // first clock starts.
            QSettings stored(m_config.filePath("Horavell/Horavell.conf"), QSettings::IniFormat);
            stored.setValue("Options/LeftPos", "3000");
            stored.setValue("Options/TopPos", "1500");
        }
        for (int round = 0; round < 3; ++round) {
            QProcess clock;
            start(clock);
            QVERIFY(clock.waitForStarted());
            // The lock is taken at the first step of start-up.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_runtime.filePath("horavell.lock")), 10000);
            clock.terminate();
            QVERIFY(clock.waitForFinished(10000));
            QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
            QCOMPARE(clock.exitCode(), 0);
            QSettings stored(m_config.filePath("Horavell/Horavell.conf"), QSettings::IniFormat);
            // 3000 differs from the 105 stored without saved settings, so a position written too
            // early would show.
            QCOMPARE(stored.value("Options/LeftPos").toString(), QStringLiteral("3000"));
            QCOMPARE(stored.value("Options/TopPos").toString(), QStringLiteral("1500"));
        }
    }

    void staleLockOfACrashedCopyIsTakenOver()
    {
        {
            QProcess clock;
            start(clock);
            QVERIFY(clock.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_runtime.filePath("horavell.lock")), 10000);
            // SIGKILL cannot be handled, so no shut-down code runs and the lock file stays behind.
            clock.kill();
            QVERIFY(clock.waitForFinished(5000));
        }
        // Without a file left over, the next lock would succeed and prove nothing about taking
        // over.
        QVERIFY(QFile::exists(m_runtime.filePath("horavell.lock")));
        DesktopPlatform next;
        QVERIFY(next.acquireSingleInstance());
    }

private:
    QTemporaryDir m_runtime;
    QTemporaryDir m_config;
    QTemporaryDir m_data;
};

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
