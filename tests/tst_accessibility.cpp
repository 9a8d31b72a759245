// What a screen reader and the keyboard find in the program's windows: the
// clock's name and the time it tells once a minute, a name for every
// control of every window, the Options pages' tab order, the keys of a
// dialog and the keys that turn the Options pages.
#include "ClockFixture.h"
#include "OptionsFixture.h"
#include "XSession.h"
#include "about/frmAbout.h"
#include "app/frmAlarms.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/linux/DesktopPlatform.h"
#include "timesync/SyncConfig.h"
#include "timesync/frmAtomic.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

namespace {
// The events assistive technology is sent, as (object, kind).
QList<std::pair<QObject *, QAccessible::Event>> g_events;

void record(QAccessibleEvent *event)
{
    g_events << std::pair(event->object(), event->type());
}

// Every control the user reaches or reads in window: what takes the focus
// from the Tab key, the bars and the Options tabs; a scroll area's own
// parts belong to it.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> out;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window) continue;
        bool inArea = false;
        for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            inArea = inArea || qobject_cast<QAbstractScrollArea *>(p);
        if (inArea) continue;
        if ((w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractSlider *>(w) ||
            w->objectName().startsWith(u"cmdTab("))
            out << w;
    }
    return out;
}

// What a screen reader says a control is: its name, or for a drop-down list,
// whose name on Linux is its choice, the name of the label it is labelled by.
QString spokenName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    if (!a) return {};
    if (a->role() == QAccessible::ComboBox) {
        const auto labels = a->relations(QAccessible::Label);
        return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
    }
    return a->text(QAccessible::Name);
}

QString describe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The controls the Tab key visits in window from the focused one on, until
// it comes back to it.
QStringList tabWalk(QWidget *window)
{
    QStringList order;
    QWidget *first = QApplication::focusWidget();
    if (!first) return {QStringLiteral("no focus")};
    QWidget *w = first;
    do {
        order << describe(w);
        QTest::keyClick(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
    } while (w && w != first && order.size() < 60);
    if (!w || w->window() != window) order << QStringLiteral("left the window");
    return order;
}

// A table of the program's windows, each opened by the row's name.
struct Windows_ : OptionsFixture
{
    DesktopPlatform *desktop = nullptr;
    QList<QPointer<QWidget>> opened;

    ~Windows_()
    {
        for (const QPointer<QWidget> &w : opened)
            delete w.data();
        delete desktop;
    }
    QWidget *open(const QString &which)
    {
        if (which.startsWith(u"Options ")) {
            static const QStringList tabs{"Theme", "Clock", "General", "Alarm", "Fullscreen"};
            return OptionsFixture::open(int(tabs.indexOf(which.mid(8))));
        }
        if (which == u"Sync") {
            Sync().servers = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                              QStringLiteral("127.0.0.1")};
            return keep(&ShowAtomic());
        }
        if (which == u"About") return keep(&ShowAbout());
        if (which == u"Alarms") return keep(&ShowAlarms());
        if (which == u"Alarm editor") {
            ShowAlarms().cmdAdd_Click();
            return keep(AlarmsIfLoaded()->findChild<QWidget *>(QStringLiteral("frmAlarmEdit")));
        }
        // The desktop's own boxes, over the clock.
        if (!desktop) desktop = new DesktopPlatform;
        if (which == u"Message box") {
            desktop->showMessage(clock, QStringLiteral("Tea"), QStringLiteral("Horavell Alarm"),
                                 MsgIcon::Information);
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox *>(w) && w->windowTitle() == u"Horavell Alarm")
                    return keep(w);
            return nullptr;
        }
        if (which == u"Alarm box")
            return keep(qobject_cast<QWidget *>(desktop->showAlarmBox(
                clock, QStringLiteral("Tea"), QStringLiteral("Horavell Alarm Notification"),
                [](AlarmAnswer) {})));
        return nullptr;
    }
    QWidget *keep(QWidget *w)
    {
        opened << w;
        return w;
    }
};
} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Events reach assistive technology only while one listens.
        QAccessible::installUpdateHandler(record);
        QAccessible::setActive(true);
    }
    void cleanupTestCase()
    {
        QAccessible::setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
    void init() { g_events.clear(); }

    // The clock's name, and the time it tells, at each tick: told again
    // only when the minute shown changes, colons blinking or not.
    void clockTellsTheMinute_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("blink");
        QTest::addColumn<QStringList>("told"); // after 58.0 58.5 59.0 59.5 00.0 00.5 01.0
        const QStringList h24{"14:03", "14:03", "14:03", "14:03", "14:04", "14:04", "14:04"};
        QTest::newRow("24 hours") << "hh:mm:ss" << false << h24;
        QTest::newRow("blinking") << "hh:mm:ss" << true << h24;
        QTest::newRow("12 hours") << "hh:mm:ss AMPM" << false
                                  << QStringList{"02:03", "02:03", "02:03", "02:03",
                                                 "02:04", "02:04", "02:04"};
    }
    void clockTellsTheMinute()
    {
        QFETCH(QString, format);
        QFETCH(bool, blink);
        QFETCH(QStringList, told);
        ClockFixture c;
        WriteSetting(Keys::TimeFormat, format);
        WriteSetting(Keys::Blink, blink ? QStringLiteral("True") : QStringLiteral("False"));
        c.env.fake->setTime(QTime(14, 3, 58));
        QVERIFY(c.w->Load());
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c.w);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Horavell"));
        const QList<QTime> ticks{QTime(14, 3, 58),      QTime(14, 3, 58, 500), QTime(14, 3, 59),
                                 QTime(14, 3, 59, 500), QTime(14, 4, 0),       QTime(14, 4, 0, 500),
                                 QTime(14, 4, 1)};
        QString last;
        for (int i = 0; i < ticks.size(); ++i) {
            g_events.clear();
            if (i > 0) {
                c.env.fake->setTime(ticks[i]);
                c.w->tmrClock_Timer();
            }
            const QString at = ticks[i].toString(QStringLiteral("hh:mm:ss.zzz"));
            QCOMPARE(QStringList({at, a->text(QAccessible::Description)}),
                     QStringList({at, told[i]}));
            if (!QAccessible::isActive()) continue; // no bridge to tell
            const auto changes = std::count(g_events.cbegin(), g_events.cend(),
                                            std::pair<QObject *, QAccessible::Event>(
                                                c.w.data(), QAccessible::DescriptionChanged));
            QCOMPARE(QStringList({at, QString::number(changes)}),
                     QStringList({at, told[i] != last ? "1" : "0"}));
            last = told[i];
        }
        // The offscreen platform has no bridge to assistive technology:
        // the events are counted on X11.
        if (!QAccessible::isActive()) QSKIP("no accessibility bridge: events not counted");
    }

    // Every control of every window has a name a screen reader says, never
    // with the accelerator's "&"; those without a caption by their tooltip or
    // their label.
    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("names"); // objectName=name of a few
        QTest::newRow("Options Theme")
            << "Options Theme" << QStringList{"cmdPackSelect(0)=Load Theme...", "cmdTab(1)=Clock"};
        QTest::newRow("Options Clock")
            << "Options Clock"
            << QStringList{"HScrollSize=Font Size", "HScrollBorder=Border Size",
                           "scrollTop=Clock Position: down"};
        QTest::newRow("Options General") << "Options General" << QStringList{"optTF24Hr=24 Hour"};
        QTest::newRow("Options Alarm")
            << "Options Alarm"
            << QStringList{"txtAlMins=Alarm Time: minutes", "txtSound=Alarm sound"};
        QTest::newRow("Options Fullscreen")
            << "Options Fullscreen" << QStringList{"lstColRand=Speed:", "lstScrollTime=Speed:"};
        QTest::newRow("Sync") << "Sync"
                              << QStringList{"cmdTZone=Timezone Info",
                                             "lstServer=Server:", "HScroll1=UTC Adjust",
                                             "cmdExit=Exit"};
        QTest::newRow("About") << "About" << QStringList{"cmdRegister=Donate!"};
        QTest::newRow("Alarms") << "Alarms" << QStringList{"lstAlarms=Alarms"};
        QTest::newRow("Alarm editor")
            << "Alarm editor" << QStringList{"txtDays=Days", "txtSeconds=Time: seconds"};
        QTest::newRow("Message box") << "Message box" << QStringList{};
        QTest::newRow("Alarm box") << "Alarm box" << QStringList{};
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, names);
        Windows_ c;
        QWidget *w = c.open(which);
        QVERIFY(w);
        const QList<QWidget *> controls = controlsOf(w);
        QVERIFY(!controls.isEmpty());
        QStringList unnamed;
        for (QWidget *x : controls) {
            const QString name = spokenName(x);
            if (name.trimmed().isEmpty() || name.contains(u'&'))
                unnamed << describe(x) + QStringLiteral("=") + name;
        }
        QCOMPARE(unnamed, QStringList());
        for (const QString &pair : names) {
            auto *x = w->findChild<QWidget *>(pair.section(u'=', 0, 0));
            QVERIFY2(x, qPrintable(pair));
            QCOMPARE(describe(x) + u'=' + spokenName(x), pair);
        }
        // The sliders are reached from the keyboard.
        for (QAbstractSlider *bar : w->findChildren<QAbstractSlider *>())
            if (controls.contains(bar))
                QVERIFY2(bar->focusPolicy() & Qt::TabFocus, qPrintable(describe(bar)));
    }

    // The Tab key visits each page's controls as they stand on it, top to
    // bottom and left to right in a row; two groups side by side under their
    // headings one after the other. Reset, OK and Cancel close the round.
    void optionsTabOrder_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Theme") << int(frmOptions::ThemeTab)
                               << QStringList{
                                      "cmdPackSelect(0)", "cmdPackSelect(1)", "cmdPackSelect(2)",
                                      "cmdImage(0)",      "cmdColor(0)",      "cmdImage(1)",
                                      "cmdColor(1)",      "cmdImage(2)",      "cmdColor(2)",
                                      "cmdImage(3)",      "cmdColor(3)"};
        QTest::newRow("Clock") << int(frmOptions::ClockTab)
                               << QStringList{"scrollLeft",  "scrollTop",  "lblDefaultXY",
                                              "HScrollSize", "cmdFontDef", "HScrollBorder",
                                              "cmdDefBorder"};
        QTest::newRow("General") << int(frmOptions::GeneralTab)
                                 << QStringList{"chkStartup", "chkAutoSync", "chkOnTop",  "chkSnap",
                                                "chkBlink",   "optTF12Hr",   "cmdSysTime"};
        QTest::newRow("Alarm") << int(frmOptions::AlarmTab)
                               << QStringList{"chkAlarm",   "txtAlHours", "txtAlMins", "txtAlSecs",
                                              "txtSound",   "cmdAlSound", "cmdAlTest", "txtMessage",
                                              "cmdMsgText", "cmdMsgTest"};
        QTest::newRow("Fullscreen")
            << int(frmOptions::FullscreenTab)
            << QStringList{"cmdFSBackColor", "cmdFSImage",  "cmdFSColor",   "chkFSRandom",
                           "lstColRand",     "chkFSScroll", "lstScrollTime"};
    }
    void optionsTabOrder()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, order);
        OptionsDialog c;
        // With the alarm on, its page's boxes and buttons take the focus.
        WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
        WriteSetting(Keys::AlarmSound, c.env.fake->appFolder + QStringLiteral("/ring.wav"));
        frmOptions *w = c.open(tab);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->findChild<QWidget *>(order.first())->setFocus(Qt::TabFocusReason);
        QCOMPARE(tabWalk(w).join(u' '),
                 (order + QStringList{"cmdReset", "cmdOK", "cmdCancel"}).join(u' '));
    }

    // Ctrl+Tab and Ctrl+Page Down turn to the next page, with Shift or
    // Page Up to the one before, round; the focus goes to the page's first control.
    void optionsPagesTurnFromTheKeyboard_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Ctrl+Tab") << 0 << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1
                                  << "scrollLeft";
        QTest::newRow("Ctrl+Shift+Tab")
            << 1 << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier) << 0
            << "cmdPackSelect(0)";
        QTest::newRow("Ctrl+PgDown, last to first")
            << 4 << int(Qt::Key_PageDown) << int(Qt::ControlModifier) << 0 << "cmdPackSelect(0)";
        QTest::newRow("Ctrl+PgUp, first to last")
            << 0 << int(Qt::Key_PageUp) << int(Qt::ControlModifier) << 4 << "cmdFSBackColor";
    }
    void optionsPagesTurnFromTheKeyboard()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(QString, focus);
        OptionsFixture c;
        frmOptions *w = c.open(from);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->cmdOK->setFocus();
        QTest::keyClick(w->cmdOK, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(w->SelectedTab(), to);
        QVERIFY(w->picTabbar[size_t(to)]->isVisible());
        QCOMPARE(describe(QApplication::focusWidget()), focus);
    }

    // The About box's round: from Donate!, where it opens, as they stand
    // after it.
    void aboutTabOrder()
    {
        TestEnv env;
        QPointer<frmAbout> w = &ShowAbout();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(describe(QApplication::focusWidget()), QStringLiteral("cmdRegister"));
        QCOMPARE(tabWalk(w).join(u' '),
                 QStringLiteral("cmdRegister cmdOK lblHyperlink lblHyperlink"));
        w->close();
    }

    // Escape and Return as in every dialog: Return presses the focused
    // button, else the default one; Escape cancels.
    void dialogKeys_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("Options: Escape")
            << "Options General"
            << "chkSnap" << int(Qt::Key_Escape) << "closed, Snap unwritten";
        QTest::newRow("Options: Return on a box is OK")
            << "Options General"
            << "chkSnap" << int(Qt::Key_Return) << "closed, Snap written";
        QTest::newRow("Options: Return on Cancel")
            << "Options General"
            << "cmdCancel" << int(Qt::Key_Return) << "closed, Snap unwritten";
        QTest::newRow("Alarms: Escape") << "Alarms"
                                        << "cmdAdd" << int(Qt::Key_Escape) << "closed";
        QTest::newRow("Alarms: Return on the list edits")
            << "Alarms"
            << "lstAlarms" << int(Qt::Key_Return) << "editing";
        QTest::newRow("Alarms: Return on Add") << "Alarms"
                                               << "cmdAdd" << int(Qt::Key_Return) << "editing";
        QTest::newRow("Sync: Escape") << "Sync"
                                      << "lstServer" << int(Qt::Key_Escape) << "closed";
        QTest::newRow("Sync: Return on Exit") << "Sync"
                                              << "cmdExit" << int(Qt::Key_Return) << "closed";
        QTest::newRow("About: Return on the website link")
            << "About"
            << "lblHyperlink" << int(Qt::Key_Return) << "site opened";
        QTest::newRow("About: Escape") << "About"
                                       << "cmdRegister" << int(Qt::Key_Escape) << "closed";
    }
    void dialogKeys()
    {
        QFETCH(QString, which);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, outcome);
        Windows_ c;
        if (which == u"Alarms") WriteSetting(Keys::AlarmTime, QStringLiteral("07:00:00"));
        QPointer<QWidget> w = c.open(which);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QWidget *target = w->findChild<QWidget *>(focus);
        if (focus == u"lblHyperlink") // the second: the website
            target = w->findChildren<QWidget *>(focus).value(1);
        QVERIFY(target);
        target->setFocus();
        if (focus == u"chkSnap") QTest::keyClick(target, Qt::Key_Space); // a change to write
        const bool snapBefore = settings().get(Keys::Snap);
        QTest::keyClick(target, Qt::Key(key));
        QStringList seen;
        if (!w || !w->isVisible()) seen << QStringLiteral("closed");
        if (w && w->findChild<QWidget *>(QStringLiteral("frmAlarmEdit")))
            seen << QStringLiteral("editing");
        if (which.startsWith(u"Options"))
            seen << (bool(settings().get(Keys::Snap)) != snapBefore ? "Snap written"
                                                                    : "Snap unwritten");
        if (c.env.fake->urlsOpened == QStringList{frmAbout::LinkTarget(1)})
            seen << QStringLiteral("site opened");
        QCOMPARE(seen.join(QStringLiteral(", ")), outcome);
    }

    // The clock has no taskbar entry, yet the window manager's Alt+Tab
    // reaches it: through the proxy's entry while it is not kept on top.
    // Kept on top, openbox leaves out a window that skips the taskbar.
    void windowSwitchingReachesTheClock_data()
    {
        QTest::addColumn<XSession::Wm>("wm");
        QTest::addColumn<bool>("onTop");
        QTest::newRow("openbox") << XSession::Wm::Openbox << false;
        QTest::newRow("icewm") << XSession::Wm::IceWM << false;
        QTest::newRow("icewm, on top") << XSession::Wm::IceWM << true;
    }
    void windowSwitchingReachesTheClock()
    {
        QFETCH(XSession::Wm, wm);
        QFETCH(bool, onTop);
        if (!XSession::available(wm) ||
            QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
            QSKIP("needs the window manager and xmessage");
        XSession x(QStringLiteral("1280x1024"), wm);
        x.startClock(QByteArray("[Options]\nOnTop=") + (onTop ? "True" : "False") + "\n");
        const QString clock = x.clockWindow();
        QProcess other;
        other.setProcessEnvironment(x.environment());
        other.start("xmessage", {"-name", "other", "-geometry", "300x100+600+600", "other"});
        QString found;
        QTRY_VERIFY(
            !(found = x.run("xdotool", {"search", "--name", "^other$"}).trimmed()).isEmpty());
        found = found.section(u'\n', 0, 0);
        x.xdotool(QStringLiteral("windowactivate --sync ") + found);
        QTRY_COMPARE(x.run("xdotool", {"getactivewindow"}).trimmed(), found);
        x.xdotool(QStringLiteral("key --clearmodifiers alt+Tab"));
        QTRY_COMPARE(x.run("xdotool", {"getactivewindow"}).trimmed(), clock);
        other.kill();
        other.waitForFinished();
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
