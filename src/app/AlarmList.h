#pragma once
#include "app/Alarm.h"

#include <QString>

// The stored alarms: alarm 1 is [Alarm], the Alarm tab's, alarms 2 to 9 are
// [Alarm2] to [Alarm9] with the same keys and Days.
inline constexpr int AlarmCount = 9;

struct StoredAlarm
{
    int number = 1;
    QString enabled; // the text as stored: the alarm is on when it reads as true
    QString time;    // "hh:mm:ss"
    QString sound;
    QString message;
    QString days;
};

QString AlarmSection(int number);
// Whether a section of the settings file is one of alarms 2 to 9 (as a hand
// edit spells it).
bool IsExtraAlarmSection(const QString &section);
// Alarm 1 is always there; another one when its section holds a time.
bool AlarmStored(int number);
StoredAlarm ReadStoredAlarm(int number);
// Written as one action; Enabled as "True" or "False".
void WriteStoredAlarm(const StoredAlarm &alarm, bool on);
// Alarms 2 to 9 only: alarm 1 is switched off instead.
void EraseStoredAlarm(int number);
// Whether a stored alarm rings at all: on, a time, and days that read.
bool AlarmOn(const StoredAlarm &alarm);
// Saved as the Alarms window saves an alarm: alarm 1's values are then also
// the alarm in use, as the Alarm tab's OK makes them.
void SaveAlarm(const StoredAlarm &alarm, bool on);
// The first number from 2 up that holds no alarm; 0 when all nine are there.
int FreeAlarmNumber();
