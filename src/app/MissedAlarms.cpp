/*
 * Finds the alarms whose moment passed while the clock wasn't watched, and keeps the stored time
 * from which a later start can tell. LastSeen::tick compares each tick with the one before and
 * returns the earlier time after a gap, which fits MissedAlarms as lastSeen. The stored text is
 * UTC in whole seconds.
 */
#include "app/MissedAlarms.h"

#include "app/Alarm.h"
#include "settings/Settings.h"
#include "support/Failure.h"

#include <QTimeZone>
#include <algorithm>

namespace {
constexpr qint64 DayMs = 24 * 3600 * 1000;
} // namespace

QList<MissedAlarm> MissedAlarms(const QDateTime &lastSeen, const QDateTime &now,
                                const QList<AlarmPlan> &alarms, qint64 rungWithinMs)
{
    QList<MissedAlarm> missed;
    if (!lastSeen.isValid() || !now.isValid()) return missed;
    const qint64 to = now.toMSecsSinceEpoch() - rungWithinMs;
    // Both ends are exclusive. Last seen at 06:00 and now 08:00 with 60000 ms gives 06:00 to
    // 07:59: an alarm at 07:00 is missed, one at 07:59:30 is not.
    const qint64 from = std::max(lastSeen.toMSecsSinceEpoch(), now.toMSecsSinceEpoch() - DayMs);
    if (to <= from) return missed;
    for (const AlarmPlan &alarm : alarms) {
        const QTime at = QTime::fromString(alarm.time, QStringLiteral("hh:mm:ss"));
        if (!at.isValid()) continue;
        // Two days back covers 24 hours whatever the offsets of the zone.
        for (QDate day = now.date(); day >= now.date().addDays(-2); day = day.addDays(-1)) {
            if (!alarm.days.isEmpty() && !alarm.days.contains(day.dayOfWeek())) continue;
            const qint64 moment = AlarmMoment(day, at, now);
            if (moment <= from || moment >= to) continue;
            // Copying now keeps its time zone, so the moment is given in the caller's zone.
            QDateTime when = now;
            when.setMSecsSinceEpoch(moment);
            missed.append({alarm.number, alarm.time, alarm.message, when});
            break; // the latest only
        }
    }
    std::stable_sort(missed.begin(), missed.end(),
                     [](const MissedAlarm &a, const MissedAlarm &b) { return a.at < b.at; });
    return missed;
}

QString LastSeenText(const QDateTime &at)
{
    // The Z is plain text in the format; without toUTC a local time would be labelled as UTC.
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

std::optional<QDateTime> ParseLastSeen(const QString &text)
{
    QDateTime at = QDateTime::fromString(text.trimmed(), Qt::ISODate);
    if (!at.isValid()) return std::nullopt;
    return at.toUTC();
}

std::optional<QDateTime> LastSeen::stored()
{
    return ParseLastSeen(settings().get(Keys::AlarmLastSeen));
}

void LastSeen::store(const QDateTime &now)
{
    try {
        settings().set(Keys::AlarmLastSeen, LastSeenText(now));
        // Reached after a successful write alone, so a failed hourly write is still due at the
        // next tick.
        m_stored = now;
    } catch (const Failure &) {
        // Left for the next write: the tick reports nothing.
    }
}

std::optional<QDateTime> LastSeen::tick(const QDateTime &now)
{
    const QDateTime previous = std::exchange(m_previous, now);
    std::optional<QDateTime> gap;
    bool jumped = false;
    if (previous.isValid()) {
        const qint64 moved = previous.msecsTo(now);
        if (moved > GapMs) gap = previous;
        // A step backwards is stored at once but returns no gap.
        jumped = moved > GapMs || moved < -GapMs;
    }
    // The first write waits a minute: the start's first frames write nothing.
    if (!m_stored.isValid()) m_stored = now.addMSecs(GapMs - StoreEveryMs);
    if (jumped || std::abs(m_stored.msecsTo(now)) >= StoreEveryMs) store(now);
    return gap;
}
