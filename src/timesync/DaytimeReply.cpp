/*
 * Reads the time of day from a fixed column of a daytime reply, and wraps that parser with a
 * message box for replies that hold none.
 */
#include "timesync/DaytimeReply.h"

#include "support/Platform.h"

#include <QCoreApplication>
#include <QRegularExpression>

// Only marked for translation here; the lookup happens when the message is shown, under the same
// "DaytimeReply" context.
const QString InvalidTimeText = QStringLiteral(
    QT_TRANSLATE_NOOP("DaytimeReply", "Either the time retrieved is invalid or you are not "
                                      "connected to the internet.\rPlease ensure you are "
                                      "connected and try again."));

std::optional<QTime> ParseDaytimeTime(const QString &reply)
{
    if (reply.size() < 17) return std::nullopt;
    // With a line feed first, "60000 23-02-25 12:34:56 " has its time at index 16; trimming drops
    // the ninth character, a space.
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
        // A null time only checks the reply; on failure *time keeps its old value.
        if (time) *time = *t;
        return true;
    }
    platform().messageBox(owner,
                          QCoreApplication::translate("DaytimeReply", InvalidTimeText.toUtf8()),
                          QCoreApplication::translate("DaytimeReply", "Horavell Error"),
                          MsgIcon::Information, MsgButtons::Ok);
    return false;
}
