/*
 * Keeps two results from one accepted server time: text parts that the tick advances for display,
 * and the UTC time, arrival instant and adjustment from which the clock step is computed.
 * AcceptServerTime fills both, so it must run before AdvanceNewTime or the step functions.
 * BiasCalc reads the zone and adjustment already in the state. Day wraps are left to
 * WithinHalfDay, so intermediate sums may leave the day.
 */
#include "timesync/UtcBias.h"

#include "support/ClockFormat.h"
#include "support/Conversions.h"

#include <cmath>

namespace {
int hourForward(int h)
{
    return h > 22 ? 0 : h + 1;
}
int hourBack(int h)
{
    return h == 0 ? 23 : h - 1;
}

// A part one character long gets a leading "0".
QString twoDigits(const QString &part)
{
    return part.size() == 1 ? TwoDigits(part.toInt()) : part;
}

void joinNewTime(SyncState &s)
{
    s.NewTime = s.NewHours + u':' + s.NewMinutes + u':' + s.NewSeconds;
}
} // namespace

BiasReset ResetBias(const TimeZoneRecord &zone)
{
    // Minutes west of UTC. For +5:45 this is -345, giving 57.5 tenths, which rounds to 58: a bias
    // of 5.8 and a scroll value of 12, while offsetMinutes keeps the exact 345.
    const int total = -UtcOffsetSeconds(zone) / 60;
    // Tenths of an hour are total / 6 minutes; halves of a tenth are exact in
    // binary, so the tie goes to the even digit as intended.
    const auto tenths = static_cast<long long>(std::nearbyint(-double(total) / 6.0));
    BiasReset r;
    r.offsetMinutes = -total;
    r.systemUtcBias = float(double(tenths) / 10.0);
    if (r.systemUtcBias >= -12.0f && r.systemUtcBias <= 12.0f)
        r.scrollValue = int(std::nearbyint(r.systemUtcBias * 2.0f));
    return r;
}

QString BiasLabelText(float hours)
{
    const QString n = Convert::numberText(hours);
    return hours > 0 ? u'+' + n : n;
}

void BiasCalc(SyncState &s)
{
    const float adjust = s.AdjustedUtcBias;
    const int wholeHours = int(std::fabs(adjust));
    if (!s.ZoneInfo.valid || adjust == 0) return;
    int hours = s.NewHours.toInt();
    int minutes = s.NewMinutes.toInt();
    if (s.AdjustIsSystem && s.SystemOffsetMinutes % 30 != 0) {
        // Whole hours alone would set a Nepal clock 45 minutes wrong.
        const int day = 24 * 60;
        // The second remainder folds a negative sum back into the day. 20:30 plus 345 minutes is
        // 1575, which becomes 135, or 02:15.
        const int moved = ((hours * 60 + minutes + s.SystemOffsetMinutes) % day + day) % day;
        if (moved / 60 != hours) s.NewHours = QString::number(moved / 60);
        if (moved % 60 != minutes) s.NewMinutes = QString::number(moved % 60);
        return;
    }
    bool hoursMoved = false, minutesMoved = false;
    for (int i = 0; i < wholeHours; ++i) {
        hours = adjust < 0 ? hourBack(hours) : hourForward(hours);
        hoursMoved = true;
    }
    // At -3.5, 02:10 first goes back three hours to 23:10, then borrows another hour here and ends
    // at 22:40.
    if (Convert::numberText(adjust).endsWith(QStringLiteral(".5"))) {
        if (adjust < 0) {
            if (minutes >= 30) {
                minutes -= 30;
            } else {
                hours = hourBack(hours);
                hoursMoved = true;
                minutes += 30;
            }
        } else if (minutes > 29) {
            hours = hourForward(hours);
            hoursMoved = true;
            minutes -= 30;
        } else {
            minutes += 30;
        }
        minutesMoved = true;
    }
    // Unmoved parts are not rewritten, so they keep their two digits.
    if (hoursMoved) s.NewHours = QString::number(hours);
    if (minutesMoved) s.NewMinutes = QString::number(minutes);
}

void AcceptServerTime(SyncState &s, const QTime &serverUtc, qint64 arrivedAtMs,
                      std::optional<qint64> offsetUs)
{
    s.NewHours = TwoDigits(serverUtc.hour());
    s.NewMinutes = TwoDigits(serverUtc.minute());
    s.NewSeconds = TwoDigits(serverUtc.second());
    // Needs the three parts set above, and must precede the join, which copies them into NewTime.
    BiasCalc(s);
    joinNewTime(s);
    s.TimeRetrieved = true;
    s.ServerUtc = serverUtc;
    s.AcceptedAtMs = arrivedAtMs;
    // What BiasCalc applied, as the shown new time has it.
    const QTime moved(s.NewHours.toInt(), s.NewMinutes.toInt(), s.NewSeconds.toInt());
    // Can be a whole day out: 20:30 moved to 02:15 gives -65700, not 20700. The step functions
    // wrap that day away.
    s.AppliedAdjustSeconds = serverUtc.secsTo(moved);
    s.AdjustFollowsSystem = s.AdjustIsSystem;
    s.Measured = offsetUs.has_value();
    s.OffsetUs = offsetUs.value_or(0);
}

void AdvanceNewTime(SyncState &s)
{
    int hours = s.NewHours.toInt();
    int minutes = s.NewMinutes.toInt();
    int seconds = s.NewSeconds.toInt();
    if (seconds > 58) {
        seconds = 0;
        if (minutes > 58) {
            minutes = 0;
            hours = hourForward(hours);
            s.NewHours = QString::number(hours);
        } else {
            ++minutes;
        }
        s.NewMinutes = QString::number(minutes);
    } else {
        ++seconds;
    }
    s.NewSeconds = QString::number(seconds);
    // Also pads parts that BiasCalc left with one digit, even when this tick did not change them.
    s.NewHours = twoDigits(s.NewHours);
    s.NewMinutes = twoDigits(s.NewMinutes);
    s.NewSeconds = twoDigits(s.NewSeconds);
    joinNewTime(s);
}

int UtcOffsetSeconds(const TimeZoneRecord &zone)
{
    const int extra = zone.daylightInForce ? zone.daylightBias : zone.standardBias;
    // The record counts minutes west, hence the negation: -60 with a daylight bias of -60 in force
    // gives 7200.
    return -(zone.bias + extra) * 60;
}

qint64 WithinHalfDay(qint64 difference, qint64 day)
{
    // With a day of 86400, a difference of 86380 becomes -20; exactly half a day stays positive.
    const qint64 wrapped = (difference % day + day) % day;
    return wrapped > day / 2 ? wrapped - day : wrapped;
}

qint64 ClockStepMs(const SyncState &s, qint64 nowMs, const TimeZoneRecord &zoneNow,
                   const QDateTime &nowUtc)
{
    constexpr qint64 Day = 24LL * 3600 * 1000;
    const qint64 offset = qint64(UtcOffsetSeconds(zoneNow)) * 1000;
    const qint64 adjust = s.AdjustFollowsSystem ? offset : qint64(s.AppliedAdjustSeconds) * 1000;
    // nowMs must come from the same monotonic clock as AcceptedAtMs, so that changes to the system
    // clock do not count as time passed.
    const qint64 server = s.ServerUtc.msecsSinceStartOfDay() + (nowMs - s.AcceptedAtMs);
    const qint64 step = server + adjust - offset - nowUtc.toUTC().time().msecsSinceStartOfDay();
    return WithinHalfDay(step, Day);
}

qint64 ClockStepUs(const SyncState &s, qint64 nowMs, const TimeZoneRecord &zoneNow,
                   const QDateTime &nowUtc)
{
    if (!s.Measured) return ClockStepMs(s, nowMs, zoneNow, nowUtc) * 1000;
    constexpr qint64 Day = 24LL * 3600;
    const qint64 offset = UtcOffsetSeconds(zoneNow);
    const qint64 adjust = s.AdjustFollowsSystem ? offset : s.AppliedAdjustSeconds;
    // OffsetUs stays outside the wrap, so a clock that is days wrong is stepped by the full
    // amount.
    return s.OffsetUs + WithinHalfDay(adjust - offset, Day) * 1000000;
}

QDateTime UtcNow(const QDateTime &localNow, const TimeZoneRecord &zoneNow)
{
    // The local reading is labelled as UTC before the shift, so the record's offset is applied and
    // not Qt's own zone rules.
    return QDateTime(localNow.date(), localNow.time(), Qt::UTC).addSecs(-UtcOffsetSeconds(zoneNow));
}
