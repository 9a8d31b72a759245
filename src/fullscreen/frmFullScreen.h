#pragma once
#include "fullscreen/FullScreenDrawing.h"

#include <QColor>
#include <QWidget>
#include <optional>

class FullScreenLabel;
class FullScreenPicture;
class PeriodicTimer;
class Trap;
struct SettingKey;

// One window of the full-screen clock: the time in very large digits over one
// whole monitor, above every other window, until the first click or
// character key. Constructing it loads it; closing it unloads it and the
// window deletes itself. Its effects run on its own timers; FullScreenCover
// keeps one on each monitor covered.
class frmFullScreen : public QWidget
{
    Q_OBJECT
public:
    // Covers the given monitor (pixels); an empty one means the primary.
    explicit frmFullScreen(const QRect &screen = {});
    ~frmFullScreen() override;

    FullScreenLabel *lblClock = nullptr;
    FullScreenPicture *imgBack = nullptr;

    QColor BackColor() const { return m_backColor; }
    // The monitor it covers, in pixels.
    QRect Monitor() const { return m_target; }
    // Screen size in twips, as measured at load.
    double ScreenWidth() const { return m_screenWidth; }
    double ScreenHeight() const { return m_screenHeight; }

    // What the window shows and how it repaints. For tests and the benchmark.
    const FullScreenDrawing &drawing() const { return m_drawing; }

    // Called through the three timers; public so tests can tick a
    // controlled clock without waiting.
    void tmrFullscreen1_Timer();
    void tmrFullscreen2_Timer();
    void tmrFullscreen3_Timer();

signals:
    // Unloaded: closed, by the user or not, or deleted.
    void ended();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Load();
    // At load every value the window shows; later the one that changed.
    void readSettings(Trap &trap, const SettingKey *changed);
    void Unload();
    void setBackColor(const QColor &color);
    void digitsChanged();
    void pictureChanged();

    PeriodicTimer *tmrFullscreen1 = nullptr;
    PeriodicTimer *tmrFullscreen2 = nullptr;
    PeriodicTimer *tmrFullscreen3 = nullptr;
    QRect m_target;
    QColor m_backColor = Qt::black;
    double m_screenWidth = 0;
    double m_screenHeight = 0;
    bool m_loaded = false;
    bool m_pressed = false;
    std::optional<QString> m_timeFormat;
    FullScreenDrawing m_drawing{this};
};

// Opens the full-screen clock on the given monitor (the primary when empty),
// and on every other one too with [Fullscreen] AllMonitors, or brings the
// open one forward. For the clock's "FullScreen Mode" command and its
// double-click, which pass the monitor the clock is on. The window on that
// monitor is its first. (FullScreenCover.cpp)
frmFullScreen &ShowFullScreen(const QRect &screen = {});
// The full-screen clock's first window while it is loaded, else null; closing
// it closes them all. For the clock's shut-down.
frmFullScreen *FullScreenIfLoaded();
