#pragma once
#include <QDateTime>
#include <QString>

// Whether the daily alarm at alarmTime ("hh:mm:ss", two digits each, 24-hour)
// falls due in the tick that moves the clock from previous to now: its
// moment lies after the previous tick and not after this one, and at most
// 60 seconds back. So it rings once per occurrence, also when a late tick
// skips its second, but not after the machine slept through it.
bool AlarmDue(const QString &alarmTime, const QDateTime &previous, const QDateTime &now);

inline constexpr qint64 AlarmLatenessMs = 60000;
