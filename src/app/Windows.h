#pragma once

class frmMain;
class frmDefault;

// The program's windows, where each form finds the others: the clock, and the
// proxy that is created at its first use.
namespace Windows {
frmMain *Main();
void MainLoaded(frmMain *w);
void MainUnloaded(frmMain *w);

// Created at first use; its creation lists the installed theme packs.
frmDefault &Default();
frmDefault *DefaultIfLoaded();
void DefaultLoaded(frmDefault *w);
void DefaultUnloaded(frmDefault *w);
} // namespace Windows
