#pragma once
#include "app/Alarm.h"
#include "app/ClockLayout.h"
#include "support/ClockWindow.h"
#include "themes/ClockLook.h"
#include "themes/ThemeSlots.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QTimer>
#include <QWidget>

class ClockMenu;
class PeriodicTimer;
class PictureBox;
class BorderShape;
class ClockLabel;

// The clock window: start-up, the tick, the sizes, moving and stacking, and
// shut-down of the whole program.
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
    void MainTop() override;
    void FormatTime() override;
    void SetSize(const QString &size) override;
    float MaxLeft() const override { return m_maxLeft; }
    qint32 MaxTop() const override { return m_maxTop; }
    QString FontS() const override { return m_fontS; }
    QString FontL() const override { return m_fontL; }
    QString FontT() const override { return m_fontT; }
    ThemeImage CurrentPicture() const override;
    quint32 CurrentColour() const override;

    // What the Options dialog's pages set on the clock.
    void CheckMenuStartup(bool checked) override;
    void CheckMenuSnap(bool checked) override;
    void CheckMenuBlink(bool checked) override;
    void ShowAlarmIcon(bool shown) override;
    void SetAlarmToolTip(const QString &tip) override;

    // Position on the screen, twips.
    float LeftTwips() const;
    float TopTwips() const;
    void MoveTwips(float left, float top);

    ClockMenu &Menu() const { return *m_menu; }
    // The monitor the clock is on (pixels): the one that holds its centre, or
    // the nearest to it.
    QRect Screen() const;
    const QString &DisplayText() const { return m_displayText; }

    // Called by the window system through tmrClock; public so tests can tick
    // a controlled clock without waiting.
    void tmrClock_Timer();

signals:
    // After shut-down has closed every window.
    void ended();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void buildChildren();
    void connectMenu();
    void relayout();
    void applyLabelFont();
    void loadCurrentTheme();
    void snap();
    void computeLimits();
    void bringOntoAScreen();
    void screensChanged();
    // Where snapping puts a window of the clock's size at topLeft.
    QPoint snapped(QPoint topLeft) const;
    void dragPress(const QPoint &globalPos);
    void dragMove(const QPoint &globalPos);
    void dragRelease(QObject *source);
    void alarmCheck(const QDateTime &now);
    // When the proxy shows, or is about to.
    void showProxyCaption(bool showing = false);
    void showMenu();
    void storePosition();
    void unload();

    // ---- Hand edits of the settings file -----------------------------------
    // Applied as the matching menu command or Options OK would, once the
    // action that announced them is done.
    void settingChanged(const QString &section, const QString &key);
    void applyHandEdits();
    void readSnap();
    void readBlink();
    QList<std::pair<QString, QString>> m_editedKeys; // announced, not yet applied
    QSet<QString> m_badValuesTold;
    // ---- end of hand edits ---------------------------------------------------

    ClockMenu *m_menu = nullptr;
    PeriodicTimer *tmrClock = nullptr;
    PictureBox *imgCurrent = nullptr;
    PictureBox *imgAlarm = nullptr;
    ClockLabel *lblCurrent = nullptr;
    BorderShape *Shape1 = nullptr;

    QString m_periodTime;
    QString m_displayText;
    QString m_colonFormat;
    QString m_blinkFormat;
    bool m_colonsShown = false;

    // Layout in units of the current logical grid.
    ClockSizeKind m_kind = ClockSizeKind::Normal;
    int m_gridWidth = 165, m_gridHeight = 40;
    int m_pictureWidth = 165, m_pictureHeight = 40;
    double m_labelLeft = 7, m_labelTop = 5;
    double m_fontPoints = 22;
    IconBox m_icon{151, 26, 12};
    int m_outerWidth = 2505, m_outerHeight = 630; // twips
    bool m_borderShown = true;
    int m_borderWidth = 1;

    AlarmCheck m_alarm; // remembers the last tick and the last day rung
    QRect m_screen;     // the monitor MaxLeft and MaxTop were taken from
    // The monitors as last told, and the one of them the clock is on.
    QList<QRect> m_knownScreens;
    QRect m_monitor;
    float m_maxLeft = 0; // twips
    qint32 m_maxTop = 0;
    QString m_fontS, m_fontL, m_fontT;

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
    bool m_ended = false;
    bool m_endWaiting = false; // for a handler under a box to return
};
