#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// An alarm as the missed-alarm rule needs it: its time ("hh:mm:ss"), its
// message, and the days it rings (Qt::DayOfWeek, 1 Monday to 7 Sunday;
// none: every day).
struct AlarmPlan
{
    int number = 1;
    QString time;
    QString message;
    QList<int> days;
};

struct MissedAlarm
{
    int number = 1;
    QString time;
    QString message;
    QDateTime at; // the moment it should have rung
};

// The alarms whose moment (AlarmMoment) came after lastSeen and more than
// rungWithinMs before now (closer, the tick still rings them: up to 60 s
// after a sleep; at start-up the first tick covers only its own second),
// within the 24 hours before now; each alarm once, at its latest such moment,
// earliest first. Nothing without a valid lastSeen, or when now is not after it.
QList<MissedAlarm> MissedAlarms(const QDateTime &lastSeen, const QDateTime &now,
                                const QList<AlarmPlan> &alarms, qint64 rungWithinMs = 60000);
inline constexpr qint64 FirstTickCoversMs = 1000;

// [Alarm] LastSeen: when the program last saw the clock, in UTC.
QString LastSeenText(const QDateTime &at);
// Nothing for an empty or unreadable text.
std::optional<QDateTime> ParseLastSeen(const QString &text);

// Keeps [Alarm] LastSeen: written a minute after the first tick, then at
// least once an hour from the clock's own tick (no timer of its own), and at
// once when the tick shows the clock jumped (a sleep, a step); the caller
// stores it at shut-down.
class LastSeen
{
public:
    // The stored time; nothing when none is stored or it does not read.
    static std::optional<QDateTime> stored();
    // Writes now; a failing write is left unsaid (it is tried again).
    void store(const QDateTime &now);
    // Each tick. After a gap (the clock went forward more than a minute
    // between two ticks: a sleep, a step), the time of the tick before it,
    // from which the caller tells the alarms missed meanwhile.
    std::optional<QDateTime> tick(const QDateTime &now);

    static constexpr qint64 GapMs = 60000;
    static constexpr qint64 StoreEveryMs = 3600000;

private:
    QDateTime m_previous; // the last tick
    QDateTime m_stored;   // the last write
};
