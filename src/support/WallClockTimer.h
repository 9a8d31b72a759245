#pragma once
#include <QDateTime>
#include <QObject>

// A one-shot timer aimed at a time of the wall clock, not at a span from now:
// it wakes when the computer's clock reads the aim, also after the clock was
// stepped meanwhile. It also tells, at once, each step of the clock it sees (a
// sync, the time service, a manual change, a resume from suspend) while it
// lives, armed or not; the aim still holds after a step, so a caller that
// plans from the new time simply aims again. Made by
// Platform::makeWallClockTimer().
class WallClockTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Replaces any earlier aim. An aim already reached wakes on the next
    // pass of the event loop, never inside this call.
    void wakeAt(const QDateTime &when);
    // No wake until aimed again; steps are still told.
    void stop();
    // The time it is aimed at; invalid when stopped or once it has woken.
    QDateTime aim() const { return m_aim; }
    bool active() const { return m_aim.isValid(); }

signals:
    // The clock has reached the aim (never earlier).
    void woke();
    // The clock was stepped: what was planned from the old time may be wrong.
    void clockStepped();

protected:
    virtual void arm(const QDateTime &when) = 0;
    virtual void disarm() = 0;
    // For the backends: the aim is reached, or the clock was stepped.
    void reached();
    void stepped() { emit clockStepped(); }

private:
    QDateTime m_aim;
};

// The timer where the platform has nothing better: a precise Qt timer, which
// runs on the monotonic clock and so sees no step (it wakes by the span to the
// aim measured when aimed, then checks the clock again).
WallClockTimer *MakePreciseWallClockTimer(QObject *parent);
