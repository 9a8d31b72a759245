// The Desktop window: filled from the settings, OK writing every value in
// one action, Cancel nothing, click-through offered only with a tray; the
// clock applying what OK wrote.
#include "ClockFixture.h"
#include "TestEnv.h"
#include "TestFiles.h"
#include "app/ClockMenu.h"
#include "app/frmDesktop.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>

namespace {
// Looks through the whole widget tree below the window for a child with this object name and type
// W. A wrong name or type gives null, and callers use the result unchecked, so the warning names
// the control before the test crashes on it.
template <class W> W *control(QWidget *in, const char *name)
{
    auto *w = in->findChild<W *>(QLatin1String(name));
    if (!w) qWarning("no control %s", name);
    return w;
}

QCheckBox *check(QWidget *in, const char *name)
{
    return control<QCheckBox>(in, name);
}

// A click on the box itself, as a user aims.
void click(QWidget *in, const char *name)
{
    QCheckBox *box = check(in, name);
    // Six pixels in and half way down lands on the tick mark. The middle of a box stretched wider
    // than its label could miss the part that takes clicks.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The controls as one line: the check boxes in the window's order, then the
// two percentages; a disabled check box is marked "off".
QString shown(QWidget *w)
{
    // A ticked but disabled click-through box gives "1off", so "1 0 1 0 1off 0 100 0" is that box,
    // no tray icon, opacity 100 and hover fade 0.
    QStringList parts;
    for (const char *name : {"chkAllDesktops", "chkOnDesktop", "chkHideUnderFullScreen",
                             "chkAllMonitors", "chkClickThrough", "chkTrayIcon"}) {
        QCheckBox *box = check(w, name);
        parts << QString::number(box->isChecked()) + (box->isEnabled() ? "" : "off");
    }
    parts << QString::number(control<QSpinBox>(w, "spnOpacity")->value())
          << QString::number(control<QSpinBox>(w, "spnHoverFade")->value());
    return parts.join(u' ');
}

// Reads the file from the disk rather than through the store, so a value held only in memory does
// not count as written. A file that can't be opened reads as empty.
QString storeText()
{
    QFile f(SettingsStore::FileName());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The destructor deletes the window first, and only then does env go, so the test's surroundings
// outlast the window. After OK or Cancel the window has deleted itself, w is null and the delete
// does nothing.
struct Window
{
    TestEnv env;
    QPointer<frmDesktop> w;
    void open() { w = &ShowDesktop(); }
    ~Window() { delete w.data(); }
};
} // namespace

// Each _data slot gives the rows for the test of the same name. Every row builds its own Window,
// so no settings carry over from one to the next.
class TestDesktopWindow : public QObject
{
    Q_OBJECT
private slots:
    void filledFromTheSettings_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("tray");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("told");
        QTest::newRow("none stored") << "" << true << "1 0 1 0 0 0 100 0" << 0;
        QTest::newRow("every one")
            << "[General]\nAllDesktops=False\nOnDesktop=True\nHideUnderFullScreen=False\n"
               "ClickThrough=True\nTrayIcon=True\nOpacity=45\nHoverFade=25\n"
               "[Fullscreen]\nAllMonitors=True\n"
            << true << "0 1 0 1 1 1 45 25" << 0;
        // Values out of range are brought to the nearest limit without a message: 5 shows as 20,
        // 300 as 100.
        QTest::newRow("out of range") << "[General]\nOpacity=5\nHoverFade=300\n"
                                      << true << "1 0 1 0 0 0 20 100" << 0;
        // The stored True still shows as a tick; only the box is disabled.
        QTest::newRow("no tray") << "[General]\nClickThrough=True\n"
                                 << false << "1 0 1 0 1off 0 100 0" << 0;
        // Told, and the default shown.
        QTest::newRow("does not read") << "[General]\nAllDesktops=Perhaps\nOpacity=half\n"
                                       << true << "1 0 1 0 0 0 100 0" << 2;
    }
    void filledFromTheSettings()
    {
        QFETCH(QString, file);
        QFETCH(bool, tray);
        QFETCH(QString, shown);
        QFETCH(int, told);
        Window t;
        WriteFile(t.env.storePath(), file.toUtf8());
        // The file has to be written before the store reopens, and the tray set before the window
        // opens, because the controls are read straight after.
        SettingsStore::Reopen();
        t.env.fake->trayPresent = tray;
        t.open();
        // The colons reach the helper, which the fetched column of the same name hides here.
        QCOMPARE(::shown(t.w), shown);
        QCOMPARE(t.env.fake->messages.size(), told);
        for (const auto &m : t.env.fake->messages)
            QVERIFY(m.title.endsWith(u" in Desktop.Load"));
    }

    // The stored text is compared whole, so order and blank lines count. Keys already in the file
    // keep their place and missing ones follow in their section; new sections come last. Clicks
    // toggle what the file or the defaults gave: from an empty file, AllDesktops goes from True to
    // False.
    void okWritesEveryValueInOneAction_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("clicks"); // check boxes clicked
        QTest::addColumn<int>("opacity");
        QTest::addColumn<int>("fade");
        QTest::addColumn<QString>("stored");
        QTest::newRow("all of them")
            << ""
            << "chkAllDesktops chkOnDesktop chkHideUnderFullScreen chkAllMonitors "
               "chkClickThrough chkTrayIcon"
            << 50 << 30
            << "[General]\nAllDesktops=False\nOnDesktop=True\nHideUnderFullScreen=False\n"
               "ClickThrough=True\nTrayIcon=True\nOpacity=50\nHoverFade=30\n\n"
               "[Options]\nOnTop=False\n\n[Fullscreen]\nAllMonitors=True\n";
        // On the desktop stores Always On Top off with it.
        QTest::newRow("on the desktop") << "[Options]\nOnTop=True\n"
                                        << "chkOnDesktop" << 100 << 0
                                        << "[Options]\nOnTop=False\n\n[General]\n"
                                           "AllDesktops=True\nOnDesktop=True\n"
                                           "HideUnderFullScreen=True\nClickThrough=False\n"
                                           "TrayIcon=False\nOpacity=100\nHoverFade=0\n\n"
                                           "[Fullscreen]\nAllMonitors=False\n";
        // Off the desktop leaves Always On Top as it is.
        QTest::newRow("off the desktop")
            << "[Options]\nOnTop=False\n[General]\nOnDesktop=True\n"
            << "chkOnDesktop" << 100 << 0
            << "[Options]\nOnTop=False\n[General]\nOnDesktop=False\nAllDesktops=True\n"
               "HideUnderFullScreen=True\nClickThrough=False\nTrayIcon=False\nOpacity=100\n"
               "HoverFade=0\n\n[Fullscreen]\nAllMonitors=False\n";
    }
    void okWritesEveryValueInOneAction()
    {
        QFETCH(QString, file);
        QFETCH(QString, clicks);
        QFETCH(int, opacity);
        QFETCH(int, fade);
        QFETCH(QString, stored);
        Window t;
        WriteFile(t.env.storePath(), file.toUtf8());
        SettingsStore::Reopen();
        t.open();
        for (const QString &name : clicks.split(u' '))
            click(t.w, name.toLatin1().constData());
        control<QSlider>(t.w, "sldOpacity")->setValue(opacity);
        // The slider carries the spin box with it; the Cancel test checks the other direction.
        QCOMPARE(control<QSpinBox>(t.w, "spnOpacity")->value(), opacity);
        control<QSpinBox>(t.w, "spnHoverFade")->setValue(fade);
        // Set up just before the click, so that it counts OK's signals alone. One signal for all
        // the values shows they were written as one action.
        QSignalSpy settled(&settings(), &Settings::settled);
        QTest::mouseClick(control<QPushButton>(t.w, "cmdOK"), Qt::LeftButton);
        QCOMPARE(settled.size(), 1);
        QCOMPARE(storeText(), stored);
        // The file is complete when the click returns, but the window goes later, from the event
        // loop, so this has to wait.
        QTRY_VERIFY(!t.w);
        QVERIFY(!DesktopIfLoaded());
    }

    void cancelWritesNothing()
    {
        Window t;
        WriteFile(t.env.storePath(), "[General]\nOpacity=80\n");
        SettingsStore::Reopen();
        t.open();
        click(t.w, "chkTrayIcon");
        control<QSpinBox>(t.w, "spnOpacity")->setValue(30);
        QCOMPARE(control<QSlider>(t.w, "sldOpacity")->value(), 30);
        QTest::mouseClick(control<QPushButton>(t.w, "cmdCancel"), Qt::LeftButton);
        QTRY_VERIFY(!t.w);
        // Read once the window is gone, so a write on closing would show too. Not even the
        // defaults missing from the file may be added.
        QCOMPARE(storeText(), QStringLiteral("[General]\nOpacity=80\n"));
    }

    void theClockAppliesWhatOkWrote()
    {
        ClockFixture c;
        QVERIFY(c.w->Load());
        c.w->Menu().mnuDesktop->trigger();
        frmDesktop *d = DesktopIfLoaded();
        QVERIFY(d);
        // One at a time.
        c.w->Menu().mnuDesktop->trigger();
        // A second choice of the menu item gives the window already open, not a new one.
        QCOMPARE(DesktopIfLoaded(), d);
        control<QSpinBox>(d, "spnOpacity")->setValue(50);
        click(d, "chkOnDesktop");
        click(d, "chkTrayIcon");
        QTest::mouseClick(control<QPushButton>(d, "cmdOK"), Qt::LeftButton);
        FakePlatform &f = *c.env.fake;
        // Checked without waiting: the clock must have applied the values by the time the click
        // returns. 50 percent reaches the platform as 0.5.
        QCOMPARE(f.opacity.value(c.w), 0.5);
        QCOMPARE(f.onDesktop.value(c.w), true);
        QCOMPARE(f.shownTrayIcons().size(), 1);
        QVERIFY(c.w->Menu().mnuIOptOnDesktop->isChecked());
        // On the desktop and Always On Top exclude each other, so ticking the first clears the
        // second in the menu.
        QVERIFY(!c.w->Menu().mnuIOptOnTop->isChecked());
        QVERIFY(c.w->Menu().mnuIOptTrayIcon->isChecked());
        // The clock's end closes it.
        c.w->Menu().mnuDesktop->trigger();
        QVERIFY(DesktopIfLoaded());
        c.w->close();
        QTRY_VERIFY(!DesktopIfLoaded());
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(TestDesktopWindow)
#include "tst_desktopwindow.moc"
