#include "support/linux/Timedated.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
// Long enough for the user to answer a password prompt.
constexpr int AuthorisationWaitMs = 120000;
} // namespace

ClockWrite *StepClockWithTimedated(qint64 stepUs)
{
    auto *write = new ClockWrite;
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) {
        write->finish(false, QStringLiteral("The system bus is not available: ") +
                                 bus.lastError().message());
        return write;
    }
    // A step relative to the clock: timedated adds it when it sets the clock,
    // so time spent on a password prompt does not leave the clock behind.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetTime"));
    call << qlonglong(stepUs) << true << true; // usec, relative, interactive
    call.setInteractiveAuthorizationAllowed(true);
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, AuthorisationWaitMs), write);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, write,
                     [write](QDBusPendingCallWatcher *w) {
                         const QDBusPendingReply<> answer = *w;
                         if (!answer.isError()) {
                             write->finish(true);
                             return;
                         }
                         const QDBusError e = answer.error();
                         write->finish(false, e.message().isEmpty() ? e.name() : e.message());
                     });
    return write;
}
