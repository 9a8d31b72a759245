#pragma once
#include <QtGlobal>

// Milliseconds on a clock that only runs forward, whatever is done to the
// computer's clock: for time that really passed.
qint64 MonotonicMs();
// The same clock in microseconds, for a measurement finer than a millisecond.
qint64 MonotonicUs();
// The computer's own clock, microseconds since 1970 UTC: what a time server
// measures against.
qint64 WallClockUs();
