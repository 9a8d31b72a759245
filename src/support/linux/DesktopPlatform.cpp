#include "support/linux/DesktopPlatform.h"

#include "support/BoxPlacement.h"
#include "support/Colours.h"
#include "support/Controls.h"
#include "support/HelpWindow.h"
#include "support/SafeFile.h"
#include "support/linux/Autostart.h"
#include "support/linux/DesktopNotifier.h"
#include "support/linux/MimeAssociation.h"
#include "support/linux/SoundPlayer.h"
#include "support/linux/Timedated.h"
#include "support/linux/TimerFdClock.h"
#include "support/linux/ToolQueue.h"
#include "support/linux/X11Windows.h"
#include "support/linux/ZoneRecord.h"
#include "support/linux/ZoneWatch.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QInputDialog>
#include <QLayout>
#include <QLibrary>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QSystemTrayIcon>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QWidget *widgetOf(QObject *o)
{
    return qobject_cast<QWidget *>(o);
}

// The window a dialog of owner belongs to: owner's own, or none.
QWidget *windowOf(QObject *owner)
{
    QWidget *w = widgetOf(owner);
    return w ? w->window() : nullptr;
}

// The program words its texts with CR and CR LF line ends.
QString displayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// Title bars hold up to seven buttons (icewm's default) beside the title,
// set in a face of up to 12 points.
constexpr int TitleBarButtons = 7 * 20 + 16;

int titleBarWidth(const QString &title)
{
    QFont f = QApplication::font();
    if (f.pointSizeF() < 12) f.setPointSizeF(12);
    f.setBold(true);
    return QFontMetrics(f).horizontalAdvance(title) + TitleBarButtons;
}

// Whether a window is kept above the others: as its native window says once
// shown, as it will be shown before.
bool keptOnTop(const QWidget *w)
{
    if (w->isVisible() && w->windowHandle())
        return w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A box stands above too where a window of the program kept on top could
// cover it: its owner (the clock, shown or about to be), or any shown one.
bool boxKeptOnTop(const QWidget *owner)
{
    if (owner && keptOnTop(owner)) return true;
    for (const QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && keptOnTop(w)) return true;
    return false;
}

// A box opens over its owner, centred on it, or next to it; on the owner's
// monitor, or in the middle of the primary one without an owner.
void placeBox(QWidget *box, const QWidget *owner, BoxPlace place)
{
    const QSize framed = box->size().grownBy(Controls::FrameGuess(box));
    QScreen *screen = QGuiApplication::primaryScreen();
    QRect over;
    // An owner placed but not shown yet (a dialog still loading, the clock
    // before its first tick) is where it is about to show.
    if (owner && !owner->isMinimized() &&
        (owner->isVisible() || owner->testAttribute(Qt::WA_Moved))) {
        over = owner->frameGeometry();
        // Shown a moment ago, before the window manager has told its frame.
        if (over == owner->geometry() && !owner->windowFlags().testFlag(Qt::FramelessWindowHint))
            over = over.marginsAdded(Controls::FrameGuess(owner));
        if (QScreen *s = QGuiApplication::screenAt(over.center())) screen = s;
    }
    if (!screen) return;
    const QRect monitor = screen->availableGeometry();
    if (over.isEmpty()) over = monitor;
    Controls::MoveFrameTo(*box, place == BoxPlace::BesideOwner
                                    ? BoxPlacement::Beside(over, framed, monitor)
                                    : BoxPlacement::CentredOver(over, framed, monitor));
}

// A dialog placed as it is shown, once its size is settled.
template <class Dialog> class Placed : public Dialog
{
public:
    template <class... Args>
    explicit Placed(const QWidget *owner, BoxPlace place, Args &&...args)
        : Dialog(std::forward<Args>(args)...), m_owner(owner), m_place(place)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        Dialog::showEvent(event);
        // Placed at the size it shows with, its layout settled first.
        if (QLayout *layout = this->layout()) {
            layout->activate();
            this->resize(this->size().expandedTo(this->minimumSizeHint()));
        }
        if (this->width() < m_minimumWidth && this->maximumWidth() >= m_minimumWidth)
            this->resize(m_minimumWidth, this->height());
        if (!event->spontaneous()) placeBox(this, m_owner, m_place);
        // An owner shown after the box (the clock at start-up, at its first
        // tick) would be stacked over it.
        if (m_owner) const_cast<QWidget *>(m_owner.data())->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_owner && event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { this->raise(); });
        return Dialog::eventFilter(watched, event);
    }

public:
    // Where the layout sets the size, as the input dialog's does.
    int m_minimumWidth = 0;

private:
    QPointer<const QWidget> m_owner;
    BoxPlace m_place;
};

// The window a box belongs to. A tool window (the clock) is not made its
// parent: openbox iconifies a transient's parents with it, and the clock
// must never go with a box. The box goes with that owner all the same.
QWidget *boxParent(QDialog *box, QWidget *owner)
{
    if (!owner) return nullptr;
    if (owner->windowType() != Qt::Tool) return owner;
    QObject::connect(owner, &QObject::destroyed, box, [box] { delete box; });
    return nullptr;
}

// What every box and dialog of the platform shares: its owner, a place
// where nothing of the program covers it, a title that fits.
void fitBox(QDialog *box, QWidget *owner, bool waits = true)
{
    QWidget *parent = boxParent(box, owner);
    box->setParent(parent, box->windowFlags());
    // A box that does not wait is modal to the program as the waiting ones
    // are: without a parent (the clock's) one modal to its window blocks nothing.
    if (!waits)
        box->setWindowModality(parent  ? Qt::WindowModal
                               : owner ? Qt::ApplicationModal
                                       : Qt::NonModal);
    if (boxKeptOnTop(owner)) box->setWindowFlag(Qt::WindowStaysOnTopHint);
}

QMessageBox *makeBox(QObject *owner, const QString &text, const QString &title, MsgIcon icon,
                     MsgButtons buttons, BoxPlace place = BoxPlace::OverOwner, bool waits = true)
{
    QWidget *ownerWindow = windowOf(owner);
    auto *box = new Placed<QMessageBox>(ownerWindow, place, boxIcon(icon), title, displayText(text),
                                        QMessageBox::NoButton);
    fitBox(box, ownerWindow, waits);
    switch (buttons) {
    case MsgButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MsgButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    // The box sizes itself to its layout as it shows; a strut across it
    // keeps the window manager from cutting its title.
    if (auto *grid = qobject_cast<QGridLayout *>(box->layout()))
        grid->addItem(
            new QSpacerItem(titleBarWidth(title), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
            grid->rowCount(), 0, 1, -1);
    return box;
}
} // namespace

std::unique_ptr<Platform> MakeDesktopPlatform(const QString &commandLine)
{
    return std::make_unique<DesktopPlatform>(commandLine);
}

DesktopPlatform::DesktopPlatform(QString commandLine) : m_commandLine(std::move(commandLine))
{
    // What a killed copy left half-written of the start-up entry.
    SafeFile::RemoveStaleTemporaries(Autostart::EntryPath());
}
DesktopPlatform::~DesktopPlatform()
{
    // A program that ends without finishing still leaves the databases whole.
    finishFileTypeAssociation(FileTypeToolsWaitMs);
    if (m_lockFd < 0) return;
    // Removed while still held, so a copy that opens the name next makes a
    // new file, and never locks this one once it is let go.
    ::unlink(m_lockPath.constData());
    ::close(m_lockFd);
}

QDateTime DesktopPlatform::now() const
{
    return QDateTime::currentDateTime();
}

TimeZoneRecord DesktopPlatform::timeZone() const
{
    return TimeZoneRecordFor(QTimeZone::systemTimeZone(), QDateTime::currentDateTime());
}

ClockWrite *DesktopPlatform::stepClock(qint64 stepUs)
{
    // Only through timedated: polkit decides, and may ask the user.
    return StepClockWithTimedated(stepUs);
}

WallClockTimer *DesktopPlatform::makeWallClockTimer(QObject *parent)
{
    if (WallClockTimer *t = TimerFdClock::create(parent)) return t;
    return MakePreciseWallClockTimer(parent);
}

void DesktopPlatform::watchTimeZone(QObject *context, std::function<void()> changed)
{
    new ZoneWatch(context, std::move(changed));
}

MsgAnswer DesktopPlatform::messageBox(QObject *owner, const QString &text, const QString &title,
                                      MsgIcon icon, MsgButtons buttons)
{
    // The owner may go while the box is open (the program ends), and takes
    // the box with it.
    const QPointer<QMessageBox> box = makeBox(owner, text, title, icon, buttons);
    const int result = wait(box);
    const MsgAnswer unanswered = buttons == MsgButtons::Ok      ? MsgAnswer::Ok
                                 : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                                                : MsgAnswer::Cancel;
    if (!box) return unanswered;
    delete box.data();
    switch (result) {
    case QMessageBox::Ok:
        return MsgAnswer::Ok;
    case QMessageBox::Cancel:
        return MsgAnswer::Cancel;
    case QMessageBox::Yes:
        return MsgAnswer::Yes;
    case QMessageBox::No:
        return MsgAnswer::No;
    default:
        return unanswered;
    }
}

void DesktopPlatform::showMessage(QObject *owner, const QString &text, const QString &title,
                                  MsgIcon icon, BoxPlace place)
{
    QMessageBox *box = makeBox(owner, text, title, icon, MsgButtons::Ok, place, false);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->show();
}

QObject *DesktopPlatform::showAlarmBox(QObject *owner, const QString &text, const QString &title,
                                       std::function<void(AlarmAnswer)> answered)
{
    QMessageBox *box =
        makeBox(owner, text, title, MsgIcon::None, MsgButtons::Ok, BoxPlace::BesideOwner, false);
    QPushButton *snooze = box->addButton(QCoreApplication::translate("DesktopPlatform", "Snooze"),
                                         QMessageBox::RejectRole);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(box->button(QMessageBox::Ok));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Told once, by the button or the frame; a box deleted by its handle tells nothing.
    auto told = std::make_shared<bool>(false);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [box, snooze, answered, told](QAbstractButton *b) {
                         if (*told) return;
                         *told = true;
                         answered(b == snooze ? AlarmAnswer::Snooze : AlarmAnswer::Ok);
                     });
    QObject::connect(box, &QDialog::finished, box, [answered, told] {
        if (*told) return;
        *told = true;
        answered(AlarmAnswer::Closed);
    });
    box->show();
    return box;
}

QObject *DesktopPlatform::notify(const DesktopNotice &notice,
                                 std::function<void(const QString &action)> answered)
{
    // The session bus is reached at the first notification only.
    if (!m_notifier) m_notifier = std::make_unique<DesktopNotifier>();
    return m_notifier->notify(notice, std::move(answered));
}

std::optional<QString> DesktopPlatform::inputBox(QObject *owner, const QString &prompt,
                                                 const QString &title, const QString &initial)
{
    QWidget *ownerWindow = windowOf(owner);
    auto *placed = new Placed<QInputDialog>(ownerWindow, BoxPlace::OverOwner);
    placed->m_minimumWidth = titleBarWidth(title);
    const QPointer<QInputDialog> dialog = placed;
    fitBox(dialog, ownerWindow);
    dialog->setWindowTitle(title);
    dialog->setLabelText(displayText(prompt));
    dialog->setTextValue(initial);
    const bool ok = wait(dialog) == QDialog::Accepted && dialog;
    if (!dialog) return std::nullopt;
    const QString text = dialog->textValue();
    delete dialog.data();
    if (!ok) return std::nullopt;
    return text;
}

QString DesktopPlatform::chooseOpenFile(QObject *owner, const QString &start, const QString &title,
                                        const QString &filterDescription,
                                        const QString &filterPattern)
{
    QWidget *ownerWindow = windowOf(owner);
    const QPointer<QFileDialog> dialog =
        new Placed<QFileDialog>(ownerWindow, BoxPlace::OverOwner, nullptr, title);
    fitBox(dialog, ownerWindow);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name of a file that does not exist yet is accepted.
    dialog->setFileMode(QFileDialog::AnyFile);
    // The description names its patterns, "Wave Files (*.wav)"; Qt reads them from there.
    QString patterns = filterPattern;
    patterns.replace(u';', u' ');
    QString filter = filterDescription;
    filter.replace(u';', u' ');
    if (!filter.contains(u'(')) filter += QStringLiteral(" (") + patterns + u')';
    dialog->setNameFilter(filter);
    const QFileInfo info(start);
    if (info.isDir()) {
        dialog->setDirectory(start);
    } else if (!start.isEmpty()) {
        dialog->setDirectory(info.absolutePath());
        dialog->selectFile(info.fileName());
    }
    const bool accepted = wait(dialog) == QDialog::Accepted;
    if (!dialog) return {};
    const QStringList chosen = dialog->selectedFiles();
    delete dialog.data();
    return accepted && !chosen.isEmpty() ? chosen.constFirst() : QString();
}

std::optional<quint32> DesktopPlatform::chooseColor(QObject *owner)
{
    QWidget *ownerWindow = windowOf(owner);
    const QPointer<QColorDialog> dialog =
        new Placed<QColorDialog>(ownerWindow, BoxPlace::OverOwner, Qt::white);
    fitBox(dialog, ownerWindow);
    const bool accepted = wait(dialog) == QDialog::Accepted;
    if (!dialog) return std::nullopt;
    const QColor c = dialog->selectedColor();
    delete dialog.data();
    if (!accepted || !c.isValid()) return std::nullopt;
    return FromQColor(c);
}

int DesktopPlatform::wait(QDialog *dialog)
{
    if (m_dismissed) return QDialog::Rejected;
    m_waiting.append(dialog);
    const int result = dialog->exec();
    m_waiting.removeLast();
    return result;
}

void DesktopPlatform::dismissBoxes()
{
    m_dismissed = true;
    // Innermost first; each loop returns once those inside it have.
    for (qsizetype i = m_waiting.size(); i-- > 0;)
        if (QDialog *dialog = m_waiting.at(i)) dialog->reject();
}

void DesktopPlatform::resetPointer()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

namespace {
// The desktop's own alarm sound from the freedesktop sound theme.
QString desktopAlarmSound()
{
    for (const char *name : {"alarm-clock-elapsed.oga", "bell.oga"}) {
        const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     QStringLiteral("sounds/freedesktop/stereo/") +
                                                         QLatin1String(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}
} // namespace

void DesktopPlatform::playSound(const QString &path)
{
    play(path, false);
}

void DesktopPlatform::loopSound(const QString &path)
{
    play(path, true);
}

void DesktopPlatform::play(const QString &path, bool repeat)
{
    stopSound();
    QString file = path;
    if (file.isEmpty() || !QFileInfo(file).isFile()) file = desktopAlarmSound();
    if (file.isEmpty() || !soundPlayer()) {
        QApplication::beep();
        return;
    }
    m_sound->play(file, repeat);
}

void DesktopPlatform::stopSound()
{
    if (m_sound) m_sound->stop();
}

SoundPlayer *DesktopPlatform::soundPlayer()
{
    if (!m_sound && !m_soundTried) {
        // Beside the program, loaded once, at the first sound.
        m_soundTried = true;
        QLibrary module(applicationFolder() + QStringLiteral("/horavell-sound"));
        if (auto make = reinterpret_cast<MakeSoundPlayer>(module.resolve(MakeSoundPlayerSymbol)))
            m_sound.reset(make());
    }
    return m_sound.get();
}

bool DesktopPlatform::openUrl(const QString &target)
{
    // Addresses keep their own encoding ("%20" in the mail subject); anything
    // without a scheme is a file of ours.
    const QUrl url(target, QUrl::StrictMode);
    if (url.isValid() && url.scheme().size() > 1) return QDesktopServices::openUrl(url);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

bool DesktopPlatform::startProgram(const QString &program, const QStringList &arguments)
{
    // Started directly, never through a shell.
    return QProcess::startDetached(program, arguments);
}

bool DesktopPlatform::programInstalled(const QString &program) const
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString DesktopPlatform::specialFolder(int) const
{
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
}

QString DesktopPlatform::homeFolder() const
{
    return QDir::homePath();
}

QString DesktopPlatform::soundFolder() const
{
    // The freedesktop sound themes: "sounds" in the first data folder that has one.
    return QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("sounds"),
                                  QStandardPaths::LocateDirectory);
}

bool DesktopPlatform::autostartExists() const
{
    return Autostart::Exists();
}
bool DesktopPlatform::createAutostart()
{
    return Autostart::Create(executablePath());
}
bool DesktopPlatform::removeAutostart()
{
    return Autostart::Remove();
}
bool DesktopPlatform::fileTypeAssociated(const FileType &type) const
{
    return MimeAssociation::Associated(type, executablePath());
}
void DesktopPlatform::associateFileType(const FileType &type)
{
    const QList<ToolQueue::Run> tools = MimeAssociation::Update(type, executablePath());
    if (!m_tools) m_tools = std::make_unique<ToolQueue>();
    m_tools->start(tools);
}
bool DesktopPlatform::finishFileTypeAssociation(int msecs)
{
    return !m_tools || m_tools->finish(msecs);
}

QObject *DesktopPlatform::showHelpTopic(QObject *owner, const QString &fileSpec,
                                        const QString &topic)
{
    return HelpWindow::ShowTopic(owner, fileSpec, topic);
}

bool DesktopPlatform::acquireSingleInstance()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    if (m_lockFd >= 0) return true;
    // A kernel lock on the file: the system lets it go however the holder
    // ends, so a copy that crashed never keeps the clock from starting, and
    // taking it costs one call on the way to the first frame.
    const QByteArray path = QFile::encodeName(dir + QStringLiteral("/horavell.lock"));
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        // The holder before may have removed the name as this copy opened
        // it: the lock counts only on the file the name still points at.
        struct stat held, named;
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            // Who holds it, for a person who looks.
            const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
            if (::ftruncate(fd, 0) == 0) [[maybe_unused]]
                const auto n = ::write(fd, pid.constData(), size_t(pid.size()));
            m_lockFd = fd;
            m_lockPath = path;
            return true;
        }
        ::close(fd);
    }
    return false;
}

QString DesktopPlatform::applicationFolder() const
{
    return QCoreApplication::applicationDirPath();
}

bool DesktopPlatform::applicationFolderWritable() const
{
    // What the kernel says for this user, root included.
    return ::access(QFile::encodeName(applicationFolder()).constData(), W_OK) == 0;
}

QString DesktopPlatform::executablePath() const
{
    return QCoreApplication::applicationFilePath();
}

QString DesktopPlatform::commandLine() const
{
    return m_commandLine;
}

QList<QRect> DesktopPlatform::screens() const
{
    QList<QRect> all;
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary) all << primary->geometry();
    for (QScreen *s : QGuiApplication::screens())
        if (s != primary) all << s->geometry();
    if (all.isEmpty()) all << QRect();
    return all;
}

void DesktopPlatform::watchScreens(QObject *context, std::function<void()> changed)
{
    auto watch = [context, changed](QScreen *screen) {
        QObject::connect(screen, &QScreen::geometryChanged, context, [changed] { changed(); });
    };
    for (QScreen *s : QGuiApplication::screens())
        watch(s);
    QObject::connect(qApp, &QGuiApplication::screenAdded, context, [watch, changed](QScreen *s) {
        watch(s);
        changed();
    });
    // Told after Qt has taken the monitor out of its list.
    QObject::connect(qApp, &QGuiApplication::screenRemoved, context, [context, changed] {
        QTimer::singleShot(0, context, [changed] { changed(); });
    });
    QObject::connect(qApp, &QGuiApplication::primaryScreenChanged, context,
                     [changed] { changed(); });
}

bool DesktopPlatform::windowManagerRunning() const
{
    return X11Windows::WindowManagerRunning();
}

void DesktopPlatform::setZOrder(QObject *window, ZOrder position)
{
    QWidget *w = widgetOf(window);
    if (!w) return;
    const bool top = position == ZOrder::Topmost;
    QWindow *native = w->windowHandle();
    if (native && w->isVisible()) {
        // On the mapped window the stacking hint changes in place: the window
        // is neither re-created, moved nor resized. Qt's own request is not
        // followed by every window manager, so the state is asked for again.
        native->setFlag(Qt::WindowStaysOnTopHint, top);
        X11Windows::KeepType(w);
        X11Windows::SetAbove(w, top);
        // As SetWindowPos: at the top of its layer, also where no window
        // manager keeps it there.
        w->raise();
        return;
    }
    // Before it is shown the hint is set on the widget: changed on its native
    // window, it would make X11 re-create that window at the show, and lose
    // the states set on it.
    if (w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) != top)
        w->setWindowFlag(Qt::WindowStaysOnTopHint, top);
}

void DesktopPlatform::requestFullScreen(QObject *window)
{
    X11Windows::FullScreen(widgetOf(window));
}

void DesktopPlatform::keepOffTaskbar(QObject *window)
{
    X11Windows::SkipTaskbar(widgetOf(window));
}

void DesktopPlatform::allowMinimise(QObject *window)
{
    X11Windows::AllowMinimise(widgetOf(window));
}

void DesktopPlatform::setOnAllDesktops(QObject *window, bool all)
{
    X11Windows::OnAllDesktops(widgetOf(window), all);
}

void DesktopPlatform::setOnDesktop(QObject *window, bool onDesktop)
{
    X11Windows::OnDesktop(widgetOf(window), onDesktop);
}

void DesktopPlatform::setOpacity(QObject *window, qreal opacity)
{
    // _NET_WM_WINDOW_OPACITY, which a compositor follows and nothing else
    // reads. Qt keeps it for the native windows it makes later.
    // Elsewhere Qt warns of each call.
    QWidget *w = widgetOf(window);
    if (!w || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    w->setWindowOpacity(opacity);
    X11Windows::Opacity(w, opacity);
}

void DesktopPlatform::setClickThrough(QObject *window, bool through)
{
    X11Windows::ClickThrough(widgetOf(window), through);
}

bool DesktopPlatform::trayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

QObject *DesktopPlatform::showTrayIcon(const QString &iconPath, const QString &toolTip,
                                       QObject *menu, std::function<void()> activated)
{
    // Qt shows a StatusNotifierItem where the session bus has a watcher, an
    // icon in the XEmbed tray otherwise.
    if (!QSystemTrayIcon::isSystemTrayAvailable()) return nullptr;
    auto *icon = new QSystemTrayIcon(QIcon(iconPath));
    icon->setToolTip(toolTip);
    if (auto *m = qobject_cast<QMenu *>(menu)) icon->setContextMenu(m);
    QObject::connect(icon, &QSystemTrayIcon::activated, icon,
                     [activated = std::move(activated)](QSystemTrayIcon::ActivationReason why) {
                         if (why == QSystemTrayIcon::Trigger && activated) activated();
                     });
    icon->show();
    return icon;
}

void DesktopPlatform::watchFullScreenCover(QObject *window, std::function<void(bool)> changed)
{
    X11Windows::WatchFullScreenCover(widgetOf(window), std::move(changed));
}

TimeService DesktopPlatform::timeService() const
{
    // Asked when the sync window opens; timedated may first have to start.
    return ReadTimedatedService(3000);
}
