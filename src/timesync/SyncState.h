#pragma once
#include "support/Platform.h"

#include <QString>
#include <QTime>

// The state of one open sync window.
struct SyncState
{
    // The new local time as text parts holding whole numbers; parts moved by
    // BiasCalc lose their leading zero until the next tick pads them.
    QString NewHours;
    QString NewMinutes;
    QString NewSeconds;
    QString NewTime; // empty until a server time has been accepted

    float AdjustedUtcBias = 0; // hours, east positive ("UTC Adjust")
    float SystemUtcBias = 0;   // hours, east positive, as last read from the system
    // The system offset to the minute, and whether the adjustment is still that
    // offset (no scroll since): quarter-hour zones are then moved exactly.
    int SystemOffsetMinutes = 0;
    bool AdjustIsSystem = false;
    bool TimeRetrieved = false;
    bool TimeSynced = false;
    TimeZoneRecord ZoneInfo;

    // What Update writes from: the server's UTC time, the monotonic instant
    // (ms) its reply arrived, the adjustment applied to it (seconds), and
    // whether that was the system's own offset, which then follows the
    // system. The one-second display drifts; these do not.
    QTime ServerUtc;
    qint64 AcceptedAtMs = 0;
    int AppliedAdjustSeconds = 0;
    bool AdjustFollowsSystem = false;
    // An SNTP time also brings how far this clock is off (the server's time
    // less the clock's): Update steps by that, which no time passing changes.
    bool Measured = false;
    qint64 OffsetUs = 0;
};
