#pragma once

class QWidget;

// What Qt offers no call for on X11, done on its own connection. Each does
// nothing where the program does not run on X11.
namespace X11Windows {
// Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER: written on a
// window before it is mapped, asked of the window manager once it is.
void SkipTaskbar(QWidget *window);
} // namespace X11Windows
