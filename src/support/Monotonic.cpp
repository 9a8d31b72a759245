#include "support/Monotonic.h"

#include <QElapsedTimer>

qint64 MonotonicMs()
{
    static const QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}
