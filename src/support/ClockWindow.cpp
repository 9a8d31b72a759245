/*
 * Keeps one global pointer that InstallClock overwrites and TheClock returns.
 */
#include "support/ClockWindow.h"

namespace {
ClockWindow *g_clock = nullptr;
} // namespace

ClockWindow *TheClock()
{
    return g_clock;
}
void InstallClock(ClockWindow *clock)
{
    g_clock = clock;
}
