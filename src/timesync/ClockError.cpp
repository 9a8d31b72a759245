#include "timesync/ClockError.h"

#include "timesync/UtcBias.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {
constexpr qint64 DayMs = 24LL * 3600 * 1000;

// Rounded half away from zero to a whole number of units.
qint64 rounded(qint64 us, qint64 unit)
{
    const qint64 a = std::llabs(us);
    return (a + unit / 2) / unit * (us < 0 ? -1 : 1);
}

// Seconds of a magnitude: "0.023", or "3" for whole seconds.
QString seconds(qint64 us, bool whole)
{
    if (whole) return QString::number(std::llabs(rounded(us, 1000000)));
    const qint64 ms = std::llabs(rounded(us, 1000));
    return QStringLiteral("%1.%2").arg(ms / 1000).arg(ms % 1000, 3, 10, QLatin1Char('0'));
}
} // namespace

ClockError SntpError(qint64 offsetUs, qint64 delayUs)
{
    return {-offsetUs, qMax<qint64>(delayUs, 0) / 2, false};
}

ClockError DaytimeError(const QTime &serverUtc, const QDateTime &clockUtcAtArrival)
{
    const qint64 middle = qint64(serverUtc.msecsSinceStartOfDay()) + 500;
    const qint64 clock = clockUtcAtArrival.toUTC().time().msecsSinceStartOfDay();
    const qint64 ms = WithinHalfDay(clock - middle, DayMs);
    // Half a second of truncation, and as much again of rounding to seconds.
    return {ms * 1000, 1000000, true};
}

QStringList ClockErrorTexts(const ClockError &e)
{
    const QString size = seconds(e.errorUs, e.wholeSeconds);
    const QString within = seconds(e.uncertaintyUs, e.wholeSeconds);
    // What rounds to nothing is said as fast: "0.000 s fast", never "-0.000".
    if (rounded(e.errorUs, e.wholeSeconds ? 1000000 : 1000) >= 0)
        return {
            QCoreApplication::translate("ClockError", "clock %1 s fast ± %2 s").arg(size, within),
            QCoreApplication::translate("ClockError", "%1 s fast ± %2 s").arg(size, within),
            QCoreApplication::translate("ClockError", "%1 s fast").arg(size)};
    return {QCoreApplication::translate("ClockError", "clock %1 s slow ± %2 s").arg(size, within),
            QCoreApplication::translate("ClockError", "%1 s slow ± %2 s").arg(size, within),
            QCoreApplication::translate("ClockError", "%1 s slow").arg(size)};
}

QString StepText(qint64 stepUs)
{
    return (stepUs < 0 ? QStringLiteral("-") : QStringLiteral("+")) + seconds(stepUs, false);
}
