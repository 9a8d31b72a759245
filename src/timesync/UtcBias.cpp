#include "timesync/UtcBias.h"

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

QString twoDigits(const QString &part)
{
    return part.size() == 1 ? u'0' + part : part;
}

void joinNewTime(SyncState &s)
{
    s.NewTime = s.NewHours + u':' + s.NewMinutes + u':' + s.NewSeconds;
}
} // namespace

BiasReset ResetBias(const TimeZoneRecord &zone)
{
    const int extra = zone.daylightInForce ? zone.daylightBias : zone.standardBias;
    const int total = zone.bias + extra;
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
        const int moved = ((hours * 60 + minutes + s.SystemOffsetMinutes) % day + day) % day;
        if (moved / 60 != hours)
            s.NewHours = QString::number(moved / 60);
        if (moved % 60 != minutes)
            s.NewMinutes = QString::number(moved % 60);
        return;
    }
    bool hoursMoved = false, minutesMoved = false;
    for (int i = 0; i < wholeHours; ++i) {
        hours = adjust < 0 ? hourBack(hours) : hourForward(hours);
        hoursMoved = true;
    }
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
    if (hoursMoved) s.NewHours = QString::number(hours);
    if (minutesMoved) s.NewMinutes = QString::number(minutes);
}

void AcceptServerTime(SyncState &s, const QTime &serverUtc, qint64 arrivedAtMs)
{
    s.NewHours = QStringLiteral("%1").arg(serverUtc.hour(), 2, 10, QLatin1Char('0'));
    s.NewMinutes = QStringLiteral("%1").arg(serverUtc.minute(), 2, 10, QLatin1Char('0'));
    s.NewSeconds = QStringLiteral("%1").arg(serverUtc.second(), 2, 10, QLatin1Char('0'));
    BiasCalc(s);
    joinNewTime(s);
    s.TimeRetrieved = true;
    s.AcceptedTime = QTime(s.NewHours.toInt(), s.NewMinutes.toInt(), s.NewSeconds.toInt());
    s.AcceptedAtMs = arrivedAtMs;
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
    s.NewHours = twoDigits(s.NewHours);
    s.NewMinutes = twoDigits(s.NewMinutes);
    s.NewSeconds = twoDigits(s.NewSeconds);
    joinNewTime(s);
}

QTime TimeToWrite(const SyncState &s, qint64 nowMs)
{
    // QTime wraps at midnight: only the time of day is written.
    return s.AcceptedTime.addMSecs(nowMs - s.AcceptedAtMs);
}

QDateTime MomentToWrite(const QDateTime &now, const QTime &timeOfDay)
{
    QDateTime best(now.date(), timeOfDay, now.timeSpec());
    for (const int days : {-1, 1}) {
        const QDateTime other(now.date().addDays(days), timeOfDay, now.timeSpec());
        if (qAbs(now.msecsTo(other)) < qAbs(now.msecsTo(best)))
            best = other;
    }
    return best;
}

QString ClockText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}
