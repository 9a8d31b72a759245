#include "support/linux/TimerFdClock.h"

#include <QSocketNotifier>

#include <cerrno>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

namespace {
// Where a stopped timer is aimed, far enough never to come (the year 2255)
// and within what the kernel accepts: it keeps the cancel on a step armed.
constexpr qint64 FarAheadMs = 9'000'000'000LL * 1000;
} // namespace

TimerFdClock *TimerFdClock::create(QObject *parent)
{
    const int fd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return nullptr;
    return new TimerFdClock(fd, parent);
}

TimerFdClock::TimerFdClock(int fd, QObject *parent)
    : WallClockTimer(parent), m_fd(fd),
      m_notifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
{
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        quint64 expirations = 0;
        const ssize_t got = ::read(m_fd, &expirations, sizeof expirations);
        handleRead(got, got < 0 ? errno : 0);
    });
    setTimer(FarAheadMs);
}

TimerFdClock::~TimerFdClock()
{
    delete m_notifier; // before the descriptor it watches goes
    ::close(m_fd);
}

void TimerFdClock::setTimer(qint64 msSinceEpoch)
{
    itimerspec spec{};
    // An aim before 1970 (a clock set far back) is no valid time for the
    // kernel, and zero would disarm it: either is due now.
    if (msSinceEpoch <= 0) {
        spec.it_value.tv_nsec = 1;
    } else {
        spec.it_value.tv_sec = time_t(msSinceEpoch / 1000);
        spec.it_value.tv_nsec = long(msSinceEpoch % 1000) * 1000000L;
    }
    // Setting it also clears an expiry not yet read, and a cancel seen.
    ::timerfd_settime(m_fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
}

void TimerFdClock::arm(const QDateTime &when)
{
    setTimer(when.toMSecsSinceEpoch());
}

void TimerFdClock::disarm()
{
    setTimer(FarAheadMs);
}

void TimerFdClock::handleRead(ssize_t result, int error)
{
    if (result == ssize_t(sizeof(quint64))) {
        // The far aim of a stopped timer never comes; should it, keep watching.
        if (!active()) setTimer(FarAheadMs);
        reached();
        return;
    }
    if (result < 0 && error == ECANCELED) {
        // The cancel lasts until the timer is set again: aim it once more,
        // then tell, so that a listener that aims anew has the last word.
        setTimer(active() ? aim().toMSecsSinceEpoch() : FarAheadMs);
        stepped();
    }
    // EAGAIN: another read took the expiry; nothing else is expected.
}
