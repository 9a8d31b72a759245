/*
 * Sends notices to the session bus and passes what becomes of them to the caller's function. One
 * Shown record per notice is shared by the handle's destroyed handler, the pending reply and, once
 * the server's id is known, m_shown. The two bus signals find their record there by id. Deleting
 * the handle silences the record and closes the notification, at once if the id is known, else
 * when the reply brings it.
 */
#include "support/linux/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
// What NotificationClosed gives as its reason.
constexpr uint ClosedByUser = 2;
// A uchar on purpose: it travels as a D-Bus byte, the type the urgency hint is defined with.
constexpr uchar UrgencyCritical = 2;
} // namespace

struct DesktopNotifier::Shown
{
    std::function<void(const QString &)> answered;
    // 0 until the server has replied.
    uint id = 0;
    bool gone = false;  // its handle was deleted
    bool acted = false; // an action was taken
    // Called at most once.
    void tell(const QString &action)
    {
        if (!answered) return;
        // Emptied before the call, so a function that deletes the handle or leads back here cannot
        // be run twice.
        auto call = std::exchange(answered, {});
        call(action);
    }
};

DesktopNotifier::DesktopNotifier()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    // Both signals are needed; if either cannot be connected, notify returns null and sends
    // nothing.
    m_connected = bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                              SLOT(actionInvoked(uint, QString))) &&
                  bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                              SLOT(notificationClosed(uint, uint)));
}

QObject *DesktopNotifier::notify(const DesktopNotice &notice,
                                 std::function<void(const QString &action)> answered)
{
    if (!m_connected) return nullptr;
    QStringList actions;
    // The server takes one flat list in which each key is followed by its label.
    for (const auto &[key, label] : notice.actions)
        actions << key << label;
    QVariantMap hints;
    if (notice.critical)
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(UrgencyCritical));
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    // app name, id replaced, icon, summary, body, actions, hints, timeout
    // (an urgent one never expires by itself).
    call << QStringLiteral("Horavell") << uint(0) << QString() << notice.summary << notice.body
         << actions << hints << int(notice.critical ? 0 : -1);

    auto shown = std::make_shared<Shown>();
    shown->answered = std::move(answered);
    auto *handle = new QObject; // the caller's
    connect(handle, &QObject::destroyed, this, [this, shown] {
        shown->gone = true;
        // Drops the caller's function first, so nothing is told after the handle is gone, whatever
        // the bus still delivers.
        shown->answered = {};
        if (shown->id) close(shown->id);
    });
    auto *watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, shown](QDBusPendingCallWatcher *w) {
                w->deleteLater();
                const QDBusPendingReply<uint> reply = *w;
                // No server, or one that failed: nothing is shown, nothing told.
                if (reply.isError()) {
                    shown->tell(QString());
                    return;
                }
                shown->id = reply.value();
                // The handle went before the id was known, so its destroyed handler could not
                // close anything; it is made up for here.
                if (shown->gone)
                    close(shown->id);
                else
                    m_shown.insert(shown->id, shown);
            });
    return handle;
}

void DesktopNotifier::close(uint id)
{
    // Taken out first, so the NotificationClosed that follows finds no record.
    m_shown.remove(id);
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Path, Interface,
                                                       QStringLiteral("CloseNotification"));
    call << id;
    QDBusConnection::sessionBus().call(call, QDBus::NoBlock);
}

void DesktopNotifier::actionInvoked(uint id, const QString &action)
{
    // An id without a record, such as that of another program's notification, is ignored.
    const std::shared_ptr<Shown> shown = m_shown.value(id);
    if (!shown || shown->acted) return;
    // The record stays in m_shown until the notification closes; this mark keeps that closing from
    // being told as a dismissal.
    shown->acted = true;
    shown->tell(action);
}

void DesktopNotifier::notificationClosed(uint id, uint reason)
{
    const std::shared_ptr<Shown> shown = m_shown.take(id);
    if (!shown || shown->acted) return;
    // Closed by the user is a dismissal; expired (or closed by the server)
    // leaves the alarm to its box.
    shown->tell(reason == ClosedByUser ? QStringLiteral("dismiss") : QString());
}
