#pragma once
#include <QString>

class QObject;

// The clock window as the other windows reach it: what owns its boxes, its
// end and its limits. Settings never travel this way: the clock listens to
// them. The clock installs itself, so no other room names its class. What it
// shows is reached through the room that knows pictures.
class ClockWindow
{
public:
    // What boxes and choosers that belong to the clock are owned by.
    virtual QObject *Window() = 0;
    // Closes the clock, which ends the program.
    virtual void Exit() = 0;
    // Twips: the largest left and top that keep the clock on its monitor.
    virtual float MaxLeft() const = 0;
    virtual qint32 MaxTop() const = 0;

protected:
    ~ClockWindow() = default;
};

// The running clock window, or null before it exists and after it has gone.
ClockWindow *TheClock();
void InstallClock(ClockWindow *clock);

// Runs call(clock) when there is a clock; without one there is nothing to bring in line.
template <class Call> void OnClock(Call call)
{
    if (ClockWindow *clock = TheClock()) call(*clock);
}
