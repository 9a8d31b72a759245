#include "app/frmMain.h"

#include "about/frmAbout.h"
#include "app/Alarm.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "fullscreen/frmFullScreen.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/options/frmOptions.h"
#include "support/AppPaths.h"
#include "support/ClockFormat.h"
#include "support/Colours.h"
#include "support/Conversions.h"
#include "support/ErrorReport.h"
#include "support/HTMLHelp.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/SafeFile.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"
#include "support/WebTargets.h"
#include "themes/ClockFace.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeAssociation.h"
#include "themes/ThemeLoading.h"
#include "themes/ThemeMenu.h"
#include "timesync/frmAtomic.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {
const QString MainLoad = QStringLiteral("Main.Load");
} // namespace

frmMain::frmMain() : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Horavell"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Keys reach the clock once it has the focus: the menu key opens the menu.
    setFocusPolicy(Qt::StrongFocus);
    buildChildren();
    m_menu = new ClockMenu(this);
    connectMenu();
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
    resize(ToPixels(m_outerWidth), ToPixels(m_outerHeight));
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
    imgCurrent->setToolTip(QStringLiteral("Right-click to show menu"));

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
    imgAlarm->setToolTip(QStringLiteral("Alarm On"));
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
    connect(m.mnuAtomic, &QAction::triggered, this, [] { ShowAtomic(); });
    connect(m.mnuFullScreen, &QAction::triggered, this, [this] { ShowFullScreen(Screen()); });
    // Pack items are connected by the list itself as it creates them.
    connect(m.mnuThemesRefresh, &QAction::triggered, this, [this] {
        FillThemesMenu(m_menu->mnuThemes, m_menu->mnuThemesTheme0, m_menu->mnuThemesLine,
                       Theme().ThemeFiles, QString());
    });
    connect(m.mnuSHalf, &QAction::triggered, this, [this] { SetSize(QStringLiteral("Half")); });
    connect(m.mnuSNormal, &QAction::triggered, this, [this] { SetSize(QStringLiteral("Normal")); });
    connect(m.mnuSDouble, &QAction::triggered, this, [this] { SetSize(QStringLiteral("Double")); });
    // Qt flips a checkable item before triggered; the commands decide the
    // mark from the state before the click.
    connect(m.mnuIOptBlink, &QAction::triggered, this, [this] {
        State().BlinkColons = !State().BlinkColons;
        m_menu->mnuIOptBlink->setChecked(State().BlinkColons);
        WriteSetting(Keys::Blink, Convert::boolText(State().BlinkColons));
    });
    connect(m.mnuIOpt12h, &QAction::triggered, this, [this](bool nowChecked) {
        WriteSetting(Keys::TimeFormat,
                     QString::fromLatin1(nowChecked ? ClockFormat::H12 : ClockFormat::H24));
        FormatTime();
    });
    connect(m.mnuIOptSnap, &QAction::triggered, this, [this](bool nowChecked) {
        m_menu->mnuIOptSnap->setChecked(nowChecked);
        WriteSetting(Keys::Snap, Convert::boolText(nowChecked));
        State().SnapToScreen = nowChecked;
    });
    connect(m.mnuIOptOnTop, &QAction::triggered, this, [this](bool nowChecked) {
        WriteSetting(Keys::OnTop, Convert::boolText(nowChecked));
        MainTop();
    });
    connect(m.mnuIOptStartup, &QAction::triggered, this, [](bool nowChecked) {
        Platform &p = platform();
        if (!nowChecked) {
            if (p.autostartExists()) p.removeAutostart();
            WriteSetting(Keys::Startup, QStringLiteral("0"));
        } else {
            if (!p.autostartExists()) p.createAutostart();
            WriteSetting(Keys::Startup, QStringLiteral("1"));
        }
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

bool frmMain::Load()
{
    Platform &p = platform();
    if (!p.acquireSingleInstance()) {
        p.messageBox(this,
                     QStringLiteral("Horavell is already running. Please close the other "
                                    "instance before starting Horavell again."),
                     QStringLiteral("Horavell Error"), MsgIcon::Warning, MsgButtons::Ok);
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
        tmrClock = new PeriodicTimer(500, true, this);
        connect(tmrClock, &PeriodicTimer::Timer, this, &frmMain::tmrClock_Timer);
    });
    trap([&] {
        HTMLHelp &help = SharedHelpViewer();
        help.CHMFile = AppPaths::AppFile(QStringLiteral("\\Horavell.chm"));
        help.HHWindow = QStringLiteral("Test");
    });
    trap([&] { m_colonsShown = true; });
    trap([&] { st.ProgramsFolder = SpecialFolderPath(this, 2); });
    trap([&] { computeLimits(); });
    // The menu exists only as a popup: nothing to hide.
    trap([&] { st.ClockSize = settings().get(Keys::ClockSize); });
    trap([&] { SetSize(st.ClockSize); });
    trap([&] { CheckThemeAssociation(); });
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
    trap([&] { FormatTime(); });
    trap([&] { readSnap(); });
    trap([&] { readBlink(); });
    trap([&] { st.AlarmTime = settings().get(Keys::AlarmTime); });
    trap([&] { st.AlarmEnabled = Read::AlarmEnabledText.read(); });
    trap([&] {
        if (!st.AlarmTime.isEmpty()) imgAlarm->setVisible(Convert::toBool(st.AlarmEnabled));
    });
    trap([&] { st.AlarmSound = settings().get(Keys::AlarmSound); });
    trap([&] { st.AlarmMessage = settings().get(Keys::AlarmMessage); });
    trap([&] { imgAlarm->setToolTip(QStringLiteral("Alarm Set to ") + st.AlarmTime); });
    trap([&] {
        // The login entry stands for the Startup shortcut: kept in step, never made twice.
        const float wanted = settings().get(Keys::Startup);
        if (wanted == 1) {
            if (!p.autostartExists() && !p.createAutostart())
                ::raise(Err::PermissionDenied,
                        QStringLiteral("The start-up entry could not be written"));
            m_menu->mnuIOptStartup->setChecked(true);
        } else if (wanted == 0) {
            if (p.autostartExists()) p.removeAutostart();
            m_menu->mnuIOptStartup->setChecked(false);
        }
    });
    trap([&] {
        if (settings().get(Keys::AutoSync) == 1) StartAutoSync();
    });
    trap([&] { MainTop(); });
    // A hand edit of the settings file while the clock runs is applied.
    connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this, &frmMain::settingChanged);
    trap([&] { SettingsStore::Watch(); });
    m_started = true;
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
    storePosition();
    delete tmrClock;
    tmrClock = nullptr;
    if (frmAbout *w = AboutIfLoaded()) w->close();
    if (frmAtomic *w = AtomicIfLoaded()) w->close();
    if (frmFullScreen *w = FullScreenIfLoaded()) w->close();
    if (frmOptions *w = OptionsIfLoaded()) w->close();
    if (frmDefault *proxy = Windows::DefaultIfLoaded()) proxy->close();
    emit ended();
}

void frmMain::storePosition()
{
    WriteSetting(Keys::LeftPos, Convert::numberText(LeftTwips()));
    WriteSetting(Keys::TopPos, Convert::numberText(TopTwips()));
}

// Read at start-up and again after a hand edit; the menu mark follows.
void frmMain::readSnap()
{
    State().SnapToScreen = settings().get(Keys::Snap);
    m_menu->mnuIOptSnap->setChecked(State().SnapToScreen);
}

void frmMain::readBlink()
{
    State().BlinkColons = settings().get(Keys::Blink);
    m_menu->mnuIOptBlink->setChecked(State().BlinkColons);
}

// ---- Hand edits of the settings file ---------------------------------------

void frmMain::settingChanged(const QString &section, const QString &key)
{
    // The program's own writes are applied by their writers. A hand edit is
    // applied later, as it may be seen in the middle of one of them.
    if (!SettingsStore::AnnouncingHandEdit()) return;
    if (m_editedKeys.isEmpty()) QTimer::singleShot(0, this, &frmMain::applyHandEdits);
    m_editedKeys.append({section, key});
}

void frmMain::applyHandEdits()
{
    const auto keys = std::exchange(m_editedKeys, {});
    if (!m_started || m_ended) return;
    auto edited = [&](const Reader &reader) {
        return std::any_of(keys.cbegin(), keys.cend(),
                           [&](const auto &k) { return reader.is(k.first, k.second); });
    };
    // A value that does not convert is told once; the value in use stays.
    auto readOrTell = [this](const Reader &reader, auto apply) {
        try {
            apply();
        } catch (const Failure &failure) {
            const QString told = QStringLiteral("%1/%2=%3")
                                     .arg(QLatin1String(reader.key.section),
                                          QLatin1String(reader.key.key), reader.text());
            if (m_badValuesTold.contains(told)) return;
            m_badValuesTold.insert(told);
            QString context = QStringLiteral("Settings.Read");
            ReportError(context, failure, this);
        }
    };
    ProgramState &st = State();
    if (edited(Keys::TimeFormat)) readOrTell(Keys::TimeFormat, [&] { FormatTime(); });
    if (edited(Keys::Blink)) readOrTell(Keys::Blink, [&] { readBlink(); });
    if (edited(Keys::Snap)) readOrTell(Keys::Snap, [&] { readSnap(); });
    if (edited(Keys::OnTop))
        readOrTell(Keys::OnTop, [&] {
            // Restacked only when it changes: MainTop also brings the clock forward.
            if (settings().get(Keys::OnTop) != m_menu->mnuIOptOnTop->isChecked()) MainTop();
        });
    const bool layout = edited(Read::LayoutFontSize) || edited(Read::LayoutFontLeft) ||
                        edited(Read::LayoutFontTop) || edited(Read::ClockBorder);
    if (edited(Keys::ClockSize) || layout)
        readOrTell(Keys::ClockSize, [&] {
            const QString size = settings().get(Keys::ClockSize);
            if (SizeKindOf(size) == ClockSizeKind::Unknown)
                ::raise(Err::InvalidProperty,
                        QStringLiteral("The clock has no size \"%1\"").arg(size));
            const bool changed =
                SizeKindOf(size) != m_kind || Read::LayoutFontSize.read() != m_fontS ||
                Read::LayoutFontLeft.read() != m_fontL || Read::LayoutFontTop.read() != m_fontT ||
                Read::ClockBorder.read() != st.ClockBorder;
            if (!changed) return;
            st.ClockSize = size;
            SetSize(size);
        });
    if (edited(Keys::CustomTheme) || edited(Keys::CurrentTheme))
        loadCurrentTheme(); // reports what it cannot read, as at start-up
    if (edited(Keys::AlarmTime) || edited(Read::AlarmEnabledText) || edited(Keys::AlarmSound) ||
        edited(Keys::AlarmMessage)) {
        st.AlarmTime = settings().get(Keys::AlarmTime);
        st.AlarmEnabled = Read::AlarmEnabledText.read();
        st.AlarmSound = settings().get(Keys::AlarmSound);
        st.AlarmMessage = settings().get(Keys::AlarmMessage);
        readOrTell(Read::AlarmEnabledText, [&] {
            imgAlarm->setVisible(!st.AlarmTime.isEmpty() && Convert::toBool(st.AlarmEnabled));
        });
        imgAlarm->setToolTip(QStringLiteral("Alarm Set to ") + st.AlarmTime);
    }
    if (edited(Keys::LeftPos) || edited(Keys::TopPos)) {
        float left = LeftTwips(), top = TopTwips();
        readOrTell(Keys::LeftPos, [&] { left = settings().get(Keys::LeftPos); });
        readOrTell(Keys::TopPos, [&] { top = settings().get(Keys::TopPos); });
        if (QPoint(ToPixels(left), ToPixels(top)) != QPoint(x(), y())) {
            MoveTwips(left, top);
            bringOntoAScreen(); // never out of reach
        }
    }
}

// ---- end of hand edits ------------------------------------------------------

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

void frmMain::FormatTime()
{
    ProgramState &st = State();
    st.DisplayFormat = settings().get(Keys::TimeFormat);
    if (st.DisplayFormat == QLatin1String(ClockFormat::H24)) {
        m_menu->mnuIOpt12h->setChecked(false);
        m_colonFormat = QString::fromLatin1(ClockFormat::H24);
        m_blinkFormat = QString::fromLatin1(ClockFormat::H24Blink);
    } else if (st.DisplayFormat == QLatin1String(ClockFormat::H12)) {
        m_menu->mnuIOpt12h->setChecked(true);
        m_colonFormat = QString::fromLatin1(ClockFormat::H12);
        m_blinkFormat = QString::fromLatin1(ClockFormat::H12Blink);
    } else {
        // Another format changes neither the display formats nor the mark,
        // but Qt has already flipped a clicked mark: put it back.
        m_menu->mnuIOpt12h->setChecked(m_colonFormat == QLatin1String(ClockFormat::H12));
    }
}

void frmMain::MainTop()
{
    ProgramState &st = State();
    bool onTop = false;
    try {
        onTop = settings().get(Keys::OnTop);
    } catch (const Failure &) {
        return; // neither true nor false: nothing changes
    }
    st.AlwaysOnTop = onTop;
    frmDefault &proxy = Windows::Default();
    if (!onTop) {
        // Without a window manager nothing shows a taskbar, and the proxy
        // would be a bare window; one may have started since the last time.
        if (platform().windowManagerRunning()) {
            showProxyCaption(true);
            proxy.showMinimized();
        }
        m_menu->mnuIOptOnTop->setChecked(false);
        SetWindowZOrder(this, ZOrder::NoTopmost);
    } else {
        proxy.hide();
        m_menu->mnuIOptOnTop->setChecked(true);
        SetWindowZOrder(this, ZOrder::Topmost);
    }
    activateWindow();
}

void frmMain::CheckMenuStartup(bool checked)
{
    m_menu->mnuIOptStartup->setChecked(checked);
}
void frmMain::CheckMenuSnap(bool checked)
{
    m_menu->mnuIOptSnap->setChecked(checked);
}
void frmMain::CheckMenuBlink(bool checked)
{
    m_menu->mnuIOptBlink->setChecked(checked);
}
void frmMain::ShowAlarmIcon(bool shown)
{
    imgAlarm->setVisible(shown);
}
void frmMain::SetAlarmToolTip(const QString &tip)
{
    imgAlarm->setToolTip(tip);
}

void frmMain::SetSize(const QString &size)
{
    Trap trap{QString()};
    ProgramState &st = State();
    trap([&] { m_fontS = Read::LayoutFontSize.read(); });
    trap([&] { m_fontL = Read::LayoutFontLeft.read(); });
    trap([&] { m_fontT = Read::LayoutFontTop.read(); });
    trap([&] { st.ClockBorder = Read::ClockBorder.read(); });
    m_menu->mnuSDouble->setChecked(false);
    m_menu->mnuSHalf->setChecked(false);
    m_menu->mnuSNormal->setChecked(false);

    const ClockSizeKind kind = SizeKindOf(size);
    if (kind != ClockSizeKind::Unknown) {
        const SizeSpec &s = SpecOf(kind);
        QAction *mark = kind == ClockSizeKind::Half     ? m_menu->mnuSHalf
                        : kind == ClockSizeKind::Normal ? m_menu->mnuSNormal
                                                        : m_menu->mnuSDouble;
        m_kind = kind;
        mark->setChecked(true);
        trap([&] {
            m_outerWidth = s.outerWidth;
            m_outerHeight = s.outerHeight;
            resize(ToPixels(m_outerWidth), ToPixels(m_outerHeight));
        });
        trap([&] {
            m_gridWidth = s.gridWidth;
            m_gridHeight = s.gridHeight;
        });
        trap([&] {
            m_pictureWidth = s.pictureWidth;
            m_pictureHeight = s.pictureHeight;
        });
        trap([&] { m_fontPoints = Convert::toSingle(m_fontS) * s.fontFactor; });
        trap([&] { m_labelTop = Convert::toSingle(m_fontT) * s.topFactor; });
        trap([&] { m_labelLeft = Convert::toSingle(m_fontL) * s.leftFactor; });
        trap([&] {
            m_borderShown = BorderShown(kind, st.ClockBorder);
            if (m_borderShown) m_borderWidth = BorderWidth(kind, st.ClockBorder);
        });
    }
    trap([&] { computeLimits(); });
    trap([&] {
        // An unknown size gives the icon no size at all.
        m_icon = kind == ClockSizeKind::Unknown ? IconBox{m_gridWidth - 2.0, m_gridHeight - 2.0, 0}
                                                : AlarmIconBox(kind);
    });
    relayout();
    trap([&] { WriteSetting(Keys::ClockSize, size); });
}

void frmMain::relayout()
{
    const double sx = double(width()) / m_gridWidth;
    const double sy = double(height()) / m_gridHeight;
    auto px = [](double v) { return int(std::lround(v)); };
    const QRect picture(0, 0, px(m_pictureWidth * sx), px(m_pictureHeight * sy));
    imgCurrent->setGeometry(picture);
    Shape1->setGeometry(picture);
    Shape1->setBorderWidth(m_borderWidth);
    Shape1->setVisible(m_borderShown);
    lblCurrent->setFont(ClockFont(m_fontPoints));
    lblCurrent->move(px(m_labelLeft * sx), px(m_labelTop * sy));
    imgAlarm->setGeometry(px(m_icon.left * sx), px(m_icon.top * sy), px(m_icon.size * sx),
                          px(m_icon.size * sy));
}

void frmMain::tmrClock_Timer()
{
    // A failing step is skipped without a word; the clock must keep ticking.
    Trap trap(QString(), Trap::Kind::Silent);
    ProgramState &st = State();
    const QDateTime now = platform().now();
    trap([&] {
        if (st.BlinkColons) {
            st.DisplayFormat = m_colonsShown ? m_colonFormat : m_blinkFormat;
            m_colonsShown = !m_colonsShown;
        } else {
            st.DisplayFormat = m_colonFormat;
        }
    });
    trap([&] { m_displayText = DisplayTime(now.time(), st.DisplayFormat); });
    trap([&] {
        lblCurrent->setText(m_displayText); // repaints only what changed
    });
    // The proxy's caption is the taskbar entry's text: written while it shows.
    trap([&] { showProxyCaption(); });
    Period period = Period::Night;
    trap([&] {
        m_periodTime = PeriodTimeText(now.time());
        period = PeriodOf(m_periodTime);
    });
    trap([&] {
        const ThemeSlots &theme = Theme().Slots;
        const ThemeImage &picture = theme.pictures[size_t(period)];
        if (imgCurrent->picture() != picture) {
            imgCurrent->setPicture(picture);
            QPalette pal = lblCurrent->palette();
            pal.setColor(QPalette::WindowText, ToQColor(theme.colours[size_t(period)]));
            lblCurrent->setPalette(pal);
        }
    });
    trap([&] {
        if (!isVisible()) show();
    });
    trap([&] { alarmCheck(now); });
    trap([&] { snap(); });
}

void frmMain::showProxyCaption(bool showing)
{
    frmDefault &proxy = Windows::Default();
    if (!showing && !proxy.isVisible()) return;
    const QString caption = m_displayText + QStringLiteral(" - Horavell");
    if (proxy.windowTitle() != caption) proxy.setWindowTitle(caption);
}

void frmMain::alarmCheck(const QDateTime &now)
{
    const ProgramState &st = State();
    // Every tick counts, the alarm on or off: it rings only in the tick that
    // passes its moment.
    if (!m_alarm.due(st.AlarmTime, now)) return;
    // Tested as the text it is, without raising: the tick runs twice a second.
    if (Convert::tryBool(st.AlarmEnabled) != true) return;
    // A new alarm cuts off one still playing; an empty name plays the desktop's alarm.
    platform().playSound(st.AlarmSound);
    // Shown without waiting: the tick must go on while the message is open.
    // Beside the clock, whose time it would hide.
    if (!st.AlarmMessage.isEmpty())
        platform().showMessage(this, st.AlarmMessage,
                               QStringLiteral("Horavell Alarm Notification - ") + st.AlarmTime,
                               MsgIcon::None, BoxPlace::BesideOwner);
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
    m_screen = Screen();
    m_maxLeft = MaxLeftOf(m_screen, m_outerWidth);
    m_maxTop = MaxTopOf(m_screen, m_outerHeight);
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

QPoint frmMain::snapped(QPoint topLeft) const
{
    if (!State().SnapToScreen) return topLeft;
    // The monitor is taken again each time: a drag may have carried the clock
    // onto another one.
    const QRect screen = ScreenOf(platform().screens(), QRect(topLeft, size()));
    return SnappedOnto(screen, topLeft, m_outerWidth, m_outerHeight);
}

void frmMain::snap()
{
    if (!State().SnapToScreen) return;
    computeLimits();
    const QPoint to = snapped(pos());
    if (to != pos()) {
        m_snapping = true;
        move(to);
        m_snapping = false;
    }
}

void frmMain::showMenu()
{
    const double sx = double(width()) / m_gridWidth;
    const double sy = double(height()) / m_gridHeight;
    const QPoint at(int(std::lround(-2 * sx)), int(std::lround((m_gridHeight + 1) * sy)));
    m_menu->mnuMain->popup(mapToGlobal(at));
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
    move(snapped(globalPos - m_dragOffset));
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
    if (State().SnapToScreen)
        snap();
    else
        computeLimits();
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
