#pragma once
#include "support/ClockWrite.h"
#include "support/Platform.h"

// Steps the computer's clock by stepUs microseconds through systemd-timedated
// on the system bus (the bus of DBUS_SYSTEM_BUS_ADDRESS when set). Returns at
// once; polkit decides, and may ask the user for a password meanwhile. A
// refusal reports the service's own reason.
ClockWrite *StepClockWithTimedated(qint64 stepUs);

// Whether timedated has the system's time service keep the clock (NTP) and
// whether that has synchronised it (NTPSynchronized), asked on the system bus
// and waited for at most timeoutMs. Nothing keeps the clock where timedated
// does not answer.
TimeService ReadTimedatedService(int timeoutMs);
