#include "timesync/DaytimeReply.h"

#include "support/Platform.h"

#include <QLocale>
#include <QRegularExpression>

const QString InvalidTimeText =
    QStringLiteral("Either the time retrieved is invalid or you are not connected to the "
                   "internet.\rPlease ensure you are connected and try again.");

std::optional<QTime> ParseDaytimeTime(const QString &reply)
{
    if (reply.size() < 17) return std::nullopt;
    const QString field = reply.mid(16, 9).trimmed();
    static const QRegularExpression hms(
        QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9]):([0-5][0-9])$"));
    const QRegularExpressionMatch m = hms.match(field);
    if (!m.hasMatch()) return std::nullopt;
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

bool FormatDateTime(const QString &reply, QTime *time, QObject *owner)
{
    if (const auto t = ParseDaytimeTime(reply)) {
        if (time) *time = *t;
        return true;
    }
    platform().messageBox(owner, InvalidTimeText, QStringLiteral("Horavell Error"),
                          MsgIcon::Information, MsgButtons::Ok);
    return false;
}

QString LongTimeText(const QTime &time)
{
    // The long format names the local zone ('t'); the server's time is UTC,
    // so the zone is left out and the caller appends its own.
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        kept += c;
    }
    kept = kept.simplified();
    if (kept.isEmpty()) kept = QStringLiteral("HH:mm:ss");
    return QLocale::system().toString(time, kept);
}
