// The theme pack file type on the desktop: registered in the user's own
// folders once, left alone while it is right, registered again when not.
#include "TestEnv.h"
#include "TestFiles.h"
#include "support/linux/DesktopDatabase.h"
#include "support/linux/DesktopPlatform.h"
#include "support/linux/MimeAssociation.h"
#include "themes/ThemeAssociation.h"

#include <QDirIterator>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>

namespace {
// The package and default list in writtenOnceThenLeftAlone() spell this name out as literal text,
// so a change here has to be made there too.
const QString MimeType = QStringLiteral("application/x-horavell-theme-pack");

// A missing file and an empty one both give an empty array, so tests that care about the
// difference ask QFileInfo::exists() first.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The desktop as one user has it: data and configuration folders of the
// user and of the system, all temporary; a program and its pack icon.
struct Desktop
{
    QTemporaryDir root;
    QString program;
    FileType type;

    // The environment is set before the type is used for the first time, since folders named by
    // the XDG variables are what keeps a test out of the real user's files. The values outlast the
    // object; the next Desktop overwrites them.
    explicit Desktop(const QString &folder = QStringLiteral("bin"))
    {
        for (const char *dir : {"data", "config", "sys-data", "sys-config"})
            QDir().mkpath(root.filePath(dir));
        qputenv("XDG_DATA_HOME", root.filePath("data").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", root.filePath("config").toLocal8Bit());
        qputenv("XDG_DATA_DIRS", root.filePath("sys-data").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", root.filePath("sys-config").toLocal8Bit());
        // rewrittenWhenMappedElsewhere() sets this variable in one of its rows. Clearing it here
        // keeps that row's desktop-specific list from counting in later tests.
        qunsetenv("XDG_CURRENT_DESKTOP");
        program = root.filePath(folder + "/horavell");
        WriteFile(program, "#!/bin/sh\n");
        // setPermissions() replaces the whole set, so the bits already there are read first and
        // the owner's execute bit is added to them.
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        // The icon lies beside the program, in the folder PlatformAt reports as
        // applicationFolder(). The copy comes after the program is written, because QFile::copy()
        // makes no folders.
        const QString icon = root.filePath(folder + "/dcicon.ico");
        QFile::copy(QStringLiteral(HORAVELL_APP_DIR "/dcicon.ico"), icon);
        type = ThemeFileType(".dcp", icon);
    }
    QString data(const QString &rel) const { return root.filePath("data/" + rel); }
    QString config(const QString &rel) const { return root.filePath("config/" + rel); }
    QString entry() const { return data("applications/Horavell.dcp.desktop"); }
    QString package() const { return data("mime/packages/horavell-theme-pack.xml"); }
    QString icon() const { return data("icons/hicolor/48x48/mimetypes/dcicon.png"); }
    // Asks about the same type and program that associate() writes, so a false after associate()
    // means that something on the desktop was changed in between.
    bool associated() const { return MimeAssociation::Associated(type, program); }
    // Goes straight to MimeAssociation, past CheckThemeAssociation() and the installed platform,
    // so tests can use it without a PlatformAt.
    void associate() const { MimeAssociation::Associate(type, program); }
    // Another program that opens files.
    void installOther(const QString &id) const
    {
        // The entry has no MimeType key. It becomes the handler of theme packs just where a
        // mimeapps.list names it, which lets a test choose the moment.
        WriteFile(data("applications/" + id),
                  "[Desktop Entry]\nType=Application\nName=Other\nExec=/usr/bin/other %f\n");
    }
};

// The program as the desktop backend sees it, at a path of the test's choosing.
class PlatformAt : public DesktopPlatform
{
public:
    explicit PlatformAt(QString exe) : m_exe(std::move(exe)) {}
    // Without this override the path would be that of the test's own executable, and the entry
    // written would not run d.program.
    QString executablePath() const override { return m_exe; }
    QString applicationFolder() const override { return QFileInfo(m_exe).path(); }

private:
    QString m_exe;
};
// The type and a launcher that runs the program, installed in the system's
// folders as a package lays them out.
void installSystemLauncher(const Desktop &d, const QByteArray &mimeTypeKey)
{
    // The package text is built from the same names as the user's, so both describe one type. No
    // database is compiled for the system's folder here; the package itself is what there is to
    // read.
    WriteFile(
        d.root.filePath("sys-data/mime/packages/horavell.xml"),
        MimeAssociation::PackageText(MimeAssociation::NamesFor(d.type), "Theme pack").toUtf8());
    // mimeTypeKey is the last line of the entry and may be empty, which gives a launcher that does
    // not claim the type. The program's path is quoted but not escaped, so callers keep to the
    // plain "bin" folder.
    WriteFile(d.root.filePath("sys-data/applications/horavell.desktop"),
              "[Desktop Entry]\nType=Application\nName=Horavell\nExec=\"" + d.program.toUtf8() +
                  "\" %f\n" + mimeTypeKey);
}

// The files below a folder (folders themselves left out), by relative path.
QStringList files(const QString &root)
{
    // Hidden files are listed too, so a stray dot file would make a comparison fail. Since folders
    // are left out, an empty folder that was created on the way does not count as something
    // written.
    QStringList found;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    // QDirIterator promises no order; sorting makes two lists comparable.
    found.sort();
    return found;
}
} // namespace

class TestAssociation : public QObject
{
    Q_OBJECT
private slots:
    // This is global data: Qt runs the test functions, with their own rows, once for each row
    // here, and init() turns the row into a PATH.
    void initTestCase_data()
    {
        // The desktop's database tools, where installed, and none: then the
        // type's package is read as it lies.
        QTest::addColumn<bool>("tools");
        QTest::newRow("with the desktop's tools") << true;
        QTest::newRow("without them") << false;
    }
    void init()
    {
        QFETCH_GLOBAL(bool, tools);
        // The real PATH is taken on the first call, before the next line replaces it. Reading it
        // again later could pick up the empty folder left by a round without tools.
        if (m_path.isEmpty()) m_path = qgetenv("PATH");
        qputenv("PATH", tools ? m_path : m_noTools.path().toLocal8Bit());
    }
    void cleanupTestCase() { qputenv("PATH", m_path); }

    void writtenOnceThenLeftAlone_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain folder") << "bin";
        QTest::newRow("folder with spaces") << "My Programs/Horavell 2";
        // These characters are special in an Exec value: blanks and the single quote need quoting,
        // the double quote and the dollar sign also a backslash, and the percent sign is doubled
        // because it begins a field code.
        QTest::newRow("folder with quotes and signs") << "it's \"mine\" $HOME 100%";
    }
    void writtenOnceThenLeftAlone()
    {
        QFETCH(QString, folder);
        Desktop d(folder);
        QVERIFY(!d.associated());
        installPlatform(std::make_unique<PlatformAt>(d.program));
        CheckThemeAssociation();
        QVERIFY(d.associated());

        QCOMPARE(QString::fromUtf8(read(d.package())),
                 QStringLiteral(
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                     "  <mime-type type=\"application/x-horavell-theme-pack\">\n"
                     "    <comment>Horavell Theme Pack</comment>\n"
                     "    <icon name=\"dcicon\"/>\n"
                     "    <glob pattern=\"*.dcp\"/>\n"
                     "  </mime-type>\n"
                     "</mime-info>\n"));
        const QString entry = QString::fromUtf8(read(d.entry()));
        // The line breaks at both ends of the pattern pin the whole line, so a longer key or value
        // that merely contains this text does not pass.
        QVERIFY(entry.contains("\nMimeType=application/x-horavell-theme-pack;\n"));
        QVERIFY(entry.contains("\nIcon=dcicon\n"));
        QVERIFY(entry.contains("\nNoDisplay=true\n"));
        // The program and the file's path, each one argument, whatever they hold.
        const QString exec = entry.section("\nExec=", 1).section(u'\n', 0, 0);
        // The entry file escapes twice: once for Exec quoting, once for strings in general. A
        // dollar sign is \$ in the quoted argument and \\$ in the file. Halving the backslashes
        // undoes the outer layer, and ExecArguments() then undoes the inner one.
        QString value = exec;
        value.replace("\\\\", "\\");
        QCOMPARE(DesktopDatabase::ExecArguments(value), (QStringList{d.program, "%f"}));
        QVERIFY(DesktopDatabase::EntryRuns(d.entry(), d.program));
        QCOMPARE(QString::fromUtf8(read(d.config("mimeapps.list"))),
                 QStringLiteral("[Default Applications]\n"
                                "application/x-horavell-theme-pack=Horavell.dcp.desktop;\n"));
        // An image that cannot be loaded is null and has size 0x0, so this line also proves that
        // the icon was written and can be read.
        QCOMPARE(QImage(d.icon()).size(), QSize(48, 48));
        // The package names just "*.dcp"; asking in capitals shows that the pattern is matched
        // without regard to case.
        QCOMPARE(DesktopDatabase::GlobbedType("*.DCP"), MimeType);

        // While it is right, a start writes nothing: what is taken away stays away.
        QVERIFY(QFile::remove(d.icon()));
        CheckThemeAssociation();
        QVERIFY(!QFileInfo::exists(d.icon()));
        installPlatform(nullptr);
    }

    void rewrittenWhenMappedElsewhere_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("another program is the default") << "default";
        QTest::newRow("the entry runs another copy") << "copy";
        QTest::newRow("the type is gone") << "type";
        QTest::newRow("the desktop's own list names another") << "desktop";
    }
    void rewrittenWhenMappedElsewhere()
    {
        QFETCH(QString, change);
        // The "copy" row replaces the words "Program Files" in the entry, so this folder name has
        // to stay in step with it.
        Desktop d(QStringLiteral("Program Files/Horavell"));
        d.installOther("other.desktop");
        // The list ends inside [Default Applications], so a line appended to it falls into that
        // section. The comment line and the text/plain default stand for the user's own content,
        // checked at the end.
        const QByteArray ownList = "# mine\n[Default Applications]\ntext/plain=other.desktop;\n";
        WriteFile(d.config("mimeapps.list"), ownList);
        d.associate();
        QVERIFY(d.associated());

        if (change == "default") {
            // The file is written whole, so our default is gone and the other program stands in
            // its place, not beside it.
            WriteFile(d.config("mimeapps.list"), ownList + MimeType.toUtf8() + "=other.desktop;\n");
        } else if (change == "copy") {
            QByteArray text = read(d.entry());
            text.replace("Program Files", "Elsewhere");
            WriteFile(d.entry(), text);
        } else if (change == "type") {
            QVERIFY(QFile::remove(d.package()));
            // As the desktop sees it: its compiled database follows the packages.
            const QString tool = QStandardPaths::findExecutable("update-mime-database");
            // With the tool present, the compiled database would still hold the type after its
            // package is deleted, and has to be rebuilt. Without it the package is read directly,
            // so deleting the file is enough.
            if (!tool.isEmpty()) QCOMPARE(QProcess::execute(tool, {d.data("mime")}), 0);
        } else {
            // The variable is a list separated by colons, and the lower-case form of a name in it
            // gives that desktop's own file, test-mimeapps.list. That file outranks mimeapps.list,
            // which still names our entry, so rewriting the shared list alone would not mend this
            // row.
            qputenv("XDG_CURRENT_DESKTOP", "Test:GNOME");
            WriteFile(d.config("test-mimeapps.list"),
                      "[Default Applications]\n" + MimeType.toUtf8() + "=other.desktop;\n");
        }
        QVERIFY(!d.associated());
        d.associate();
        QVERIFY(d.associated());
        // Lines of the user's own list that are not ours stay as they were.
        const QByteArray list = read(d.config("mimeapps.list"));
        QVERIFY(list.startsWith(ownList));
        QVERIFY(list.endsWith(MimeType.toUtf8() + "=Horavell.dcp.desktop;\n"));
        // In the rows where our line was still there, a second one must not be added; in the
        // "default" row it replaces the other program's.
        QCOMPARE(list.count("Horavell.dcp.desktop"), 1);
    }

    // Menus show the installed launcher, never the file type's entry: it may
    // name a build tree that is gone.
    void entryStaysOutOfTheMenus_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::newRow("no launcher shows the program") << "none";
        QTest::newRow("an installed launcher runs it through a link") << "launcher";
        QTest::newRow("an earlier entry of ours shows in the menus") << "shown";
    }
    void entryStaysOutOfTheMenus()
    {
        QFETCH(QString, desktop);
        Desktop d;
        if (desktop == "launcher") {
            const QString link = d.root.filePath("sys-bin/horavell");
            QDir().mkpath(QFileInfo(link).path());
            QVERIFY(QFile::link(d.program, link));
            // This launcher has no MimeType key, so it shows the program in menus but does not
            // open packs. The user's entry is therefore still needed, and still has to be hidden.
            WriteFile(d.root.filePath("sys-data/applications/horavell.desktop"),
                      "[Desktop Entry]\nType=Application\nName=Horavell\nExec=\"" + link.toUtf8() +
                          "\"\n");
        }
        d.associate();
        QVERIFY(d.associated());
        if (desktop == "shown") {
            QByteArray text = read(d.entry());
            // Replacing text that is not there does nothing, so the line is checked first;
            // otherwise the row would go on with an unchanged entry.
            QVERIFY(text.contains("\nNoDisplay=true\n"));
            text.replace("NoDisplay=true\n", "");
            WriteFile(d.entry(), text);
            // The entry still runs the right program and is still the default. Being visible in
            // menus is enough for it to count as wrong.
            QVERIFY(!d.associated());
            installPlatform(std::make_unique<PlatformAt>(d.program));
            CheckThemeAssociation();
            installPlatform(nullptr);
            QVERIFY(d.associated());
        }
        const QByteArray entry = read(d.entry());
        QVERIFY(entry.contains("\nNoDisplay=true\n"));
        QVERIFY(!DesktopDatabase::EntryShown(d.entry()));
        QCOMPARE(entry.count("NoDisplay"), 1);
    }

    // The window goes on while the desktop's tools run; the program's end
    // waits for them, a few seconds at most.
    void toolsRunBesideTheWindow_data()
    {
        QTest::addColumn<QString>("end");
        QTest::newRow("finishing waits for them") << "finish";
        QTest::newRow("the platform waits as it goes") << "platform";
        QTest::newRow("finishing stops one that hangs") << "hang";
    }
    void toolsRunBesideTheWindow()
    {
        QFETCH(QString, end);
        Desktop d;
        // A database tool that runs until the test lets it end.
        QTemporaryDir tools;
        const QString gate = tools.filePath("gate"), done = tools.filePath("done");
        const QString tool = tools.filePath("update-mime-database");
        // The script writes its process id to "started", polls until "gate" exists, then creates
        // "done". The test can thus tell a tool that is running from one that has finished, and
        // decides when it ends.
        WriteFile(tool, "#!/bin/sh\necho $$ > '" + tools.filePath("started").toUtf8() +
                            "'\nwhile [ ! -e '" + gate.toUtf8() +
                            "' ]; do sleep 0.01; done\n: > '" + done.toUtf8() + "'\n");
        QFile::setPermissions(tool, QFile::permissions(tool) | QFile::ExeOwner);
        qputenv("PATH", tools.path().toLocal8Bit() + ':' + m_path);
        installPlatform(std::make_unique<PlatformAt>(d.program));

        StartThemeAssociation();
        QVERIFY(QFileInfo::exists(d.package()));
        QVERIFY(QFileInfo::exists(d.entry()));
        QVERIFY(QFileInfo::exists(d.icon()));
        // The gate is still closed here, so the association already holds while the database tool
        // has not finished.
        QVERIFY(d.associated());
        QTRY_VERIFY(QFileInfo::exists(tools.filePath("started")));
        QVERIFY(!QFileInfo::exists(done));

        if (end == "hang") {
            const pid_t pid = read(tools.filePath("started")).trimmed().toInt();
            QVERIFY(pid > 0);
            // The gate stays closed in this row, so the tool cannot end by itself. After 200 ms it
            // is stopped, and false reports that it did not finish.
            QVERIFY(!platform().finishFileTypeAssociation(200));
            // Signal 0 delivers nothing and just asks whether the process exists. A process that
            // has ended but was not waited for would still be found, so -1 shows that it was
            // collected as well.
            QCOMPARE(::kill(pid, 0), -1);
            QVERIFY(platform().finishFileTypeAssociation(0));
            installPlatform(nullptr);
            return;
        }
        // The gate has to open before either way of ending, or the wait that follows would run
        // into a tool that cannot finish.
        WriteFile(gate, "");
        if (end == "finish") {
            FinishThemeAssociation();
            QVERIFY(QFileInfo::exists(done));
            // With no time to wait, true means that nothing was left running.
            QVERIFY(platform().finishFileTypeAssociation(0));
            installPlatform(nullptr);
        } else {
            // Dropping the platform destroys the PlatformAt, with no finishing call before it. The
            // "done" file afterwards shows that its end waited for the tool.
            installPlatform(nullptr);
            QVERIFY(QFileInfo::exists(done));
        }
    }

    // Installed as a package, the type and a launcher that opens it lie in
    // the system's folders: right without a file of the user's, unless the
    // user took that association away.
    void systemLauncherServes_data()
    {
        QTest::addColumn<QByteArray>("mimeTypeKey"); // the launcher's MimeType line
        QTest::addColumn<QByteArray>("list");        // the user's mimeapps.list
        QTest::addColumn<bool>("associated");
        const QByteArray ours = "MimeType=" + MimeType.toUtf8() + ";\n";
        QTest::newRow("its MimeType names the type") << ours << QByteArray() << true;
        QTest::newRow("another default named for other types")
            << ours << QByteArray("[Default Applications]\ntext/plain=other.desktop;\n") << true;
        QTest::newRow("an association the user added")
            << QByteArray() << "[Added Associations]\n" + MimeType.toUtf8() + "=horavell.desktop;\n"
            << true;
        // The launcher's own MimeType claims the type, yet the user's removal outranks it.
        QTest::newRow("an association the user removed")
            << ours << "[Removed Associations]\n" + MimeType.toUtf8() + "=horavell.desktop;\n"
            << false;
        QTest::newRow("the launcher opens no such type") << QByteArray() << QByteArray() << false;
    }
    void systemLauncherServes()
    {
        QFETCH(QByteArray, mimeTypeKey);
        QFETCH(QByteArray, list);
        QFETCH(bool, associated);
        Desktop d;
        installSystemLauncher(d, mimeTypeKey);
        // An empty list means no file at all, not an empty one; the last comparison expects the
        // configuration folder to have no files then.
        if (!list.isEmpty()) WriteFile(d.config("mimeapps.list"), list);
        QCOMPARE(d.associated(), associated);
        if (!associated) return;
        installPlatform(std::make_unique<PlatformAt>(d.program));
        CheckThemeAssociation();
        installPlatform(nullptr);
        QCOMPARE(files(d.root.filePath("data")), QStringList{});
        QCOMPARE(files(d.root.filePath("config")),
                 list.isEmpty() ? QStringList{} : QStringList{"mimeapps.list"});
    }

    // An entry of ours in the user's folder outranks the system's launcher;
    // one whose program is gone (its build tree removed) goes with its
    // default, and then nothing is written. One whose program is still there
    // is another copy's, and taken over as before.
    void deadEntryOfOursGoes_data()
    {
        QTest::addColumn<QString>("runs"); // what the user's entry starts
        QTest::addColumn<bool>("removed");
        // Names beginning with @ in the rows below are markers. The test replaces them with paths
        // in its temporary folder, which does not exist yet when the rows are made.
        QTest::newRow("a removed build tree's program")
            << "/nonexistent/build/bin/horavell" << true;
        QTest::newRow("a name not on the path") << "horavell-not-installed" << true;
        // A folder exists and usually has its execute bits set, so neither of these alone may pass
        // for a program.
        QTest::newRow("a folder, not a program") << "@folder" << true;
        QTest::newRow("a build tree still there") << "@other" << false;
    }
    void deadEntryOfOursGoes()
    {
        QFETCH(QString, runs);
        QFETCH(bool, removed);
        Desktop d;
        installSystemLauncher(d, "MimeType=" + MimeType.toUtf8() + ";\n");
        if (runs == "@folder") runs = d.root.filePath("bin");
        if (runs == "@other") {
            runs = d.root.filePath("build/bin/horavell");
            WriteFile(runs, "#!/bin/sh\n");
            QFile::setPermissions(runs, QFile::permissions(runs) | QFile::ExeOwner);
        }
        // As the build tree's copy left it: its type, entry and default.
        MimeAssociation::Associate(d.type, runs);
        const QByteArray others = "[Default Applications]\ntext/plain=other.desktop;\n";
        QByteArray list = read(d.config("mimeapps.list"));
        // Puts a foreign default between the heading and our line. Once our line is removed, the
        // file has to equal this text byte for byte.
        list.replace("[Default Applications]\n", others);
        WriteFile(d.config("mimeapps.list"), list);
        // The system's launcher would serve the type, but the user's entry outranks it and runs
        // another program.
        QVERIFY(!d.associated());
        const QStringList before = files(d.root.filePath("data"));

        installPlatform(std::make_unique<PlatformAt>(d.program));
        CheckThemeAssociation();
        installPlatform(nullptr);
        QVERIFY(d.associated());
        if (removed) {
            QVERIFY(!QFileInfo::exists(d.entry()));
            QCOMPARE(read(d.config("mimeapps.list")), others);
            // Just the entry goes from the data folder; the type's package, the icon and what the
            // tools compiled stay as they were.
            QStringList expected = before;
            expected.removeAll("applications/Horavell.dcp.desktop");
            QCOMPARE(files(d.root.filePath("data")), expected);
            QCOMPARE(DesktopDatabase::DefaultHandler(MimeType), "horavell.desktop");
        } else {
            QVERIFY(DesktopDatabase::EntryRuns(d.entry(), d.program));
            QCOMPARE(DesktopDatabase::DefaultHandler(MimeType), "Horavell.dcp.desktop");
        }
    }

    void execValues_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("plain") << "/usr/bin/horavell %f" << QStringList{"/usr/bin/horavell", "%f"};
        QTest::newRow("quoted blanks")
            << "\"/opt/My Programs/horavell\" %f" << QStringList{"/opt/My Programs/horavell", "%f"};
        // Unescaped from C++, the value is "/a \"b\" \$c \`d\` \\e" %%f. Inside the quotes a
        // backslash gives the next character as it is, and %% gives one percent sign, so the
        // second argument reads %f just like the field code in the first row.
        QTest::newRow("escapes in quotes") << "\"/a \\\"b\\\" \\$c \\`d\\` \\\\e\" %%f"
                                           << QStringList{"/a \"b\" $c `d` \\e", "%f"};
        // Runs of blanks separate arguments once, and those at the ends add no empty ones.
        QTest::newRow("many blanks") << "  prog   one  " << QStringList{"prog", "one"};
    }
    void execValues()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, arguments);
        QCOMPARE(DesktopDatabase::ExecArguments(exec), arguments);
    }

private:
    QByteArray m_path;
    QTemporaryDir m_noTools;
};

QTEST_MAIN(TestAssociation)
#include "tst_association.moc"
