/*
 * Turns a Qt time zone at a given moment into bias minutes and names: the standard offset becomes
 * the base bias, and the daylight offset a separate bias, looked up even while standard time is in
 * force.
 */
#include "support/linux/ZoneRecord.h"

#include <cmath>

namespace {
int westMinutes(int eastSeconds)
{
    // Qt counts seconds east, hence the sign: 3600 gives -60, -18000 gives 300.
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
        // A last transition that ended daylight time carries offset 0, so the one before it is
        // tried; this serves a zone with no later transitions.
        const QTimeZone::OffsetData before = zone.previousTransition(previous.atUtc);
        if (before.atUtc.isValid() && before.daylightTimeOffset != 0)
            return before.daylightTimeOffset;
    }
    return 0;
}
} // namespace

TimeZoneRecord TimeZoneRecordFor(const QTimeZone &zone, const QDateTime &at)
{
    TimeZoneRecord r;
    if (!zone.isValid()) return r;
    r.valid = true;
    r.daylightInForce = zone.isDaylightTime(at);
    r.bias = westMinutes(zone.standardTimeOffset(at));
    // The base bias already holds the whole standard offset.
    r.standardBias = 0;
    r.daylightBias = westMinutes(daylightSeconds(zone, at));
    r.standardName = zone.displayName(QTimeZone::StandardTime, QTimeZone::LongName);
    r.daylightName = zone.displayName(QTimeZone::DaylightTime, QTimeZone::LongName);
    return r;
}
