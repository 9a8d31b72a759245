#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class frmFullScreen;
class Trap;

// The full-screen clock as a whole: its window on the monitor it was opened
// on and, with [Fullscreen] AllMonitors, one on each other monitor. Closing
// any of them closes them all, once. While open it follows that setting and
// the monitors coming, going or changing; it deletes itself when it ends.
class FullScreenCover : public QObject
{
    Q_OBJECT
public:
    explicit FullScreenCover(const QRect &monitor);

    // The window that takes the keys, on the monitor opened on while it lasts.
    frmFullScreen *first() const;
    QList<frmFullScreen *> windows() const;
    // Shows each window and raises it, the first last so that it is active.
    void bringForward();

private:
    // One window on each monitor to cover and none elsewhere.
    void cover();
    void readAllMonitors(Trap &trap);
    void windowEnded(frmFullScreen *window);
    void end();

    QRect m_first;
    bool m_all = false;
    bool m_ended = false;
    bool m_covering = false;
    bool m_coverAgain = false;
    QList<QPointer<frmFullScreen>> m_windows; // the first one first
};
