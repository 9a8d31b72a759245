/*
 * Turns the offsets and zone record held in a SyncState into translated, labelled text lines,
 * cutting zone names at their first NUL on the way.
 */
#include "timesync/TimeZoneInfo.h"

#include "support/Conversions.h"

#include <QCoreApplication>

// Translated where it is shown.
const QString ZoneUnreadableText = QStringLiteral(
    QT_TRANSLATE_NOOP("SyncController", "Your system time zone information is not recognised"));

QString TrimAtNull(const QString &text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    // A NUL at index 0 yields an empty name, and spaces before a NUL are kept, since only text
    // without one is trimmed.
    if (nul < 0) return text.trimmed();
    return text.left(nul);
}

QString TimeZoneMessage(const SyncState &s)
{
    const QString rule(60, u'-');
    const TimeZoneRecord &z = s.ZoneInfo;
    // The hours are east positive, but the minutes keep the record's own sign, which runs west: a
    // daylight bias of -60 reads "-60 mins" and means one hour further east.
    const QStringList lines{
        QCoreApplication::translate("TimeZoneInfo", "System UTC Bias: ") +
            Convert::numberText(s.SystemUtcBias) +
            QCoreApplication::translate("TimeZoneInfo", " hours"),
        QCoreApplication::translate("TimeZoneInfo", "Adjusted UTC Bias: ") +
            Convert::numberText(s.AdjustedUtcBias) +
            QCoreApplication::translate("TimeZoneInfo", " hours"),
        rule,
        QCoreApplication::translate("TimeZoneInfo", "Standard Time Zone: ") +
            TrimAtNull(z.standardName),
        QCoreApplication::translate("TimeZoneInfo", "Standard Time Bias: ") +
            QString::number(z.standardBias) + QCoreApplication::translate("TimeZoneInfo", " mins"),
        rule,
        QCoreApplication::translate("TimeZoneInfo", "Daylight Time Zone: ") +
            TrimAtNull(z.daylightName),
        QCoreApplication::translate("TimeZoneInfo", "Daylight Time Bias: ") +
            QString::number(z.daylightBias) + QCoreApplication::translate("TimeZoneInfo", " mins"),
    };
    return lines.join(QStringLiteral("\r\n"));
}
