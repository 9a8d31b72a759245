#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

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
    bool enabled() const { return m_timer.isActive(); }
    // Disabling stops events at once; enabling restarts the cycle.
    void setEnabled(bool on);

signals:
    void Timer(int elapsedMs);

private:
    void fire();

    QTimer m_timer;
    QElapsedTimer m_since;
};
