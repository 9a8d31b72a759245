#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

inline constexpr qint64 AlarmLatenessMs = 60000;

// The instant, in milliseconds since the epoch, at which a clock keeping
// like's time (its zone, or local time) first reads day and time or later:
// where daylight saving skips that reading, the instant of the jump; where it
// repeats it, the first pass.
qint64 AlarmMoment(const QDate &day, const QTime &time, const QDateTime &like);

// The daily alarm's check, made at every tick. The alarm at alarmTime
// ("hh:mm:ss", two digits each, 24-hour) rings in the tick that moves the
// clock over its moment (AlarmMoment) at most 60 seconds late: so a late tick
// that skips the alarm's second still rings, a machine that slept through it
// does not. Each day's alarm is settled by the first tick that passes it,
// rung or missed: a clock put back over it does not ring it again.
class AlarmCheck
{
public:
    // Whether the tick that brings the clock to now rings the alarm.
    bool due(const QString &alarmTime, const QDateTime &now);

private:
    qint64 moment(const QDate &day, const QTime &at, const QDateTime &now);

    QDateTime m_previous; // the clock at the last tick
    QString m_alarmText;  // the alarm time last asked for, and read
    QTime m_alarmAt;
    QDate m_settledDay; // the occurrence last passed
    QTime m_settledTime;
    // The moments last found, by day: the tick asks for the same ones twice a second.
    struct Found
    {
        QDate day;
        QTime at;
        Qt::TimeSpec spec = Qt::LocalTime;
        QTimeZone zone;
        int offset = 0;
        qint64 moment = 0;
    };
    Found m_found[2];
    int m_nextFound = 0;
};
