#pragma once

#include <QtGlobal>

#include <functional>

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
// On every workspace (_NET_WM_DESKTOP 0xFFFFFFFF and the sticky state), or
// on the current one only; kept as the window is shown again.
void OnAllDesktops(QWidget *window, bool all);
// The desktop's own window type and _NET_WM_STATE_BELOW: beneath the others
// and left shown when the user shows the desktop. A mapped window is
// withdrawn and mapped again, as the type is read only then.
void OnDesktop(QWidget *window, bool onDesktop);
// Writes the desktop type again over the one Qt wrote as the window's flags
// changed.
void KeepType(QWidget *window);
// _NET_WM_WINDOW_OPACITY written as asked: Qt now and then leaves a change
// back to opaque unwritten, though the window says it is.
void Opacity(QWidget *window, qreal opacity);
// An empty input shape: the pointer passes through to the windows below.
void ClickThrough(QWidget *window, bool through);
// Calls changed(true) each time a full-screen window of another program
// (_NET_WM_STATE_FULLSCREEN) becomes the active window on window's monitor,
// changed(false) when it stops being; until window is destroyed.
void WatchFullScreenCover(QWidget *window, std::function<void(bool)> changed);
// A window manager has announced itself (_NET_WM_SUPPORTING_WM_CHECK) and its
// check window still exists. True off X11, where the desktop always has one.
bool WindowManagerRunning();
} // namespace X11Windows
