#pragma once
#include "support/ClockWrite.h"

#include <QDateTime>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QObject;
class WallClockTimer;

// The time-zone record as the sync window needs it, with the Windows meaning:
// minutes, west of Greenwich positive (UTC = local + Bias + the current extra bias).
struct TimeZoneRecord
{
    bool valid = false;
    bool daylightInForce = false;
    int bias = 0;
    int standardBias = 0;
    int daylightBias = 0;
    QString standardName;
    QString daylightName;
};

// Whether the system's time service keeps the clock (timedated's NTP), which
// refuses every step then, and whether it has synchronised it.
struct TimeService
{
    bool keepsClock = false;
    bool synchronised = false;
};

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };
// Where a box opens: over its owner, centred on it; or next to it and clear
// of it (the alarm beside the clock, whose time it must not hide).
enum class BoxPlace { OverOwner, BesideOwner };
// How a ringing alarm's box was answered: OK, Snooze, or closed by its frame.
enum class AlarmAnswer { Ok, Snooze, Closed };

// A desktop notification: its summary and body, its actions as (key, label),
// and whether it is urgent (critical, and it stays until answered).
struct DesktopNotice
{
    QString summary;
    QString body;
    QList<std::pair<QString, QString>> actions;
    bool critical = false;
};

// A file type the program opens: the extension with its dot, the name of its
// class, its description and the icon file shown for its files.
struct FileType
{
    QString extension;
    QString className;
    QString description;
    QString iconPath;
};

// Stacking positions of SetWindowZOrder.
enum class ZOrder { Topmost = -1, NoTopmost = -2 };

// Every service the platform provides is reached through this one interface.
// Windows are passed as QObject so that the seam needs no widget headers;
// the desktop backend casts them back. Texts are passed exactly as the program
// words them (CR and CR LF included); a backend adapts them for display.
class Platform
{
public:
    virtual ~Platform() = default;

    // Time
    virtual QDateTime now() const = 0; // local date and time
    virtual TimeZoneRecord timeZone() const = 0;
    // Steps the computer's clock by stepUs microseconds (positive: ahead) and
    // returns at once; the system may first ask the user for the right. The
    // outcome arrives through the returned object, never inside this call.
    virtual ClockWrite *stepClock(qint64 stepUs) = 0;
    // A precise one-shot timer aimed at a wall-clock time that also tells each
    // step of the clock at once (WallClockTimer.h); owned by parent.
    virtual WallClockTimer *makeWallClockTimer(QObject *parent) = 0;
    // Calls changed, while context lives, soon after the system's time zone
    // changes (within a second), once now() and timeZone() give the new one.
    // A change of zone is no step of the clock.
    virtual void watchTimeZone(QObject *context, std::function<void()> changed) = 0;
    // The system's time service as it is now; nothing keeps the clock where
    // it cannot be asked.
    virtual TimeService timeService() const = 0;

    // Dialogs. messageBox waits for the answer; showMessage opens a box and
    // returns at once (used where the caller must not block a timer). Boxes
    // open over their owner unless told otherwise, wide enough for their title.
    virtual MsgAnswer messageBox(QObject *owner, const QString &text, const QString &title,
                                 MsgIcon icon, MsgButtons buttons) = 0;
    virtual void showMessage(QObject *owner, const QString &text, const QString &title,
                             MsgIcon icon, BoxPlace place = BoxPlace::OverOwner) = 0;
    virtual std::optional<QString> inputBox(QObject *owner, const QString &prompt,
                                            const QString &title, const QString &initial) = 0;
    // Empty text on Cancel. start may name a folder or a file.
    virtual QString chooseOpenFile(QObject *owner, const QString &start, const QString &title,
                                   const QString &filterDescription,
                                   const QString &filterPattern) = 0;
    // A colour 0x00BBGGRR, or nothing after Cancel.
    virtual std::optional<quint32> chooseColor(QObject *owner) = 0;
    // The ringing alarm's box, beside its owner, with OK and Snooze; returns
    // at once. answered is called once, as the box closes. The box is the
    // handle returned: deleting it closes the box unanswered.
    virtual QObject *showAlarmBox(QObject *owner, const QString &text, const QString &title,
                                  std::function<void(AlarmAnswer)> answered) = 0;
    // Shows a desktop notification where a notification server runs, without
    // waiting. answered is called at most once: with the key of the action
    // taken ("dismiss" when the user closes it), or with an empty key when it
    // is gone unanswered (expired, no server). Deleting the returned handle
    // closes the notification and calls nothing more. Null when no
    // notification can be shown at all.
    virtual QObject *notify(const DesktopNotice &notice,
                            std::function<void(const QString &action)> answered) = 0;

    // Whether a box or chooser that waits for its answer is open: its own
    // event loop runs under the handler that opened it.
    virtual bool boxWaiting() const = 0;
    // For the end of the program: closes every waiting box and chooser, each
    // answering as unanswered (Ok, No, Cancel, nothing chosen), and answers so
    // at once each one asked for from now on.
    virtual void dismissBoxes() = 0;
    // Clears a busy pointer left by a failing handler.
    virtual void resetPointer() = 0;

    // Sound
    virtual void playSound(const QString &path) = 0; // asynchronous; cuts off the previous one
    // As playSound, the sound played over and over until stopSound or another sound.
    virtual void loopSound(const QString &path) = 0;
    virtual void stopSound() = 0;

    // Shell
    virtual bool openUrl(const QString &target) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    virtual bool programInstalled(const QString &program) const = 0;
    virtual QString specialFolder(int id) const = 0; // empty on failure
    // The user's home folder: where choosers start when nothing better is known.
    virtual QString homeFolder() const = 0;
    // The desktop's folder of system sounds, empty when it has none.
    virtual QString soundFolder() const = 0;
    virtual bool autostartExists() const = 0;
    virtual bool createAutostart() = 0;
    virtual bool removeAutostart() = 0;
    // Whether files of the type's extension open with this program as that
    // type; a mapping that cannot be read counts as absent.
    virtual bool fileTypeAssociated(const FileType &type) const = 0;
    // Registers the type for the extension, opening with this program, for this
    // user. Reports nothing: a registration that fails is tried again next time.
    // Returns once the files are written; the desktop's tools that take them in
    // go on running.
    virtual void associateFileType(const FileType &type) = 0;
    // Waits up to msecs for those tools, and stops the ones still running then;
    // for the program's end. False when it had to stop some.
    virtual bool finishFileTypeAssociation(int msecs) = 0;
    // How long the program's end waits for them.
    static constexpr int FileTypeToolsWaitMs = 5000;

    // Help: shows topic of the compiled help file named by fileSpec, "file" or
    // "file>window type", standing above owner when one is given. The viewer's
    // window, or null when nothing is shown (the viewer has said why).
    virtual QObject *showHelpTopic(QObject *owner, const QString &fileSpec,
                                   const QString &topic) = 0;

    // Process and screen
    virtual bool acquireSingleInstance() = 0; // false when another copy runs
    virtual QString applicationFolder() const = 0;
    // False for an installed program's folder, which only its installer writes.
    virtual bool applicationFolderWritable() const = 0;
    virtual QString executablePath() const = 0;
    // The theme pack the arguments name: their whole text as one path, made
    // absolute against the folder the program was started in; empty for none.
    virtual QString commandLine() const = 0;
    // The desktop's monitors in pixels, the primary one first; never empty.
    virtual QList<QRect> screens() const = 0;
    QSize screenSize() const { return screens().constFirst().size(); } // the primary monitor
    // Calls changed, while context lives, each time a monitor comes, goes, or
    // changes its place or size.
    virtual void watchScreens(QObject *context, std::function<void()> changed) = 0;
    // Whether a window manager runs now: without one nothing shows a taskbar,
    // and one may start after the program.
    virtual bool windowManagerRunning() const = 0;
    // Places the window in the stacking order and brings it to the top of its
    // layer, as SetWindowPos does, each time it is called.
    virtual void setZOrder(QObject *window, ZOrder position) = 0;
    // Asks the window manager to show the window over its whole monitor, above
    // panels and taskbars; call before it is shown.
    virtual void requestFullScreen(QObject *window) = 0;
    // Keeps a window out of the taskbar and the pager; call before it is shown.
    virtual void keepOffTaskbar(QObject *window) = 0;
    // Lets the window be minimised, by the program too, though its frame has
    // no minimise button; call before it is shown.
    virtual void allowMinimise(QObject *window) = 0;

    // Living with the other windows. Each may be called before the window is
    // shown or at any time after, as often as its setting changes.
    // On every workspace, or only on the one it is on.
    virtual void setOnAllDesktops(QObject *window, bool all) = 0;
    // Beneath every other window and left shown when the user shows the
    // desktop; false puts it back among the others, where setZOrder places it.
    virtual void setOnDesktop(QObject *window, bool onDesktop) = 0;
    // The window's opacity, 0.2 to 1, where a compositor runs; without one the
    // window is drawn opaque.
    virtual void setOpacity(QObject *window, qreal opacity) = 0;
    // Lets pointer input pass through the window to the windows below it.
    virtual void setClickThrough(QObject *window, bool through) = 0;
    // Whether the desktop shows tray icons now.
    virtual bool trayAvailable() const = 0;
    // A tray icon with the icon file and tooltip, whose context menu is menu
    // (a QMenu the caller keeps) and whose click calls activated. The icon is
    // the handle returned: deleting it removes it. Null where no tray runs.
    virtual QObject *showTrayIcon(const QString &iconPath, const QString &toolTip, QObject *menu,
                                  std::function<void()> activated) = 0;
    // Calls changed, while window lives, each time a full-screen window of
    // another program becomes, or stops being, the active window on the
    // window's monitor; true while one is. Waits for the desktop's events.
    virtual void watchFullScreenCover(QObject *window,
                                      std::function<void(bool covered)> changed) = 0;
};

// The platform of the desktop the program is built for: the backend folder
// chosen at link time defines it. commandLine: what commandLine() gives.
std::unique_ptr<Platform> MakeDesktopPlatform(const QString &commandLine);

// The one platform of the program. The desktop backend is installed by main;
// tests install their double.
Platform &platform();
void installPlatform(std::unique_ptr<Platform> p);
