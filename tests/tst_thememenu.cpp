// The Themes submenu: one item per pack file, Refresh List, and choosing a
// pack, up to the clock face showing it.
#include "TestEnv.h"
#include "TestFiles.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "app/frmMain.h"
#include "settings/SettingsTable.h"
#include "support/Colours.h"
#include "themes/ClockFace.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeMenu.h"

#include <QDirIterator>
#include <QLabel>
#include <QPointer>

namespace {
const QString AppDir = QStringLiteral(HORAVELL_APP_DIR);

// The default bytes are a bare section header, enough for tests that only list files or need a
// pack to remove; tests that load a theme copy the bundled packs instead.
void touch(const QString &path, const QByteArray &bytes = "[PackInfo]\r\n")
{
    WriteFile(path, bytes);
}

// The clock's menu on a window of its own, filled as the proxy fills it.
struct Menu
{
    // Declared first, so the fake platform exists before the widgets are built and outlives them;
    // for the same reason owner stands before m, which takes its address.
    TestEnv env;
    QWidget owner;
    ClockMenu m{&owner};
    QStringList files;

    QString themes() const { return env.fake->appFolder + "/Themes"; }
    // An empty context stands for Refresh List, while the first fill passes "Default.Load". Each
    // call rewrites files along with the items, so the tests check both after filling.
    void fill(const QString &context = QString())
    {
        FillThemesMenu(m.mnuThemes, m.mnuThemesTheme0, m.mnuThemesLine, files, context);
    }
    // The pack items are the actions ahead of the separator. Were the separator missing, indexOf
    // would give -1 and mid(0, -1) would return the whole menu.
    QList<QAction *> items() const
    {
        const QList<QAction *> all = m.mnuThemes->actions();
        return all.mid(0, all.indexOf(m.mnuThemesLine));
    }
    // Compares captions rather than text(), since an item's text doubles an ampersand: "Rock &
    // Roll" is held as "Rock && Roll".
    QStringList captions() const
    {
        QStringList c;
        for (QAction *a : items())
            c << ThemeItemCaptionOf(a);
        return c;
    }
};
} // namespace

class TestThemeMenu : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row, so a window left loaded by one
    // case does not reach the next.
    void cleanup()
    {
        delete Windows::DefaultIfLoaded();
        QVERIFY(Windows::Main() == nullptr);
    }

    void oneItemPerPackAboveTheSeparator()
    {
        Menu menu;
        // Created out of order and in mixed case: a case-sensitive sort would give B, C, a. The
        // .txt and .dct files must be passed over, while .DCP counts as a pack.
        for (const QString name : {"C.dcp", "a.dcp", "B.DCP", "notes.txt", "Old.dct"})
            touch(menu.themes() + u'/' + name);
        // A folder with a pack's extension must not become an item.
        QDir().mkpath(menu.themes() + "/Folder.dcp");
        menu.fill("Default.Load");
        QCOMPARE(menu.captions(), QStringList({"a", "B", "C"}));
        QCOMPARE(menu.files, QStringList({"a.dcp", "B.DCP", "C.dcp"}));
        // The menu's own first item is reused for the first pack, not replaced.
        QCOMPARE(menu.items().first(), menu.m.mnuThemesTheme0);
        for (QAction *a : menu.items())
            QCOMPARE(a->objectName(), QString("mnuThemesTheme"));
        const QList<QAction *> all = menu.m.mnuThemes->actions();
        QCOMPARE(all.mid(3), QList<QAction *>({menu.m.mnuThemesLine, menu.m.mnuThemesRefresh,
                                               menu.m.mnuThemesDownload}));
        QVERIFY(menu.env.fake->messages.isEmpty());
    }

    void noPacksLeaveTheOneItemThemes()
    {
        Menu menu; // no Themes folder at all
        menu.fill("Default.Load");
        QCOMPARE(menu.captions(), QStringList({"Themes"}));
        QVERIFY(menu.files.isEmpty());
        QVERIFY(menu.env.fake->messages.isEmpty());
    }

    void refreshFollowsTheFolder()
    {
        Menu menu;
        for (const QString name : {"A.dcp", "B.dcp", "C.dcp"})
            touch(menu.themes() + u'/' + name);
        menu.fill("Default.Load");
        touch(menu.themes() + "/D.dcp");
        QCOMPARE(menu.captions(), QStringList({"A", "B", "C"})); // not until Refresh List
        QVERIFY(QFile::remove(menu.themes() + "/B.dcp"));
        menu.fill();
        QCOMPARE(menu.captions(), QStringList({"A", "C", "D"}));
        for (const QString name : {"A.dcp", "C.dcp", "D.dcp"})
            QVERIFY(QFile::remove(menu.themes() + u'/' + name));
        menu.fill();
        QCOMPARE(menu.captions(), QStringList({"A"})); // item 0 keeps its caption
        // One item remains though files is empty, so an item's index need not have an entry in
        // files.
        QVERIFY(menu.files.isEmpty());
    }

    void choosingAPackMakesItTheCurrentTheme()
    {
        Menu menu;
        menu.env.copyBundledData();
        QFile::copy(menu.themes() + "/Plain.dcp", menu.themes() + "/My Pack.dcp");
        QFile::copy(menu.themes() + "/Default.dcp", menu.themes() + "/Rock & Roll.DCP");
        // Both the flag and the setting start as custom, so the checks below show that choosing a
        // pack clears them.
        Theme().FromCustom = true;
        WriteSetting(Keys::CustomTheme, "True");
        menu.fill("Default.Load");
        QCOMPARE(menu.captions(), QStringList({"Default", "My Pack", "Plain", "Rock & Roll"}));
        QCOMPARE(menu.items()[3]->text(), QString("Rock && Roll")); // no shortcut mark

        menu.items()[1]->trigger();
        // Held by reference, so the check after the second trigger reads the newly loaded slots.
        const ThemeSlots &theme = Theme().Slots;
        QCOMPARE(theme.colours[1], 0x101010u);
        QVERIFY(theme.pictures[1]);
        QCOMPARE(ReadSetting(Keys::CurrentTheme), menu.themes() + "/My Pack.dcp");
        QCOMPARE(ReadSetting(Keys::CustomTheme), QString("False"));
        QVERIFY(!Theme().FromCustom);

        menu.items()[3]->trigger();
        // The stored path keeps the extension as it is on disk, .DCP, not a lower-case one added
        // to the caption.
        QCOMPARE(ReadSetting(Keys::CurrentTheme), menu.themes() + "/Rock & Roll.DCP");
        QCOMPARE(theme.pictures[3]->size(), QSize(1320, 320));
        QVERIFY(menu.env.fake->messages.isEmpty());
    }

    void choosingARemovedPackReportsAndStillStoresIt()
    {
        Menu menu;
        touch(menu.themes() + "/Gone.dcp");
        menu.fill("Default.Load");
        menu.fill(); // refreshing does not connect an item twice
        QVERIFY(QFile::remove(menu.themes() + "/Gone.dcp"));
        menu.items()[0]->trigger();
        // The count also proves the single connection: a second one would run the choice again and
        // report the failures twice.
        QCOMPARE(menu.env.fake->messageTitles().size(), 8);
        for (const QString &t : menu.env.fake->messageTitles())
            QVERIFY2(t.endsWith(" in Unknown"), qPrintable(t));
        QCOMPARE(ReadSetting(Keys::CurrentTheme), menu.themes() + "/Gone.dcp");
        QCOMPARE(ReadSetting(Keys::CustomTheme), QString("False"));
    }

    void theOnlyItemThemesAsksForThemesDcp()
    {
        Menu menu;
        menu.fill("Default.Load");
        menu.items()[0]->trigger();
        // With no file behind the item, the path is made from its caption, "Themes", plus ".dcp".
        QCOMPARE(ReadSetting(Keys::CurrentTheme), menu.themes() + "/Themes.dcp");
        QCOMPARE(menu.env.fake->messages.size(), 8);
    }

    // A period begins one second after its mark: 06:00:00 still gives 3 and 06:00:01 gives 0. The
    // number indexes the theme's colours and pictures.
    void themeChangeReachesTheFaceWithinOneTick_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("period");
        QTest::newRow("06:00:00 still night") << QTime(6, 0, 0) << 3;
        QTest::newRow("06:00:01 morning") << QTime(6, 0, 1) << 0;
        QTest::newRow("10:30:01 daytime") << QTime(10, 30, 1) << 1;
        QTest::newRow("17:00:00 still daytime") << QTime(17, 0, 0) << 1;
        QTest::newRow("17:00:01 evening") << QTime(17, 0, 1) << 2;
        QTest::newRow("19:30:01 night") << QTime(19, 30, 1) << 3;
    }
    void themeChangeReachesTheFaceWithinOneTick()
    {
        QFETCH(QTime, time);
        QFETCH(int, period);
        TestEnv env;
        env.copyBundledData();
        QPointer<frmMain> clock = new frmMain;
        QVERIFY(clock->Load());
        auto *face = clock->findChild<PictureBox *>("imgCurrent");
        auto *label = clock->findChild<ClockLabel *>("lblCurrent");
        env.fake->setTime(time);
        // One tick at the chosen time first, so the face already shows this period and only the
        // theme changes below.
        clock->tmrClock_Timer();
        for (const QString pack : {"Plain", "Default"}) {
            ApplyMenuTheme(pack);
            const ThemeSlots &theme = Theme().Slots;
            // The slots hold the new pack but the face still shows the old picture; without this
            // check the one after the tick could pass with nothing changed.
            QVERIFY(face->picture() != theme.pictures[period]);
            clock->tmrClock_Timer();
            QCOMPARE(face->picture(), theme.pictures[period]);
            QCOMPARE(label->palette().color(QPalette::WindowText), ToQColor(theme.colours[period]));
        }
        QVERIFY(env.fake->messages.isEmpty());
        clock->close();
        // The QPointer turns null if closing has already destroyed the window, and deleting null
        // does nothing.
        delete clock;
    }
};

// Widgets need a QApplication, which this macro creates and the guiless one does not.
QTEST_MAIN(TestThemeMenu)
#include "tst_thememenu.moc"
