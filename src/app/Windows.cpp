#include "app/Windows.h"

#include "app/frmDefault.h"

#include <QPointer>

namespace {
frmMain *g_main = nullptr; // set and cleared by the clock itself
ProxyClock g_clock;
QPointer<frmDefault> g_default;
} // namespace

namespace Windows {
frmMain *Main()
{
    return g_main;
}
void MainLoaded(frmMain *w, ProxyClock clock)
{
    g_main = w;
    g_clock = std::move(clock);
}
void MainUnloaded(frmMain *w)
{
    if (g_main != w) return;
    g_main = nullptr;
    g_clock = ProxyClock{};
}

frmDefault &Default()
{
    // The proxy asks for the clock each time: the clock may go and another
    // come while the proxy stays.
    if (!g_default)
        g_default =
            new frmDefault([]() -> const ProxyClock * { return g_main ? &g_clock : nullptr; });
    return *g_default;
}
frmDefault *DefaultIfLoaded()
{
    return g_default;
}
} // namespace Windows
