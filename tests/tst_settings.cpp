// The settings store and its table of readers.
#include "TestEnv.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/Failure.h"

#include <QFile>

class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndStoredValues()
    {
        TestEnv env;
        QCOMPARE(ReadSetting(Read::StartupClockSize), QStringLiteral("Normal"));
        QCOMPARE(ReadSetting(Read::StartupSnap), QStringLiteral("True"));
        // The same key has different defaults at different readers.
        QCOMPARE(ReadSetting(Read::FormatTimeFormat), QStringLiteral("hh:mm:ss"));
        QCOMPARE(ReadSetting(Read::StartupCurrentTheme),
                 env.fake->appFolder + QStringLiteral("/Themes/default.dcp"));

        WriteSetting(Keys::ClockSize, QStringLiteral("Double"));
        QCOMPARE(ReadSetting(Read::StartupClockSize), QStringLiteral("Double"));

        // An empty stored value reads as empty, not as the default.
        WriteSetting(Keys::TimeFormat, QString());
        QCOMPARE(ReadSetting(Read::FormatTimeFormat), QString());
    }

    void valuesSurviveAReopenAndLiveUnderTheConfigFolder()
    {
        TestEnv env;
        WriteSetting(Keys::LeftPos, QStringLiteral("1500"));
        WriteSetting(Keys::AlarmMessage, QStringLiteral("Tea, then biscuits"));
        SettingsStore::Reopen();
        QCOMPARE(ReadSetting(Read::StartupLeftPos), QStringLiteral("1500"));
        QCOMPARE(ReadSetting(Read::StartupAlarmMessage), QStringLiteral("Tea, then biscuits"));
        QVERIFY(SettingsStore::FileName().startsWith(env.configPath()));
        QVERIFY(QFile::exists(SettingsStore::FileName()));
    }

    void handEditedListReadsAsOneText()
    {
        TestEnv env;
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:30:00"));
        QFile f(SettingsStore::FileName());
        QVERIFY(f.open(QIODevice::Append));
        f.write("\n[Main]\nNote=one, two\n");
        f.close();
        SettingsStore::Reopen();
        QCOMPARE(SettingsStore::ReadSetting("Main", "Note", {}), QStringLiteral("one, two"));
    }

    void eraseSection()
    {
        TestEnv env;
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:30:00"));
        WriteSetting(Keys::ClockSize, QStringLiteral("Half"));
        SettingsStore::EraseSection(QStringLiteral("Alarm"));
        SettingsStore::EraseSection(QStringLiteral("NoSuchSection"));
        QCOMPARE(ReadSetting(Read::StartupAlarmTime), QString());
        QCOMPARE(ReadSetting(Read::StartupClockSize), QStringLiteral("Half"));
    }

    void typedReadersRaiseOnBadText()
    {
        TestEnv env;
        WriteSetting(Keys::LeftPos, QStringLiteral("left"));
        WriteSetting(Keys::Blink, QStringLiteral("maybe"));
        WriteSetting(Keys::ClockBorder, QStringLiteral("&H7"));
        QVERIFY_THROWS_EXCEPTION(Failure, ReadSingle(Read::StartupLeftPos));
        QVERIFY_THROWS_EXCEPTION(Failure, ReadBool(Read::StartupBlink));
        QCOMPARE(ReadInt16(Read::LayoutBorder), qint16(7));
    }

    void bundledFilesAreFoundWithoutRegardToCase()
    {
        TestEnv env;
        QDir(env.fake->appFolder).mkdir("Themes");
        QFile f(env.fake->appFolder + "/Themes/Default.dcp");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(AppPaths::AppFile("\\Themes\\default.dcp"),
                 env.fake->appFolder + "/Themes/Default.dcp");
        QCOMPARE(AppPaths::AppFile("\\Theme.dat"), env.fake->appFolder + "/Theme.dat");
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
