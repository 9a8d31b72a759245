// The Options dialog's Theme tab: the previews of the theme being edited, the
// pack buttons, each period's picture and colour, and what OK saves.
#include "LayoutCheck.h"
#include "OptionsFixture.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "settings/options/ThemeModel.h"
#include "settings/options/ThemePage.h"
#include "support/IniDocument.h"
#include "support/ProgramState.h"
#include "themes/ClockFace.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeLoading.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace {
// The cast is not checked at run time, so it depends on the Theme page being the first tab. A
// change in the order of the tabs has to be made here too.
ThemePage *themePage(frmOptions *w)
{
    return static_cast<ThemePage *>(w->picTabbar[0]);
}

QString theme(const OptionsFixture &d)
{
    return d.app("Theme.dat");
}

// A file that cannot be opened gives no bytes, so keyCounts then reports 0 for each name and the
// comparison fails.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How many times each of the eleven keys stands in the file.
QStringList keyCounts(const QString &path)
{
    // Seven names are searched for, but the four periods stand under both the pictures and the
    // colours. A file with one copy of each key therefore gives 1, 1, 1, 2, 2, 2, 2, which adds up
    // to eleven. A section written twice would show as higher numbers.
    const QString text = QString::fromUtf8(bytesOf(path));
    QStringList out;
    for (const char *key :
         {"Name=", "Author=", "Comments=", "Morning=", "Daytime=", "Evening=", "Night="})
        out << QString::number(text.count(QLatin1String(key)));
    return out;
}
} // namespace

// Most tests open the dialog through an OptionsFixture and queue the answers of the file and
// colour dialogs in its fake platform before the click that asks for them. They then compare three
// places: the page's model, the stored settings and Theme.dat.
class TestThemeTab : public QObject
{
    Q_OBJECT
private slots:
    // Controls are found by object name, and those that come in groups carry their index in it, 0
    // to 3 for Morning to Night. Places are relative to the control's parent.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("tip");
        const QString setImage = "Set the background image", colour = "Set the clock text color";
        QTest::newRow("Morning image") << "cmdImage(0)"
                                       << "Set Image..." << QRect(8, 99, 76, 21) << setImage;
        QTest::newRow("Daytime image") << "cmdImage(1)"
                                       << "Set Image..." << QRect(190, 99, 76, 21) << setImage;
        QTest::newRow("Evening image") << "cmdImage(2)"
                                       << "Set Image..." << QRect(8, 194, 76, 21) << setImage;
        QTest::newRow("Night image") << "cmdImage(3)"
                                     << "Set Image..." << QRect(190, 194, 76, 21) << setImage;
        QTest::newRow("Morning colour") << "cmdColor(0)"
                                        << "Text Color" << QRect(99, 99, 76, 21) << colour;
        QTest::newRow("Night colour") << "cmdColor(3)"
                                      << "Text Color" << QRect(281, 194, 76, 21) << colour;
        QTest::newRow("Load") << "cmdPackSelect(0)"
                              << "Load Theme..." << QRect(8, 8, 108, 21)
                              << "Load a Horavell Background Pack";
        QTest::newRow("Default") << "cmdPackSelect(1)"
                                 << "Default Theme" << QRect(129, 8, 108, 21)
                                 << "Load the default theme";
        QTest::newRow("Plain") << "cmdPackSelect(2)"
                               << "Plain Theme" << QRect(249, 8, 108, 21) << "Load the plain theme";
        QTest::newRow("Morning heading") << "lblMorning"
                                         << "Morning Settings" << QRect(8, 36, 121, 17) << "";
        QTest::newRow("Daytime heading") << "lblDaytime"
                                         << "Daytime Settings" << QRect(236, 36, 121, 17) << "";
        QTest::newRow("Night heading") << "lblNight"
                                       << "Night Settings" << QRect(236, 131, 121, 17) << "";
        QTest::newRow("name") << "lblPackName"
                              << "Name: Default" << QRect(8, 223, 169, 13)
                              << "Name of current themepack";
        QTest::newRow("author") << "lblPackAuthor"
                                << "Author: Horavell" << QRect(192, 224, 165, 13)
                                << "Creator of current themepack";
        QTest::newRow("comments") << "lblPackComments"
                                  << "Comments: Morning sky, bright day, sunset and night sky"
                                  << QRect(8, 240, 349, 33)
                                  << "Any comments made by the themepack author";
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(QString, tip);
        OptionsFixture d;
        ThemePage *page = themePage(d.open());
        QWidget *w = page->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QCOMPARE(w->geometry(), place);
        // Read as a property, so that labels and buttons can share one check.
        QCOMPARE(w->property("text").toString(), text);
        QCOMPARE(w->toolTip(), tip);
        // Labels are skipped here; the light blue face belongs to the push buttons.
        if (auto *b = qobject_cast<QPushButton *>(w))
            QCOMPARE(b->palette().color(QPalette::Button), QColor(213, 213, 255));
    }

    void previewsShowTheThemeWithTheClocksText()
    {
        OptionsFixture d;
        // The clock's settings are written before the dialog opens, so that the previews are built
        // with them.
        WriteSetting(Keys::ClockFontSize, "20");
        WriteSetting(Keys::ClockFontLeft, "9.5");
        WriteSetting(Keys::ClockFontTop, "4");
        ThemePage *page = themePage(d.open());
        // One sample time for each period, in the order Morning, Daytime, Evening, Night.
        const char *samples[4] = {"06:00:00", "10:30:00", "17:00:00", "19:30:00"};
        const QRect frames[4] = {
            {8, 55, 167, 41}, {190, 55, 167, 41}, {8, 150, 167, 41}, {190, 150, 167, 41}};
        // Default.dcp's colours, 0x00BBGGRR.
        const quint32 colours[4] = {5251866, 3349002, 2755115, 16769231};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(page->picCont[i]->geometry(), frames[i]);
            QVERIFY(page->imgPreview[i]->picture());
            // The place is relative to the frame, so the picture fills its frame exactly, and the
            // digits lie on top of it.
            QCOMPARE(page->imgPreview[i]->geometry(), QRect(0, 0, 167, 41));
            DigitsBox *digits = page->lblPreview[i];
            QCOMPARE(digits->text(), QString::fromLatin1(samples[i]));
            QCOMPARE(digits->points(), 20.0);
            QCOMPARE(digits->topLeft(), QPointF(9.5, 4));
            QCOMPARE(page->model().colours[i], colours[i]);
        }
        // Tab pages share one place, and a preview's digits lie over its picture, so these
        // overlaps are allowed. Any other control that overlaps still fails the check.
        LAYOUT_VERIFY(OptionsIfLoaded(), LayoutCheck::Allowed()
                                             .overlapsAny("cmdTab(*)")
                                             .overlapsAny("picTabbar(*)")
                                             .overlapsAny("imgPreview(*)")
                                             .overlapsAny("lblPreview(*)"));
    }

    void editThenOkSavesTheCustomTheme()
    {
        OptionsFixture d;
        // Remembered to show further down that saving a custom theme leaves the chosen pack as it
        // was.
        const QString current = settings().get(Keys::CurrentTheme);
        frmOptions *w = d.open();
        ThemePage *page = themePage(w);
        const QString picture = d.app("Themes/default3.jpg");
        d.env.fake->fileAnswers = {picture};
        QTest::mouseClick(page->cmdImage[0], Qt::LeftButton);
        const auto &asked = d.env.fake->openRequests.last();
        // The title has two blanks between the words, and the comparison is exact.
        QCOMPARE(asked.title, QStringLiteral("Select  Image..."));
        QCOMPARE(asked.filterDescription,
                 QStringLiteral("All Images (*.bmp;*.jpg;*.gif;*.wmf;*.emf)"));
        QCOMPARE(asked.start, d.env.fake->homePath);           // "c:\" is the home folder here
        QCOMPARE(settings().get(Keys::PreviousPath), picture); // written at once
        QVERIFY(page->model().EditedThemeIsCustom);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);

        QCOMPARE(keyCounts(theme(d)), QStringList({"1", "1", "1", "2", "2", "2", "2"}));
        ThemePack back;
        // Read with the custom flag set, so the picture's full path comes back unchanged and gets
        // no folder in front.
        LoadThemePack(back, theme(d), true);
        QCOMPARE(back.Name, QStringLiteral("Custom Theme"));
        QCOMPARE(back.Author, QStringLiteral("Unknown"));
        QCOMPARE(back.Comments, QStringLiteral("None"));
        QCOMPARE(back.Backgrounds[0], picture);
        // Night was never edited. It is in the file because OK writes the whole theme, starting
        // from the pack that was shown, and not just the changes.
        QCOMPARE(back.Colours[3], QStringLiteral("16769231"));
        // The flag alone switches the clock to Theme.dat; the stored pack is still there to go
        // back to.
        QCOMPARE(ReadSetting(Keys::CustomTheme), QStringLiteral("True"));
        QCOMPARE(settings().get(Keys::CurrentTheme), current);
        QVERIFY(Theme().FromCustom);
        QCOMPARE(Theme().Slots.colours[3], 16769231u);

        // Opened again it shows the custom theme; saved twice, one copy of each key.
        page = themePage(d.open());
        QCOMPARE(page->lblPackName->text(), QStringLiteral("Name: Custom Theme"));
        QCOMPARE(page->lblPackAuthor->text(), QStringLiteral("Author: Unknown"));
        QCOMPARE(page->lblPackComments->text(), QStringLiteral("Comments: None"));
        QTest::mouseClick(OptionsIfLoaded()->cmdOK, Qt::LeftButton);
        // The second save replaces the entries of the first. Had it added to them, the counts
        // would have doubled.
        QCOMPARE(keyCounts(theme(d)), QStringList({"1", "1", "1", "2", "2", "2", "2"}));
    }

    void cancelledChoicesChangeNothing()
    {
        OptionsFixture d;
        ThemePage *page = themePage(d.open());
        QTest::mouseClick(page->cmdImage[1], Qt::LeftButton); // no file given: Cancel
        // An empty optional stands for Cancel in the colour dialog.
        d.env.fake->colourAnswers = {std::nullopt};
        // The palette action changes the period held in ColourTarget. Setting it directly saves
        // opening the menu.
        page->model().ColourTarget = 1;
        page->mnuColPalette->trigger();
        QVERIFY(!page->model().EditedThemeIsCustom);
        // The path is stored when a picture is accepted, so a cancelled choice must leave no entry
        // behind.
        QVERIFY(!SettingsStore::Contains("Options", "PreviousPath"));
    }

    void aFileThatIsNoPictureIsRefused()
    {
        OptionsFixture d;
        ThemePage *page = themePage(d.open());
        // The extension passes for a picture, so the refusal has to come from reading the
        // contents.
        const QString text = d.app("notes.jpg");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        // Pictures are compared by handle, so the slot must still hold this very object and not a
        // reloaded copy.
        const ThemeImage before = page->model().pictures[2];
        d.env.fake->fileAnswers = {text};
        QTest::mouseClick(page->cmdImage[2], Qt::LeftButton);
        QCOMPARE(d.env.fake->messages.last().icon, MsgIcon::Warning);
        QVERIFY(d.env.fake->messages.last().text.contains(text));
        QCOMPARE(page->model().pictures[2], before);
        // A refused file must leave no trace in either half of the state: the picture drawn or the
        // path that OK would save.
        QVERIFY(page->model().EditedTheme.Backgrounds[2] != text);
        QVERIFY(!page->model().EditedThemeIsCustom);
        QVERIFY(!SettingsStore::Contains("Options", "PreviousPath"));
    }

    void defaultThemeThenOk()
    {
        OptionsFixture d;
        // The dialog starts from a custom theme, so there is a flag for the pack buttons to clear.
        WriteSetting(Keys::CustomTheme, "True");
        frmOptions *w = d.open();
        ThemePage *page = themePage(w);
        QVERIFY(page->model().EditedThemeIsCustom);
        // Going by way of Plain makes sure the second click really changes the theme shown.
        QTest::mouseClick(page->cmdPackSelect[2], Qt::LeftButton); // Plain
        QCOMPARE(page->lblPackName->text(), QStringLiteral("Name: Plain"));
        QTest::mouseClick(page->cmdPackSelect[1], Qt::LeftButton); // Default
        QVERIFY(!page->model().EditedThemeIsCustom);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(settings().get(Keys::CurrentTheme), d.app("Themes/Default.dcp"));
        QCOMPARE(ReadSetting(Keys::CustomTheme), QStringLiteral("False"));
        // Choosing a pack stores its path; the theme itself is not copied into Theme.dat.
        QVERIFY(!QFile::exists(theme(d)));
    }

    void loadThemeTakesADctFile()
    {
        OptionsFixture d;
        // A pack of the other extension in a folder of its own.
        const QString folder = d.app("Packs/Sky Blue");
        QDir().mkpath(folder);
        // A real picture beside the pack, since the pack names it without a folder.
        QFile::copy(d.app("Themes/default2.jpg"), folder + "/day.jpg");
        QFile pack(folder + "/Sky.dct");
        QVERIFY(pack.open(QIODevice::WriteOnly));
        // Just Daytime has a picture and a colour, so the other three periods go through the
        // failure reports.
        pack.write("[PackInfo]\r\nName=Sky\r\nAuthor=Me\r\n[Backgrounds]\r\nDaytime=day.jpg\r\n"
                   "[Colours]\r\nDaytime=&HFF\r\n");
        pack.close();
        frmOptions *w = d.open();
        ThemePage *page = themePage(w);
        d.env.fake->fileAnswers = {pack.fileName()};
        QTest::mouseClick(page->cmdPackSelect[0], Qt::LeftButton);
        const auto &asked = d.env.fake->openRequests.last();
        QCOMPARE(asked.title, QStringLiteral("Select Theme..."));
        QCOMPARE(asked.filterDescription, QStringLiteral("Horavell Themes (*.dcp;*.dct)"));
        QCOMPARE(asked.filterPattern, QStringLiteral("*.dcp;*.dct"));
        QCOMPARE(asked.start, d.app("Themes"));
        QCOMPARE(page->lblPackName->text(), QStringLiteral("Name: Sky"));
        // &HFF is red, as the lowest byte holds red.
        QCOMPARE(page->model().colours[1], 0xFFu);
        QVERIFY(page->model().pictures[1]);
        QCOMPARE(settings().get(Keys::ThemesPreviousPath), pack.fileName());
        // The other periods named no picture but the folder: each failure was reported.
        QVERIFY2(d.env.fake->messageTitles().contains("horavell Error 75 in Unknown"),
                 qPrintable(d.env.fake->messageTitles().join(", ")));
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        // Failed entries do not keep the pack from being chosen: OK stores its path all the same.
        QCOMPARE(settings().get(Keys::CurrentTheme), pack.fileName());
    }

    void colourMenuNeverOffersThePeriodsOwnColour()
    {
        OptionsFixture d;
        frmOptions *w = d.open();
        // A popup menu needs its window on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ThemePage *page = themePage(w);
        page->cmdColor_Click(2); // Evening
        QMenu *menu = page->mnuTextColor;
        QTRY_VERIFY(menu->isVisible());
        QStringList offered;
        // Hidden entries are left out and separators are written as "-", so the list reads as the
        // user sees the menu.
        for (QAction *a : menu->actions())
            if (a->isVisible()) offered << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(offered, QStringList({"From Palette...", "-", "Morning Color", "Daytime Color",
                                       "Night Color"}));
        // One pixel right of the button's left edge and one below its bottom.
        // (Where the screen leaves it room: a small one pushes it back on.)
        const QPushButton *b = page->cmdColor[2];
        const QPoint at = page->mapToGlobal(QPoint(b->x() + 1, b->y() + b->height() + 1));
        if (menu->screen()->geometry().contains(QRect(at, menu->size()))) QCOMPARE(menu->pos(), at);
        menu->hide();

        // The menu is closed at once, but the period it was opened for stays the target. Both
        // actions triggered below work on Night.
        page->cmdColor_Click(3);
        menu->hide();
        page->mnuTextCol[1]->trigger(); // Daytime's colour onto Night
        QCOMPARE(page->model().colours[3], 3349002u);
        // The copied colour is kept as decimal text beside the number, because the text is what
        // gets saved.
        QCOMPARE(page->model().EditedTheme.Colours[3], QStringLiteral("3349002"));
        QCOMPARE(page->lblPreview[3]->colour(), page->lblPreview[1]->colour());
        QVERIFY(page->model().EditedThemeIsCustom);
        d.env.fake->colourAnswers = {0x00FF00};
        page->mnuColPalette->trigger();
        // 0x00FF00 is 255 * 256 = 65280, again stored in decimal.
        QCOMPARE(page->model().EditedTheme.Colours[3], QStringLiteral("65280"));
    }

    void aThemeFileThatCannotBeWrittenIsReported()
    {
        OptionsFixture d;
        QVERIFY(QDir().mkpath(theme(d))); // a folder where the file would go
        // Read before the dialog opens, to compare with what would be shown after the failed save.
        const QString pack = ReadCurrentTheme().Name;
        QVERIFY(!pack.isEmpty());
        frmOptions *w = d.open();
        // Any new colour will do. It turns the theme into a custom one, so OK has to write
        // Theme.dat.
        d.env.fake->colourAnswers = {0x123456};
        themePage(w)->mnuColPalette->trigger();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QVERIFY2(d.env.fake->messageTitles().contains("horavell Error 75 in Options.cmdOK"),
                 qPrintable(d.env.fake->messageTitles().join(", ")));
        QVERIFY(QFileInfo(theme(d)).isDir());
        // Not made the stored choice: the next start shows the pack it showed.
        QVERIFY(!settings().get(Keys::CustomTheme));
        QCOMPARE(ReadCurrentTheme().Name, pack);
    }

    void packOnTheCommandLine()
    {
        TestEnv env;
        env.copyBundledData();
        // A path with blanks, as a file manager passes it: one argument.
        const QString folder = env.fake->appFolder + "/My Packs";
        QDir().mkpath(folder);
        QFile::copy(env.fake->appFolder + "/Themes/Plain.dcp", folder + "/Plain Too.dcp");
        // The blanks are not quoted: the whole text is taken as one path.
        env.fake->arguments = folder + "/Plain Too.dcp";
        // A QPointer turns null if closing the window already destroys it, so the delete at the
        // end is right in both cases.
        QPointer<frmMain> clock = new frmMain;
        QVERIFY(clock->Load());
        // The test never opens the dialog itself; loading the clock with a pack as its argument
        // did.
        frmOptions *w = OptionsIfLoaded();
        QVERIFY(w);
        QCOMPARE(w->SelectedTab(), 0);
        QCOMPARE(themePage(w)->lblPackName->text(), QStringLiteral("Name: Plain"));
        // The caption shows the name inside the copied pack, "Plain", while the file name is that
        // of the copy. Together they show that the copy was opened and not the bundled pack.
        QCOMPARE(themePage(w)->model().EditedTheme.FileName, QStringLiteral("Plain Too.dcp"));
        w->close();
        delete w;
        clock->close();
        delete clock;
    }
};

// As the class lives in this source file, its moc output is included below it.
QTEST_MAIN(TestThemeTab)
#include "tst_themetab.moc"
