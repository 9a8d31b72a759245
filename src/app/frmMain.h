#pragma once
#include "app/ClockController.h"
#include "support/ClockWindow.h"
#include "themes/ClockLook.h"
#include "themes/ThemeSlots.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>

class ClockMenu;
class WallClockTimer;
class PictureBox;
class BorderShape;
class ClockLabel;

// The clock window: its widgets and events over the ClockController, which
// decides; start-up, moving and stacking, and shut-down of the whole program.
class frmMain : public QWidget, public ClockWindow, public ClockLook
{
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Start-up. False when another copy runs: the refusal has been shown,
    // the window closed and nothing written.
    bool Load();
    // Closes the clock, which ends the program; asked under a waiting box,
    // once its handler has returned.
    void Exit() override;
    // Start-up has finished (and was not refused).
    bool Started() const { return m_started; }

    // What other windows use of the clock.
    QObject *Window() override { return this; }
    // Restacks by Options/OnTop and brings the clock forward.
    void MainTop();
    // Lays the clock out for a size by the stored fonts and border, and stores it.
    void SetSize(const QString &size);
    // The clock's logic and the values it shows by.
    ClockController &Controller() const { return *m_clock; }
    float MaxLeft() const override { return m_clock->maxLeft(); }
    qint32 MaxTop() const override { return m_clock->maxTop(); }
    ThemeImage CurrentPicture() const override;
    quint32 CurrentColour() const override;

    // What the Options dialog's pages set on the clock.

    // Position on the screen, twips.
    float LeftTwips() const;
    float TopTwips() const;
    void MoveTwips(float left, float top);

    ClockMenu &Menu() const { return *m_menu; }
    // The monitor the clock is on (pixels): the one that holds its centre, or
    // the nearest to it.
    QRect Screen() const;
    const QString &DisplayText() const { return m_clock->text(); }

    // Called at each wake of the clock's timer; public so tests can tick
    // a controlled clock without waiting.
    void tmrClock_Timer();

signals:
    // After shut-down has closed every window.
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void buildChildren();
    void connectMenu();
    void connectController();
    void relayout();
    void applyLabelFont();
    void loadCurrentTheme();
    // Aims the tick's timer at the next moment that changes what is shown.
    void planWake(const QDateTime &now);
    void snap();
    void computeLimits();
    void bringOntoAScreen();
    void screensChanged();
    void dragPress(const QPoint &globalPos);
    void dragMove(const QPoint &globalPos);
    void dragRelease(QObject *source);
    // When the proxy shows, or is about to.
    void showProxyCaption(bool showing = false);
    void showMenu();
    void storePosition();
    void unload();
    // A hand edit of the position: moved there, never out of reach.
    void positionEdited(std::optional<float> left, std::optional<float> top);
    // The marks of living with the other windows, and the proxy on every
    // workspace with the clock.
    void showLiving();
    void applyOnDesktop(bool on);
    // Hidden under another program's full-screen window, or back.
    void coverChanged(bool hidden);

    ClockController *m_clock = nullptr;
    ClockMenu *m_menu = nullptr;
    WallClockTimer *m_wake = nullptr; // the tick's
    PictureBox *imgCurrent = nullptr;
    PictureBox *imgAlarm = nullptr;
    ClockLabel *lblCurrent = nullptr;
    BorderShape *Shape1 = nullptr;

    // The monitors as last told, and the one of them the clock is on.
    QList<QRect> m_knownScreens;
    QRect m_monitor;

    // A drag: the clock follows the pointer from a press on. After a drag of
    // the picture the position is stored as the window's moves settle, since
    // the window manager may place it once more after the release.
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_dragMoved = false;
    bool m_followMoves = false;
    bool m_snapping = false;
    QTimer m_storeAfterMove;
    QTimer m_settle;
    bool m_started = false;
    // The file type is registered once the first frame is on the screen.
    bool m_associationStarted = false;
    bool m_ended = false;
    bool m_endWaiting = false; // for a handler under a box to return
    bool m_onDesktopApplied = false;
    bool m_underCover = false; // hidden under another program's full screen
};
