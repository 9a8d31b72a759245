#include "app/Windows.h"

#include "app/frmDefault.h"
#include "app/frmMain.h"

#include <QPointer>

namespace {
QPointer<frmMain> g_main;
frmDefault *g_default = nullptr;
} // namespace

namespace Windows {
frmMain *Main() { return g_main; }
void MainLoaded(frmMain *w) { g_main = w; }
void MainUnloaded(frmMain *w)
{
    if (g_main == w)
        g_main = nullptr;
}

frmDefault &Default()
{
    if (!g_default)
        new frmDefault; // registers itself
    return *g_default;
}
frmDefault *DefaultIfLoaded() { return g_default; }
void DefaultLoaded(frmDefault *w) { g_default = w; }
void DefaultUnloaded(frmDefault *w)
{
    if (g_default == w)
        g_default = nullptr;
}
} // namespace Windows
