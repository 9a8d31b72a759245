#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

// How wrong this computer's clock was found, as the sync window shows it.
struct ClockError
{
    qint64 errorUs = 0;        // the clock less the true time: positive when fast
    qint64 uncertaintyUs = 0;  // either way
    bool wholeSeconds = false; // a daytime time: only its second is known
};

// An SNTP measurement: offset is the server's time less the clock's, delay
// the round trip; the true time lies within half the delay of the measure.
ClockError SntpError(qint64 offsetUs, qint64 delayUs);

// A daytime time: the clock's UTC when the reply arrived against the middle of
// the second the server sent (it truncates), within half a day either way.
ClockError DaytimeError(const QTime &serverUtc, const QDateTime &clockUtcAtArrival);

// "clock 0.023 s fast ± 0.004 s", then shorter forms of it for a narrow place:
// without "clock", then without the uncertainty. A daytime error is in whole
// seconds, "± 1 s".
QStringList ClockErrorTexts(const ClockError &e);

// A step of the clock in seconds, signed, to the millisecond: "+10800.000".
QString StepText(qint64 stepUs);
