/*
 * Declares the Linux desktop's side of the Platform interface, from clock, boxes and sound to file
 * types, tray and window hints. Dialogs that run their own loop go through wait, and m_waiting is
 * the shared record of them that boxWaiting reads. The sound player, tool queue and notifier are
 * held by smart pointers to types only declared here, which keeps their headers out of the files
 * that include this one.
 */
#pragma once
#include "support/Platform.h"

#include <QList>
#include <QPointer>
#include <memory>

class QDialog;
class DesktopNotifier;
class SoundPlayer;
class ToolQueue;

// The platform of a Linux (X11) desktop through Qt and freedesktop services.
class DesktopPlatform : public Platform
{
public:
    // commandLine: the pack the arguments name, read before Qt started.
    explicit DesktopPlatform(QString commandLine = QString());
    // Must be defined in the source file, where SoundPlayer, ToolQueue and DesktopNotifier are
    // complete: unique_ptr needs the full type to delete it. The constructor is out of line for
    // the same reason.
    ~DesktopPlatform() override;

    QDateTime now() const override;
    TimeZoneRecord timeZone() const override;
    ClockWrite *stepClock(qint64 stepUs) override;
    WallClockTimer *makeWallClockTimer(QObject *parent) override;
    void watchTimeZone(QObject *context, std::function<void()> changed) override;

    MsgAnswer messageBox(QObject *owner, const QString &text, const QString &title, MsgIcon icon,
                         MsgButtons buttons) override;
    void showMessage(QObject *owner, const QString &text, const QString &title, MsgIcon icon,
                     BoxPlace place = BoxPlace::OverOwner) override;
    // Hands the answer to the callback, unlike messageBox, whose return value makes the caller
    // wait for it.
    QObject *showAlarmBox(QObject *owner, const QString &text, const QString &title,
                          std::function<void(AlarmAnswer)> answered) override;
    QObject *notify(const DesktopNotice &notice,
                    std::function<void(const QString &action)> answered) override;
    // The optional keeps a prompt given up apart from one confirmed with empty text.
    std::optional<QString> inputBox(QObject *owner, const QString &prompt, const QString &title,
                                    const QString &initial) override;
    QString chooseOpenFile(QObject *owner, const QString &start, const QString &title,
                           const QString &filterDescription, const QString &filterPattern) override;
    std::optional<quint32> chooseColor(QObject *owner) override;
    // Counts entries, not live dialogs: a QPointer that has turned null still makes the list
    // non-empty, so an entry has to be taken out when its wait ends.
    bool boxWaiting() const override { return !m_waiting.isEmpty(); }
    void dismissBoxes() override;
    void resetPointer() override;

    void playSound(const QString &path) override;
    void loopSound(const QString &path) override;
    void stopSound() override;

    bool openUrl(const QString &target) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    bool programInstalled(const QString &program) const override;
    QString specialFolder(int id) const override;
    QString homeFolder() const override;
    QString soundFolder() const override;
    bool autostartExists() const override;
    bool createAutostart() override;
    bool removeAutostart() override;
    bool fileTypeAssociated(const FileType &type) const override;
    void associateFileType(const FileType &type) override;
    bool finishFileTypeAssociation(int msecs) override;
    QObject *showHelpTopic(QObject *owner, const QString &fileSpec, const QString &topic) override;

    TimeService timeService() const override;
    // The lock is held through m_lockFd, so that descriptor has to stay open while the program
    // runs.
    bool acquireSingleInstance() override;
    QString applicationFolder() const override;
    bool applicationFolderWritable() const override;
    QString executablePath() const override;
    QString commandLine() const override;
    QList<QRect> screens() const override;
    void watchScreens(QObject *context, std::function<void()> changed) override;
    bool windowManagerRunning() const override;
    void setZOrder(QObject *window, ZOrder position) override;
    void requestFullScreen(QObject *window) override;
    void keepOffTaskbar(QObject *window) override;
    void allowMinimise(QObject *window) override;
    void setOnAllDesktops(QObject *window, bool all) override;
    void setOnDesktop(QObject *window, bool onDesktop) override;
    void setOpacity(QObject *window, qreal opacity) override;
    void setClickThrough(QObject *window, bool through) override;
    bool trayAvailable() const override;
    QObject *showTrayIcon(const QString &iconPath, const QString &toolTip, QObject *menu,
                          std::function<void()> activated) override;
    void watchFullScreenCover(QObject *window, std::function<void(bool)> changed) override;

private:
    // Runs the dialog's own loop, as one of the waiting boxes; Rejected at
    // once once the boxes are dismissed.
    int wait(QDialog *dialog);

    QString m_commandLine;
    // QPointer, since an owner being destroyed takes its child dialogs with it; the entry then
    // reads null instead of dangling.
    QList<QPointer<QDialog>> m_waiting;
    bool m_dismissed = false;
    // The open lock file; its kernel lock lasts as long as the process.
    int m_lockFd = -1;
    QByteArray m_lockPath;
    // The sound module, loaded at the first sound: an idle clock maps no audio stack.
    SoundPlayer *soundPlayer();
    void play(const QString &path, bool repeat);
    std::unique_ptr<SoundPlayer> m_sound;
    // Needed beside m_sound, because a null pointer alone cannot tell a failed load from one not
    // yet tried.
    bool m_soundTried = false;
    // The registration's tools, waited for at the end.
    std::unique_ptr<ToolQueue> m_tools;
    // Members are destroyed in reverse order of declaration: the notifier first, then the tool
    // queue, then the sound player.
    std::unique_ptr<DesktopNotifier> m_notifier; // made at the first notification
};
