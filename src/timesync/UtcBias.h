#pragma once
#include "support/Platform.h"
#include "timesync/SyncState.h"

#include <QString>
#include <QDateTime>
#include <QTime>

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
void AcceptServerTime(SyncState &s, const QTime &serverUtc, qint64 arrivedAtMs);

// The one-second tick's step of the running new time, with the carries.
void AdvanceNewTime(SyncState &s);

// The time of day Update writes: the accepted time plus the time really
// passed since its reply arrived.
QTime TimeToWrite(const SyncState &s, qint64 nowMs);

// The moment Update sets: that time of day on the date of now, except where
// the clock and the new time straddle midnight, where it is the neighbouring
// day's - keeping the date there would set the clock a whole day wrong.
QDateTime MomentToWrite(const QDateTime &now, const QTime &timeOfDay);

// "hh:mm:ss", 24-hour, as lblTime and lblNewTime show it.
QString ClockText(const QTime &time);
