// The Options dialog's Alarm tab: its controls, the validation of the time
// boxes, the sound and message, and what OK stores and sets on the clock.
#include "OptionsDialog.h"
#include "settings/SettingsTable.h"
#include "settings/options/AlarmModel.h"
#include "settings/options/AlarmPage.h"
#include "support/Trap.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
// Lookups start from the tab's own page, so a control of the same name on another tab cannot be
// taken by mistake.
QWidget *alarmPage(frmOptions *w)
{
    return w->picTabbar[frmOptions::AlarmTab];
}
// Finds by object name and by type: a control of another class than W counts as missing. qFatal
// ends the program there, so callers use the result without a null check.
template <class W = QWidget> W *control(frmOptions *w, const char *name)
{
    W *c = alarmPage(w)->findChild<W *>(name);
    if (!c) qFatal("no control %s", name);
    return c;
}
// Which of the seven alarm controls are enabled, in table order.
QString enabled(frmOptions *w)
{
    // One character for each name, in the order listed, so the position tells which control is
    // meant: "xxxx.xx" is everything enabled but the fifth, cmdAlTest. Reordering the list changes
    // what the expected strings say.
    QString s;
    for (const char *name : {"txtAlHours", "txtAlMins", "txtAlSecs", "cmdAlSound", "cmdAlTest",
                             "cmdMsgText", "cmdMsgTest"})
        s += control(w, name)->isEnabled() ? u'x' : u'.';
    return s;
}
// Callers ask isHidden, the widget's own state; isVisible would also depend on whether the windows
// above it are shown.
QWidget *alarmIcon(const OptionsDialog &d)
{
    return d.clock->findChild<QWidget *>("imgAlarm");
}
} // namespace

// Qt Test runs the private slots as tests, and a slot with a _data partner once for each of its
// rows. The tests build their dialog or environment as a local, so it is gone before the next row
// starts.
class TestAlarmPage : public QObject
{
    Q_OBJECT
private slots:
    // Runs after each test and each data row, when the test's local dialog has already been
    // destroyed. An options form still loaded here would carry its state into the next test.
    void cleanup() { QVERIFY(!OptionsIfLoaded()); }

    void controlsOfAnEmptyStore()
    {
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::AlarmTab);
        // An entry gives the object name, the text, the geometry and, where there is one, the tool
        // tip. The plain labels list a position without a size. The names are also what control()
        // searches for, so renaming one breaks the other tests too.
        CompareControls(
            alarmPage(w),
            {{"chkAlarm", "Enable Alarm", "10,8,87,16", "Turn the alarm feature on"},
             {"lblAlTime", "Alarm Time:", "10,31"},
             {"txtAlHours", "00", "74,29,20,20"},
             {"lblAlColon", ":", "95,31"},
             {"txtAlMins", "00", "101,29,20,20"},
             {"lblAlColon2", ":", "122,31"},
             {"txtAlSecs", "00", "128,29,20,20"},
             {"lblAlFmt", "(Use 24hr Format)", "157,31"},
             {"txtSound", "Sound is OFF", "10,55,346,19"},
             {"cmdAlSound", "Alarm Sound...", "10,78,79,20",
              "Sets a WAV file to play at alarm time"},
             {"cmdAlTest", "Test Sound", "277,78,79,20", "Tests the selected WAV file"},
             {"txtMessage", "Horavell Alarm!", "10,110,346,28"},
             {"cmdMsgText", "Message...", "10,143,79,20", "Set a message to display at alarm time"},
             {"cmdMsgTest", "Test Message", "277,143,79,20",
              "Test the message that displays at alarm time"}});
        // The limit also cuts text put in by setText, which is why the entries tried in the tests
        // below have two characters at most.
        for (const char *name : {"txtAlHours", "txtAlMins", "txtAlSecs"}) {
            QCOMPARE(control<QLineEdit>(w, name)->maxLength(), 2);
            // The mask drops the vertical flags, so only the horizontal centring is compared.
            QCOMPARE(control<QLineEdit>(w, name)->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
        }
        // Both texts are changed through the buttons and not by typing, so they have no validation
        // to pass.
        QVERIFY(control<QLineEdit>(w, "txtSound")->isReadOnly());
        QVERIFY(control<QPlainTextEdit>(w, "txtMessage")->isReadOnly());
        QCOMPARE(control(w, "txtSound")->font().pointSizeF(), 6.75);
        QVERIFY(control(w, "lblAlColon")->font().bold());
        // Off, with every alarm control disabled; switched on, the sound test
        // stays off while there is no sound.
        QVERIFY(!control<QCheckBox>(w, "chkAlarm")->isChecked());
        QCOMPARE(enabled(w), QStringLiteral("......."));
        control<QCheckBox>(w, "chkAlarm")->click();
        QCOMPARE(enabled(w), QStringLiteral("xxxx.xx"));
        // Switching off must lead back to the starting state and not leave single controls
        // enabled.
        control<QCheckBox>(w, "chkAlarm")->click();
        QCOMPARE(enabled(w), QStringLiteral("......."));
        // Turning the alarm on and off with "00" in the boxes is no entry to complain about.
        QVERIFY(d.env.fake->messages.isEmpty());
        // With nothing stored the default message is already in force, not merely shown in the
        // box.
        QCOMPARE(State().AlarmMessage, QStringLiteral("Horavell Alarm!"));
    }

    // Rows of a box, a text put into it and the message expected. There are two kinds of refusal:
    // a number outside the range, and text that is no number at all.
    void validation_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message"); // empty: accepted
        const QString range = "The %1 value you have specified is out of range, it must be "
                              "between 00 and %2";
        // Here %2 stands before %1. The two-argument arg() fills by number and not by position, so
        // ("hours", "23") still gives "between 00 and 23 for the hours value".
        const QString whole = "You must enter an integer between 00 and %2 for the %1 value";
        QTest::newRow("hours 24") << "txtAlHours"
                                  << "24" << range.arg("hours", "23");
        QTest::newRow("hours x") << "txtAlHours"
                                 << "x" << whole.arg("hours", "23");
        // A negative number is still a number, so it gets the range message and not the one for
        // "x".
        QTest::newRow("hours -1") << "txtAlHours"
                                  << "-1" << range.arg("hours", "23");
        QTest::newRow("hours 23") << "txtAlHours"
                                  << "23"
                                  << "";
        // A leading plus sign is accepted, and the text stays in the box as it was entered.
        QTest::newRow("hours +7") << "txtAlHours"
                                  << "+7"
                                  << "";
        // A sign alone is no number. As the check runs on each change, a minus sign typed first is
        // refused before a digit can follow it.
        QTest::newRow("hours -") << "txtAlHours"
                                 << "-" << whole.arg("hours", "23");
        QTest::newRow("minutes 60") << "txtAlMins"
                                    << "60" << range.arg("minutes", "59");
        // A trailing point reads as the number before it, here 5.
        QTest::newRow("minutes 5.") << "txtAlMins"
                                    << "5."
                                    << "";
        QTest::newRow("seconds 60") << "txtAlSecs"
                                    << "60" << range.arg("seconds", "59");
        // An exponent without digits does not make a number, although the text starts with one.
        QTest::newRow("seconds 1e") << "txtAlSecs"
                                    << "1e" << whole.arg("seconds", "59");
    }
    void validation()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::AlarmTab);
        // The time boxes are disabled until the alarm is on, so it is switched on before anything
        // is entered.
        control<QCheckBox>(w, "chkAlarm")->click();
        auto *edit = control<QLineEdit>(w, qPrintable(box));
        edit->setText(text); // as pasted: each change is checked
        const auto &messages = d.env.fake->messages;
        if (message.isEmpty()) {
            // An accepted entry is left exactly as entered: "+7" is not rewritten in the box. The
            // two-digit form is made when it is stored.
            QVERIFY(messages.isEmpty());
            QCOMPARE(edit->text(), text);
            return;
        }
        // Exactly one message: emptying the box after a refusal changes its text again, and that
        // must not bring up a second one.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, message);
        QCOMPARE(messages[0].title, QStringLiteral("Horavell Validation Error"));
        QCOMPARE(messages[0].icon, MsgIcon::Warning);
        QCOMPARE(messages[0].buttons, MsgButtons::Ok);
        // The refused text is gone, and an empty box counts as 00 when the time is stored.
        QCOMPARE(edit->text(), QString());
    }

    // The form the alarm compares with: two digits a field.
    void entriesAreStoredAsTwoDigits_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::newRow("empty") << ""
                               << "00";
        QTest::newRow("7") << "7"
                           << "07";
        // This entry already has two characters, so padding the text alone would leave the blank
        // in. The number has to be read first and then written with two digits.
        QTest::newRow("blank 7") << " 7"
                                 << "07";
        QTest::newRow("+7") << "+7"
                            << "07";
        QTest::newRow("7.") << "7."
                            << "07";
        // .5 lies halfway between 0 and 1 and goes to the even neighbour, 0; rounding halves up
        // would store 01.
        QTest::newRow(".5, half to even") << ".5"
                                          << "00";
        // The sign must not survive: "-0" is two characters long but is not a form the clock's
        // time can match.
        QTest::newRow("-0") << "-0"
                            << "00";
        QTest::newRow("12") << "12"
                            << "12";
    }
    void entriesAreStoredAsTwoDigits()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        // Only entries that pass the check are of interest here, so acceptance is confirmed first.
        // 23 is the limit of the hours box; the largest entry in the rows is 12.
        QCOMPARE(CheckTimeEntry(entry, 23), TimeEntry::Accepted);
        QCOMPARE(TwoDigitEntry(entry), stored);
    }

    // Follows an unpadded entry the whole way: from the boxes through OK into the store, and from
    // there to the tick that rings.
    void aOneDigitHourRingsAtItsTime()
    {
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::AlarmTab);
        control<QCheckBox>(w, "chkAlarm")->click();
        control<QLineEdit>(w, "txtAlHours")->setText(QStringLiteral("7"));
        control<QLineEdit>(w, "txtAlSecs")->setText(QStringLiteral(" 5"));
        // A real click on the button, where other tests call cmdOK_Click directly, so the button's
        // connection is covered as well.
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(Read::OptionsAlarmTime.text(), QStringLiteral("07:00:05"));
        d.tickAt(QTime(7, 0, 4));
        QVERIFY(d.env.fake->soundsPlayed.isEmpty());
        // 200 ms into the second still matches, as the alarm goes by whole seconds; the tick one
        // second earlier must stay silent.
        d.tickAt(QTime(7, 0, 5, 200));
        QCOMPARE(d.env.fake->soundsPlayed.size(), 1);
        QCOMPARE(d.env.fake->alarmBoxes.size(), 1);
        QCOMPARE(d.env.fake->alarmBoxes.last().title,
                 QStringLiteral("Horavell Alarm Notification - 07:00:05"));
    }

    void okWithEmptyBoxesAndTheAlarmOn()
    {
        OptionsDialog d;
        frmOptions *w = d.open(frmOptions::AlarmTab);
        control<QCheckBox>(w, "chkAlarm")->click();
        for (const char *name : {"txtAlHours", "txtAlMins", "txtAlSecs"})
            control<QLineEdit>(w, name)->clear();
        // Ticking the check box sets nothing on the clock yet; the icon appears only after OK.
        QVERIFY(alarmIcon(d)->isHidden());
        w->cmdOK_Click();
        // In the store: time, on or off, message, sound. Comparing them as one list shows all four
        // when one is wrong.
        QCOMPARE(QStringList({Read::OptionsAlarmTime.text(), Read::AlarmEnabledText.text(),
                              Read::OptionsAlarmMessage.text(), ReadSetting(Keys::AlarmSound)}),
                 QStringList({"00:00:00", "True", "Horavell Alarm!", ""}));
        // OK has to update the running values as well as the store; otherwise the clock would go
        // on with the old alarm.
        QCOMPARE(State().AlarmTime, QStringLiteral("00:00:00"));
        QCOMPARE(State().AlarmEnabled, QStringLiteral("True"));
        QVERIFY(!alarmIcon(d)->isHidden());
        QCOMPARE(alarmIcon(d)->toolTip(), QStringLiteral("Alarm Set to 00:00:00"));
        QVERIFY(d.env.fake->messages.isEmpty());
    }

    // Switching the alarm off discards what is in the time boxes: 09 is entered, yet 06:30:00
    // stays stored for the next time the alarm is turned on.
    void okWithTheAlarmOffKeepsThePreviousTime()
    {
        OptionsDialog d;
        // Written before the form opens, because it fills its controls from the settings as it
        // loads.
        WriteSetting(Keys::AlarmTime, QStringLiteral("06:30:00"));
        WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
        frmOptions *w = d.open(frmOptions::AlarmTab);
        QVERIFY(!alarmIcon(d)->isHidden());
        auto *alarm = control<QCheckBox>(w, "chkAlarm");
        QVERIFY(alarm->isChecked());
        QCOMPARE(enabled(w), QStringLiteral("xxxx.xx"));
        // Entered while the alarm is still on, since the box is disabled afterwards.
        control<QLineEdit>(w, "txtAlHours")->setText(QStringLiteral("09"));
        alarm->click();
        w->cmdOK_Click();
        QCOMPARE(Read::OptionsAlarmTime.text(), QStringLiteral("06:30:00"));
        QCOMPARE(Read::AlarmEnabledText.text(), QStringLiteral("False"));
        QCOMPARE(State().AlarmEnabled, QStringLiteral("False"));
        QVERIFY(alarmIcon(d)->isHidden());
        // The stored time is reached, but the alarm is off, and that alone must keep it silent.
        d.tickAt(QTime(6, 30, 0));
        QVERIFY(d.env.fake->soundsPlayed.isEmpty());
    }

    // An optional without a value is a cancelled question; one with an empty string is OK on an
    // empty box. Both must turn the message off.
    void theMessage_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::newRow("cleared") << std::optional<QString>(QString());
        QTest::newRow("cancelled") << std::optional<QString>();
        QTest::newRow("entered") << std::optional<QString>(QStringLiteral("Tea is ready"));
    }
    void theMessage()
    {
        QFETCH(std::optional<QString>, answer);
        OptionsDialog d;
        WriteSetting(Keys::AlarmTime, QStringLiteral("16:00:00"));
        frmOptions *w = d.open(frmOptions::AlarmTab);
        control<QCheckBox>(w, "chkAlarm")->click();
        control<QLineEdit>(w, "txtAlHours")->setText(QStringLiteral("17"));
        // The click below asks its question at once, so the answer has to be in place before it.
        d.env.fake->inputAnswers = {answer};
        control<QPushButton>(w, "cmdMsgText")->click();
        // Refers into the list of requests. It is not used again after the second question further
        // down, which adds to that list.
        const auto &ask = d.env.fake->inputRequests.constLast();
        QCOMPARE(ask.prompt,
                 QStringLiteral("Please enter the message that you would like to display when "
                                "the alarm is activated:\r\rNote: To turn off, leave message "
                                "blank or press Cancel"));
        QCOMPARE(ask.title, QStringLiteral("Horavell Alarm Message"));
        QCOMPARE(ask.initial, QStringLiteral("Horavell Alarm!"));
        // A cancelled question is treated from here on like a cleared one.
        const QString entered = answer.value_or(QString());
        QCOMPARE(State().AlarmMessage, entered); // in force at once
        auto *test = control<QPushButton>(w, "cmdMsgTest");
        // "Message is OFF" is for display only; the message in force stays empty, so the notice
        // must not be taken for a text to show at alarm time.
        QCOMPARE(TextOf(control(w, "txtMessage")),
                 entered.isEmpty() ? QStringLiteral("Message is OFF") : entered);
        // With no message there is nothing to try out.
        QCOMPARE(test->isEnabled(), !entered.isEmpty());
        if (!entered.isEmpty()) {
            test->click();
            const auto &shown = d.env.fake->messages.constLast();
            QCOMPARE(shown.text, entered);
            // The time as loaded, not the boxes' contents.
            QCOMPARE(shown.title, QStringLiteral("Horavell Alarm Notification - 16:00:00"));
            QCOMPARE(shown.icon, MsgIcon::None);
            // Asked again: the box starts from the message.
            d.env.fake->inputAnswers = {entered};
            control<QPushButton>(w, "cmdMsgText")->click();
            QCOMPARE(d.env.fake->inputRequests.constLast().initial, entered);
        }
        w->cmdOK_Click();
        // A cleared message must read back as empty. It must not be mistaken for a missing
        // setting, which would bring back "Horavell Alarm!".
        QCOMPARE(Read::OptionsAlarmMessage.text(), entered);
    }

    // The chooser starts from the last choice, else the desktop's sound
    // folder where there is one, else the home folder.
    void aSoundChosenThenCancel_data()
    {
        QTest::addColumn<bool>("soundFolder");
        QTest::addColumn<bool>("previous");
        QTest::newRow("sound folder") << true << false;
        QTest::newRow("no sound folder") << false << false;
        // The sound folder exists in this row too, which proves that the last choice goes before
        // it.
        QTest::newRow("previous choice") << true << true;
    }
    void aSoundChosenThenCancel()
    {
        QFETCH(bool, soundFolder);
        QFETCH(bool, previous);
        OptionsDialog d;
        FakePlatform &fake = *d.env.fake;
        const QString sounds = fake.appFolder + "/sounds";
        if (soundFolder) QDir().mkpath(sounds);
        // The path is set in every row; only whether the folder exists differs, so the choice must
        // rest on a look at the disk.
        fake.soundsPath = sounds;
        if (previous) WriteSetting(Keys::AlarmPreviousPath, QStringLiteral("/music/last.wav"));
        WriteSetting(Keys::AlarmSound, QStringLiteral("/old.wav"));
        WriteSetting(Keys::AlarmTime, QStringLiteral("12:00:05"));
        WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
        frmOptions *w = d.open(frmOptions::AlarmTab);
        QCOMPARE(TextOf(control(w, "txtSound")), QStringLiteral("/old.wav"));
        auto *choose = control<QPushButton>(w, "cmdAlSound");
        // Cancelled: nothing changes.
        choose->click();
        QCOMPARE(TextOf(control(w, "txtSound")), QStringLiteral("/old.wav"));
        fake.fileAnswers = {QStringLiteral("/new.oga")};
        choose->click();
        // The cancelled request counts too; the checks below look at the second one.
        QCOMPARE(fake.openRequests.size(), 2);
        const auto &request = fake.openRequests.constLast();
        QCOMPARE(request.start, previous      ? QStringLiteral("/music/last.wav")
                                : soundFolder ? sounds
                                              : fake.homePath);
        QCOMPARE(request.title, QStringLiteral("Select Wave Sound..."));
        QCOMPARE(request.filterDescription, QStringLiteral("Wave Files (*.wav;*.oga)"));
        QCOMPARE(request.filterPattern, QStringLiteral("*.wav;*.oga"));
        QCOMPARE(request.owner, w);
        QCOMPARE(TextOf(control(w, "txtSound")), QStringLiteral("/new.oga"));
        // The last choice is stored as soon as it is made, without waiting for OK, so it outlasts
        // the Cancel below.
        QCOMPARE(ReadSetting(Keys::AlarmPreviousPath), QStringLiteral("/new.oga"));
        // Tested through the alarm's own player.
        control<QPushButton>(w, "cmdAlTest")->click();
        QCOMPARE(fake.soundsPlayed, QStringList({"/new.oga"}));

        // Cancel leaves the stored sound at /old.wav, but the running clock keeps the one just
        // chosen. Of the two plays listed at the end, the first is the Test Sound button and the
        // second the alarm itself at 12:00:05.
        w->cmdCancel_Click();
        QCOMPARE(ReadSetting(Keys::AlarmSound), QStringLiteral("/old.wav"));
        d.tickAt(QTime(12, 0, 5));
        QCOMPARE(fake.soundsPlayed, QStringList({"/new.oga", "/new.oga"}));
    }

    // The model alone, as the page drives it.
    void theModelWithoutAWindow()
    {
        TestEnv env;
        // Hours and minutes are out of range and the seconds are good: 24 is above 23 and 61 above
        // 59, which gives the two messages below.
        WriteSetting(Keys::AlarmTime, QStringLiteral("24:61:07"));
        // No clock is started here to read the settings, so the running value is set by hand.
        State().AlarmEnabled = QStringLiteral("False"); // as start-up reads it
        AlarmModel model(nullptr);
        Trap trap(QStringLiteral("Options.Load"));
        model.Load(trap);
        // The stored time meets the same validation as typing.
        QCOMPARE(env.fake->messageTitles(), QStringList(2, "Horavell Validation Error"));
        QCOMPARE(QStringList({model.box(AlarmModel::Hours), model.box(AlarmModel::Minutes),
                              model.box(AlarmModel::Seconds)}),
                 QStringList({"", "", "07"}));
        // The boxes were checked although the alarm is off; only their being enabled depends on
        // it.
        QVERIFY(!model.alarmOn() && !model.boxesEnabled());
        // Needed before Save: with the alarm off the time would not be written.
        model.SetAlarmOn(true);
        Trap save(QStringLiteral("Options.cmdOK"));
        model.Save(save);
        // The two emptied boxes are saved as 00 and the seconds are kept.
        QCOMPARE(Read::OptionsAlarmTime.text(), QStringLiteral("00:00:07"));
        QCOMPARE(save.failures(), 0);
    }
};

// Creates the application object that widgets need before running the tests. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestAlarmPage)
#include "tst_alarmpage.moc"
