#include "timesync/TimeZoneInfo.h"

#include "support/Conversions.h"

#include <cmath>

namespace {
int westMinutes(int eastSeconds)
{
    return int(std::lround(-eastSeconds / 60.0));
}

// The extra offset of the zone's daylight time in seconds east: the one in
// force, else that of the nearest transition into daylight time.
int daylightSeconds(const QTimeZone &zone, const QDateTime &at)
{
    if (zone.isDaylightTime(at)) return zone.daylightTimeOffset(at);
    if (!zone.hasDaylightTime()) return 0;
    const QTimeZone::OffsetData next = zone.nextTransition(at);
    if (next.atUtc.isValid() && next.daylightTimeOffset != 0) return next.daylightTimeOffset;
    const QTimeZone::OffsetData previous = zone.previousTransition(at);
    if (previous.atUtc.isValid()) {
        if (previous.daylightTimeOffset != 0) return previous.daylightTimeOffset;
        const QTimeZone::OffsetData before = zone.previousTransition(previous.atUtc);
        if (before.atUtc.isValid() && before.daylightTimeOffset != 0)
            return before.daylightTimeOffset;
    }
    return 0;
}
} // namespace

const QString ZoneUnreadableText =
    QStringLiteral("Your system time zone information is not recognised");

TimeZoneRecord TimeZoneRecordFor(const QTimeZone &zone, const QDateTime &at)
{
    TimeZoneRecord r;
    if (!zone.isValid()) return r;
    r.valid = true;
    r.daylightInForce = zone.isDaylightTime(at);
    r.bias = westMinutes(zone.standardTimeOffset(at));
    r.standardBias = 0;
    r.daylightBias = westMinutes(daylightSeconds(zone, at));
    r.standardName = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName);
    r.daylightName = zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName);
    return r;
}

QString TrimAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul < 0) return text.trimmed();
    return text.left(nul);
}

QString TimeZoneMessage(const SyncState &s)
{
    const QString rule(60, u'-');
    const TimeZoneRecord &z = s.ZoneInfo;
    const QStringList lines{
        QStringLiteral("System UTC Bias: ") + Convert::numberText(s.SystemUtcBias) +
            QStringLiteral(" hours"),
        QStringLiteral("Adjusted UTC Bias: ") + Convert::numberText(s.AdjustedUtcBias) +
            QStringLiteral(" hours"),
        rule,
        QStringLiteral("Standard Time Zone: ") + TrimAtNull(z.standardName),
        QStringLiteral("Standard Time Bias: ") + QString::number(z.standardBias) +
            QStringLiteral(" mins"),
        rule,
        QStringLiteral("Daylight Time Zone: ") + TrimAtNull(z.daylightName),
        QStringLiteral("Daylight Time Bias: ") + QString::number(z.daylightBias) +
            QStringLiteral(" mins"),
    };
    return lines.join(QStringLiteral("\r\n"));
}
