// The program's arguments: its own options, Qt's, and the theme pack.
#include "OptionsFixture.h"
#include "XSession.h"
#include "about/frmAbout.h"
#include "app/CommandLine.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

#include <QDirIterator>
#include <QPushButton>

namespace {
// The built program, which the tests below run as a process of its own. Its folder comes in as a
// macro from the build and is joined to the name at compile time.
const QString ClockProgram = QStringLiteral(HORAVELL_APP_DIR "/horavell");
// Given to ParseCommandLine() as the current folder, so the expected paths do not depend on where
// the tests are run.
const QString Here = QStringLiteral("/home/user/packs");

// Every file under folder, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList found;
    // Hidden and System take in dot files, sockets and broken links, which a plain listing leaves
    // out. Folders are not listed, so empty ones made by a test do not count.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(folder).relativeFilePath(it.next());
    return found;
}

// The bundled plain pack and its pictures, copied into folder as name.
void copyPlainPack(const QString &folder, const QString &name)
{
    // The pack file may take another name, but its picture folder stays Plain beside it.
    // QFile::copy() does not overwrite, so the target folder must be fresh.
    const QDir themes(QStringLiteral(HORAVELL_APP_DIR "/Themes"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/Plain")));
    QVERIFY(QFile::copy(themes.filePath("Plain.dcp"), folder + u'/' + name));
    for (const QString &picture : QDir(themes.filePath("Plain")).entryList(QDir::Files))
        QVERIFY(QFile::copy(themes.filePath("Plain/" + picture), folder + "/Plain/" + picture));
}
} // namespace

// Covers the arguments in three stages: ParseCommandLine() alone, the real program started without
// a display, and the real program on an X server of its own with its Options dialog. The last test
// goes straight to the dialog and checks which packs OK will store.
class TestCommandLine : public QObject
{
    Q_OBJECT
private slots:
    void parsing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QStringList>("toolkit");
        QTest::addColumn<QString>("pack");
        // The actions travel as int, here and in parsing(), so the enum needs no registration with
        // Qt's type system.
        const int run = int(CommandLine::Action::Run), help = int(CommandLine::Action::Help),
                  version = int(CommandLine::Action::Version),
                  error = int(CommandLine::Action::Error);
        QTest::newRow("nothing") << QStringList() << run << QStringList() << QString();
        // Counts as no argument at all; joined to the current folder it would otherwise name the
        // folder itself as the pack.
        QTest::newRow("an empty argument") << QStringList{""} << run << QStringList() << QString();
        QTest::newRow("relative pack")
            << QStringList{"simple.dcp"} << run << QStringList() << Here + "/simple.dcp";
        QTest::newRow("relative with dots")
            << QStringList{"./old/../simple.dcp"} << run << QStringList() << Here + "/simple.dcp";
        QTest::newRow("folder above")
            << QStringList{"../simple.dcp"} << run << QStringList() << "/home/user/simple.dcp";
        // Relative paths are joined to the folder and tidied, but an absolute one is left alone,
        // down to its double slash.
        QTest::newRow("absolute pack kept as typed")
            << QStringList{"/opt/a//b.dcp"} << run << QStringList() << "/opt/a//b.dcp";
        // An unquoted name with a blank arrives as two arguments; they are put together again with
        // one blank between them.
        QTest::newRow("words are one path")
            << QStringList{"My", "Pack.dcp"} << run << QStringList() << Here + "/My Pack.dcp";
        QTest::newRow("quotes are part of it")
            << QStringList{"\"a.dcp\""} << run << QStringList() << Here + "/\"a.dcp\"";
        QTest::newRow("a lone dash is a name")
            << QStringList{"-"} << run << QStringList() << Here + "/-";

        QTest::newRow("--help") << QStringList{"--help"} << help << QStringList() << QString();
        QTest::newRow("-h") << QStringList{"-h"} << help << QStringList() << QString();
        QTest::newRow("--version")
            << QStringList{"--version"} << version << QStringList() << QString();
        QTest::newRow("-v") << QStringList{"-v"} << version << QStringList() << QString();
        QTest::newRow("help after a pack")
            << QStringList{"a.dcp", "--help"} << help << QStringList() << Here + "/a.dcp";
        // Reading of the program's own options stops mattering after the first: --bogus would be
        // an error in front, but behind --version it is not.
        QTest::newRow("the first decides") << QStringList{"--version", "--bogus", "--help"}
                                           << version << QStringList() << QString();
        QTest::newRow("unknown long")
            << QStringList{"--bogus"} << error << QStringList() << QString();
        // The pack is still collected after an error, so the row expects both.
        QTest::newRow("unknown short")
            << QStringList{"-x", "a.dcp"} << error << QStringList() << Here + "/a.dcp";
        QTest::newRow("help with a value")
            << QStringList{"--help=all"} << error << QStringList() << QString();
        QTest::newRow("unknown before help")
            << QStringList{"--bogus", "--help"} << error << QStringList() << QString();
        QTest::newRow("Qt's option without its value")
            << QStringList{"a.dcp", "-platform"} << error << QStringList() << Here + "/a.dcp";

        // Each of these options takes the next argument with it, and both are handed on to Qt. Of
        // the nine arguments only the last is left over as the pack.
        QTest::newRow("Qt's options with their values")
            << QStringList{"-platform",  "offscreen", "-display", ":3",        "-geometry",
                           "100x50+0+0", "-style",    "fusion",   "simple.dcp"}
            << run << QStringList{"-platform", "offscreen",  "-display", ":3",
                                  "-geometry", "100x50+0+0", "-style",   "fusion"}
            << Here + "/simple.dcp";
        // --reverse takes no value; if it did, a.dcp would be swallowed and no pack would remain.
        QTest::newRow("Qt's options with two dashes")
            << QStringList{"--platform", "xcb", "--reverse", "a.dcp"} << run
            << QStringList{"--platform", "xcb", "--reverse"} << Here + "/a.dcp";
        // The value is part of the argument here, so the one after it must not be taken as well.
        QTest::newRow("Qt's joined forms")
            << QStringList{"-style=fusion", "-stylesheet=s.qss"} << run
            << QStringList{"-style=fusion", "-stylesheet=s.qss"} << QString();
        QTest::newRow("Qt's options after the pack")
            << QStringList{"a.dcp", "-name", "clock", "-title", "Clock"} << run
            << QStringList{"-name", "clock", "-title", "Clock"} << Here + "/a.dcp";
        // The argument after -qwindowtitle is its value whatever it looks like, so this --help
        // asks for nothing.
        QTest::newRow("a value that looks like an option")
            << QStringList{"-qwindowtitle", "--help"} << run
            << QStringList{"-qwindowtitle", "--help"} << QString();
        QTest::newRow("Qt's options with help")
            << QStringList{"-platform", "offscreen", "--help"} << help
            << QStringList{"-platform", "offscreen"} << QString();

        QTest::newRow("-- ends the options")
            << QStringList{"--", "--help"} << run << QStringList() << Here + "/--help";
        // Behind the two dashes -platform is a plain word: it is joined with x.dcp into one file
        // name and not handed to Qt.
        QTest::newRow("-- keeps Qt's options out")
            << QStringList{"-reverse", "--", "-platform", "x.dcp"} << run << QStringList{"-reverse"}
            << Here + "/-platform x.dcp";
        QTest::newRow("a second -- is a name")
            << QStringList{"--", "--"} << run << QStringList() << Here + "/--";
    }
    void parsing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QStringList, toolkit);
        QFETCH(QString, pack);
        // The parser expects the program's own path as the first argument, as main() receives it.
        // It also shifts the positions, so the indexes it returns fit this longer list.
        arguments.prepend(QStringLiteral("/usr/bin/horavell"));
        const CommandLine line = ParseCommandLine(arguments, Here);
        QCOMPARE(int(line.action), action);
        QStringList given;
        // toolkitArguments holds positions and not texts; they are turned back into texts so that
        // a failed comparison can be read.
        for (int i : line.toolkitArguments)
            given << arguments.at(i);
        QCOMPARE(given, toolkit);
        QCOMPARE(line.pack, pack);
        if (line.action == CommandLine::Action::Error) {
            // The message names the argument that was wrong.
            const auto wrong =
                std::find_if(arguments.cbegin() + 1, arguments.cend(),
                             [&](const QString &a) { return line.error.contains(a); });
            // The search skips the program's path and takes the first argument found in the
            // message. For -x with a.dcp that must be -x; a message that named the pack would fail
            // the test for the leading dash.
            QVERIFY2(wrong != arguments.cend() && wrong->startsWith(u'-'), qPrintable(line.error));
        }
    }

    // Over ssh or in a script: no display, and nothing of the user's touched.
    void answersWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        const QString usage = CommandLineUsage(QStringLiteral("horavell"));
        const QString version = QStringLiteral("Horavell ") + frmAbout::VersionText() + u'\n';
        QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
        QTest::newRow("-h") << QStringList{"-h"} << 0 << usage << QString();
        QTest::newRow("--version") << QStringList{"--version"} << 0 << version << QString();
        QTest::newRow("-v with a pack")
            << QStringList{"simple.dcp", "-v"} << 0 << version << QString();
        // Nothing needs to listen on display :77: the version is printed before any display would
        // be opened.
        QTest::newRow("Qt's options are no error")
            << QStringList{"-display", ":77", "-style", "fusion", "--version"} << 0 << version
            << QString();
        // A wrong option gives exit code 2, with the complaint and the usage on standard error and
        // nothing on standard output, so a script reading the output is not misled.
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << 2 << QString()
            << QStringLiteral("horavell: unknown option '--bogus'\n") + usage;
        QTest::newRow("unknown among packs")
            << QStringList{"a.dcp", "-q", "b.dcp"} << 2 << QString()
            << QStringLiteral("horavell: unknown option '-q'\n") + usage;
        QTest::newRow("missing value")
            << QStringList{"-platform"} << 2 << QString()
            << QStringLiteral("horavell: option '-platform' needs a value\n") + usage;
    }
    void answersWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Qt would take its default X11 backend here, and abort without a server.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        // Points each place where the program could store something into the temporary folder, so
        // that anything written shows up in the listing at the end.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"}) {
            QVERIFY(QDir().mkpath(home.filePath(QString::fromLatin1(name))));
            env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        }
        // A copy of its own: the application folder is where its log would go.
        const QString program = home.filePath("app/horavell");
        QVERIFY(QDir().mkpath(home.filePath("app")));
        // The copy keeps the permissions of the original, so it can be executed.
        QVERIFY(QFile::copy(ClockProgram, program));
        QProcess clock;
        clock.setProcessEnvironment(env);
        clock.setWorkingDirectory(home.filePath("app"));
        clock.start(program, arguments);
        QVERIFY(clock.waitForFinished(10000));
        // An abort for want of a display would be a crash exit. It is ruled out first, since an
        // exit code says nothing after a crash.
        QCOMPARE(clock.exitStatus(), QProcess::NormalExit);
        // The whole text is compared, so a single extra warning from Qt also fails the test. The
        // exit code comes last, because a wrong text tells more about a failure.
        QCOMPARE(QString::fromLocal8Bit(clock.readAllStandardError()), err);
        QCOMPARE(QString::fromLocal8Bit(clock.readAllStandardOutput()), out);
        QCOMPARE(clock.exitCode(), exitCode);
        // No setting, lock, file type or log written anywhere.
        QCOMPARE(filesUnder(home.path()), QStringList{"app/horavell"});
    }

    // A pack typed in its own folder, on the real program: it loads whole,
    // and OK makes its full path the current theme.
    void packPathTakenAgainstTheCurrentFolder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("displayByOption");
        QTest::newRow("relative") << QStringList{"simple.dcp"} << "simple.dcp" << false;
        QTest::newRow("from a subfolder's view")
            << QStringList{"Plain/../simple.dcp"} << "simple.dcp" << false;
        // Qt gets its option, the rest is the pack.
        QTest::newRow("after Qt's -display")
            << QStringList{"-display", "<display>", "simple.dcp"} << "simple.dcp" << true;
        QTest::newRow("after --, blanks and a dash")
            << QStringList{"--", "-odd", "name.dcp"} << "-odd name.dcp" << false;
    }
    // Starts the clock in the folder of the pack and steers it with xdotool like a user: waits for
    // the Options dialog, looks for error boxes, clicks OK and then reads the settings file.
    void packPathTakenAgainstTheCurrentFolder()
    {
        if (!XSession::available(false)) QSKIP("needs Xvfb, xdotool, xprop, xwininfo and xrandr");
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        QFETCH(bool, displayByOption);
        QTemporaryDir home;
        const QString packs = home.filePath("packs");
        copyPlainPack(packs, file);
        XSession x(QStringLiteral("1280x1024"), false);
        QProcessEnvironment env = x.environment();
        // An inherited platform choice, such as offscreen, would keep the clock's windows off the
        // X server where xdotool looks for them.
        env.remove("QT_QPA_PLATFORM");
        // Without DISPLAY the option is the one way to the server, so a window appearing at all
        // proves that Qt received it. The server's number is known only now and replaces the
        // placeholder.
        if (displayByOption) {
            env.remove("DISPLAY");
            arguments.replace(arguments.indexOf("<display>"), x.display);
        }
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"}) {
            QVERIFY(QDir().mkpath(home.filePath(QString::fromLatin1(name))));
            env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
        }
        // Qt expects the runtime folder to be accessible to its owner alone and warns about other
        // permissions.
        QFile::setPermissions(home.filePath("XDG_RUNTIME_DIR"), QFileDevice::ReadOwner |
                                                                    QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
        // The clock away from where the dialog opens.
        const QString settings = home.filePath("XDG_CONFIG_HOME/Horavell/Horavell.conf");
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()));
        {
            // 15000 and 14000 twips are about pixel 1000 across and 933 down on the 1280 x 1024
            // screen. The block closes the file, and so writes it out, before the clock starts.
            QFile f(settings);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Options]\nLeftPos=15000\nTopPos=14000\n");
        }

        QProcess clock;
        clock.setProcessEnvironment(env);
        clock.setWorkingDirectory(packs);
        clock.setProcessChannelMode(QProcess::ForwardedChannels);
        clock.start(ClockProgram, arguments);
        QVERIFY(clock.waitForStarted());
        const QString pid = QString::number(clock.processId());
        // Finds the visible windows of this process whose title matches the pattern; --all demands
        // that every condition holds, so windows of other programs do not count.
        auto windows = [&](const QString &title) {
            return x
                .run("xdotool", {"search", "--all", "--onlyvisible", "--pid", pid, "--name", title})
                .split(u'\n', Qt::SkipEmptyParts);
        };
        QString options;
        QVERIFY(XSession::waitFor([&] {
            // value(0) gives an empty text while the list is still empty, which keeps the wait
            // going.
            options = windows("^Options$").value(0);
            return !options.isEmpty();
        }));
        // A pack read in half reports each picture and colour it missed.
        QTest::qWait(700);
        QCOMPARE(windows("Error"), QStringList());

        // OK: {218, 308, 75, 23} in the dialog.
        x.xdotool(QStringLiteral("mousemove --window %1 255 319 click 1").arg(options));
        // The click hits the middle of the button: 218 + 75 / 2 = 255 and 308 + 23 / 2 = 319. The
        // dialog's going away shows that it was taken.
        QVERIFY(XSession::waitFor([&] { return windows("^Options$").isEmpty(); }));
        QSettings stored(settings, QSettings::IniFormat);
        // A relative name was typed, but the stored path must be the full one, or the next start
        // from another folder would miss the pack. The file may be written a little after the
        // dialog closes, hence the wait.
        QTRY_COMPARE(stored.value("Themes/CurrentTheme").toString(), packs + u'/' + file);
        QCOMPARE(stored.value("Themes/CustomTheme").toString(), QStringLiteral("False"));
        QCOMPARE(windows("Error"), QStringList());
        clock.terminate();
        // Waits for the process to end before the temporary folder and the X server are taken
        // down.
        QVERIFY(clock.waitForFinished(10000));
    }

    // OK with a pack that did not load: the stored choice stays as it was.
    void okStoresOnlyAPackThatNamesAFile_data()
    {
        QTest::addColumn<QString>("pack");
        QTest::addColumn<bool>("stored");
        QTest::newRow("a bare name") << "simple.dcp" << false;
        QTest::newRow("a missing file") << "<app>/Themes/Missing.dcp" << false;
        QTest::newRow("a folder") << "<app>/Themes" << false;
        QTest::newRow("the empty text") << "" << false;
        // Found as the clock finds it at start-up.
        QTest::newRow("another case") << "<app>/themes/PLAIN.DCP" << true;
        QTest::newRow("a pack") << "<app>/Themes/Plain.dcp" << true;
    }
    void okStoresOnlyAPackThatNamesAFile()
    {
        QFETCH(QString, pack);
        QFETCH(bool, stored);
        // This test runs in the process itself with a fake desktop. LoadPack() is called directly,
        // so the parser does not complete the bare name first.
        OptionsFixture d;
        pack.replace(QStringLiteral("<app>"), d.env.fake->appFolder);
        frmOptions *w = d.open();
        w->LoadPack(pack);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        if (stored) {
            // The path is stored just as it was given, so themes/PLAIN.DCP keeps its own spelling
            // even though the file found is Themes/Plain.dcp.
            QCOMPARE(settings().get(Keys::CurrentTheme), pack);
            QCOMPARE(ReadSetting(Keys::CustomTheme), QStringLiteral("False"));
        } else {
            // The next start shows the default theme, not eight error boxes.
            QVERIFY(!SettingsStore::Contains("Themes", "CurrentTheme"));
            // Asks whether the key exists and not for its value, since reading a missing setting
            // could give a default and hide the difference.
            QVERIFY(!SettingsStore::Contains("Themes", "CustomTheme"));
        }
    }
};

// Supplies main() with the application object that the dialog test needs. The .moc file is
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
