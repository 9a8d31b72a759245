#pragma once
#include "support/ClockWrite.h"

// Steps the computer's clock by stepUs microseconds through systemd-timedated
// on the system bus (the bus of DBUS_SYSTEM_BUS_ADDRESS when set). Returns at
// once; polkit decides, and may ask the user for a password meanwhile. A
// refusal reports the service's own reason.
ClockWrite *StepClockWithTimedated(qint64 stepUs);
