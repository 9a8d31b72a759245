#pragma once
#include "app/Alarm.h"
#include "app/AlarmList.h"
#include "app/ClockLayout.h"
#include "support/ClockFormat.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSize>
#include <QString>
#include <array>
#include <optional>
#include <utility>

class AlarmRinger;
class QVariantAnimation;
class Trap;
struct Reader;
struct SettingKey;
template <class T> struct Key;

// The clock's children in units of its size's grid, its outer size in twips.
struct ClockGeometry
{
    ClockSizeKind kind = ClockSizeKind::Normal;
    int gridWidth = 165, gridHeight = 40;
    int pictureWidth = 165, pictureHeight = 40;
    double labelLeft = 7, labelTop = 5;
    double fontPoints = 22;
    IconBox icon{151, 26, 12};
    int outerWidth = 2505, outerHeight = 630;
    bool borderShown = true;
    int borderWidth = 1;
};

// What one tick shows: the time and the period whose theme slot (picture
// and colour) goes with it.
struct ClockTick
{
    QString text;
    Period period = Period::Night;
};

// The clock window's logic without widgets: the values it shows by, the
// tick's decisions, the menu commands' settings, start-up's reads and the
// changes of the settings (hand edits of the file, Options OK). The window
// passes the events in and follows the signals; boxes are owned by the
// controller's parent (the window). The alarm in use is ProgramState's: the
// Alarm page puts a chosen sound or message in force before OK.
class ClockController : public QObject
{
    Q_OBJECT
public:
    explicit ClockController(QObject *parent = nullptr);
    ~ClockController() override;

    const ClockGeometry &geometry() const { return m_geometry; }
    // Clock/FontSize, FontLeft and FontTop as the last setSize read them.
    const QString &fontSize() const { return m_fontS; }
    const QString &fontLeft() const { return m_fontL; }
    const QString &fontTop() const { return m_fontT; }
    bool blinking() const { return m_blink; }
    bool snapping() const { return m_snap; }
    // Options/OnTop as last read, and Clock/Border as the last layout took it.
    bool onTop() const { return m_onTop; }
    int border() const { return m_border; }
    // Whether the last tick showed the colons: always without blinking, in
    // the first half of each second with it.
    bool colonsShown() const { return m_colonsShown; }
    const QString &colonFormat() const { return m_colonFormat; }
    const QString &blinkFormat() const { return m_blinkFormat; }
    const QString &text() const { return m_text; }
    // The last tick's time to the minute, with colons also while they blink.
    const QString &minuteText() const { return m_minuteText; }

    // ---- Start-up ----------------------------------------------------------
    // The size start-up lays the clock out in.
    QString storedSize() const;
    // General/TimeFormat: the colon and blank formats and the 12-hour mark.
    // An unknown format keeps the formats.
    void readFormat();
    void readSnap();
    void readBlink();
    // The alarm's four values, each step in the trap.
    void readAlarm(Trap &trap);
    // The login entry brought in line with General/Startup (1 or 0; another
    // value leaves it be). Raises when the entry cannot be made.
    void applyStoredStartAtLogin();
    bool autoSyncAtStart() const;
    // Clock/OnTop as a bool, kept as the state on top; nothing when it is neither.
    std::optional<bool> readOnTop();
    // Hand edits are taken in from now on, and applied while running.
    void watchHandEdits(Trap &trap);
    void setRunning(bool running) { m_running = running; }

    // ---- The tick ----------------------------------------------------------
    // The time in the display format of the phase, and the next phase.
    ClockTick tick(const QDateTime &now);
    // Rings each alarm that is on whose moment this tick passes, in the
    // order of their numbers; an alarm set for once is then switched off.
    // Every due alarm rings: its sound, and its message in a box beside the
    // clock (none for an empty message).
    void checkAlarm(const QDateTime &now);
    // At start-up, before the first tick: the alarms missed since the
    // program last ran are told. At shut-down: when it last ran is stored.
    void alarmsStarted(const QDateTime &now);
    void alarmsEnding(const QDateTime &now);
    // When the tick is next due: the next half second of the wall clock
    // while blinking (colons the first half, none the second), else the
    // next whole second.
    QDateTime nextWake(const QDateTime &now) const;

    // ---- Snapping ----------------------------------------------------------
    // The limits taken from the monitor the clock is on (pixels).
    void takeLimits(const QRect &monitor);
    const QRect &limitsScreen() const { return m_screen; }
    float maxLeft() const { return m_maxLeft; } // twips
    qint32 maxTop() const { return m_maxTop; }
    // Where snapping puts a window of the clock's size at topLeft, on the
    // monitor it is on there; unchanged with snapping off.
    QPoint snapped(QPoint topLeft, QSize size) const;

    // ---- The menu commands -------------------------------------------------
    // Each writes its setting; the mark follows the state before the click.
    void toggleBlink();
    void setTwelveHour(bool on);
    void setSnap(bool on);
    void setOnTop(bool on);
    // The one start-at-login handler: the login entry made or removed (never
    // twice), and General/Startup written when store. False when the entry
    // could not be made.
    bool setStartAtLogin(bool on, bool store);
    // Reads the font and border values, lays out for the size and writes it;
    // an unknown size lays nothing out but the icon.
    void setSize(const QString &size);

    // ---- Living with the other windows -------------------------------------
    // The window (the controller's parent) is put on every workspace, given
    // its opacity, made click-through and given its tray icon here; its
    // stacking (OnDesktop) and its hiding under a full-screen window are the
    // window's, by the values below.
    // The values in use, as last read or set by a command.
    bool allDesktopsStored() const { return m_allDesktops; }
    bool allDesktops() const { return m_allDesktops || m_onDesktop; } // as applied
    // Applied only where a tray runs: the tray icon is then the way back.
    bool clickThrough() const { return m_clickThrough; }
    bool trayIconStored() const { return m_trayIconKey; }
    bool trayIconShown() const { return m_tray != nullptr; }
    bool onDesktop() const { return m_onDesktop; }
    bool hideUnderFullScreen() const { return m_hideUnderFs; }
    bool fullScreenAllMonitors() const { return m_fsAllMonitors; }
    // Another program's full-screen window is active over the clock and the
    // clock hides under it (HideUnderFullScreen).
    bool hiddenUnderCover() const { return m_covered && m_hideUnderFs; }
    // The menu the tray icon shows: the clock's context menu. Before start-up.
    void setTrayMenu(QObject *menu) { m_trayMenu = menu; }
    // Start-up: each value read in the trap, then applied, and the cover watched.
    void readLiving(Trap &trap);
    // The states asked of the desktop again (after the window was shown again).
    void reapplyLiving();
    // Whether a tray runs is asked again: one may have come or gone.
    void trayMayHaveChanged();
    // The pointer came over the clock or left it: the hover fade.
    void pointerOver(bool over);
    // The menu commands.
    void setAllDesktops(bool on);
    // Exclusive with Always On Top: on stores Options/OnTop=False.
    void setOnDesktop(bool on);
    void setClickThrough(bool on);
    void setTrayIcon(bool on);
    void setHideUnderFullScreen(bool on);
    void setFullScreenAllMonitors(bool on);

signals:
    void twelveHourChanged(bool on);
    void blinkChanged(bool on);
    void snapChanged(bool on);
    void startAtLoginChanged(bool on);
    // The clock should restack (and come forward) by Clock/OnTop.
    void onTopWanted();
    // setSize's steps: the size mark (none for Unknown), the outer size
    // (twips), then the whole layout.
    void sizeMarkChanged(ClockSizeKind kind);
    void outerSizeChanged(int widthTwips, int heightTwips);
    void layoutChanged();
    void alarmIconShown(bool shown);
    void alarmTipChanged(const QString &tip);
    // The theme settings changed (a hand edit, Options OK): the window loads
    // the stored theme when it is not the one shown.
    void themeEdited();
    // Twips; a value that did not convert is none, the position in use stays.
    void positionEdited(std::optional<float> left, std::optional<float> top);
    // One of the values of living with the other windows changed (the marks
    // follow); allDesktops() is then applied to the window's proxy too.
    void livingChanged();
    // The clock should hide under another program's full-screen window, or
    // come back (hiddenUnderCover()).
    void coverChanged(bool hidden);
    // The tray icon was clicked: the clock comes forward.
    void trayActivated();

private:
    // Applied as the matching menu command or Options OK would, once the
    // action that announced them is done.
    void settingChanged(const SettingKey &key);
    void applyChanges();
    void applyHandEdits();
    // Alarm 1's days and alarms 2 to 9 read again; a bad Days is told once,
    // under context, and leaves its alarm off.
    void readOtherAlarms(const QString &context);
    void tellBadDays(int number, const QString &days, const QString &context);
    // The icon and its tip by every alarm: the tip names the next to ring.
    // Without alarms 2 to 9 on, only when always: alarm 1 shows itself as before.
    void showNextAlarm(bool always);
    void switchOffOnce(int number);
    // Each value of living with the other windows read by read(reader, step),
    // which reports a failing step its own way; then all of them applied.
    template <class ReadStep> void readLivingBy(ReadStep &&read);
    // Reads them so, applies them and tells what changed; true when the
    // clock went onto the desktop or off it, which restacks it.
    template <class ReadStep> bool relive(ReadStep &&read);
    // The clock hidden under a full-screen window, or shown again, as told.
    void coverMayHaveChanged(bool before);
    // The states asked of the desktop where they differ from those applied.
    void applyLiving();
    void setLivingToggle(const Key<bool> &key, bool ClockController::*value, bool on);
    // The opacity of the moment: HoverFade while the pointer is over the
    // clock (not seen through a click-through clock), else Opacity.
    void showOpacity(bool fade);
    void setShownOpacity(qreal value);

    ClockGeometry m_geometry;
    QString m_fontS, m_fontL, m_fontT;
    QString m_colonFormat, m_blinkFormat;
    bool m_colonsShown = true;
    QString m_text;
    QString m_minuteText;
    bool m_onTop = false; // as last read
    // The values in use, as last read or set by a command.
    bool m_blink = false;
    bool m_snap = false;
    int m_border = 0;
    AlarmRinger &ringer();
    AlarmRinger *m_ringer = nullptr;     // made at its first use
    bool m_applying = false;             // a command of the clock's own is setting
    QList<const SettingKey *> m_changed; // announced by the rest of the program, not yet applied
    AlarmCheck m_alarm;                  // remembers the last tick and the last day rung
    QRect m_screen;                      // the monitor the limits were taken from
    float m_maxLeft = 0;
    qint32 m_maxTop = 0;
    bool m_running = false;
    QList<std::pair<QString, QString>> m_editedKeys; // announced, not yet applied
    QSet<QString> m_badValuesTold;
    AlarmDays m_days1;     // alarm 1's, as last read
    bool m_days1Ok = true; // a Days that does not read keeps alarm 1 off
    struct OtherAlarm
    {
        StoredAlarm stored;
        AlarmDays days;
        bool on = false;
        AlarmCheck check;
    };
    std::array<OtherAlarm, AlarmCount - 1> m_others; // alarms 2 to 9
    bool m_anyOtherOn = false;
    bool m_rereadPending = false;
    std::optional<qint64> m_nextMoment; // when the alarm the tip names rings

    // Living with the other windows: the values in use and what was applied.
    bool m_allDesktops = true;
    int m_opacity = 100;
    int m_hoverFade = 0;
    bool m_clickThroughKey = false;
    bool m_clickThrough = false;
    bool m_trayIconKey = false;
    bool m_onDesktop = false;
    bool m_hideUnderFs = true;
    bool m_fsAllMonitors = false;
    bool m_covered = false; // as last told by the desktop
    bool m_hovered = false;
    std::optional<bool> m_allDesktopsApplied;
    qreal m_opacityShown = -1; // none asked yet
    QPointer<QObject> m_tray;  // the tray icon's handle
    QPointer<QObject> m_trayMenu;
    QVariantAnimation *m_fade = nullptr;
};
