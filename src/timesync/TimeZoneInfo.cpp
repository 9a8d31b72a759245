#include "timesync/TimeZoneInfo.h"

#include "support/Conversions.h"

const QString ZoneUnreadableText =
    QStringLiteral("Your system time zone information is not recognised");

QString TrimAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul < 0) return text.trimmed();
    return text.left(nul);
}

QString TimeZoneMessage(const SyncState &s)
{
    const QString rule(60, u'-');
    const TimeZoneRecord &z = s.ZoneInfo;
    const QStringList lines{
        QStringLiteral("System UTC Bias: ") + Convert::numberText(s.SystemUtcBias) +
            QStringLiteral(" hours"),
        QStringLiteral("Adjusted UTC Bias: ") + Convert::numberText(s.AdjustedUtcBias) +
            QStringLiteral(" hours"),
        rule,
        QStringLiteral("Standard Time Zone: ") + TrimAtNull(z.standardName),
        QStringLiteral("Standard Time Bias: ") + QString::number(z.standardBias) +
            QStringLiteral(" mins"),
        rule,
        QStringLiteral("Daylight Time Zone: ") + TrimAtNull(z.daylightName),
        QStringLiteral("Daylight Time Bias: ") + QString::number(z.daylightBias) +
            QStringLiteral(" mins"),
    };
    return lines.join(QStringLiteral("\r\n"));
}
