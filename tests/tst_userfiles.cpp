// The files the program writes beside itself, when its folder cannot be
// written (an installed program): kept in the user's data folder instead.
#include "TestEnv.h"
#include "TestFiles.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/ErrorReport.h"
#include "support/linux/DesktopPlatform.h"
#include "themes/ThemeLoading.h"

#include <unistd.h>

namespace {
// The smallest theme file that carries a name; customTheme() reads that name back to tell which
// copy was loaded.
void writeTheme(const QString &path, const QString &name)
{
    WriteFile(path, ("[PackInfo]\r\nName=" + name + "\r\n").toUtf8());
}
} // namespace

class TestUserFiles : public QObject
{
    Q_OBJECT
private slots:
    void errorLog_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("program folder writable") << true;
        QTest::newRow("program folder read-only") << false;
    }
    void errorLog()
    {
        QFETCH(bool, writable);
        TestEnv env;
        // Only the platform's answer changes here. The temporary folder itself still takes files,
        // which is how customTheme() can put a Theme.dat there in its read-only rows.
        env.fake->appFolderWritable = writable;
        QString context = QStringLiteral("Main.Load");
        ReportError(context, Failure(53, QStringLiteral("File not found")));
        const QString beside = env.fake->appFolder + "/ErrorLog.txt";
        const QString own = env.dataPath() + "/Horavell/ErrorLog.txt";
        // Exactly one log may exist: the expected one is opened here, and the other place is
        // checked to be empty below.
        QFile log(writable ? beside : own);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().endsWith(" Error 53 in Main.Load - File not found\r\n"));
        QVERIFY(!QFileInfo::exists(writable ? own : beside));
        QCOMPARE(env.fake->messages.size(), 1);
    }

    void customTheme_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("ownCopy");     // Theme.dat in the user's data folder
        QTest::addColumn<QString>("expected"); // the copy read
        QTest::newRow("writable: beside the program") << true << true << "beside";
        QTest::newRow("read-only: the user's copy first") << false << true << "own";
        // Reading falls back to the program's folder, yet the write target is still the user's
        // folder: it depends on writable alone, not on the copy read.
        QTest::newRow("read-only, no copy of the user's") << false << false << "beside";
    }
    void customTheme()
    {
        QFETCH(bool, writable);
        QFETCH(bool, ownCopy);
        QFETCH(QString, expected);
        TestEnv env;
        env.fake->appFolderWritable = writable;
        writeTheme(env.fake->appFolder + "/Theme.dat", "beside");
        if (ownCopy) writeTheme(env.dataPath() + "/Horavell/Theme.dat", "own");
        WriteSetting(Keys::CustomTheme, QStringLiteral("True"));
        QCOMPARE(ReadCurrentTheme().Name, expected);
        QCOMPARE(AppPaths::WriteTarget("\\Theme.dat"),
                 writable ? env.fake->appFolder + "/Theme.dat"
                          : env.dataPath() + "/Horavell/Theme.dat");
        // WriteTarget must return a path whose folder exists, so a caller can open the file at
        // once. In the last row the test has put no theme there beforehand.
        QVERIFY(QFileInfo(QFileInfo(AppPaths::WriteTarget("\\Theme.dat")).path()).isDir());
    }

    void desktopSaysWhetherTheFolderTakesFiles()
    {
        if (::geteuid() == 0) QSKIP("root writes any folder");
        QTemporaryDir dir;
        // Only the folder is overridden, so the check under test is DesktopPlatform's own.
        struct At : DesktopPlatform
        {
            QString folder;
            QString applicationFolder() const override { return folder; }
        } at;
        at.folder = dir.path();
        QVERIFY(at.applicationFolderWritable());
        // Same object, same folder, now without write permission: an answer remembered from the
        // first call would fail.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(!at.applicationFolderWritable());
        // Without write permission, anything left inside could not be deleted when dir removes the
        // folder.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

QTEST_MAIN(TestUserFiles)
#include "tst_userfiles.moc"
