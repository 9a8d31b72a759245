// The installed program: `cmake --install` under a temporary prefix lays out
// the application folder, a launcher and its icon; the installed copy starts
// and finds its themes and its help; the uninstall target takes it away again.
#include "XSession.h"
#include "support/HelpFile.h"
#include "support/linux/DesktopDatabase.h"

#include <QDirIterator>
#include <QProcess>
#include <QtTest>

namespace {
const QString BuildDir = QStringLiteral(HORAVELL_BUILD_DIR);
// What the build keeps of its last install; the tests' installs must not
// take the place of a user's.
// Users' folders hold blanks and letters beyond ASCII.
const QString Prefix = QStringLiteral("Programme für alle");
const QStringList InstallRecords{BuildDir + "/install_manifest.txt",
                                 BuildDir + "/install_folders.cmake"};

struct Run
{
    int status = -1;
    QByteArray output;
};

Run cmake(const QStringList &arguments, const QString &destdir = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DESTDIR");
    if (!destdir.isEmpty()) env.insert("DESTDIR", destdir);
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(HORAVELL_CMAKE, arguments);
    Run r;
    if (p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit)
        r.status = p.exitCode();
    r.output = p.readAll();
    return r;
}

// Every file, link and folder under root, by its path below it.
QStringList tree(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        for (const QString &record : InstallRecords)
            m_records << (QFileInfo::exists(record) ? std::optional(read(record)) : std::nullopt);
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
              "share/applications/horavell.desktop", "share/icons/hicolor/48x48/apps/horavell.png",
              "share/mime/packages/horavell.xml",
              "share/icons/hicolor/48x48/mimetypes/application-x-horavell-theme-pack.png",
              "share/metainfo/example.horavell.Horavell.metainfo.xml",
              "share/man/man1/horavell.1.gz", "share/doc/horavell/copyright",
              "share/doc/horavell/changelog.gz", "@/libhoravell-sound.so"})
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

    // Installed system-wide, the type and the launcher that opens it come
    // with the program: a start finds them right and writes nothing of the
    // association in the user's folders. An entry of the user's that a build
    // tree's copy left, naming a program now gone, would outrank the
    // launcher: it goes, with its default.
    void installedCopyStartsWithItsThemes_data()
    {
        QTest::addColumn<bool>("compiled"); // the databases as a package's triggers leave them
        QTest::addColumn<bool>("leftover"); // a removed build tree's entry in the user's folder
        QTest::newRow("a new user") << false << false;
        QTest::newRow("a new user, compiled databases") << true << false;
        QTest::newRow("a build tree's entry left behind") << false << true;
        QTest::newRow("a build tree's entry left behind, compiled databases") << true << true;
    }
    void installedCopyStartsWithItsThemes()
    {
        QFETCH(bool, compiled);
        QFETCH(bool, leftover);
        const QString share = m_prefix + "/share";
        if (compiled) {
            for (const char *tool : {"update-mime-database", "update-desktop-database"})
                if (QStandardPaths::findExecutable(tool).isEmpty())
                    QSKIP("needs update-mime-database and update-desktop-database");
            QCOMPARE(QProcess::execute("update-mime-database", {share + "/mime"}), 0);
            QCOMPARE(QProcess::execute("update-desktop-database", {share + "/applications"}), 0);
        } else {
            for (const char *f : {"mime/globs2", "mime/mime.cache", "applications/mimeinfo.cache"})
                QFile::remove(share + "/" + f);
        }
        QTemporaryDir home;
        for (const char *d : {"config", "data", "runtime"})
            QDir().mkpath(home.filePath(d));
        QFile::setPermissions(home.filePath("runtime"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString entry = home.filePath("data/applications/Horavell.dcp.desktop");
        const QString list = home.filePath("config/mimeapps.list");
        const QByteArray otherDefault = "text/plain=other.desktop;\n";
        if (leftover) {
            QDir().mkpath(QFileInfo(entry).path());
            QFile e(entry);
            QVERIFY(e.open(QIODevice::WriteOnly));
            e.write("[Desktop Entry]\nType=Application\nName=Horavell\n"
                    "Exec=\"/nonexistent/build/bin/horavell\" %f\n"
                    "MimeType=application/x-horavell-theme-pack;\nNoDisplay=true\n");
            e.close();
            QFile l(list);
            QVERIFY(l.open(QIODevice::WriteOnly));
            l.write("[Default Applications]\n" + otherDefault +
                    "application/x-horavell-theme-pack=Horavell.dcp.desktop;\n");
            l.close();
            if (compiled)
                QCOMPARE(QProcess::execute("update-desktop-database", {QFileInfo(entry).path()}),
                         0);
        }
        const QStringList before = tree(home.filePath("data")) + tree(home.filePath("config"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
        env.insert("XDG_DATA_DIRS", share);
        env.insert("XDG_CONFIG_DIRS", home.filePath("no-system-config"));
        QProcess clock;
        clock.setProcessEnvironment(env);
        clock.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.start(m_prefix + "/bin/horavell", {});
        QVERIFY(clock.waitForStarted());
        // Past the file type's check (after the first frame), then long
        // enough for the theme and the first ticks.
        if (leftover) QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(entry), 15000);
        QTest::qWait(3000);
        QCOMPARE(clock.state(), QProcess::Running);
        // A theme not found would have been reported and logged.
        QVERIFY(!QFileInfo::exists(m_app + "/ErrorLog.txt"));
        QVERIFY(!QFileInfo::exists(home.filePath("data/Horavell/ErrorLog.txt")));
        clock.terminate();
        QVERIFY(clock.waitForFinished(10000));
        QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
        QCOMPARE(clock.exitCode(), 0);

        // The settings are the clock's own; of the association nothing was written.
        QStringList after = tree(home.filePath("data")) + tree(home.filePath("config"));
        after.removeAll("Horavell");
        after.removeAll("Horavell/Horavell.conf");
        QStringList expected = before;
        expected.removeAll("applications/Horavell.dcp.desktop");
        QCOMPARE(after, expected);
        if (leftover) {
            // The user's other defaults stay; ours is gone.
            QCOMPARE(read(list), "[Default Applications]\n" + otherDefault);
        }
        // What the desktop now opens a pack with: the installed launcher.
        const QStringList vars{"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                               "XDG_CONFIG_DIRS"};
        QList<std::optional<QByteArray>> kept;
        for (const QString &v : vars) {
            const QByteArray name = v.toLatin1();
            kept << (qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
            qputenv(name, env.value(v).toLocal8Bit());
        }
        const auto restore = qScopeGuard([&] {
            for (qsizetype i = 0; i < vars.size(); ++i)
                kept[i] ? qputenv(vars[i].toLatin1(), *kept[i]) : qunsetenv(vars[i].toLatin1());
        });
        QCOMPARE(DesktopDatabase::GlobbedType("*.dcp"), "application/x-horavell-theme-pack");
        QCOMPARE(DesktopDatabase::DefaultHandler("application/x-horavell-theme-pack"),
                 "horavell.desktop");
        QVERIFY(DesktopDatabase::EntryRuns(DesktopDatabase::DesktopEntryPath("horavell.desktop"),
                                           m_app + "/horavell"));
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

    // The uninstall removes what the install wrote, under the DESTDIR it
    // had: under DESTDIR nothing is left; elsewhere the folders that were
    // there before stay, and so does what the user put into ours.
    void uninstallLeavesWhatWasThere_data()
    {
        QTest::addColumn<bool>("staged");
        QTest::addColumn<QStringList>("before"); // folders made in the prefix before the install
        QTest::addColumn<QStringList>("added");  // files written in it after the install
        QTest::addColumn<QStringList>("left");   // below the temporary folder or DESTDIR
        const QString app = HORAVELL_INSTALL_APPDIR;
        QStringList appFolders;
        for (QString f = app; f != "."; f = QFileInfo(f).path())
            appFolders << Prefix + "/" + f;
        QTest::newRow("staged under DESTDIR")
            << true << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("staged where the prefix's folders were")
            << true << QStringList{"bin", "share/applications"} << QStringList{} << QStringList{};
        QTest::newRow("into a prefix that held bin/ and share/")
            << false << QStringList{"bin", "share"} << QStringList{}
            << QStringList{Prefix, Prefix + "/bin", Prefix + "/share"};
        QStringList left = appFolders + QStringList{Prefix, Prefix + "/" + app + "/Theme.dat"};
        left.sort();
        QTest::newRow("a file of the user's in the application folder")
            << false << QStringList{} << QStringList{app + "/Theme.dat"} << left;
    }
    void uninstallLeavesWhatWasThere()
    {
        QFETCH(bool, staged);
        QFETCH(QStringList, before);
        QFETCH(QStringList, added);
        QFETCH(QStringList, left);
        QTemporaryDir dir;
        // Staged, the tree lies under DESTDIR; the prefix is in the temporary
        // folder all the same, so that an install that missed DESTDIR stays there.
        const QString root = staged ? dir.filePath("the stage") : dir.path();
        const QString prefix = dir.filePath(Prefix);
        const QString destdir = staged ? root : QString();
        const QString unstaged = staged ? QString() : root; // a path below root, as installed
        const QString onDisk = root + (staged ? prefix : "/" + Prefix);
        for (const QString &f : before)
            QVERIFY(QDir().mkpath(onDisk + "/" + f));

        const Run install = cmake({"--install", BuildDir, "--prefix", prefix}, destdir);
        QVERIFY2(install.status == 0, install.output.constData());
        // The manifest names each installed file and link once, all without DESTDIR.
        QStringList installed;
        for (const QString &entry : tree(root))
            if (!QFileInfo(root + "/" + entry).isDir() || QFileInfo(root + "/" + entry).isSymLink())
                installed << unstaged + "/" + entry;
        QStringList manifest = QString::fromUtf8(read(BuildDir + "/install_manifest.txt"))
                                   .split('\n', Qt::SkipEmptyParts);
        manifest.sort();
        QCOMPARE(manifest, installed);
        for (const char *f : {"/bin/horavell", "/share/applications/horavell.desktop",
                              "/" HORAVELL_INSTALL_APPDIR "/Read Me.html"})
            QVERIFY2(manifest.contains(prefix + f), f);
        for (const QString &f : added) {
            QFile file(onDisk + "/" + f);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QStringList full = tree(root);

        // Staged, an uninstall without DESTDIR would remove another copy: it refuses.
        if (staged) {
            const Run wrong = cmake({"--build", BuildDir, "--target", "uninstall"});
            QVERIFY2(wrong.status != 0, wrong.output.constData());
            // CMake wraps its messages at blanks.
            QVERIFY2(
                QString::fromUtf8(wrong.output).simplified().contains("DESTDIR=\"" + root + "\""),
                wrong.output.constData());
            QCOMPARE(tree(root), full);
        }
        const Run uninstall = cmake({"--build", BuildDir, "--target", "uninstall"}, destdir);
        QVERIFY2(uninstall.status == 0, uninstall.output.constData());
        QCOMPARE(tree(root), left);
        // Once removed, there is nothing on record to remove.
        const Run again = cmake({"--build", BuildDir, "--target", "uninstall"}, destdir);
        QVERIFY(again.status != 0);
        QVERIFY2(again.output.contains("Nothing to remove"), again.output.constData());
    }

    void cleanupTestCase()
    {
        for (qsizetype i = 0; i < InstallRecords.size(); ++i) {
            QFile::remove(InstallRecords[i]);
            if (!m_records.value(i)) continue;
            QFile f(InstallRecords[i]);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(*m_records[i]);
        }
    }

private:
    QTemporaryDir m_root;
    QString m_prefix, m_app;
    QList<std::optional<QByteArray>> m_records;
};

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
