/*
 * Reads two forward-running clocks and the system clock; MonotonicMs counts from its first call
 * and MonotonicUs from the steady clock's epoch, so their values cannot be subtracted from each
 * other.
 */
#include "support/Monotonic.h"

#include <QElapsedTimer>

#include <chrono>

qint64 MonotonicMs()
{
    static const QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

qint64 MonotonicUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 WallClockUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}
