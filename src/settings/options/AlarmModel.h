#pragma once
#include <QObject>
#include <QString>
#include <array>

class Trap;

// What a time box's validation makes of its text.
enum class TimeEntry { Accepted, OutOfRange, NotWhole };
// Empty text is accepted; a number (an optional sign, digits with a decimal
// point, blanks around) rounds half to even and must lie in 0 to limit.
TimeEntry CheckTimeEntry(const QString &text, int limit);
// An accepted entry as the alarm compares it: two digits, "00" when empty.
QString TwoDigitEntry(const QString &text);
// The validation of a time box (0 hours, 1 minutes, 2 seconds): true when
// its text is accepted, else the Alarm page's warning is shown over owner.
bool AcceptTimeEntry(QObject *owner, int box, const QString &text);

// The Alarm page without its widgets: the alarm switch, the three time
// boxes with their validation, the sound and message with their OFF texts,
// which controls are enabled, and loading and saving. The page shows it
// and forwards the user's actions; changed() tells it to show it again.
// A chosen sound or message is in force for the running alarm at once; the
// time and the switch only at Save.
class AlarmModel : public QObject
{
    Q_OBJECT
public:
    enum Box { Hours, Minutes, Seconds };
    static const QString SoundOff;   // "Sound is OFF"
    static const QString MessageOff; // "Message is OFF"

    // Boxes and choosers are owned by owner (the dialog).
    explicit AlarmModel(QObject *owner, QObject *parent = nullptr);

    bool alarmOn() const { return m_on; }
    const QString &box(Box b) const { return m_boxes[size_t(b)]; }
    // The read-only boxes' texts: the path or message, or the OFF text.
    const QString &soundShown() const { return m_sound; }
    const QString &messageShown() const { return m_message; }
    bool boxesEnabled() const { return m_boxesEnabled; }
    bool chooseSoundEnabled() const { return m_chooseSoundEnabled; }
    bool testSoundEnabled() const { return m_testSoundEnabled; }
    bool chooseMessageEnabled() const { return m_chooseMessageEnabled; }
    bool testMessageEnabled() const { return m_testMessageEnabled; }

    void Load(Trap &trap);
    void Save(Trap &trap);

    // A change of the switch runs the enable handling.
    void SetAlarmOn(bool on);
    // Every change of a box's text is validated; a wrong entry is answered
    // with a message and emptied.
    void SetBox(Box b, const QString &text);
    void ChooseSound();
    void TestSound() const;
    void ChooseMessage();
    void TestMessage() const;

signals:
    void changed();

private:
    void enableHandling();

    QObject *m_owner;
    bool m_on = false;
    std::array<QString, 3> m_boxes;
    QString m_sound;
    QString m_message;
    bool m_boxesEnabled = true;
    bool m_chooseSoundEnabled = true;
    bool m_testSoundEnabled = true;
    bool m_chooseMessageEnabled = true;
    bool m_testMessageEnabled = true;
};
