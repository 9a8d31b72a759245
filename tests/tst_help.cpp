// Help: the checks before a topic is shown, the viewer over the help file the
// build compiles, and the two commands that open it.
#include "ClockFixture.h"
#include "TestFiles.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmMain.h"
#include "support/HTMLHelp.h"
#include "support/HelpFile.h"
#include "support/HelpWindow.h"
#include "timesync/frmAtomic.h"

#include <QPointer>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

namespace {
// HORAVELL_APP_DIR has to be a string literal, since the compiler joins it to the file name. The
// tests of HelpFile and HelpWindow need this file to exist. Tests that stop at the checks make do
// with an empty file.
const QString BuiltHelp = QStringLiteral(HORAVELL_APP_DIR "/Horavell.chm");
// The %1 takes the full path. In the data rows it is filled with "@/Horavell.chm", and the test
// swaps the "@" for the folder afterwards.
const QString Missing = QStringLiteral("The file %1 does not exist.\nPlease make sure the correct "
                                       "path and file name have been specified.");

// An empty file is enough where only the name and the presence of the file decide, and where the
// fake environment records the request instead of opening a viewer.
void touch(const QString &path)
{
    WriteFile(path, {});
}

// The search goes by object name, so renaming brwTopic in the viewer makes this return null, and
// the callers use the result unchecked.
QTextBrowser *browserOf(HelpWindow *w)
{
    return w->findChild<QTextBrowser *>("brwTopic");
}

// Clicks the link whose text is text, as a user would.
void clickLink(QTextBrowser *b, const QString &text)
{
    // The search starts at the top of the page and takes the first match, so text must not occur
    // earlier on the page outside the link.
    const QTextCursor found = b->document()->find(text);
    QVERIFY2(!found.isNull(), qPrintable(text));
    QTextCursor at(b->document());
    // The middle of the match keeps the click off the link's edges: a match from 10 to 20 gives
    // position 15.
    at.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    b->ensureCursorVisible();
    b->setTextCursor(at);
    // cursorRect answers in the viewport's coordinates, so the click below goes to the viewport
    // and not to the browser itself.
    const QPoint p = b->cursorRect(at).center();
    QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, p);
}

using Clock = ClockFixture;
} // namespace

// Two halves are tested apart. HTMLHelp runs against the fake environment, whose helpShown list
// tells which file, topic and owner were asked for. HelpWindow is run for real over the built
// file, with the fake catching only message boxes and opened addresses.
class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test and each data row, failed ones included, so no viewer is
    // carried over into the next one.
    void cleanup()
    {
        // The viewer is shared through Current() and outlives the test that opened it. With none
        // open this deletes null, which does nothing.
        delete HelpWindow::Current();
        QTRY_VERIFY(Windows::DefaultIfLoaded() == nullptr);
    }

    void checksBeforeTheTopicIsShown_data()
    {
        // file: the help file, "@" standing for the program's folder; present: the file exists.
        QTest::addColumn<QString>("file");
        // A blank name stands for no window type: the spec then ends at the file name, without ">"
        // and a type.
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message"); // empty: the viewer is asked for spec
        QTest::addColumn<QString>("spec");
        QTest::newRow("window type") << "@/Horavell.chm"
                                     << "Test" << true << ""
                                     << "@/Horavell.chm>Test";
        QTest::newRow("no window type") << "@/Horavell.chm"
                                        << " " << true << ""
                                        << "@/Horavell.chm";
        // The ending is matched without regard to case, while the spec keeps the name as it was
        // given.
        QTest::newRow("CHM in capitals") << "@/HORAVELL.CHM"
                                         << "Test" << true << ""
                                         << "@/HORAVELL.CHM>Test";
        // A name without a folder is looked for in the program's folder, and the spec carries the
        // full path.
        QTest::newRow("bare name") << "Horavell.chm"
                                   << "Test" << true << ""
                                   << "@/Horavell.chm>Test";
        // The file is there, so the refusal can only come from its ending.
        QTest::newRow("not a help file")
            << "@/Horavell.hlp"
            << "Test" << true << "@/Horavell.hlp is not a valid HTML Help file."
            << "";
        // The message starts with a space because the empty name is put in front of it. That it is
        // not the "does not exist" text shows the ending is checked before the file is looked for.
        QTest::newRow("no name") << ""
                                 << "Test" << false << " is not a valid HTML Help file."
                                 << "";
        QTest::newRow("missing") << "@/Horavell.chm"
                                 << "Test" << false << Missing.arg("@/Horavell.chm") << "";
        // The message names the full path tried, not the bare name given.
        QTest::newRow("bare name missing")
            << "Horavell.chm"
            << "Test" << false << Missing.arg("@/Horavell.chm") << "";
    }
    void checksBeforeTheTopicIsShown()
    {
        QFETCH(QString, file);
        QFETCH(QString, window);
        QFETCH(bool, present);
        QFETCH(QString, message);
        QFETCH(QString, spec);
        TestEnv env;
        const QString app = env.fake->appFolder;
        // With the folder /tmp/a, "@/Horavell.chm>Test" becomes "/tmp/a/Horavell.chm>Test". This
        // has to come before the file is made, which needs the real path.
        file.replace(u'@', app);
        message.replace(u'@', app);
        spec.replace(u'@', app);
        if (present) touch(file.contains(u'/') ? file : app + u'/' + file);

        HTMLHelp help;
        help.CHMFile = file;
        help.HHWindow = window;
        help.HHTopicURL = QStringLiteral("index.htm");
        help.HHDisplayTopicURL();
        if (message.isEmpty()) {
            QCOMPARE(env.fake->messages.size(), 0);
            QCOMPARE(env.fake->helpShown.size(), 1);
            QCOMPARE(env.fake->helpShown[0].fileSpec, spec);
            QCOMPARE(env.fake->helpShown[0].topic, QStringLiteral("index.htm"));
            QCOMPARE(env.fake->helpShown[0].owner, nullptr);
            // The handle holds the window the fake handed back. After a failed check it stays
            // null, as the other branch expects.
            QCOMPARE(help.HHWndHandle.data(), &env.fake->helpWindow);
        } else {
            QCOMPARE(env.fake->helpShown.size(), 0);
            QCOMPARE(env.fake->messages.size(), 1);
            QCOMPARE(env.fake->messages[0].text, message);
            QCOMPARE(env.fake->messages[0].title, QStringLiteral("HTML Help Class"));
            QCOMPARE(env.fake->messages[0].icon, MsgIcon::Warning);
            QVERIFY(!help.HHWndHandle);
        }
    }

    void showOnTopTakesTheCallerAsOwner()
    {
        TestEnv env;
        touch(env.fake->appFolder + "/Horavell.chm");
        // A plain QObject will do as the caller, because the fake only records the pointer.
        QObject caller;
        HTMLHelp help;
        help.CHMFile = env.fake->appFolder + "/Horavell.chm";
        help.HHDisplayTopicURL(&caller); // not on top: no owner
        help.HHShowOnTop = true;
        help.HHDisplayTopicURL(&caller);
        // Checked between the calls, so that the one message counted at the end must belong to the
        // third call.
        QCOMPARE(env.fake->messages.size(), 0);
        help.HHDisplayTopicURL(); // on top without a caller: shown, then said
        QCOMPARE(env.fake->helpShown.size(), 3);
        QCOMPARE(env.fake->helpShown[0].owner, nullptr);
        QCOMPARE(env.fake->helpShown[1].owner, &caller);
        QCOMPARE(env.fake->helpShown[2].owner, nullptr);
        QCOMPARE(env.fake->messages.size(), 1);
        QCOMPARE(env.fake->messages[0].text,
                 QStringLiteral("The HHDisplayContents method was called without a form being "
                                "specified, while HHShowOnTop was set to True."));
    }

    void builtFileHoldsPagesPicturesAndTheWindowType()
    {
        const std::unique_ptr<HelpFile> file = HelpFile::Open(BuiltHelp);
        QVERIFY(file);
        // A page that is not found reads as empty text here, so the next check fails instead of an
        // empty optional being used.
        const QString index = QString::fromUtf8(file->read("index.htm").value_or(""));
        QVERIFY(index.contains("<h1>Horavell 2.95 (Build 204)</h1>"));
        // Names inside a help file match without regard to case.
        QVERIFY(file->read("/ATS_Index.HTM").value_or("").contains("password"));
        QCOMPARE(QImage::fromData(file->read("dcicon.png").value_or("")).size(), QSize(48, 48));
        QVERIFY(!file->read("nothing.htm"));
        const auto test = file->windowType("Test");
        QVERIFY(test);
        QCOMPARE(test->caption, QStringLiteral("Horavell Help"));
        // Left, top, width and height, as the built file's window type gives them.
        QCOMPARE(test->place, QRect(80, 60, 640, 520));
        QVERIFY(!file->windowType("Other"));

        TestEnv env;
        // The ending is right but the content is plain text, so Open has to refuse it by what it
        // holds. The file is closed first so that the text is on disk when Open reads it.
        const QString fake = env.fake->appFolder + "/Fake.chm";
        QFile f(fake);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[OPTIONS]\nnot compiled help\n");
        f.close();
        QVERIFY(!HelpFile::Open(fake));
        QVERIFY(!HelpFile::Open(env.fake->appFolder + "/none.chm"));
    }

    void viewerShowsTheTopicWithItsLinksAndPictures()
    {
        TestEnv env;
        // The part after ">" picks the window type, whose caption becomes the window title checked
        // below.
        HelpWindow *w = HelpWindow::ShowTopic(nullptr, BuiltHelp + ">Test", "index.htm");
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Horavell Help"));
        QTextBrowser *b = browserOf(w);
        QCOMPARE(b->source(), QUrl("chm:/index.htm"));
        QVERIFY(b->toPlainText().contains("Horavell is a desktop clock"));
        // The style sheet and the picture come out of the same file.
        const QTextBlock heading = b->document()->begin();
        QCOMPARE(heading.charFormat().foreground().color(), QColor("#3d2a78"));
        const QVariant picture =
            b->document()->resource(QTextDocument::ImageResource, QUrl("dcicon.png"));
        // The document may hold the picture decoded or as the raw bytes of the file, so both forms
        // are accepted.
        QImage image = picture.value<QImage>();
        if (image.isNull()) image = QImage::fromData(picture.toByteArray());
        QCOMPARE(image.size(), QSize(48, 48));

        clickLink(b, "Setting the computer's clock");
        QTRY_COMPARE(b->source(), QUrl("chm:/ats_index.htm"));
        QVERIFY(b->toPlainText().contains("Why setting the clock may ask for a password"));
        auto *back = w->findChild<QToolButton *>("cmdBack");
        QVERIFY(back->isEnabled());
        back->click();
        QCOMPARE(b->source(), QUrl("chm:/index.htm"));

        // A place on a page, a page the file does not hold, and the maker's site.
        HelpWindow::ShowTopic(nullptr, BuiltHelp + ">Test", "index.htm#alarm");
        QCOMPARE(b->source(), QUrl("chm:/index.htm#alarm"));
        // A missing page is told on the page itself: the same window comes back, and the message
        // count below stays at zero.
        QCOMPARE(HelpWindow::ShowTopic(nullptr, BuiltHelp + ">Test", "nothing.htm"), w);
        QVERIFY(b->toPlainText().contains("holds no page nothing.htm"));
        // An outside address is handed to the environment to open, which the fake records.
        b->setSource(QUrl("https://horavell.example/"));
        QCOMPARE(env.fake->urlsOpened, QStringList{"https://horavell.example/"});
        QCOMPARE(env.fake->messages.size(), 0);
    }

    void oneViewerBroughtForward()
    {
        TestEnv env;
        // The QPointer turns null when the window is deleted, which is how the wait after close()
        // below can tell that it is gone.
        QPointer<HelpWindow> first =
            HelpWindow::ShowTopic(nullptr, BuiltHelp + ">Test", "index.htm");
        QVERIFY(first);
        QCOMPARE(HelpWindow::ShowTopic(nullptr, BuiltHelp + ">Test", "ats_index.htm"),
                 first.data());
        QCOMPARE(browserOf(first)->source(), QUrl("chm:/ats_index.htm"));
        // Another help file takes the same window.
        const QString other = env.fake->appFolder + "/Other.chm";
        QVERIFY(QFile::copy(BuiltHelp, other));
        QCOMPARE(HelpWindow::ShowTopic(nullptr, other, "index.htm"), first.data());
        // The viewer now reads from the other file, though its window stayed the same. No window
        // type was named this time, so the spec is the bare path.
        QCOMPARE(first->helpFile(), other);
        const QWidgetList windows = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(windows.begin(), windows.end(),
                               [](QWidget *t) { return qobject_cast<HelpWindow *>(t); }),
                 1);
        first->close();
        // Closing also deletes the viewer, but perhaps only once events have run, hence the wait.
        // The next ShowTopic then has to make a new one.
        QTRY_VERIFY(!first);
        QVERIFY(!HelpWindow::Current());
        QVERIFY(HelpWindow::ShowTopic(nullptr, other, "index.htm"));
    }

    void fileThatIsNoCompiledHelpIsSaidByTheViewer()
    {
        TestEnv env;
        const QString path = env.fake->appFolder + "/Horavell.chm";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("a page, not compiled help");
        f.close();
        // Name and presence are in order here, so the failure shows only when the viewer opens the
        // file. It returns null and leaves no window behind.
        QCOMPARE(HelpWindow::ShowTopic(nullptr, path + ">Test", "index.htm"), nullptr);
        QCOMPARE(env.fake->messages.size(), 1);
        QCOMPARE(env.fake->messages[0].text, "Cannot open the file: " + path + ".");
        QCOMPARE(env.fake->messages[0].title, QStringLiteral("HTML Help"));
        QVERIFY(!HelpWindow::Current());
    }

    void contentsAndTheSyncWindowsHelp_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("help file beside the program") << true;
        QTest::newRow("help file missing") << false;
    }
    void contentsAndTheSyncWindowsHelp()
    {
        QFETCH(bool, installed);
        Clock c;
        const QString chm = c.env.fake->appFolder + "/Horavell.chm";
        // Without the copy the fake program folder holds no help file, which is the missing case.
        if (installed) QVERIFY(QFile::copy(BuiltHelp, chm));
        QVERIFY(c.w->Load());
        c.w->Menu().mnuHelpContents->trigger();
        frmAtomic &sync = ShowAtomic();
        QTest::mouseClick(sync.findChild<QPushButton *>("cmdHelp"), Qt::LeftButton);
        const auto &shown = c.env.fake->helpShown;
        if (installed) {
            QCOMPARE(shown.size(), 2);
            QCOMPARE(shown[0].fileSpec, chm + ">Test");
            QCOMPARE(shown[0].topic, QStringLiteral("index.htm"));
            QCOMPARE(shown[1].fileSpec, chm + ">Test");
            QCOMPARE(shown[1].topic, QStringLiteral("ats_index.htm"));
            // The sync window's help is not shown on top, so no owner is passed.
            QCOMPARE(shown[1].owner, nullptr);
            QCOMPARE(c.env.fake->messages.size(), 0);
        } else {
            QCOMPARE(shown.size(), 0);
            // One message for each of the two commands: the first failure does not silence the
            // second.
            QCOMPARE(c.env.fake->messageTitles(), QStringList(2, "HTML Help Class"));
            QCOMPARE(c.env.fake->messages[0].text, Missing.arg(chm));
            QCOMPARE(c.env.fake->messages[1].text, Missing.arg(chm));
        }
        sync.close();
    }

    void contentsBeforeStartUpMakesTheViewer()
    {
        Clock c; // not loaded: no help file named yet
        c.w->Menu().mnuHelpContents->trigger();
        QVERIFY(ExistingHelpViewer());
        // The topic is set before the file is checked, so it can be read here although nothing was
        // shown.
        QCOMPARE(ExistingHelpViewer()->HHTopicURL, QStringLiteral("index.htm"));
        QCOMPARE(c.env.fake->messages.size(), 1);
        QCOMPARE(c.env.fake->messages[0].text, QStringLiteral(" is not a valid HTML Help file."));
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
