#include "app/frmMain.h"

#include "about/frmAbout.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmAlarms.h"
#include "app/frmDefault.h"
#include "app/frmDesktop.h"
#include "fullscreen/frmFullScreen.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/options/frmOptions.h"
#include "support/AppPaths.h"
#include "support/Colours.h"
#include "support/Conversions.h"
#include "support/ErrorReport.h"
#include "support/HTMLHelp.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/SafeFile.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"
#include "support/WallClockTimer.h"
#include "support/WebTargets.h"
#include "themes/ClockFace.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeAssociation.h"
#include "themes/ThemeLoading.h"
#include "themes/ThemeMenu.h"
#include "timesync/frmAtomic.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <utility>

namespace {
const QString MainLoad = QStringLiteral("Main.Load");
} // namespace

frmMain::frmMain() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Horavell"));
    // A screen reader finds the clock by name; the time is its description.
    setAccessibleName(QStringLiteral("Horavell"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Keys reach the clock once it has the focus: the menu key opens the menu.
    setFocusPolicy(Qt::StrongFocus);
    buildChildren();
    m_clock = new ClockController(this);
    m_menu = new ClockMenu(this);
    // Reached from the tray while the clock takes no clicks.
    m_clock->setTrayMenu(m_menu->mnuMain);
    connectMenu();
    connectController();
    m_storeAfterMove.setSingleShot(true);
    m_storeAfterMove.setInterval(100);
    connect(&m_storeAfterMove, &QTimer::timeout, this, &frmMain::storePosition);
    m_settle.setSingleShot(true);
    m_settle.setInterval(1000);
    connect(&m_settle, &QTimer::timeout, this, [this] { m_followMoves = false; });
    // Only the proxy stands for the program in the taskbar.
    platform().keepOffTaskbar(this);
    // Failure reports stand above the clock, which may be kept on top.
    SetReportOwner(this);
    // Design size and position until start-up lays the window out.
    resize(ToPixels(m_clock->geometry().outerWidth), ToPixels(m_clock->geometry().outerHeight));
    MoveTwips(5910, 5250);
    relayout();
    Windows::MainLoaded(this,
                        ProxyClock{this,
                                   [this] {
                                       FillThemesMenu(m_menu->mnuThemes, m_menu->mnuThemesTheme0,
                                                      m_menu->mnuThemesLine, Theme().ThemeFiles,
                                                      QStringLiteral("Default.Load"));
                                   },
                                   [this] { return close(); }});
    InstallClock(this);
}

frmMain::~frmMain()
{
    if (TheClock() == this) InstallClock(nullptr);
    Windows::MainUnloaded(this);
}

void frmMain::buildChildren()
{
    // Created back to front: picture, label, outline, alarm icon.
    imgCurrent = new PictureBox(this);
    imgCurrent->setObjectName(QStringLiteral("imgCurrent"));
    imgCurrent->setToolTip(tr("Right-click to show menu"));

    lblCurrent = new ClockLabel(QStringLiteral("00:00:00"), this);
    lblCurrent->setObjectName(QStringLiteral("lblCurrent"));
    QPalette pal = lblCurrent->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    lblCurrent->setPalette(pal);

    Shape1 = new BorderShape(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));

    imgAlarm = new PictureBox(this);
    imgAlarm->setObjectName(QStringLiteral("imgAlarm"));
    imgAlarm->setPicture(AlarmIconPicture());
    imgAlarm->setToolTip(tr("Alarm On"));
    imgAlarm->hide();

    imgCurrent->installEventFilter(this);
    lblCurrent->installEventFilter(this);
    imgAlarm->installEventFilter(this);
}

void frmMain::connectMenu()
{
    ClockMenu &m = *m_menu;
    connect(m.mnuExit, &QAction::triggered, this, &frmMain::Exit);
    connect(m.mnuOptions, &QAction::triggered, this, [] { ShowOptions(frmOptions::ThemeTab); });
    connect(m.mnuAlarms, &QAction::triggered, this, [] { ShowAlarms(); });
    connect(m.mnuDesktop, &QAction::triggered, this, [] { ShowDesktop(); });
    connect(m.mnuAtomic, &QAction::triggered, this, [] { ShowAtomic(); });
    connect(m.mnuFullScreen, &QAction::triggered, this, [this] { ShowFullScreen(Screen()); });
    // Pack items are connected by the list itself as it creates them.
    connect(m.mnuThemesRefresh, &QAction::triggered, this, [this] {
        FillThemesMenu(m_menu->mnuThemes, m_menu->mnuThemesTheme0, m_menu->mnuThemesLine,
                       Theme().ThemeFiles, QString());
    });
    ClockController *c = m_clock;
    connect(m.mnuSHalf, &QAction::triggered, c, [c] { c->setSize(QStringLiteral("Half")); });
    connect(m.mnuSNormal, &QAction::triggered, c, [c] { c->setSize(QStringLiteral("Normal")); });
    connect(m.mnuSDouble, &QAction::triggered, c, [c] { c->setSize(QStringLiteral("Double")); });
    connect(m.mnuIOptBlink, &QAction::triggered, c, &ClockController::toggleBlink);
    connect(m.mnuIOpt12h, &QAction::triggered, c, &ClockController::setTwelveHour);
    connect(m.mnuIOptSnap, &QAction::triggered, c, &ClockController::setSnap);
    connect(m.mnuIOptOnTop, &QAction::triggered, c, &ClockController::setOnTop);
    connect(m.mnuIOptStartup, &QAction::triggered, c,
            [c](bool on) { c->setStartAtLogin(on, true); });
    connect(m.mnuIOptAllDesktops, &QAction::triggered, c, &ClockController::setAllDesktops);
    connect(m.mnuIOptOnDesktop, &QAction::triggered, c, &ClockController::setOnDesktop);
    connect(m.mnuIOptClickThrough, &QAction::triggered, c, &ClockController::setClickThrough);
    connect(m.mnuIOptTrayIcon, &QAction::triggered, c, &ClockController::setTrayIcon);
    connect(m.mnuIOptHideUnderFullScreen, &QAction::triggered, c,
            &ClockController::setHideUnderFullScreen);
    connect(m.mnuIOptFsAllMonitors, &QAction::triggered, c,
            &ClockController::setFullScreenAllMonitors);
    // A tray may have come or gone since: Click Through is offered only with one.
    connect(m.mnuIOptions, &QMenu::aboutToShow, this, [this] {
        m_clock->trayMayHaveChanged();
        m_menu->mnuIOptClickThrough->setEnabled(platform().trayAvailable());
    });
    // Web and file targets: whether anything could open them is not examined.
    const std::pair<QAction *, WebTarget> web[] = {
        {m.mnuVerCheck, WebTarget::UpdateCheck},
        {m.mnuWebRegister, WebTarget::Donate},
        {m.mnuThemesDownload, WebTarget::DownloadThemes},
        {m.mnuWebQirenta, WebTarget::Website},
        {m.mnuWebDC, WebTarget::Forum},
        {m.mnuWebMailQirenta, WebTarget::Mail},
    };
    for (const auto &[action, target] : web)
        connect(action, &QAction::triggered, this,
                [target = target] { platform().openUrl(WebTargetUrl(target)); });
    connect(m.mnuHelpContents, &QAction::triggered, this, [] {
        Trap trap(QString(), Trap::Kind::Silent);
        trap([] {
            HTMLHelp &help = SharedHelpViewer();
            help.HHTopicURL = QStringLiteral("index.htm");
            help.HHDisplayTopicURL();
        });
    });
    connect(m.mnuHelpAbout, &QAction::triggered, this, [] { ShowAbout(); });
    connect(m.mnuHelpReadMe, &QAction::triggered, this, [] {
        Trap trap(QString(), Trap::Kind::Silent);
        trap([] { platform().openUrl(AppPaths::AppFile(QStringLiteral("\\Read Me.html"))); });
    });
}

void frmMain::connectController()
{
    ClockController *c = m_clock;
    auto mark = [this](QAction *ClockMenu::*item) {
        return [this, item](bool on) { (m_menu->*item)->setChecked(on); };
    };
    connect(c, &ClockController::twelveHourChanged, this, mark(&ClockMenu::mnuIOpt12h));
    connect(c, &ClockController::blinkChanged, this, mark(&ClockMenu::mnuIOptBlink));
    // Blinking wakes twice a second, and once without it.
    connect(c, &ClockController::blinkChanged, this, [this] { planWake(platform().now()); });
    connect(c, &ClockController::snapChanged, this, mark(&ClockMenu::mnuIOptSnap));
    connect(c, &ClockController::startAtLoginChanged, this, mark(&ClockMenu::mnuIOptStartup));
    connect(c, &ClockController::onTopWanted, this, &frmMain::MainTop);
    connect(c, &ClockController::sizeMarkChanged, this, [this](ClockSizeKind kind) {
        m_menu->mnuSHalf->setChecked(kind == ClockSizeKind::Half);
        m_menu->mnuSNormal->setChecked(kind == ClockSizeKind::Normal);
        m_menu->mnuSDouble->setChecked(kind == ClockSizeKind::Double);
    });
    connect(c, &ClockController::outerSizeChanged, this,
            [this](int w, int h) { resize(ToPixels(w), ToPixels(h)); });
    connect(c, &ClockController::layoutChanged, this, [this] {
        Trap trap{QString()};
        trap([&] { computeLimits(); });
        relayout();
    });
    connect(c, &ClockController::alarmIconShown, imgAlarm, &QWidget::setVisible);
    connect(c, &ClockController::alarmTipChanged, imgAlarm, &QWidget::setToolTip);
    connect(c, &ClockController::themeEdited, this, [this] {
        // Options OK and a menu pick have shown theirs already.
        if (StoredThemeDiffers()) loadCurrentTheme();
    });
    connect(c, &ClockController::positionEdited, this, &frmMain::positionEdited);
    connect(c, &ClockController::livingChanged, this, &frmMain::showLiving);
    connect(c, &ClockController::coverChanged, this, &frmMain::coverChanged);
    connect(c, &ClockController::trayActivated, this, [this] {
        raise();
        activateWindow();
    });
}

bool frmMain::Load()
{
    Platform &p = platform();
    if (!p.acquireSingleInstance()) {
        p.messageBox(this,
                     tr("Horavell is already running. Please close the other "
                        "instance before starting Horavell again."),
                     tr("Horavell Error"), MsgIcon::Warning, MsgButtons::Ok);
        m_ended = true;
        close();
        return false;
    }

    // What a killed copy left half-written beside the files it writes.
    for (const QString &file :
         {AppPaths::WriteTarget(QStringLiteral("\\Theme.dat")), SettingsStore::FileName()})
        SafeFile::RemoveStaleTemporaries(file);

    ProgramState &st = State();
    Trap trap(MainLoad);
    trap([&] {
        // Each wake is aimed at the next moment of the wall clock that changes
        // what is shown, and a step of the computer's clock is shown at once.
        m_wake = p.makeWallClockTimer(this);
        connect(m_wake, &WallClockTimer::woke, this, &frmMain::tmrClock_Timer);
        connect(m_wake, &WallClockTimer::clockStepped, this, &frmMain::tmrClock_Timer);
        // Ticking from here on, also while a box of the start-up waits.
        planWake(p.now());
    });
    trap([&] {
        HTMLHelp &help = SharedHelpViewer();
        help.CHMFile = AppPaths::AppFile(QStringLiteral("\\Horavell.chm"));
        help.HHWindow = QStringLiteral("Test");
    });
    trap([&] { st.ProgramsFolder = SpecialFolderPath(this, 2); });
    trap([&] { computeLimits(); });
    // The menu exists only as a popup: nothing to hide.
    QString size;
    trap([&] { size = m_clock->storedSize(); });
    trap([&] { m_clock->setSize(size); });
    trap([&] { MoveTwips(settings().get(Keys::LeftPos), TopTwips()); });
    trap([&] { MoveTwips(LeftTwips(), settings().get(Keys::TopPos)); });
    // A position on a monitor that is gone would leave the clock out of reach.
    trap([&] { bringOntoAScreen(); });
    trap([&] {
        m_knownScreens = p.screens();
        m_monitor = ScreenOf(m_knownScreens, geometry());
        p.watchScreens(this, [this] { screensChanged(); });
    });
    trap([&] { loadCurrentTheme(); });
    trap([&] { m_clock->readFormat(); });
    trap([&] { m_clock->readSnap(); });
    trap([&] { m_clock->readBlink(); });
    m_clock->readAlarm(trap);
    trap([&] { m_clock->alarmsStarted(p.now()); });
    trap([&] { m_clock->applyStoredStartAtLogin(); });
    trap([&] {
        if (m_clock->autoSyncAtStart()) StartAutoSync();
    });
    // Before the stacking, which keeps a clock on the desktop beneath the others.
    m_clock->readLiving(trap);
    trap([&] { MainTop(); });
    // A hand edit of the settings file while the clock runs is applied.
    m_clock->watchHandEdits(trap);
    m_started = true;
    m_clock->setRunning(true);
    // The first tick shows the window, so its first frame already has the
    // time and the period's picture, which a pack opened now shows beside its own.
    tmrClock_Timer();
    trap([&] {
        // A theme pack opened from the desktop: its path, as one text, is
        // only ever read as a pack.
        const QString pack = p.commandLine();
        if (!pack.isEmpty()) ShowOptions(frmOptions::ThemeTab).LoadPack(pack);
    });
    return true;
}

void frmMain::loadCurrentTheme()
{
    const ThemePack current = ReadCurrentTheme();
    // The theme's first use makes the proxy, whose load lists the packs.
    Windows::Default();
    FillThemeSlots(current, MainLoad);
}

void frmMain::Exit()
{
    close();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // Asked while a box waits under a handler (a logout during a report), the
    // end waits until that handler has returned: the shut-down closes windows
    // it may still use. The boxes answer as unanswered meanwhile.
    if (m_started && !m_ended && platform().boxWaiting()) {
        event->ignore();
        platform().dismissBoxes();
        if (!m_endWaiting) {
            m_endWaiting = true;
            QTimer::singleShot(0, this, [this] {
                m_endWaiting = false;
                close();
            });
        }
        return;
    }
    event->accept();
    if (m_started && !m_ended) unload();
}

void frmMain::unload()
{
    m_ended = true;
    m_clock->setRunning(false);
    m_clock->alarmsEnding(platform().now());
    storePosition();
    delete m_wake;
    m_wake = nullptr;
    if (frmAbout *w = AboutIfLoaded()) w->close();
    if (frmAtomic *w = AtomicIfLoaded()) w->close();
    if (frmFullScreen *w = FullScreenIfLoaded()) w->close();
    if (frmOptions *w = OptionsIfLoaded()) w->close();
    if (frmAlarms *w = AlarmsIfLoaded()) w->close();
    if (frmDesktop *w = DesktopIfLoaded()) w->close();
    if (frmDefault *proxy = Windows::DefaultIfLoaded()) proxy->close();
    // The desktop's databases are left whole, also by a short run.
    FinishThemeAssociation();
    emit ended();
}

void frmMain::storePosition()
{
    // Both or neither: a kill between them would leave half a position.
    Settings::Action position;
    settings().set(Keys::LeftPos, LeftTwips());
    settings().set(Keys::TopPos, TopTwips());
}

void frmMain::positionEdited(std::optional<float> left, std::optional<float> top)
{
    const float toLeft = left.value_or(LeftTwips()), toTop = top.value_or(TopTwips());
    if (QPoint(ToPixels(toLeft), ToPixels(toTop)) != QPoint(x(), y())) {
        MoveTwips(toLeft, toTop);
        bringOntoAScreen(); // never out of reach
    }
}

float frmMain::LeftTwips() const
{
    return float(x() * TwipsPerPixel);
}
float frmMain::TopTwips() const
{
    return float(y() * TwipsPerPixel);
}

void frmMain::MoveTwips(float left, float top)
{
    move(ToPixels(left), ToPixels(top));
}

void frmMain::MainTop()
{
    const std::optional<bool> onTop = m_clock->readOnTop();
    const bool onDesktop = m_clock->onDesktop();
    if (!onTop && !onDesktop) return; // neither true nor false: nothing changes
    frmDefault &proxy = Windows::Default();
    if (!onTop.value_or(false) || onDesktop) {
        // Without a window manager nothing shows a taskbar, and the proxy
        // would be a bare window; one may have started since the last time.
        if (platform().windowManagerRunning()) {
            showProxyCaption(true);
            proxy.showMinimized();
        }
        m_menu->mnuIOptOnTop->setChecked(false);
        // On the desktop it stays beneath the others: never raised above them.
        applyOnDesktop(onDesktop);
        if (!onDesktop) SetWindowZOrder(this, ZOrder::NoTopmost);
    } else {
        proxy.hide();
        m_menu->mnuIOptOnTop->setChecked(true);
        applyOnDesktop(false);
        SetWindowZOrder(this, ZOrder::Topmost);
    }
    activateWindow();
}

void frmMain::applyOnDesktop(bool on)
{
    if (on == m_onDesktopApplied) return;
    m_onDesktopApplied = on;
    platform().setOnDesktop(this, on);
}

void frmMain::showLiving()
{
    const ClockController &c = *m_clock;
    ClockMenu &m = *m_menu;
    m.mnuIOptAllDesktops->setChecked(c.allDesktopsStored());
    m.mnuIOptOnDesktop->setChecked(c.onDesktop());
    m.mnuIOptClickThrough->setChecked(c.clickThrough());
    // Without a tray nothing would lead back to a clock that takes no clicks.
    m.mnuIOptClickThrough->setEnabled(platform().trayAvailable());
    m.mnuIOptTrayIcon->setChecked(c.trayIconStored());
    m.mnuIOptHideUnderFullScreen->setChecked(c.hideUnderFullScreen());
    m.mnuIOptFsAllMonitors->setChecked(c.fullScreenAllMonitors());
    platform().setOnAllDesktops(&Windows::Default(), c.allDesktops());
}

void frmMain::coverChanged(bool hidden)
{
    // The program's own full-screen clock never hides it.
    if (hidden && FullScreenIfLoaded()) return;
    if (hidden == m_underCover) return;
    m_underCover = hidden;
    if (hidden) {
        hide();
        return;
    }
    if (!m_started || m_ended) return;
    // Where it was, as it was: the desktop may have dropped the states of
    // a window it no longer showed.
    show();
    m_clock->reapplyLiving();
    if (m_onDesktopApplied) platform().setOnDesktop(this, true);
}

void frmMain::SetSize(const QString &size)
{
    m_clock->setSize(size);
}

void frmMain::relayout()
{
    const ClockGeometry &g = m_clock->geometry();
    const double sx = double(width()) / g.gridWidth;
    const double sy = double(height()) / g.gridHeight;
    auto px = [](double v) { return int(std::lround(v)); };
    const QRect picture(0, 0, px(g.pictureWidth * sx), px(g.pictureHeight * sy));
    imgCurrent->setGeometry(picture);
    Shape1->setGeometry(picture);
    Shape1->setBorderWidth(g.borderWidth);
    Shape1->setVisible(g.borderShown);
    lblCurrent->setFont(ClockFont(g.fontPoints));
    lblCurrent->move(px(g.labelLeft * sx), px(g.labelTop * sy));
    imgAlarm->setGeometry(px(g.icon.left * sx), px(g.icon.top * sy), px(g.icon.size * sx),
                          px(g.icon.size * sy));
}

void frmMain::tmrClock_Timer()
{
    // A failing step is skipped without a word; the clock must keep ticking.
    Trap trap(QString(), Trap::Kind::Silent);
    const QDateTime now = platform().now();
    // Aimed first: a box that a step below opens (a report) must not stop the clock.
    planWake(now);
    const ClockTick shown = m_clock->tick(now);
    trap([&] {
        lblCurrent->setText(shown.text); // repaints only what changed
    });
    // Told to assistive technology once a minute: the seconds would be
    // spoken over one another.
    trap([&] {
        if (accessibleDescription() == m_clock->minuteText()) return;
        setAccessibleDescription(m_clock->minuteText());
        QAccessibleEvent told(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&told);
    });
    // The proxy's caption is the taskbar entry's text: written while it shows.
    trap([&] { showProxyCaption(); });
    trap([&] {
        const ThemeSlots &theme = Theme().Slots;
        const size_t period = size_t(shown.period);
        const ThemeImage &picture = theme.pictures[period];
        if (imgCurrent->picture() != picture) {
            imgCurrent->setPicture(picture);
            QPalette pal = lblCurrent->palette();
            pal.setColor(QPalette::WindowText, ToQColor(theme.colours[period]));
            lblCurrent->setPalette(pal);
        }
    });
    trap([&] {
        if (!isVisible() && !m_underCover) show();
    });
    trap([&] { m_clock->checkAlarm(now); });
    trap([&] { snap(); });
}

void frmMain::planWake(const QDateTime &now)
{
    if (m_wake && !m_ended) m_wake->wakeAt(m_clock->nextWake(now));
}

void frmMain::showProxyCaption(bool showing)
{
    frmDefault &proxy = Windows::Default();
    if (!showing && !proxy.isVisible()) return;
    const QString caption = m_clock->text() + QStringLiteral(" - Horavell");
    if (proxy.windowTitle() != caption) proxy.setWindowTitle(caption);
}

ThemeImage frmMain::CurrentPicture() const
{
    return imgCurrent->picture();
}

quint32 frmMain::CurrentColour() const
{
    return FromQColor(lblCurrent->palette().color(QPalette::WindowText));
}

QRect frmMain::Screen() const
{
    return ScreenOf(platform().screens(), geometry());
}

void frmMain::computeLimits()
{
    m_clock->takeLimits(Screen());
}

void frmMain::bringOntoAScreen()
{
    const QList<QRect> screens = platform().screens();
    if (!OnSomeScreen(screens, geometry()))
        move(ClampOnto(ScreenOf(screens, geometry()), geometry()));
}

void frmMain::screensChanged()
{
    // The clock's monitor is gone, or has changed: onto the nearest one left,
    // snapping on or off. Another monitor's change leaves the clock be.
    const QList<QRect> screens = platform().screens();
    if (!screens.contains(m_monitor)) move(ClampOnto(ScreenOf(screens, geometry()), geometry()));
    m_knownScreens = screens;
    m_monitor = ScreenOf(m_knownScreens, geometry());
    computeLimits();
}

void frmMain::snap()
{
    if (!m_clock->snapping()) return;
    computeLimits();
    const QPoint to = m_clock->snapped(pos(), size());
    if (to != pos()) {
        m_snapping = true;
        move(to);
        m_snapping = false;
    }
}

void frmMain::showMenu()
{
    const ClockGeometry &g = m_clock->geometry();
    const double sx = double(width()) / g.gridWidth;
    const double sy = double(height()) / g.gridHeight;
    const QPoint at(int(std::lround(-2 * sx)), int(std::lround((g.gridHeight + 1) * sy)));
    m_menu->mnuMain->popup(mapToGlobal(at));
}

void frmMain::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // A new user's first frame does not wait for the desktop's databases.
    if (!m_started || std::exchange(m_associationStarted, true)) return;
    QTimer::singleShot(0, this, [this] {
        Trap trap(MainLoad);
        trap([] { StartThemeAssociation(); });
        // A new zone shows at once, though the clock was not stepped.
        trap([this] { platform().watchTimeZone(this, [this] { tmrClock_Timer(); }); });
    });
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgAlarm && event->type() == QEvent::MouseButtonDblClick) {
        // The alarm is edited on the Options dialog's Alarm tab.
        ShowOptions(frmOptions::AlarmTab);
        return true;
    }
    if (watched != imgCurrent && watched != lblCurrent) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() == Qt::RightButton)
            showMenu();
        else if (e->button() == Qt::LeftButton)
            dragPress(e->globalPosition().toPoint());
        return false;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (e->buttons() == Qt::LeftButton) {
            Trap trap(QString(), Trap::Kind::Silent);
            trap([&] { dragMove(e->globalPosition().toPoint()); });
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        dragRelease(watched);
        return false;
    case QEvent::MouseButtonDblClick:
        mouseDoubleClickEvent(static_cast<QMouseEvent *>(event));
        return true;
    default:
        return false;
    }
}

void frmMain::dragPress(const QPoint &globalPos)
{
    m_dragOffset = globalPos - pos();
    m_dragging = true;
    m_dragMoved = false;
    m_followMoves = false;
    m_settle.stop();
}

void frmMain::dragMove(const QPoint &globalPos)
{
    // The clock follows the pointer itself, snapped at every step: a window
    // manager's own move tells the window where it went only at the release
    // (openbox), and keeps it where the pointer puts it meanwhile.
    if (!m_dragging) return;
    m_dragMoved = true;
    move(m_clock->snapped(globalPos - m_dragOffset, size()));
}

void frmMain::dragRelease(QObject *source)
{
    const bool dragged = m_dragging && m_dragMoved;
    m_dragging = false;
    // A release on the picture stores the position, whatever the button; one
    // after a drag by the time label does not.
    if (source != imgCurrent) {
        m_followMoves = false;
        return;
    }
    // The position stored is one the window has: snapped first.
    snap();
    storePosition();
    // The window manager may place the window once more after the release.
    m_followMoves = dragged;
    if (dragged) m_settle.start();
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // After a drag the position is stored as the moves settle, snapped or not.
    if (m_followMoves) m_storeAfterMove.start();
    // Taken among the monitors last told of: a window manager may move the
    // clock off a monitor that is gone before the program hears of it.
    if (!m_knownScreens.isEmpty()) m_monitor = ScreenOf(m_knownScreens, geometry());
    if (m_snapping || !m_started || m_ended) return;
    // Every move snaps, a drag's steps and the window manager's moves too.
    if (m_clock->snapping())
        snap();
    else
        computeLimits();
}

void frmMain::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    m_clock->pointerOver(true);
}

void frmMain::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_clock->pointerOver(false);
}

void frmMain::keyPressEvent(QKeyEvent *event)
{
    const bool shiftF10 = event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier;
    if (event->key() == Qt::Key_Menu || shiftF10) {
        showMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmMain::mouseDoubleClickEvent(QMouseEvent *)
{
    ShowFullScreen(Screen());
}
