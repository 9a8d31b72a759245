/*
 * Stores and loads alarms by number. Alarm 1 goes through the typed settings keys; the others are
 * read and written as plain text in the section AlarmSection names, where the presence of a Time
 * entry is what makes the alarm exist. Reading checks nothing: AlarmOn decides from the texts
 * whether an alarm can ring.
 */
#include "app/AlarmList.h"

#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/Conversions.h"
#include "support/ProgramState.h"

namespace {
QString text(int number, const char *key)
{
    return SettingsStore::ReadSetting(AlarmSection(number), QLatin1String(key), QString());
}
} // namespace

QString AlarmSection(int number)
{
    return number == 1 ? QStringLiteral("Alarm") : QStringLiteral("Alarm%1").arg(number);
}

bool IsExtraAlarmSection(const QString &section)
{
    // Alarm 1 and a name such as Alarm10 match nothing here; alarm4 matches at n = 4.
    for (int n = 2; n <= AlarmCount; ++n)
        if (section.compare(AlarmSection(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool AlarmStored(int number)
{
    return number == 1 || (number >= 2 && number <= AlarmCount &&
                           SettingsStore::Contains(AlarmSection(number), QStringLiteral("Time")));
}

StoredAlarm ReadStoredAlarm(int number)
{
    StoredAlarm a;
    a.number = number;
    if (number == 1) {
        a.enabled = Read::AlarmEnabledText.read();
        a.time = settings().get(Keys::AlarmTime);
        a.sound = settings().get(Keys::AlarmSound);
        a.message = settings().get(Keys::AlarmMessage);
        a.days = settings().get(Keys::AlarmDays);
        return a;
    }
    a.enabled = text(number, "Enabled");
    a.time = text(number, "Time");
    a.sound = text(number, "Sound");
    a.message = text(number, "Message");
    a.days = text(number, "Days");
    return a;
}

// The on argument decides what is stored; a.enabled is not looked at.
void WriteStoredAlarm(const StoredAlarm &a, bool on)
{
    // Lives until the return, so that the five values are written as one action.
    Settings::Action action;
    if (a.number == 1) {
        settings().set(Keys::AlarmTime, a.time);
        settings().set(Keys::AlarmEnabled, on);
        settings().set(Keys::AlarmSound, a.sound);
        settings().set(Keys::AlarmMessage, a.message);
        settings().set(Keys::AlarmDays, a.days);
        return;
    }
    const QString section = AlarmSection(a.number);
    SettingsStore::WriteSetting(section, QStringLiteral("Enabled"),
                                on ? QStringLiteral("True") : QStringLiteral("False"));
    SettingsStore::WriteSetting(section, QStringLiteral("Time"), a.time);
    SettingsStore::WriteSetting(section, QStringLiteral("Sound"), a.sound);
    SettingsStore::WriteSetting(section, QStringLiteral("Message"), a.message);
    SettingsStore::WriteSetting(section, QStringLiteral("Days"), a.days);
}

void EraseStoredAlarm(int number)
{
    if (number >= 2 && number <= AlarmCount) SettingsStore::EraseSection(AlarmSection(number));
}

bool AlarmOn(const StoredAlarm &a)
{
    // An empty days text reads as every day, but one unknown name, as in "Mon,Foo", makes the
    // whole text unreadable and the alarm off.
    return Convert::tryBool(a.enabled) == true && AlarmTimeOf(a.time).isValid() &&
           ParseAlarmDays(a.days).has_value();
}

void SaveAlarm(const StoredAlarm &alarm, bool on)
{
    // Alarm 1 is also held in ProgramState, which has to follow what is stored.
    if (alarm.number == 1) {
        ProgramState &st = State();
        st.AlarmTime = alarm.time;
        st.AlarmEnabled = on ? QStringLiteral("True") : QStringLiteral("False");
        st.AlarmSound = alarm.sound;
        st.AlarmMessage = alarm.message;
    }
    WriteStoredAlarm(alarm, on);
}

int FreeAlarmNumber()
{
    // A gap is filled first: with 2 and 4 stored, the answer is 3.
    for (int n = 2; n <= AlarmCount; ++n)
        if (!AlarmStored(n)) return n;
    return 0;
}
