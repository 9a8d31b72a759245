#include "support/PeriodicTimer.h"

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
}

void PeriodicTimer::setEnabled(bool on)
{
    if (on) {
        m_timer.start();
        m_since.start();
    } else {
        m_timer.stop();
    }
}

void PeriodicTimer::fire()
{
    const int elapsed = m_since.isValid() ? int(m_since.restart()) : m_timer.interval();
    emit Timer(elapsed);
}
