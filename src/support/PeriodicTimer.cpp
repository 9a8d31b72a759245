#include "support/PeriodicTimer.h"

#include "support/Platform.h"
#include "support/WallClockTimer.h"

PeriodicTimer::PeriodicTimer(int intervalMs, bool enabled, QObject *parent) : QObject(parent)
{
    // Precise timers keep a 500 ms tick from drifting against the second.
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &PeriodicTimer::fire);
    setEnabled(enabled);
}

void PeriodicTimer::setInterval(int ms)
{
    if (ms == m_timer.interval()) return;
    // QTimer restarts an active timer on a new interval, so the next event
    // comes one new interval from now.
    m_timer.setInterval(ms);
    if (m_wall && m_on) aim();
}

void PeriodicTimer::alignToWallClock()
{
    if (m_wall) return;
    m_wall = platform().makeWallClockTimer(this);
    connect(m_wall, &WallClockTimer::woke, this, &PeriodicTimer::fire);
    connect(m_wall, &WallClockTimer::clockStepped, this, &PeriodicTimer::fire);
    const bool on = m_timer.isActive();
    m_timer.stop();
    setEnabled(on);
}

void PeriodicTimer::aim()
{
    const qint64 step = qMax(1, m_timer.interval());
    const QDateTime now = platform().now();
    const qint64 past = ((now.toMSecsSinceEpoch() % step) + step) % step;
    m_wall->wakeAt(now.addMSecs(step - past));
}

void PeriodicTimer::setEnabled(bool on)
{
    if (m_wall) {
        m_on = on;
        if (on) {
            m_since.start();
            aim();
        } else {
            m_wall->stop();
        }
        return;
    }
    if (on) {
        m_timer.start();
        m_since.start();
    } else {
        m_timer.stop();
    }
}

void PeriodicTimer::fire()
{
    if (m_wall && !m_on) return; // a step of the clock told to a stopped timer
    // The next aim first: the handler may take a while, or disable the timer.
    if (m_wall) aim();
    const int elapsed = m_since.isValid() ? int(m_since.restart()) : m_timer.interval();
    emit Timer(elapsed);
}
