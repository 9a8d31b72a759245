#pragma once

class frmMain;
class frmDefault;
struct ProxyClock;

// The program's windows, where each form finds the others: the clock, and the
// proxy that is created at its first use.
namespace Windows {
frmMain *Main();
// The clock gives with itself what the proxy asks of it.
void MainLoaded(frmMain *w, ProxyClock clock);
void MainUnloaded(frmMain *w);

// Created at first use; its creation lists the installed theme packs.
frmDefault &Default();
frmDefault *DefaultIfLoaded();
} // namespace Windows
