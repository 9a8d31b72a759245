#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class WallClockTimer;

// A repeating timer whose events arrive on the user-interface thread.
// Released by destroying it: no event is delivered afterwards, also when the
// release happens inside another handler while an event is already queued.
class PeriodicTimer : public QObject
{
    Q_OBJECT
public:
    explicit PeriodicTimer(int intervalMs, bool enabled, QObject *parent = nullptr);

    int interval() const { return m_timer.interval(); }
    // A new interval applies to the following events.
    void setInterval(int ms);
    bool enabled() const { return m_wall ? m_on : m_timer.isActive(); }
    // Disabling stops events at once; enabling restarts the cycle.
    void setEnabled(bool on);
    // From now on the events come at the wall clock's multiples of the
    // interval (a 1000 ms timer at the start of each second), aimed afresh
    // at each event, and at once when the computer's clock is stepped.
    void alignToWallClock();

signals:
    void Timer(int elapsedMs);

private:
    void fire();
    void aim();

    QTimer m_timer;
    QElapsedTimer m_since;
    WallClockTimer *m_wall = nullptr;
    bool m_on = false;
};
