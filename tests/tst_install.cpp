// The installed program: `cmake --install` under a temporary prefix lays out
// the application folder, a launcher and its icon; the installed copy starts
// and finds its themes and its help.
#include "XSession.h"
#include "support/HelpFile.h"
#include "support/linux/DesktopDatabase.h"

#include <QProcess>
#include <QtTest>

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The prefix holds a blank, as folders of users do.
        m_prefix = m_root.filePath("the prefix");
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(HORAVELL_CMAKE, {"--install", HORAVELL_BUILD_DIR, "--prefix", m_prefix});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAll().constData());
        m_app = m_prefix + "/" HORAVELL_INSTALL_APPDIR;
    }

    void layout_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *p :
             {"@/horavell", "@/Horavell.chm", "@/Read Me.html", "@/dcicon.ico",
              "@/Themes/Default.dcp", "@/Themes/Plain.dcp", "@/Themes/default1.jpg",
              "@/Themes/default4.jpg", "@/Themes/Plain/night.bmp", "bin/horavell",
              "share/applications/horavell.desktop", "share/icons/hicolor/48x48/apps/horavell.png"})
            QTest::newRow(p) << QString::fromLatin1(p);
    }
    void layout()
    {
        QFETCH(QString, path);
        path.replace("@", HORAVELL_INSTALL_APPDIR);
        QVERIFY2(QFileInfo(m_prefix + "/" + path).isFile(), qPrintable(path));
    }

    void launcherAndLinkRunTheInstalledProgram()
    {
        const QString exe = m_app + "/horavell";
        QVERIFY(QFileInfo(exe).isExecutable());
        QCOMPARE(QFileInfo(m_prefix + "/bin/horavell").canonicalFilePath(),
                 QFileInfo(exe).canonicalFilePath());
        const QString launcher = m_prefix + "/share/applications/horavell.desktop";
        QVERIFY(DesktopDatabase::EntryRuns(launcher, exe));
        QCOMPARE(QImage(m_prefix + "/share/icons/hicolor/48x48/apps/horavell.png").size(),
                 QSize(48, 48));
        // Nothing a run of the build's copy wrote beside it comes along.
        QVERIFY(!QFileInfo::exists(m_app + "/Theme.dat"));
        QVERIFY(!QFileInfo::exists(m_app + "/ErrorLog.txt"));
    }

    void installedHelpHoldsItsTopics()
    {
        const auto file = HelpFile::Open(m_app + "/Horavell.chm");
        QVERIFY(file);
        QVERIFY(file->read("index.htm"));
        QVERIFY(file->read("ats_index.htm"));
        QVERIFY(file->windowType("Test"));
    }

    void installedCopyStartsWithItsThemes()
    {
        QTemporaryDir home;
        for (const char *d : {"config", "data", "runtime"})
            QDir().mkpath(home.filePath(d));
        QFile::setPermissions(home.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        env.insert("XDG_DATA_DIRS", m_prefix + "/share");
        QProcess clock;
        clock.setProcessEnvironment(env);
        clock.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.start(m_prefix + "/bin/horavell", {});
        QVERIFY(clock.waitForStarted());
        // Past the file type's registration, then long enough for the theme and the first ticks.
        const QString entry = home.filePath("data/applications/Horavell.dcp.desktop");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(entry), 15000);
        QTest::qWait(1500);
        QCOMPARE(clock.state(), QProcess::Running);
        // A theme not found would have been reported and logged.
        QVERIFY(!QFileInfo::exists(m_app + "/ErrorLog.txt"));
        QVERIFY(!QFileInfo::exists(home.filePath("data/Horavell/ErrorLog.txt")));
        // The installed launcher shows the program; the file type's entry stays out of the menus.
        QFile e(entry);
        QVERIFY(e.open(QIODevice::ReadOnly));
        const QByteArray text = e.readAll();
        QVERIFY(text.contains("\nNoDisplay=true\n"));
        QVERIFY(DesktopDatabase::EntryRuns(entry, m_app + "/horavell"));
        clock.terminate();
        QVERIFY(clock.waitForFinished(10000));
        QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
        QCOMPARE(clock.exitCode(), 0);
    }

    void onADesktopContentsShowsHelpAndAboutTheBox()
    {
        if (!XSession::available(true)) QSKIP("needs Xvfb, openbox and the X tools");
        XSession x("1024x768", true);
        x.startClock({}, m_prefix + "/bin/horavell");
        const QPoint at = x.position(x.clockWindow()) + QPoint(40, 15);
        auto menu = [&](const QString &keys) {
            x.xdotool(QStringLiteral("mousemove %1 %2 click 3").arg(at.x()).arg(at.y()));
            QTest::qWait(700);
            x.xdotool("key " + keys);
        };
        // Help is the third item from the end, Contents the first of its submenu.
        menu("Up Up Right Return");
        QVERIFY(XSession::waitFor([&] { return !x.windows("^Horavell Help$").isEmpty(); }));
        // About is the last item of the Help submenu.
        menu("Up Up Right Up Return");
        QVERIFY(XSession::waitFor([&] { return !x.windows("^About Horavell$").isEmpty(); }));
    }

private:
    QTemporaryDir m_root;
    QString m_prefix, m_app;
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
