#pragma once

class QWidget;

// What Qt offers no call for on X11, done on its own connection. Each does
// nothing where the program does not run on X11.
namespace X11Windows {
// Adds _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER: written on a
// window before it is mapped, asked of the window manager once it is.
void SkipTaskbar(QWidget *window);
// Adds _NET_WM_STATE_FULLSCREEN the same way.
void FullScreen(QWidget *window);
// Lets the window manager minimise a window that has no minimise button:
// Qt's Motif hints refuse it then, and icewm follows them.
void AllowMinimise(QWidget *window);
// Asks the window manager of a mapped window to keep it above the others or
// to stop: _NET_WM_STATE_ABOVE, and the layer of the older GNOME hints, which
// icewm follows where it ignores the first for a window mapped above.
void SetAbove(QWidget *window, bool above);
// A window manager has announced itself (_NET_WM_SUPPORTING_WM_CHECK) and its
// check window still exists. True off X11, where the desktop always has one.
bool WindowManagerRunning();
} // namespace X11Windows
