#include "timesync/Timedated.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>

namespace {
// Long enough for the user to answer a password prompt.
constexpr int AuthorisationWaitMs = 120000;
} // namespace

bool SetTimeWithTimedated(const QDateTime &local, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason) *reason = why;
        return false;
    };
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return refuse(QStringLiteral("The system bus is not available: ") +
                      bus.lastError().message());

    // Sent as a step relative to the clock: timedated adds it when it sets the
    // clock, so time spent on a password prompt does not leave the clock behind.
    const qint64 stepUs = QDateTime::currentDateTime().msecsTo(local) * 1000;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    call << qlonglong(stepUs) << true << true; // usec, relative, interactive
    call.setInteractiveAuthorizationAllowed(true);
    const QDBusMessage answer = bus.call(call, QDBus::Block, AuthorisationWaitMs);
    if (answer.type() == QDBusMessage::ErrorMessage) {
        const QString why =
            answer.errorMessage().isEmpty() ? answer.errorName() : answer.errorMessage();
        return refuse(why);
    }
    if (answer.type() != QDBusMessage::ReplyMessage)
        return refuse(QStringLiteral("The time service did not answer."));
    return true;
}
