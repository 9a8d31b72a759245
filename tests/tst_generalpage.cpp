// The Options dialog's General tab: its controls, what it loads from the
// running clock and the store, and how OK brings the clock and its menu in line.
#include "OptionsDialog.h"
#include "app/ClockMenu.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "settings/options/GeneralPage.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {
QWidget *generalPage(frmOptions *w)
{
    return w->picTabbar[frmOptions::GeneralTab];
}
// The lookup goes by type and name together, and a miss ends the run through qFatal, so callers
// may use the result directly. W has no default here and must be given at each call.
template <class W> W *control(frmOptions *w, const char *name)
{
    W *c = generalPage(w)->findChild<W *>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}
// Packs the menu's check marks into five characters, in the order startup, 12 hours, on top, snap,
// blink. "...x." means that only snapping is marked. A single comparison then also catches a mark
// that should not have changed.
QString marks(const ClockMenu &m)
{
    QString s;
    for (QAction *a :
         {m.mnuIOptStartup, m.mnuIOpt12h, m.mnuIOptOnTop, m.mnuIOptSnap, m.mnuIOptBlink})
        s += a->isChecked() ? u'x' : u'.';
    return s;
}
} // namespace

class TestGeneralPage : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and each data row, once the test's OptionsDialog is gone. A dialog left
    // loaded would otherwise affect the next test.
    void cleanup() { QVERIFY(!OptionsIfLoaded()); }

    void controlsOfAnEmptyStore()
    {
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::GeneralTab);
        // The headings give only left and top, while the other rows also give width and height.
        CompareControls(
            generalPage(w),
            {{"lblGnSUOps", "Startup Options", "10,10"},
             {"chkStartup", "Start Horavell at Login", "10,28,171,16",
              "Starts Horavell when you log in"},
             {"chkAutoSync", "Zazaze VodeRuzo on Horavell startup", "10,50,213,16",
              "Performs an auto Zazaze VodeRuzo on program startup"},
             {"lblGnVOps", "Visual Options", "10,84"},
             {"chkOnTop", "Always On Top", "10,103,97,16",
              "Sets Horavell to stay on top of screen"},
             {"chkSnap", "Snap to Screen", "10,126,103,16",
              "Sets Horavell to keep within screen boundaries"},
             {"chkBlink", "Blinking Colons", "10,150,103,16",
              "Makes the colons on the clock blink"},
             {"lblGnTF", "Time Format", "10,183"},
             {"optTF12Hr", "12 Hour", "10,202,67,15", "Sets 12 hour clock mode"},
             {"optTF24Hr", "24 Hour", "10,224,67,15", "Sets 24 hour clock mode"},
             {"cmdSysTime", "Set System Time...", "248,232,107,23", "Set this systems time"}});
        for (const char *heading : {"lblGnSUOps", "lblGnVOps", "lblGnTF"})
            QVERIFY(control<QLabel>(w, heading)->font().bold());
        // 2.1's empty store: snapping and staying on top, 24 hours, the rest off.
        QString states;
        // The order is startup, auto sync, on top, snap, blink, 12 hours, 24 hours. So "..xx..x"
        // reads as on top, snapping and 24 hours. loadsTheStoreAsItIsNow builds its text in the
        // same order.
        for (const char *name : {"chkStartup", "chkAutoSync", "chkOnTop", "chkSnap", "chkBlink",
                                 "optTF12Hr", "optTF24Hr"})
            states += control<QAbstractButton>(w, name)->isChecked() ? u'x' : u'.';
        QCOMPARE(states, QStringLiteral("..xx..x"));
        QVERIFY(d.env.fake->messages.isEmpty());
    }

    // Every box shows the store as it is now: the clock applies a hand edit
    // as it comes, so what the file says is what the clock runs by.
    void loadsTheStoreAsItIsNow()
    {
        OptionsDialog d;
        // Blinking is on while the dialog is opened and closed a first time. The False written
        // afterwards has to win, so a value remembered from that first opening would show up as a
        // wrong mark.
        WriteSetting(Keys::Blink, QStringLiteral("True"));
        d.open(frmOptions::ThemeTab)->close();
        // Edited by hand while the clock runs.
        WriteSetting(Keys::Snap, QStringLiteral("False"));
        WriteSetting(Keys::Blink, QStringLiteral("False"));
        // Startup and auto sync are kept as 1 or 0, the other switches as True or False. The test
        // writes each key in its own form.
        WriteSetting(Keys::Startup, QStringLiteral("1"));
        WriteSetting(Keys::AutoSync, QStringLiteral("1"));
        WriteSetting(Keys::OnTop, QStringLiteral("False"));
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        frmOptions *w = d.open(frmOptions::GeneralTab);
        QString states;
        for (const char *name : {"chkStartup", "chkAutoSync", "chkOnTop", "chkSnap", "chkBlink",
                                 "optTF12Hr", "optTF24Hr"})
            states += control<QAbstractButton>(w, name)->isChecked() ? u'x' : u'.';
        // Startup, auto sync and 12 hours are set; the three switches written as False are clear.
        // Snapping and on top are on in an empty store, so their dots prove that the edits were
        // read.
        QCOMPARE(states, QStringLiteral("xx...x."));
    }

    void anUnknownTimeFormatShows24Hours()
    {
        OptionsDialog d;
        WriteSetting(Keys::TimeFormat, QStringLiteral("HH:mm"));
        frmOptions *w = d.open(frmOptions::GeneralTab);
        QVERIFY(control<QRadioButton>(w, "optTF24Hr")->isChecked());
        w->cmdOK_Click();
        // The unknown format does not survive OK: the page has only two choices, and the one
        // shown, 24 hours, is written as hh:mm:ss.
        QCOMPARE(settings().get(Keys::TimeFormat), QStringLiteral("hh:mm:ss"));
    }

    // OK stores the page, not what the menu toggled meanwhile, and the menu's
    // marks, the format and the stacking follow.
    void okBringsTheClockAndItsMenuInLine_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("all on") << true;
        QTest::newRow("all off") << false;
    }
    void okBringsTheClockAndItsMenuInLine()
    {
        QFETCH(bool, on);
        OptionsDialog d;
        // The store starts out opposite to what the page will be set to, so OK has something to
        // change. For "all on" one write is enough, because in an empty store only on top and
        // snapping are on. Snapping is the exception: it already has its final value in both rows.
        if (!on) {
            WriteSetting(Keys::Startup, QStringLiteral("1"));
            WriteSetting(Keys::AutoSync, QStringLiteral("1"));
            WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
            WriteSetting(Keys::Blink, QStringLiteral("True"));
            WriteSetting(Keys::Snap, QStringLiteral("False"));
        } else {
            WriteSetting(Keys::OnTop, QStringLiteral("False"));
        }
        frmOptions *w = d.open(frmOptions::GeneralTab);
        const ClockMenu &menu = d.clock->Menu();
        // Checks the starting point. In the "all off" row on top was not written and is marked by
        // default, which gives "xxx.x".
        QCOMPARE(marks(menu), on ? QStringLiteral("...x.") : QStringLiteral("xxx.x"));
        QCOMPARE(control<QCheckBox>(w, "chkSnap")->isChecked(), on);
        // Snap toggled from the menu while the dialog is open.
        menu.mnuIOptSnap->trigger();
        // The menu has now changed the running clock, but chkSnap is left alone from here on. When
        // OK is pressed, the page's older value must replace the menu's.
        QCOMPARE(d.clock->Controller().snapping(), !on);
        control<QCheckBox>(w, "chkStartup")->setChecked(on);
        control<QCheckBox>(w, "chkAutoSync")->setChecked(on);
        control<QCheckBox>(w, "chkOnTop")->setChecked(on);
        control<QCheckBox>(w, "chkBlink")->setChecked(on);
        control<QRadioButton>(w, on ? "optTF12Hr" : "optTF24Hr")->click();
        // Forgets the stacking calls made so far, so that the checks after OK see only what OK
        // caused.
        d.env.fake->zOrderCalls.clear();
        // A real mouse click on the button, where other tests call cmdOK_Click directly. This also
        // covers the button's connection and the closing of the dialog.
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QVERIFY(!OptionsIfLoaded());

        QCOMPARE(marks(menu), on ? QStringLiteral("xxxxx") : QStringLiteral("....."));
        const QString b = on ? QStringLiteral("True") : QStringLiteral("False");
        // Compares the texts in the store, in the order startup, auto sync, format, on top, snap,
        // blink. The first two are 1 or 0, the last three True or False, hence b only for those.
        QCOMPARE(QStringList({ReadSetting(Keys::Startup), Read::OptionsAutoSync.text(),
                              ReadSetting(Keys::TimeFormat), ReadSetting(Keys::OnTop),
                              ReadSetting(Keys::Snap), ReadSetting(Keys::Blink)}),
                 QStringList(
                     {on ? "1" : "0", on ? "1" : "0", on ? "hh:mm:ss AMPM" : "hh:mm:ss", b, b, b}));
        QCOMPARE(d.clock->Controller().snapping(), on);
        QCOMPARE(d.clock->Controller().blinking(), on);
        QCOMPARE(d.clock->Controller().onTop(), on);
        QCOMPARE(d.clock->Controller().colonFormat(),
                 on ? QStringLiteral("hh:mm:ss AMPM") : QStringLiteral("hh:mm:ss"));
        QCOMPARE(d.env.fake->autostart, on);
        QVERIFY(!d.env.fake->zOrderCalls.isEmpty());
        // The last call decides where the window ends up, so earlier ones in between do not
        // matter. Switching off needs NoTopmost explicitly, as a topmost window would otherwise
        // stay on top.
        QCOMPARE(d.env.fake->zOrderCalls.last().position, on ? ZOrder::Topmost : ZOrder::NoTopmost);
        QVERIFY(d.env.fake->messages.isEmpty());
    }

    // The login entry is made only where there is none, removed only where there is one.
    void theLoginEntryIsKeptInStep_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("created");
        QTest::addColumn<int>("removed");
        // The four rows cover each pairing of entry and box. Where the two already agree, both
        // counts must stay 0.
        QTest::newRow("checked, entry there") << true << true << 0 << 0;
        QTest::newRow("checked, none") << false << true << 1 << 0;
        QTest::newRow("unchecked, entry there") << true << false << 0 << 1;
        QTest::newRow("unchecked, none") << false << false << 0 << 0;
    }
    void theLoginEntryIsKeptInStep()
    {
        QFETCH(bool, existing);
        QFETCH(bool, checked);
        QFETCH(int, created);
        QFETCH(int, removed);
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::GeneralTab);
        FakePlatform &fake = *d.env.fake;
        // The entry is set behind the dialog's back, after loading, so it can disagree with the
        // store. The counters are cleared so that nothing done while opening is counted.
        fake.autostart = existing;
        fake.autostartCreated = fake.autostartRemoved = 0;
        // In the unchecked rows this changes nothing, as the box is already clear in an empty
        // store. An existing entry must still be removed, so OK has to go by the entry that is
        // there and not by whether the box was changed.
        control<QCheckBox>(w, "chkStartup")->setChecked(checked);
        w->cmdOK_Click();
        QCOMPARE(fake.autostartCreated, created);
        QCOMPARE(fake.autostartRemoved, removed);
        QCOMPARE(fake.autostart, checked);
        QCOMPARE(ReadSetting(Keys::Startup), checked ? QStringLiteral("1") : QStringLiteral("0"));
        QVERIFY(fake.messages.isEmpty());
    }

    void setSystemTimeStartsTheDesktopsSettings()
    {
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::GeneralTab);
        auto *button = control<QPushButton>(w, "cmdSysTime");
        // Nothing to start: nothing said.
        button->click();
        QVERIFY(d.env.fake->programsStarted.isEmpty());
        d.env.fake->installedPrograms = {QStringLiteral("cinnamon-settings")};
        button->click();
        // The list holds one start, the program followed by its argument. The first click, made
        // with nothing installed, must not have added one.
        QCOMPARE(d.env.fake->programsStarted,
                 QList<QStringList>(
                     {{QStringLiteral("cinnamon-settings"), QStringLiteral("calendar")}}));
        // Starting the settings program must leave the dialog loaded and visible; the button is
        // not a way of closing it.
        QCOMPARE(OptionsIfLoaded(), w);
        QVERIFY(w->isVisible());
        QVERIFY(d.env.fake->messages.isEmpty());
    }
};

QTEST_MAIN(TestGeneralPage)
#include "tst_generalpage.moc"
