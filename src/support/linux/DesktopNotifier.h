#pragma once
#include "support/Platform.h"

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

// Desktop notifications through org.freedesktop.Notifications on the session
// bus. Calls never wait: the server's id arrives later, and a notification
// closed before it did is closed as soon as it does.
class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    DesktopNotifier();

    // As Platform::notify.
    QObject *notify(const DesktopNotice &notice,
                    std::function<void(const QString &action)> answered);

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    struct Shown;
    void close(uint id);

    bool m_connected = false;
    QHash<uint, std::shared_ptr<Shown>> m_shown; // by the server's id
};
