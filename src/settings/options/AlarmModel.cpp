/*
 * Keeps what the alarm options show: three time boxes, a sound, a message and which controls are
 * enabled. Load fills it from the program state and the settings, edits change it and emit
 * changed(), and Save writes it back. A chosen sound or message enters the shared program state at
 * once but is stored only by Save, while box edits wait for Save in both. The sound and message
 * fields can hold an OFF mark instead of a value, so the program state is what gets saved.
 */
#include "settings/options/AlarmModel.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "support/ClockWindow.h"
#include "support/Conversions.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"

#include <QRegularExpression>

// Kept in English as the model's marks; the page translates them as it shows them.
const QString AlarmModel::SoundOff =
    QStringLiteral(QT_TRANSLATE_NOOP("AlarmModel", "Sound is OFF"));
const QString AlarmModel::MessageOff =
    QStringLiteral(QT_TRANSLATE_NOOP("AlarmModel", "Message is OFF"));

namespace {
struct BoxRule
{
    const char *name;
    int limit;
};
// Indexed by box number, so the order must stay that of Hours, Minutes and Seconds.
constexpr BoxRule Rules[3] = {{QT_TRANSLATE_NOOP("AlarmModel", "hours"), 23},
                              {QT_TRANSLATE_NOOP("AlarmModel", "minutes"), 59},
                              {QT_TRANSLATE_NOOP("AlarmModel", "seconds"), 59}};
} // namespace

TimeEntry CheckTimeEntry(const QString &text, int limit)
{
    // Empty must pass: SetBox clears a refused box to it, and Save turns it into 00.
    if (text.isEmpty()) return TimeEntry::Accepted;
    static const QRegularExpression number(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (!number.match(text).hasMatch()) return TimeEntry::NotWhole;
    // The pattern lets a fraction through and the conversion rounds half to even: with limit 59,
    // "58.5" counts as 58 and passes, while "59.5" counts as 60 and is out of range.
    const qint16 value = Convert::toInt16(text);
    return value < 0 || value > limit ? TimeEntry::OutOfRange : TimeEntry::Accepted;
}

// An empty box counts as zero, giving "00"; "7" gives "07".
QString TwoDigitEntry(const QString &text)
{
    const int value = text.isEmpty() ? 0 : Convert::toInt16(text);
    return TwoDigits(value);
}

bool AcceptTimeEntry(QObject *owner, int box, const QString &text)
{
    const BoxRule &rule = Rules[box];
    QString message;
    switch (CheckTimeEntry(text, rule.limit)) {
    case TimeEntry::Accepted:
        return true;
    case TimeEntry::OutOfRange:
        message = AlarmModel::tr("The %1 value you have specified is out of range, it must be "
                                 "between 00 and %2");
        break;
    case TimeEntry::NotWhole:
        message = AlarmModel::tr("You must enter an integer between 00 and %2 for the %1 value");
        break;
    }
    // arg() fills the lowest-numbered marker first, wherever it stands, so the name goes to %1 and
    // the limit to %2 even in the text that has %2 first.
    platform().messageBox(owner, message.arg(AlarmModel::tr(rule.name)).arg(rule.limit),
                          AlarmModel::tr("Horavell Validation Error"), MsgIcon::Warning,
                          MsgButtons::Ok);
    return false;
}

AlarmModel::AlarmModel(QObject *owner, QObject *parent) : QObject(parent), m_owner(owner)
{
}

// Each step has its own trap call, so one unreadable value does not keep the others from loading.
void AlarmModel::Load(Trap &trap)
{
    ProgramState &st = State();
    trap([&] { SetAlarmOn(Convert::toBool(st.AlarmEnabled)); });
    trap([&] { st.AlarmTime = Read::OptionsAlarmTime.read(); });
    if (!st.AlarmTime.isEmpty()) {
        // The parts are cut by position: "07:30:15" gives "07", "30" and "15". This relies on two
        // digits a part, which Save writes.
        trap([&] { SetBox(Hours, st.AlarmTime.left(2)); });
        trap([&] { SetBox(Minutes, st.AlarmTime.mid(3, 2)); });
        trap([&] { SetBox(Seconds, st.AlarmTime.right(2)); });
    }
    trap([&] { m_sound = settings().get(Keys::AlarmSound); });
    trap([&] { m_message = Read::OptionsAlarmMessage.read(); });
    // The program state takes both texts before the OFF marks replace empty ones below; in the
    // other order a mark would be saved as a message or a sound path.
    trap([&] { st.AlarmMessage = m_message; });
    trap([&] { st.AlarmSound = m_sound; });
    trap([&] {
        if (m_sound.isEmpty()) m_sound = SoundOff;
        if (m_message.isEmpty()) m_message = MessageOff;
    });
    trap([&] {
        m_testMessageEnabled = !st.AlarmMessage.isEmpty();
        m_testSoundEnabled = !st.AlarmSound.isEmpty();
    });
    // Needed even though SetAlarmOn calls it, since that returns early when the state is unchanged
    // and ran before the sound and message were known.
    trap([&] { enableHandling(); });
    emit changed();
}

void AlarmModel::SetAlarmOn(bool on)
{
    if (on == m_on) return;
    m_on = on;
    enableHandling();
    emit changed();
}

// Emits nothing itself; both callers emit changed() afterwards.
void AlarmModel::enableHandling()
{
    m_boxesEnabled = m_chooseSoundEnabled = m_chooseMessageEnabled = m_on;
    if (!m_on) {
        m_testSoundEnabled = m_testMessageEnabled = false;
        return;
    }
    // A test button whose box shows the OFF text keeps its state.
    if (m_sound != SoundOff) m_testSoundEnabled = true;
    if (m_message != MessageOff) m_testMessageEnabled = true;
}

// The text is stored and announced before it is checked, so a refused entry is then cleared by a
// second change. For hours, "24" is stored, the warning shows, and the box becomes empty. The
// inner call ends there because an empty text is accepted.
void AlarmModel::SetBox(Box b, const QString &text)
{
    QString &current = m_boxes[size_t(b)];
    if (text == current) return;
    current = text;
    emit changed();
    if (AcceptTimeEntry(m_owner, b, text)) return;
    SetBox(b, QString());
}

void AlarmModel::ChooseSound()
{
    // A chooser: failures leave everything as it was, without a word.
    Trap trap(QString(), Trap::Kind::Silent);
    QString start;
    // Without a starting path no dialog opens.
    if (!trap([&] { start = settings().get(Keys::AlarmPreviousPath); })) return;
    QString chosen;
    trap([&] {
        // The sound theme's .oga files play as well as the classic .wav.
        chosen = ShowOpenDialog(start, m_owner, tr("Select Wave Sound..."),
                                tr("Wave Files (*.wav;*.oga)"), QStringLiteral("*.wav;*.oga"));
    });
    // Empty after a failed dialog too, as the trap leaves the text untouched.
    if (chosen.isEmpty()) return;
    State().AlarmSound = chosen;
    m_sound = chosen;
    m_testSoundEnabled = true;
    // Stored at once, without waiting for Save, and as the full path of the file rather than its
    // folder.
    trap([&] { settings().set(Keys::AlarmPreviousPath, chosen); });
    emit changed();
}

void AlarmModel::TestSound() const
{
    Trap trap(QString(), Trap::Kind::Silent);
    trap([&] {
        // The player the alarm itself uses.
        if (m_sound != SoundOff) platform().playSound(m_sound);
    });
}

void AlarmModel::ChooseMessage()
{
    // The mark is not offered for editing, or confirming it unchanged would make it a real
    // message.
    const QString initial = m_message == MessageOff ? QString() : m_message;
    const std::optional<QString> entered = platform().inputBox(
        m_owner,
        tr("Please enter the message that you would like to display when the alarm "
           "is activated:\r\rNote: To turn off, leave message blank or press Cancel"),
        tr("Horavell Alarm Message"), initial);
    ProgramState &st = State();
    // Cancel and a blank entry both end as an empty text, which turns the message off.
    st.AlarmMessage = entered.value_or(QString());
    if (!st.AlarmMessage.isEmpty()) {
        m_message = st.AlarmMessage;
        m_testMessageEnabled = true;
    } else {
        m_message = MessageOff;
        m_testMessageEnabled = false;
    }
    emit changed();
}

// The title shows the time last loaded or saved, not edits still in the boxes.
void AlarmModel::TestMessage() const
{
    const ProgramState &st = State();
    platform().messageBox(m_owner, st.AlarmMessage,
                          tr("Horavell Alarm Notification - ") + st.AlarmTime, MsgIcon::None,
                          MsgButtons::Ok);
}

void AlarmModel::Save(Trap &trap)
{
    ProgramState &st = State();
    if (m_on) {
        // Every entry the boxes accepted, as the two digits the alarm compares.
        for (Box b : {Hours, Minutes, Seconds})
            trap([&] { SetBox(b, TwoDigitEntry(box(b))); });
        // Must follow the padding above: boxes "7", empty and "5" give "07:00:05".
        trap([&] { st.AlarmTime = box(Hours) + u':' + box(Minutes) + u':' + box(Seconds); });
        trap([&] { settings().set(Keys::AlarmTime, st.AlarmTime); });
        trap([&] {
            // The store is written first, so if that fails the program state keeps its old value.
            settings().set(Keys::AlarmEnabled, true);
            st.AlarmEnabled = QStringLiteral("True");
        });
    } else {
        // The time as it was: the boxes are not read.
        trap([&] { settings().set(Keys::AlarmTime, st.AlarmTime); });
        trap([&] {
            settings().set(Keys::AlarmEnabled, false);
            st.AlarmEnabled = QStringLiteral("False");
        });
    }
    // Taken from the program state, where "no sound" is an empty text and not the OFF mark.
    trap([&] { settings().set(Keys::AlarmSound, st.AlarmSound); });
    trap([&] { settings().set(Keys::AlarmMessage, st.AlarmMessage); });
}
