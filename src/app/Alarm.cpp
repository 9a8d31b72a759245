#include "app/Alarm.h"

#include <QRegularExpression>

bool AlarmDue(const QString &alarmTime, const QDateTime &previous, const QDateTime &now)
{
    static const QRegularExpression form(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    if (!form.match(alarmTime).hasMatch())
        return false;
    const QTime at = QTime::fromString(alarmTime, QStringLiteral("HH:mm:ss"));
    if (!at.isValid() || !previous.isValid() || !now.isValid())
        return false;
    // Today's occurrence, or yesterday's when the tick crossed midnight.
    for (const QDate day : {now.date(), now.date().addDays(-1)}) {
        const QDateTime moment(day, at, now.timeSpec());
        if (previous < moment && moment <= now && moment.msecsTo(now) <= AlarmLatenessMs)
            return true;
    }
    return false;
}
