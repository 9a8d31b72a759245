#pragma once
#include "support/Platform.h"
#include "support/WallClockTimer.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <deque>
#include <functional>

// The platform as tests see it: a clock they set and advance, dialogs that
// answer at once from preset answers, and a record of every call.
class FakePlatform : public Platform
{
public:
    struct Message
    {
        QString text;
        QString title;
        MsgIcon icon;
        MsgButtons buttons;
        bool blocking;
        QObject *owner;
        BoxPlace place = BoxPlace::OverOwner;
    };
    struct OpenRequest
    {
        QString start, title, filterDescription, filterPattern;
        QObject *owner = nullptr;
    };
    struct InputRequest
    {
        QString prompt, title, initial;
    };
    struct ZOrderCall
    {
        QObject *window;
        ZOrder position;
    };

    FakePlatform();
    ~FakePlatform() override;

    // Clock. Time passing: setClock, advance and setTime move it and, before
    // they return, wake each timer whose aim they reach. A step of the clock:
    // jumpClock moves it, tells every timer clockStepped, then wakes those
    // whose aim it reaches. Assigning clock moves it silently.
    QDateTime clock;
    void setClock(const QDateTime &t);
    void advance(qint64 ms) { setClock(clock.addMSecs(ms)); }
    void setTime(const QTime &t)
    {
        QDateTime moved = clock;
        moved.setTime(t);
        setClock(moved);
    }
    void jumpClock(qint64 ms);
    // Every wall-clock timer made, while it lives.
    QList<QPointer<WallClockTimer>> wallClockTimers;

    TimeZoneRecord zone;
    // Replaces the zone, as the system's zone changing, and tells the watchers
    // before it returns.
    void setTimeZone(const TimeZoneRecord &z);
    bool zoneWatched() const { return !zoneWatchers.isEmpty(); }
    // The clock setter records each step asked for and answers on the next
    // pass of the event loop, after clockAnswerDelayMs of real time when set,
    // or holds every answer until answerClockWrites() while holdClockWrites.
    // The answer is a refusal unless setTimeAllowed at answer time; an
    // accepted step is recorded in timesSet as this clock at the call plus
    // the step. The clock itself is the test's: it does not move.
    bool setTimeAllowed = true;
    QString setTimeRefusal = QStringLiteral("refused by the test");
    bool holdClockWrites = false;
    int clockAnswerDelayMs = 0;
    QList<qint64> clockSteps; // microseconds
    QList<QDateTime> timesSet;
    int heldClockWrites() const { return int(m_held.size()); }
    void answerClockWrites();

    QList<Message> messages;
    std::deque<MsgAnswer> answers; // taken in order; Ok (or No) when empty
    std::deque<std::optional<QString>> inputAnswers;
    QList<InputRequest> inputRequests;
    std::deque<QString> fileAnswers;
    QList<OpenRequest> openRequests;
    std::deque<std::optional<quint32>> colourAnswers;
    int pointerResets = 0;
    // Runs inside each waiting box, chooser included, as the events that come
    // while it is open; the box waits meanwhile. Once dismissed, each box
    // answers as unanswered, the one open too.
    std::function<void()> whileBoxWaits;
    bool boxesDismissed = false;

    // Alarm boxes and notifications shown, open while their handle lives;
    // the test answers them, as the user would.
    struct AlarmBox
    {
        QString text, title;
        QObject *owner;
        std::function<void(AlarmAnswer)> answered;
        QPointer<QObject> handle;
    };
    QList<AlarmBox> alarmBoxes;
    void answerAlarmBox(qsizetype i, AlarmAnswer answer);
    struct Notice
    {
        DesktopNotice notice;
        std::function<void(const QString &)> answered;
        QPointer<QObject> handle;
    };
    QList<Notice> notices;
    bool notificationServer = true; // without one, nothing is shown
    // An action taken, or "" for a notification that expired.
    void answerNotice(qsizetype i, const QString &action);
    qsizetype openAlarmBoxes() const;
    qsizetype openNotices() const;

    QStringList soundsPlayed;
    int soundStops = 0;
    bool soundLooping = false; // the last sound plays over and over, not stopped since

    QStringList urlsOpened;
    std::function<void(const QString &)> onOpenUrl; // called as each address opens
    QList<QStringList> programsStarted;             // program first, then its arguments
    QSet<QString> installedPrograms;
    QString programsFolder;
    QString homePath;   // a folder of the test's own
    QString soundsPath; // none unless a test sets one
    bool autostart = false;
    int autostartCreated = 0;
    int autostartRemoved = 0;
    // Extensions associated with this program, by class name; and each registration asked for.
    QMap<QString, QString> associations;
    QList<FileType> associationsRegistered;
    // Registrations whose desktop tools would still run, and the waits for them.
    int associationsPending = 0;
    int associationsFinished = 0;
    struct HelpRequest
    {
        QObject *owner;
        QString fileSpec, topic;
    };
    QList<HelpRequest> helpShown;
    QObject helpWindow; // what the viewer answers with

    bool singleInstanceFree = true;
    QString appFolder;
    bool appFolderWritable = true;
    QString exePath;
    QString arguments;
    QSize screen{1024, 768}; // the primary monitor, at the origin
    QList<QRect> monitors;   // when set, the whole desktop, primary first
    QList<QObject *> offTaskbar;
    QList<QObject *> fullScreenRequests;
    QList<QObject *> minimisable;
    bool windowManager = true;
    QList<ZOrderCall> zOrderCalls;
    // The last state asked for each window.
    QHash<QObject *, bool> allDesktops;
    QHash<QObject *, bool> onDesktop;
    QHash<QObject *, qreal> opacity;
    QHash<QObject *, bool> clickThrough;
    bool trayPresent = true; // whether a tray runs
    struct TrayIcon
    {
        QPointer<QObject> handle;
        QString iconPath, toolTip;
        QPointer<QObject> menu;
        std::function<void()> activated;
    };
    QList<TrayIcon> trayIcons; // every icon shown; gone ones have a null handle
    // The icons shown now.
    QList<TrayIcon> shownTrayIcons() const;
    // Another program's full-screen window becomes, or stops being, the active
    // one: tells the watchers of every window.
    void setFullScreenCover(bool covered);

    QStringList messageTitles() const;

    TimeService service; // what timeService() answers
    TimeService timeService() const override { return service; }
    QDateTime now() const override { return clock; }
    TimeZoneRecord timeZone() const override { return zone; }
    ClockWrite *stepClock(qint64 stepUs) override;
    WallClockTimer *makeWallClockTimer(QObject *parent) override;
    void watchTimeZone(QObject *context, std::function<void()> changed) override
    {
        zoneWatchers.append({context, std::move(changed)});
    }
    MsgAnswer messageBox(QObject *owner, const QString &text, const QString &title, MsgIcon icon,
                         MsgButtons buttons) override;
    void showMessage(QObject *owner, const QString &text, const QString &title, MsgIcon icon,
                     BoxPlace place = BoxPlace::OverOwner) override;
    std::optional<QString> inputBox(QObject *owner, const QString &prompt, const QString &title,
                                    const QString &initial) override;
    QString chooseOpenFile(QObject *owner, const QString &start, const QString &title,
                           const QString &filterDescription, const QString &filterPattern) override;
    std::optional<quint32> chooseColor(QObject *owner) override;
    bool boxWaiting() const override { return m_waiting > 0; }
    void dismissBoxes() override { boxesDismissed = true; }
    void resetPointer() override { ++pointerResets; }
    QObject *showAlarmBox(QObject *owner, const QString &text, const QString &title,
                          std::function<void(AlarmAnswer)> answered) override;
    QObject *notify(const DesktopNotice &notice,
                    std::function<void(const QString &action)> answered) override;
    void playSound(const QString &path) override
    {
        soundsPlayed << path;
        soundLooping = false;
    }
    void loopSound(const QString &path) override
    {
        soundsPlayed << path;
        soundLooping = true;
    }
    void stopSound() override
    {
        ++soundStops;
        soundLooping = false;
    }
    bool openUrl(const QString &target) override
    {
        urlsOpened << target;
        if (onOpenUrl) onOpenUrl(target);
        return true;
    }
    bool startProgram(const QString &program, const QStringList &args) override;
    bool programInstalled(const QString &program) const override
    {
        return installedPrograms.contains(program);
    }
    QString specialFolder(int) const override { return programsFolder; }
    QString homeFolder() const override { return homePath; }
    QString soundFolder() const override { return soundsPath; }
    bool autostartExists() const override { return autostart; }
    bool createAutostart() override;
    bool removeAutostart() override;
    bool fileTypeAssociated(const FileType &type) const override
    {
        return associations.value(type.extension) == type.className;
    }
    void associateFileType(const FileType &type) override;
    bool finishFileTypeAssociation(int) override
    {
        ++associationsFinished;
        associationsPending = 0;
        return true;
    }
    QObject *showHelpTopic(QObject *owner, const QString &fileSpec, const QString &topic) override
    {
        helpShown.append({owner, fileSpec, topic});
        return &helpWindow;
    }
    bool acquireSingleInstance() override { return singleInstanceFree; }
    QString applicationFolder() const override { return appFolder; }
    bool applicationFolderWritable() const override { return appFolderWritable; }
    QString executablePath() const override { return exePath; }
    QString commandLine() const override { return arguments; }
    QList<QRect> screens() const override
    {
        return monitors.isEmpty() ? QList<QRect>{QRect(QPoint(0, 0), screen)} : monitors;
    }
    void watchScreens(QObject *context, std::function<void()> changed) override
    {
        screenWatchers.append({context, std::move(changed)});
    }
    // Replaces the monitors, as a user plugging one in or out, and tells the watchers.
    void setMonitors(const QList<QRect> &now);
    bool windowManagerRunning() const override { return windowManager; }
    void requestFullScreen(QObject *window) override { fullScreenRequests << window; }
    void keepOffTaskbar(QObject *window) override { offTaskbar << window; }
    void allowMinimise(QObject *window) override { minimisable << window; }
    void setZOrder(QObject *window, ZOrder position) override
    {
        zOrderCalls.append({window, position});
    }
    void setOnAllDesktops(QObject *window, bool all) override { allDesktops[window] = all; }
    void setOnDesktop(QObject *window, bool below) override { onDesktop[window] = below; }
    void setOpacity(QObject *window, qreal value) override { opacity[window] = value; }
    void setClickThrough(QObject *window, bool through) override { clickThrough[window] = through; }
    bool trayAvailable() const override { return trayPresent; }
    QObject *showTrayIcon(const QString &iconPath, const QString &toolTip, QObject *menu,
                          std::function<void()> activated) override;
    void watchFullScreenCover(QObject *window, std::function<void(bool)> changed) override
    {
        coverWatchers.append({window, std::move(changed)});
    }

private:
    struct Watcher
    {
        QPointer<QObject> context;
        std::function<void()> changed;
    };
    QList<Watcher> screenWatchers;
    struct CoverWatcher
    {
        QPointer<QObject> window;
        std::function<void(bool)> changed;
    };
    QList<CoverWatcher> coverWatchers;
    QList<Watcher> zoneWatchers;
    void wakeDue();
    struct HeldWrite
    {
        QPointer<ClockWrite> write;
        QDateTime target;
    };
    void answer(ClockWrite *write, const QDateTime &target);
    // False when the box was dismissed, before it opened or while it waited.
    bool wait();
    int m_waiting = 0;

    QTemporaryDir m_dir;
    QList<HeldWrite> m_held;
};

// Installs a fresh FakePlatform and returns it; the previous one is released.
FakePlatform &InstallFakePlatform();
