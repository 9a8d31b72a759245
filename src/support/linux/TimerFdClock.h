#pragma once
#include "support/WallClockTimer.h"

#include <sys/types.h>

class QSocketNotifier;

// The wall-clock timer on Linux: a CLOCK_REALTIME timerfd aimed at an absolute
// time with TFD_TIMER_CANCEL_ON_SET, so that the kernel wakes it on the
// clock's own reading and cancels it whenever the clock is set (also on
// resume from suspend), which its read reports as ECANCELED. While stopped it
// is aimed far ahead, so steps are still told.
class TimerFdClock : public WallClockTimer
{
    Q_OBJECT
public:
    // Null when the kernel gives no timerfd.
    static TimerFdClock *create(QObject *parent);
    ~TimerFdClock() override;

    // What one read of the timer gave: its result and errno. Reached through
    // the descriptor's notifier; public so tests can hand it a step.
    void handleRead(ssize_t result, int error);

protected:
    void arm(const QDateTime &when) override;
    void disarm() override;

private:
    TimerFdClock(int fd, QObject *parent);
    void setTimer(qint64 msSinceEpoch);

    int m_fd;
    QSocketNotifier *m_notifier;
};
