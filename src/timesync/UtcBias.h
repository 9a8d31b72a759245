#pragma once
#include "support/ClockFormat.h"
#include "support/Platform.h"
#include "timesync/SyncState.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// The offset arithmetic of the sync window, without the window.

struct BiasReset
{
    float systemUtcBias = 0; // hours east, one decimal
    int scrollValue = 0;     // half hours, -24 to 24; 0 when the offset is out of range
    int offsetMinutes = 0;   // the exact offset, east positive
};

// The system offset of a zone record. An unreadable record is taken as it is,
// as standard time.
BiasReset ResetBias(const TimeZoneRecord &zone);

// lblBias: "+" before a positive offset, shortest decimal form.
QString BiasLabelText(float hours);

// Moves NewHours and NewMinutes by AdjustedUtcBias: its whole hours and a half
// hour, nothing finer. Left unmoved when ZoneInfo could not be read. A zone
// whose own offset is not a whole or half hour (+5:45) is moved by that exact
// offset while the adjustment is still the system's.
void BiasCalc(SyncState &s);

// Takes a server time: the parts, BiasCalc, NewTime and what Update will write.
// An SNTP time brings the offset it measured.
void AcceptServerTime(SyncState &s, const QTime &serverUtc, qint64 arrivedAtMs,
                      std::optional<qint64> offsetUs = std::nullopt);

// The one-second tick's step of the running new time, with the carries.
void AdvanceNewTime(SyncState &s);

// The system's offset from UTC in seconds, east positive, as the record gives it.
int UtcOffsetSeconds(const TimeZoneRecord &zone);

// A difference of two times of day, as the shorter way round: within half a
// day either side (day: the length of a day in the difference's unit).
qint64 WithinHalfDay(qint64 difference, qint64 day);

// The step (ms) Update asks for: server UTC + time passed since the reply +
// the applied adjustment - the system's offset now - now UTC. Worked out in
// UTC, so a repeated or skipped hour of a daylight-saving change cannot make
// it wrong. An adjustment that was the system's offset is the offset now.
// Only the time of day is meant: the step lies within half a day, so the
// date stays except where the clock and the new time straddle midnight.
qint64 ClockStepMs(const SyncState &s, qint64 nowMs, const TimeZoneRecord &zoneNow,
                   const QDateTime &nowUtc);

// The step (µs) Update asks for. A daytime time: ClockStepMs. A measured
// (SNTP) one: the offset plus the applied adjustment less the system's offset
// now, that difference within half a day (zero unless UTC Adjust was moved).
qint64 ClockStepUs(const SyncState &s, qint64 nowMs, const TimeZoneRecord &zoneNow,
                   const QDateTime &nowUtc);

// Now in UTC, from the local clock and the record of the system's zone.
QDateTime UtcNow(const QDateTime &localNow, const TimeZoneRecord &zoneNow);

// "hh:mm:ss", 24-hour, as lblTime and lblNewTime show it.
inline QString ClockText(const QTime &time)
{
    return PeriodTimeText(time);
}
