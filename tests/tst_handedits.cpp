// Hand edits of the settings file made by another program while the store
// watches it: read within a second, each changed key announced once.
#include "ClockFixture.h"
#include "TestEnv.h"

#include "app/ClockMenu.h"
#include "app/frmMain.h"
#include "settings/SettingsStore.h"
#include "support/IniDocument.h"
#include "support/ProgramState.h"
#include "themes/ClockFace.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>

namespace {
// Another program: a shell running script with the store's path as $1 and
// the texts as $2, $3, the store's folder made.
void otherProgram(const QString &script, const QString &path, const QStringList &texts = {})
{
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"),
             QStringList{QStringLiteral("-c"), "mkdir -p \"${1%/*}\" && " + script,
                         QStringLiteral("sh"), path} +
                 texts);
    // The store's watcher runs meanwhile, as it does beside an editor.
    QSignalSpy done(&sh, &QProcess::finished);
    QVERIFY(done.wait(5000));
    QCOMPARE(sh.exitCode(), 0);
}

const QString InPlace = QStringLiteral("printf '%s' \"$2\" > \"$1\"");
const QString ByRename = QStringLiteral("printf '%s' \"$2\" > \"$1.new\" && mv \"$1.new\" \"$1\"");

QStringList announced(const QSignalSpy &spy)
{
    QStringList out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).toString() + u'/' + args.at(1).toString();
    out.sort();
    return out;
}

// The store's file with one value changed, as a user's editor leaves it.
QString edited(const QString &path, const QString &section, const QString &key,
               const QString &value)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    IniDocument doc(f.readAll());
    doc.setValue(section, key, value);
    return QString::fromUtf8(doc.bytes());
}

const QByteArray Start = "[General]\nTimeFormat=hh:mm:ss\nBlink=False\n\n[Options]\nOnTop=True\n";
} // namespace

class TestHandEdits : public QObject
{
    Q_OBJECT
private slots:
    void editAppliedAndAnnouncedOnce_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("changed");
        const QString edited = QStringLiteral(
            "[General]\nTimeFormat=h:mm AMPM\nBlink=True\n\n[Options]\nOnTop=True\n");
        const QStringList both{QStringLiteral("General/Blink"),
                               QStringLiteral("General/TimeFormat")};
        QTest::newRow("by rename") << ByRename << edited << both;
        QTest::newRow("in place") << InPlace << edited << both;
        // A key the file did not have, and one it lost, are changes too.
        QTest::newRow("key added and key removed")
            << ByRename
            << QStringLiteral(
                   "[General]\nTimeFormat=hh:mm:ss\nSnap=False\n\n[Options]\nOnTop=True\n")
            << QStringList{QStringLiteral("General/Blink"), QStringLiteral("General/Snap")};
        // The same values in other bytes: nothing to apply.
        QTest::newRow("same bytes") << ByRename << QString::fromUtf8(Start) << QStringList();
        QTest::newRow("same bytes in place")
            << InPlace << QString::fromUtf8(Start) << QStringList();
        QTest::newRow("comment and blanks")
            << InPlace
            << QStringLiteral("; mine\n[General]\nTimeFormat = hh:mm:ss\nBlink=False\n"
                              "[Options]\nOnTop=True\n")
            << QStringList();
    }
    void editAppliedAndAnnouncedOnce()
    {
        QFETCH(QString, script);
        QFETCH(QString, text);
        QFETCH(QStringList, changed);
        TestEnv env;
        const QString path = env.storePath();
        otherProgram(InPlace, path, {QString::fromUtf8(Start)});
        QCOMPARE(SettingsStore::ReadSetting("General", "Blink", ""), QStringLiteral("False"));
        SettingsStore::Watch();
        QSignalSpy spy(&SettingsStore::Notifier(), &SettingsNotifier::changed);

        otherProgram(script, path, {text});
        QElapsedTimer since;
        since.start();
        if (!changed.isEmpty()) {
            // Seen without a call into the store.
            QTRY_VERIFY_WITH_TIMEOUT(spy.count() >= changed.count(), 1000);
            QVERIFY2(since.elapsed() < 1000, qPrintable(QString::number(since.elapsed())));
        }
        QTest::qWait(600); // a second announcement would come meanwhile
        QCOMPARE(announced(spy), changed);
        QCOMPARE(SettingsStore::ReadSetting("General", "TimeFormat", ""),
                 text.contains("AMPM") ? QStringLiteral("h:mm AMPM") : QStringLiteral("hh:mm:ss"));
        // Still watched after the file was replaced: a second edit is seen too.
        spy.clear();
        otherProgram(ByRename, path, {QStringLiteral("[General]\nTimeFormat=mm\n")});
        QTRY_VERIFY_WITH_TIMEOUT(announced(spy).contains(QStringLiteral("General/TimeFormat")),
                                 1000);
        QCOMPARE(SettingsStore::ReadSetting("General", "TimeFormat", ""), QStringLiteral("mm"));
        QVERIFY(env.fake->messages.isEmpty());
    }

    // The program's own write is announced by the write, not again when the
    // watcher sees the file replaced.
    void ownWriteAnnouncedOnce()
    {
        TestEnv env;
        SettingsStore::WriteSetting("General", "Blink", "False");
        SettingsStore::WriteSetting("Options", "OnTop", "True");
        SettingsStore::Watch();
        QSignalSpy spy(&SettingsStore::Notifier(), &SettingsNotifier::changed);
        // Which announcements are hand edits, as a listener sees them.
        QStringList byHand;
        connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this,
                [&](const QString &section, const QString &key) {
                    if (SettingsStore::AnnouncingHandEdit()) byHand << section + u'/' + key;
                });
        SettingsStore::WriteSetting("General", "Blink", "True");
        SettingsStore::WriteSetting("General", "TimeFormat", "hh:mm");
        SettingsStore::EraseSection("Options");
        QTest::qWait(700);
        QCOMPARE(announced(spy),
                 (QStringList{"General/Blink", "General/TimeFormat", "Options/OnTop"}));
        QCOMPARE(byHand, QStringList());
        // And a hand edit after it is still seen.
        spy.clear();
        otherProgram(InPlace, env.storePath(),
                     {QStringLiteral("[General]\nBlink=True\nTimeFormat=hh\n")});
        QTRY_COMPARE_WITH_TIMEOUT(announced(spy), QStringList{"General/TimeFormat"}, 1000);
        QTest::qWait(400);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(byHand, QStringList{"General/TimeFormat"});
        disconnect(&SettingsStore::Notifier(), nullptr, this, nullptr);
    }

    // An editor writing the file in pieces: it is read whole, and no key is
    // announced as lost on the way.
    void halfWrittenFileReadWhole()
    {
        TestEnv env;
        const QString path = env.storePath();
        otherProgram(InPlace, path, {QString::fromUtf8(Start)});
        SettingsStore::Watch();
        QCOMPARE(SettingsStore::ReadSetting("Options", "OnTop", ""), QStringLiteral("True"));
        QSignalSpy spy(&SettingsStore::Notifier(), &SettingsNotifier::changed);
        otherProgram(
            QStringLiteral("printf '%s' \"$2\" > \"$1\"; sleep 0.05; printf '%s' \"$3\" >> \"$1\""),
            path,
            {QStringLiteral("[General]\nTimeFormat=hh:mm\nBli"),
             QStringLiteral("nk=False\n\n[Options]\nOnTop=True\n")});
        QTRY_VERIFY_WITH_TIMEOUT(spy.count() > 0, 1000);
        QTest::qWait(500);
        QCOMPARE(announced(spy), QStringList{"General/TimeFormat"});
        QCOMPARE(SettingsStore::ReadSetting("General", "TimeFormat", ""), QStringLiteral("hh:mm"));
    }

    // A file that cannot be read for a moment announces nothing (the values
    // in use stay), is not replaced, and is read again once it can be; one
    // that stays so is reported once.
    void unreadableFileRetried()
    {
        TestEnv env;
        const QString path = env.storePath();
        otherProgram(InPlace, path, {QString::fromUtf8(Start)});
        SettingsStore::Watch();
        QCOMPARE(SettingsStore::ReadSetting("General", "Blink", ""), QStringLiteral("False"));
        QSignalSpy spy(&SettingsStore::Notifier(), &SettingsNotifier::changed);

        // A folder where the file was: the file cannot be read.
        otherProgram(QStringLiteral("mv \"$1\" \"$1.away\" && mkdir \"$1\""), path);
        QTest::qWait(400);
        QCOMPARE(spy.count(), 0);
        // Back, edited, before the retries give up: read, not reported.
        otherProgram(
            QStringLiteral(
                "rmdir \"$1\" && printf '%s' \"$2\" > \"$1.away\" && mv \"$1.away\" \"$1\""),
            path,
            {QStringLiteral(
                "[General]\nTimeFormat=hh:mm:ss\nBlink=True\n\n[Options]\nOnTop=True\n")});
        QTRY_COMPARE_WITH_TIMEOUT(announced(spy), QStringList{"General/Blink"}, 1000);
        QVERIFY(env.fake->messages.isEmpty());

        // Unreadable for good: one report, however often the folder changes.
        otherProgram(QStringLiteral("mv \"$1\" \"$1.away\" && mkdir \"$1\""), path);
        QTRY_COMPARE_WITH_TIMEOUT(env.fake->messageTitles().count(), 1, 6000);
        QCOMPARE(env.fake->messageTitles(), QStringList{"horavell Error 75 in Settings.Read"});
        otherProgram(QStringLiteral("touch \"$1.other\""), path);
        QTest::qWait(4500);
        QCOMPARE(env.fake->messageTitles().count(), 1);
        QCOMPARE(spy.count(), 1);
        QVERIFY(QFileInfo(path).isDir()); // never replaced
    }

    // The running clock applies a hand edit as the menu command or Options OK
    // would.
    void clockAppliesHandEdit_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("12-hour time") << "General"
                                      << "TimeFormat"
                                      << "hh:mm:ss AMPM";
        QTest::newRow("blinking") << "General"
                                  << "Blink"
                                  << "True";
        QTest::newRow("no snapping") << "General"
                                     << "Snap"
                                     << "False";
        QTest::newRow("not on top") << "Options"
                                    << "OnTop"
                                    << "False";
        QTest::newRow("double size") << "Clock"
                                     << "Size"
                                     << "Double";
        QTest::newRow("no border") << "Clock"
                                   << "Border"
                                   << "0";
        QTest::newRow("alarm time") << "Alarm"
                                    << "Time"
                                    << "07:30:00";
        QTest::newRow("alarm on") << "Alarm"
                                  << "Enabled"
                                  << "True";
        QTest::newRow("theme") << "Themes"
                               << "CurrentTheme"
                               << "<app>/Themes/Plain.dcp";
        QTest::newRow("start at login") << "General"
                                        << "Startup"
                                        << "1";
        QTest::newRow("font size") << "Clock"
                                   << "FontSize"
                                   << "30";
        QTest::newRow("left position") << "Options"
                                       << "LeftPos"
                                       << "3000";
        QTest::newRow("top position") << "Options"
                                      << "TopPos"
                                      << "2250";
    }
    void clockAppliesHandEdit()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        ClockFixture c;
        value.replace("<app>", c.env.fake->appFolder);
        QVERIFY(c.w->Load());
        ClockMenu &menu = c.w->Menu();
        const QSize size = c.w->size();
        const int zOrders = c.env.fake->zOrderCalls.count();
        const QString path = c.env.storePath();
        const ThemeSlots theme = Theme().Slots;
        PictureBox *alarm = c.w->findChild<PictureBox *>("imgAlarm");
        if (key == "Enabled") { // an alarm set, but off
            otherProgram(ByRename, path, {edited(path, "Alarm", "Time", "06:00:00")});
            QTRY_COMPARE_WITH_TIMEOUT(alarm->toolTip(), QString("Alarm Set to 06:00:00"), 1000);
            QVERIFY(alarm->isHidden());
        }
        otherProgram(ByRename, path, {edited(path, section, key, value)});
        auto applied = [&] {
            if (key == "TimeFormat") return menu.mnuIOpt12h->isChecked();
            if (key == "Blink")
                return menu.mnuIOptBlink->isChecked() && c.w->Controller().blinking();
            if (key == "Snap")
                return !menu.mnuIOptSnap->isChecked() && !c.w->Controller().snapping();
            if (key == "OnTop")
                return !menu.mnuIOptOnTop->isChecked() &&
                       c.env.fake->zOrderCalls.count() > zOrders &&
                       c.env.fake->zOrderCalls.last().position == ZOrder::NoTopmost;
            if (key == "Size") return menu.mnuSDouble->isChecked() && c.w->size() == size * 2;
            if (key == "Border") return c.w->findChild<BorderShape *>("Shape1")->isHidden();
            if (key == "Time") return alarm->toolTip() == "Alarm Set to 07:30:00";
            if (key == "Enabled") return !alarm->isHidden();
            if (key == "CurrentTheme") return Theme().Slots.colours != theme.colours;
            if (key == "Startup") return menu.mnuIOptStartup->isChecked() && c.env.fake->autostart;
            if (key == "FontSize")
                return c.w->findChild<QWidget *>("lblCurrent")->font().pointSizeF() == 30.0;
            if (key == "LeftPos") return c.w->x() == 200;
            return c.w->y() == 150;
        };
        QTRY_VERIFY_WITH_TIMEOUT(applied(), 1000);
        QCOMPARE(SettingsStore::ReadSetting(section, key, ""), value);
        QVERIFY(c.env.fake->messages.isEmpty());
    }

    // A hand-edited value that does not convert: told once per value, and
    // the value in use stays.
    void clockKeepsValueThatDoesNotConvert()
    {
        ClockFixture c;
        QVERIFY(c.w->Load());
        ClockMenu &menu = c.w->Menu();
        const QString path = c.env.storePath();
        auto edit = [&](const QString &key, const QString &value) {
            otherProgram(ByRename, path, {edited(path, "General", key, value)});
        };
        edit("Blink", "sometimes");
        QTRY_COMPARE_WITH_TIMEOUT(c.env.fake->messageTitles().count(), 1, 1000);
        QVERIFY(c.env.fake->messageTitles().first().endsWith(" in Settings.Read"));
        QVERIFY(!menu.mnuIOptBlink->isChecked());
        QVERIFY(!c.w->Controller().blinking());
        // Other keys edited meanwhile: the bad value is not told again.
        edit("TimeFormat", "hh:mm:ss AMPM");
        QTRY_VERIFY_WITH_TIMEOUT(menu.mnuIOpt12h->isChecked(), 1000);
        edit("Blink", "never");
        QTRY_COMPARE_WITH_TIMEOUT(c.env.fake->messageTitles().count(), 2, 1000);
        edit("Blink", "sometimes");
        QTest::qWait(500);
        QCOMPARE(c.env.fake->messageTitles().count(), 2);
        edit("Blink", "True");
        QTRY_VERIFY_WITH_TIMEOUT(menu.mnuIOptBlink->isChecked(), 1000);
        QCOMPARE(c.env.fake->messageTitles().count(), 2);
    }

    // Alarms 2 to 9 are no keys of the table: a hand edit of their sections
    // is applied all the same, the icon and its tip following.
    void clockAppliesHandEditOfAnotherAlarm()
    {
        ClockFixture c;
        c.env.fake->clock = QDateTime(QDate(2025, 1, 5), QTime(12, 0)); // a Sunday
        QVERIFY(c.w->Load());
        PictureBox *alarm = c.w->findChild<PictureBox *>("imgAlarm");
        QVERIFY(alarm->isHidden());
        const QString path = c.env.storePath();
        otherProgram(ByRename, path,
                     {QStringLiteral("[Alarm3]\nEnabled=True\nTime=06:45:00\nDays=Tue\n")});
        QTRY_COMPARE_WITH_TIMEOUT(alarm->toolTip(), QString("Next alarm: Tue 06:45:00"), 2000);
        QVERIFY(!alarm->isHidden());
        otherProgram(ByRename, path, {edited(path, "Alarm3", "Enabled", "False")});
        QTRY_VERIFY_WITH_TIMEOUT(alarm->isHidden(), 2000);
        QVERIFY(c.env.fake->messages.isEmpty());
    }
};

QTEST_MAIN(TestHandEdits)
#include "tst_handedits.moc"
