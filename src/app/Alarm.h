#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <optional>

inline constexpr qint64 AlarmLatenessMs = 60000;

// One alarm as it rings: its number (1 is [Alarm], 2 to 9 [Alarm2] to
// [Alarm9]), its time as stored, its sound and its message.
struct AlarmRing
{
    int number = 1;
    QString time;
    QString sound;
    QString message;
};

// The days an alarm rings on: bit 0 Monday to bit 6 Sunday; once rings at the
// next time reached, whatever the day, then is switched off.
inline constexpr quint8 EveryDay = 0x7f;
struct AlarmDays
{
    quint8 mask = EveryDay;
    bool once = false;
    bool operator==(const AlarmDays &) const = default;
};
// Empty (or blanks) is every day; else "Once" or a comma list of Mon to Sun,
// in any case, blanks around each; nothing for any other text.
std::optional<AlarmDays> ParseAlarmDays(const QString &text);
// As the file spells them: "" for every day, "Once", or "Mon,Wed" in week order.
QString AlarmDaysText(const AlarmDays &days);
// "Mon" to "Sun" for Qt's day of the week 1 to 7.
QString AlarmDayName(int dayOfWeek);
// "hh:mm:ss", two digits each, 24-hour; an invalid time otherwise.
QTime AlarmTimeOf(const QString &text);
// The next moment after now at which an alarm at time rings on days, in
// milliseconds since the epoch; nothing for a time that is no time.
std::optional<qint64> NextAlarmMoment(const QString &time, const AlarmDays &days,
                                      const QDateTime &now);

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
    // Whether the tick that brings the clock to now rings the alarm; only
    // the occurrences of the days in days count.
    bool due(const QString &alarmTime, const QDateTime &now, quint8 days = EveryDay);
    // The clock as start-up saw it: the first tick counts from there, so an
    // alarm whose moment falls inside a slow start-up still rings.
    void startAt(const QDateTime &now) { m_previous = now; }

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
