#pragma once
#include <QDateTime>
#include <QString>

// Sets the computer's clock to the given local time through systemd-timedated
// on the system bus (the bus of DBUS_SYSTEM_BUS_ADDRESS when set). Polkit
// decides, and may ask the user for a password. On refusal returns false with
// the service's own reason in *reason.
bool SetTimeWithTimedated(const QDateTime &local, QString *reason);
