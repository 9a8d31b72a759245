/*
 * Plays the system for tests: the program calls the platform's methods, and the test steers them
 * through plain fields and reads back what was asked for. Time moves through setClock or
 * jumpClock, which both end in wakeDue, where the live timers compare their aim with the clock.
 * Boxes that block go through wait(), which runs the test's hook and decides between a preset
 * answer and an unanswered box. Handles given out are also held here as QPointers, so one that has
 * been deleted counts as closed. Watcher and timer lists are copied before they are run through,
 * because a callback may change them.
 */
#include "FakePlatform.h"

#include <QDir>
#include <QTimer>
#include <algorithm>
#include <utility>

FakePlatform::FakePlatform()
{
    // A fixed local noon keeps results independent of the day and hour the test runs.
    clock = QDateTime(QDate(2026, 12, 22), QTime(12, 0, 0));
    appFolder = m_dir.path();
    exePath = appFolder + QStringLiteral("/horavell");
    programsFolder = appFolder + QStringLiteral("/Programs");
    homePath = appFolder + QStringLiteral("/home");
    // Of these paths, the constructor creates the home folder alone; the Programs folder and the
    // executable are just names under the temporary folder.
    QDir().mkpath(homePath);
}

void FakePlatform::setMonitors(const QList<QRect> &now)
{
    // Set before the watchers run, so one that calls screens() gets the new layout. An empty list
    // brings back the single monitor given by screen.
    monitors = now;
    // A copy: a watcher may watch again as it is told.
    const QList<Watcher> watchers = screenWatchers;
    for (const Watcher &w : watchers)
        if (w.context) w.changed();
}

QObject *FakePlatform::showTrayIcon(const QString &iconPath, const QString &toolTip, QObject *menu,
                                    std::function<void()> activated)
{
    if (!trayPresent) return nullptr;
    // A bare object stands for the icon. Deleting it takes the icon off shownTrayIcons(), while
    // its record stays in trayIcons; the destructor does not delete it.
    auto *icon = new QObject;
    trayIcons.append({icon, iconPath, toolTip, menu, std::move(activated)});
    return icon;
}

QList<FakePlatform::TrayIcon> FakePlatform::shownTrayIcons() const
{
    QList<TrayIcon> shown;
    for (const TrayIcon &icon : trayIcons)
        if (icon.handle) shown << icon;
    return shown;
}

void FakePlatform::setFullScreenCover(bool covered)
{
    const QList<CoverWatcher> watchers = coverWatchers;
    for (const CoverWatcher &w : watchers)
        if (w.window) w.changed(covered);
}

namespace {
// Wakes when the test's clock reaches its aim; never on its own.
class FakeWallClockTimer : public WallClockTimer
{
public:
    FakeWallClockTimer(const FakePlatform &fake, QObject *parent)
        : WallClockTimer(parent), m_fake(&fake)
    {
    }
    // The aim, when the clock has reached it.
    void wakeIfDue()
    {
        // An aim equal to the clock counts as reached.
        if (m_fake && active() && m_fake->clock >= aim()) reached();
    }
    void step() { stepped(); }
    // A timer kept past its test's double stays asleep.
    void orphan() { m_fake = nullptr; }

protected:
    // An aim still ahead starts nothing here; wakeDue finds it once the clock has moved. The zero
    // shot goes through wakeIfDue, so a timer stopped or given a later aim in the meantime is not
    // woken.
    void arm(const QDateTime &when) override
    {
        // Already reached: on the next pass of the event loop, as the real one.
        if (m_fake && m_fake->clock >= when) QTimer::singleShot(0, this, [this] { wakeIfDue(); });
    }
    void disarm() override {}

private:
    const FakePlatform *m_fake;
};
} // namespace

FakePlatform::~FakePlatform()
{
    // Closes what is still open without calling the answered callbacks; deleting a null handle
    // does nothing.
    for (const AlarmBox &b : std::as_const(alarmBoxes))
        delete b.handle.data();
    for (const Notice &n : std::as_const(notices))
        delete n.handle.data();
    // Timers belong to their parents and can outlive this object. Without orphan() they would go
    // on reading the clock through a dangling pointer.
    for (const QPointer<WallClockTimer> &t : std::as_const(wallClockTimers))
        if (t) static_cast<FakeWallClockTimer *>(t.data())->orphan();
}

WallClockTimer *FakePlatform::makeWallClockTimer(QObject *parent)
{
    auto *timer = new FakeWallClockTimer(*this, parent);
    // Whatever goes in this list must be a FakeWallClockTimer, because the loops over it cast
    // without checking.
    wallClockTimers << timer;
    return timer;
}

// Timers are asked once per move and see the final time, not the moments between. Advancing from
// 12:00 to 12:10 wakes a timer aimed at 12:03 with the clock at 12:10.
void FakePlatform::wakeDue()
{
    // A copy: a timer woken may make or release others.
    const QList<QPointer<WallClockTimer>> timers = wallClockTimers;
    for (const QPointer<WallClockTimer> &t : timers)
        if (t) static_cast<FakeWallClockTimer *>(t.data())->wakeIfDue();
}

void FakePlatform::setClock(const QDateTime &t)
{
    clock = t;
    wakeDue();
}

void FakePlatform::jumpClock(qint64 ms)
{
    clock = clock.addMSecs(ms);
    // The live timers all hear of the step before wakeDue runs, so an aim changed in answer to the
    // step is the one compared.
    const QList<QPointer<WallClockTimer>> timers = wallClockTimers;
    for (const QPointer<WallClockTimer> &t : timers)
        if (t) static_cast<FakeWallClockTimer *>(t.data())->step();
    wakeDue();
}

void FakePlatform::setTimeZone(const TimeZoneRecord &z)
{
    zone = z;
    const QList<Watcher> watchers = zoneWatchers;
    for (const Watcher &w : watchers)
        if (w.context) w.changed();
}

QStringList FakePlatform::messageTitles() const
{
    QStringList titles;
    for (const Message &m : messages)
        titles << m.title;
    return titles;
}

ClockWrite *FakePlatform::stepClock(qint64 stepUs)
{
    clockSteps << stepUs;
    auto *write = new ClockWrite;
    // Fixed at the call, so moving the clock while the answer is held or delayed does not change
    // it. The division drops part milliseconds: 1999 µs becomes 1 ms, and 999 µs leaves the target
    // at the clock. clockSteps keeps the exact figure.
    const QDateTime target = clock.addMSecs(stepUs / 1000);
    // Holding takes precedence over the delay. With a delay, the write is the shot's context, so a
    // write deleted early gets no answer.
    if (holdClockWrites)
        m_held.append({write, target});
    else if (clockAnswerDelayMs > 0)
        QTimer::singleShot(clockAnswerDelayMs, write,
                           [this, write, target] { answer(write, target); });
    else
        answer(write, target); // ClockWrite reports from the event loop
    return write;
}

void FakePlatform::answerClockWrites()
{
    // The list is emptied first, so a write held while these are answered waits for the next call.
    const QList<HeldWrite> held = std::exchange(m_held, {});
    for (const HeldWrite &h : held)
        if (h.write) answer(h.write, h.target);
}

void FakePlatform::answer(ClockWrite *write, const QDateTime &target)
{
    if (!setTimeAllowed) {
        write->finish(false, setTimeRefusal);
        return;
    }
    timesSet << target;
    write->finish(true);
}

bool FakePlatform::wait()
{
    if (boxesDismissed) return false;
    if (whileBoxWaits) {
        // A counter, because the hook may open a box inside this one, and boxWaiting() must stay
        // true until the outermost closes. That inner box runs the hook again, so a hook that
        // opens boxes has to end the recursion itself.
        ++m_waiting;
        whileBoxWaits();
        --m_waiting;
    }
    return !boxesDismissed;
}

MsgAnswer FakePlatform::messageBox(QObject *owner, const QString &text, const QString &title,
                                   MsgIcon icon, MsgButtons buttons)
{
    // Recorded before the wait, so the hook can already find the box in messages.
    messages.append({text, title, icon, buttons, true, owner});
    // A dismissed box gives the declining answer and leaves the preset answers queued for later
    // boxes.
    if (!wait())
        return buttons == MsgButtons::YesNo      ? MsgAnswer::No
               : buttons == MsgButtons::OkCancel ? MsgAnswer::Cancel
                                                 : MsgAnswer::Ok;
    if (!answers.empty()) {
        const MsgAnswer a = answers.front();
        answers.pop_front();
        return a;
    }
    // Reached when no answer was preset. OkCancel gives Ok here, but Cancel when dismissed.
    return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
}

void FakePlatform::showMessage(QObject *owner, const QString &text, const QString &title,
                               MsgIcon icon, BoxPlace place)
{
    messages.append({text, title, icon, MsgButtons::Ok, false, owner, place});
}

QObject *FakePlatform::showAlarmBox(QObject *owner, const QString &text, const QString &title,
                                    std::function<void(AlarmAnswer)> answered)
{
    auto *handle = new QObject;
    alarmBoxes.append({text, title, owner, std::move(answered), handle});
    return handle;
}

void FakePlatform::answerAlarmBox(qsizetype i, AlarmAnswer answer)
{
    // Closed boxes keep their place in the list, so an index stays good for the whole test; it
    // must be in range.
    AlarmBox &box = alarmBoxes[i];
    if (!box.handle) return; // closed already
    // The box closes first, then tells, as the real one.
    delete box.handle.data();
    // Moved out before it runs, so it is called once and may show another alarm box, which can
    // reallocate the list.
    std::exchange(box.answered, {})(answer);
}

QObject *FakePlatform::notify(const DesktopNotice &notice,
                              std::function<void(const QString &action)> answered)
{
    if (!notificationServer) return nullptr;
    auto *handle = new QObject;
    notices.append({notice, std::move(answered), handle});
    return handle;
}

void FakePlatform::answerNotice(qsizetype i, const QString &action)
{
    Notice &n = notices[i];
    // Unlike an alarm box, an answered notice keeps its handle and still counts in openNotices()
    // until that is deleted. A second answer finds no callback and is dropped.
    if (!n.handle || !n.answered) return;
    std::exchange(n.answered, {})(action);
}

qsizetype FakePlatform::openAlarmBoxes() const
{
    return std::count_if(alarmBoxes.cbegin(), alarmBoxes.cend(),
                         [](const AlarmBox &b) { return !b.handle.isNull(); });
}

qsizetype FakePlatform::openNotices() const
{
    return std::count_if(notices.cbegin(), notices.cend(),
                         [](const Notice &n) { return !n.handle.isNull(); });
}

std::optional<QString> FakePlatform::inputBox(QObject *, const QString &prompt,
                                              const QString &title, const QString &initial)
{
    inputRequests.append({prompt, title, initial});
    // wait() comes first, so the hook runs even with nothing queued and may itself queue the
    // answer. The file and colour choosers work the same way.
    if (!wait() || inputAnswers.empty()) return std::nullopt;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

QString FakePlatform::chooseOpenFile(QObject *owner, const QString &start, const QString &title,
                                     const QString &filterDescription, const QString &filterPattern)
{
    openRequests.append({start, title, filterDescription, filterPattern, owner});
    if (!wait() || fileAnswers.empty()) return {};
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<quint32> FakePlatform::chooseColor(QObject *)
{
    if (!wait() || colourAnswers.empty()) return std::nullopt;
    auto a = colourAnswers.front();
    colourAnswers.pop_front();
    return a;
}

bool FakePlatform::startProgram(const QString &program, const QStringList &args)
{
    programsStarted.append(QStringList{program} + args);
    return true;
}

bool FakePlatform::createAutostart()
{
    ++autostartCreated;
    autostart = true;
    return true;
}

bool FakePlatform::removeAutostart()
{
    ++autostartRemoved;
    autostart = false;
    return true;
}

void FakePlatform::associateFileType(const FileType &type)
{
    associationsRegistered.append(type);
    // Counts calls, repeats included, until finishFileTypeAssociation sets it back to zero. The
    // association itself holds at once, and a later class replaces an earlier one for the same
    // extension.
    ++associationsPending;
    associations[type.extension] = type.className;
}

FakePlatform &InstallFakePlatform()
{
    auto fake = std::make_unique<FakePlatform>();
    // Taken before the pointer is moved from; it lasts as long as the installed platform does.
    FakePlatform &ref = *fake;
    installPlatform(std::move(fake));
    return ref;
}
