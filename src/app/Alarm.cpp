#include "app/Alarm.h"

#include <QStringList>
#include <QTimeZone>

namespace {

constexpr qint64 DayMs = 24 * 3600 * 1000;

// The offset from UTC, in milliseconds, of like's clock at the instant ms.
qint64 offsetAt(const QDateTime &like, qint64 ms)
{
    QDateTime at = like;
    at.setMSecsSinceEpoch(ms);
    return qint64(at.offsetFromUtc()) * 1000;
}

} // namespace

qint64 AlarmMoment(const QDate &day, const QTime &time, const QDateTime &like)
{
    // The reading as if it were UTC; an instant t reads it when t + offset(t) equals it.
    const qint64 reading = QDateTime(day, time, Qt::UTC).toMSecsSinceEpoch();
    const qint64 early = offsetAt(like, reading - DayMs), late = offsetAt(like, reading + DayMs);
    const qint64 first = reading - qMax(early, late), second = reading - qMin(early, late);
    const bool firstReads = offsetAt(like, first) == reading - first;
    const bool secondReads = offsetAt(like, second) == reading - second;
    if (firstReads) return first; // also the first pass of a repeated reading
    if (secondReads) return second;
    // Skipped: the clock jumps from before the reading to after it between
    // the two candidates; the jump is the first instant with the later offset.
    qint64 lo = qMin(first, second), hi = qMax(first, second);
    const qint64 before = offsetAt(like, lo);
    while (hi - lo > 1) {
        const qint64 mid = lo + (hi - lo) / 2;
        (offsetAt(like, mid) == before ? lo : hi) = mid;
    }
    return hi;
}

qint64 AlarmCheck::moment(const QDate &day, const QTime &at, const QDateTime &now)
{
    // Found again when the zone or its offset changes.
    const Qt::TimeSpec spec = now.timeSpec();
    const QTimeZone zone = spec == Qt::TimeZone ? now.timeZone() : QTimeZone();
    const int offset = now.offsetFromUtc();
    for (const Found &f : m_found)
        if (f.day == day && f.at == at && f.offset == offset && f.spec == spec && f.zone == zone)
            return f.moment;
    Found &f = m_found[m_nextFound];
    m_nextFound = (m_nextFound + 1) % 2;
    f = {day, at, spec, zone, offset, AlarmMoment(day, at, now)};
    return f.moment;
}

QTime AlarmTimeOf(const QString &text)
{
    if (text.size() != 8 || text[2] != u':' || text[5] != u':') return {};
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        const QChar hi = text[3 * i], lo = text[3 * i + 1];
        if (hi < u'0' || hi > u'9' || lo < u'0' || lo > u'9') return {};
        parts[i] = (hi.unicode() - u'0') * 10 + lo.unicode() - u'0';
    }
    return QTime(parts[0], parts[1], parts[2]); // invalid past 23:59:59
}

namespace {
constexpr const char *DayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
bool onDay(quint8 days, const QDate &day)
{
    return days & (1u << (day.dayOfWeek() - 1));
}
} // namespace

QString AlarmDayName(int dayOfWeek)
{
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? QLatin1String(DayNames[dayOfWeek - 1]) : QString();
}

std::optional<AlarmDays> ParseAlarmDays(const QString &text)
{
    const QString all = text.trimmed();
    if (all.isEmpty()) return AlarmDays{};
    if (all.compare(QLatin1String("Once"), Qt::CaseInsensitive) == 0)
        return AlarmDays{EveryDay, true};
    AlarmDays days{0, false};
    for (const QString &part : all.split(u',')) {
        const QString name = part.trimmed();
        int found = -1;
        for (int d = 0; d < 7; ++d)
            if (name.compare(QLatin1String(DayNames[d]), Qt::CaseInsensitive) == 0) found = d;
        if (found < 0) return std::nullopt;
        days.mask |= quint8(1u << found);
    }
    return days;
}

QString AlarmDaysText(const AlarmDays &days)
{
    if (days.once) return QStringLiteral("Once");
    if (days.mask == EveryDay) return QString();
    QStringList names;
    for (int d = 0; d < 7; ++d)
        if (days.mask & (1u << d)) names << QLatin1String(DayNames[d]);
    return names.join(u',');
}

std::optional<qint64> NextAlarmMoment(const QString &time, const AlarmDays &days,
                                      const QDateTime &now)
{
    const QTime at = AlarmTimeOf(time);
    if (!at.isValid() || !now.isValid() || days.mask == 0) return std::nullopt;
    const qint64 from = now.toMSecsSinceEpoch();
    for (int d = -1; d <= 8; ++d) {
        const QDate day = now.date().addDays(d);
        if (!onDay(days.mask, day)) continue;
        const qint64 moment = AlarmMoment(day, at, now);
        if (moment > from) return moment;
    }
    return std::nullopt;
}

bool AlarmCheck::due(const QString &alarmTime, const QDateTime &now, quint8 days)
{
    const QDateTime previous = m_previous.isValid() ? m_previous : now.addSecs(-1);
    m_previous = now;
    if (alarmTime != m_alarmText) {
        m_alarmText = alarmTime;
        m_alarmAt = AlarmTimeOf(alarmTime);
    }
    const QTime at = m_alarmAt;
    if (!at.isValid() || !previous.isValid() || !now.isValid()) return false;
    const qint64 from = previous.toMSecsSinceEpoch(), to = now.toMSecsSinceEpoch();
    if (to <= from) return false; // the clock stood still or was put back
    // Only readings near the tick's can have their moment inside it: offsets
    // differ by a few hours at most across a change of daylight saving.
    constexpr qint64 Slack = 4 * 3600 * 1000;
    const qint64 lowest = from + qMin(previous.offsetFromUtc(), now.offsetFromUtc()) * 1000 - Slack;
    const qint64 highest = to + qMax(previous.offsetFromUtc(), now.offsetFromUtc()) * 1000 + Slack;
    bool rings = false;
    // Yesterday's occurrence too, for a tick that crosses midnight.
    for (const QDate day : {now.date().addDays(-1), now.date()}) {
        if (day == m_settledDay && at == m_settledTime) continue;
        if (!onDay(days, day)) continue;
        const qint64 reading = QDateTime(day, at, Qt::UTC).toMSecsSinceEpoch();
        if (reading <= lowest || reading > highest) continue;
        const qint64 moment = this->moment(day, at, now);
        if (from < moment && moment <= to) {
            m_settledDay = day;
            m_settledTime = at;
            rings = rings || to - moment <= AlarmLatenessMs;
        }
    }
    return rings;
}
