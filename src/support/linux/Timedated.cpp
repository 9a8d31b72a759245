/*
 * Talks to the time service over the system bus in two ways. Setting the clock is asynchronous:
 * the call's watcher hands success or an error text to the returned object. Reading the service's
 * state blocks up to the caller's limit and falls back to a default result when no usable reply
 * comes.
 */
#include "support/linux/Timedated.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
// Long enough for the user to answer a password prompt.
constexpr int AuthorisationWaitMs = 120000;
// Serves as bus name and as interface name, hence passed twice to SetTime and once more as the
// argument of GetAll.
const QString Service = QStringLiteral("org.freedesktop.timedate1");
const QString Path = QStringLiteral("/org/freedesktop/timedate1");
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
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Service, QStringLiteral("SetTime"));
    // The types must match the method's signature, a 64-bit integer and two booleans; -2500000
    // sets the clock back 2.5 seconds.
    call << qlonglong(stepUs) << true << true; // usec, relative, interactive
    call.setInteractiveAuthorizationAllowed(true);
    // As a child of write the watcher goes with it, so the handler cannot run on a deleted object.
    // A timeout arrives there as an error too.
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

TimeService ReadTimedatedService(int timeoutMs)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        Service, Path, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
    call << Service;
    const QDBusMessage answer = bus.call(call, QDBus::Block, timeoutMs);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) return {};
    // The dictionary arrives still packed as a QDBusArgument, which the cast unpacks.
    const QVariantMap properties = qdbus_cast<QVariantMap>(answer.arguments().constFirst());
    TimeService service;
    // A property absent from the reply reads as false.
    service.keepsClock = properties.value(QStringLiteral("NTP")).toBool();
    service.synchronised = properties.value(QStringLiteral("NTPSynchronized")).toBool();
    return service;
}
