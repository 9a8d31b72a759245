#pragma once
#include <QObject>
#include <QString>

// One write of the computer's clock under way. It reports once, from the event
// loop and never inside the call that started it, and deletes itself after.
// Connect with a receiver: a receiver that has gone hears nothing.
class ClockWrite : public QObject
{
    Q_OBJECT
public:
    explicit ClockWrite(QObject *parent = nullptr);

    // For backends: reports the outcome on the next pass of the event loop.
    // Only the first call counts.
    void finish(bool ok, const QString &reason = {});
    bool finishing() const { return m_finishing; }

signals:
    // ok false: the clock was not set; reason is the platform's own word.
    void finished(bool ok, const QString &reason);

private:
    bool m_finishing = false;
};
