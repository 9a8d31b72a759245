#include "app/ClockController.h"

#include "app/AlarmRinger.h"

#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/Conversions.h"
#include "support/ErrorReport.h"
#include "support/Failure.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"

#include <QScopedValueRollback>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>

ClockController::ClockController(QObject *parent) : QObject(parent)
{
    // Every change of a setting reaches the clock this way: Options OK, the
    // program's own writes and hand edits of the file.
    connect(&settings(), &Settings::changed, this, &ClockController::settingChanged);
    connect(&settings(), &Settings::settled, this, &ClockController::applyChanges);
    // Alarms 2 to 9 are no keys of the table, and alarm 1's Days is read with
    // them: any change of theirs, hand edits included, reads them all again.
    connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this,
            [this](const QString &section, const QString &key) {
                const bool days1 = Keys::AlarmDays.is(section, key);
                if ((!days1 && !IsExtraAlarmSection(section)) || m_rereadPending) return;
                m_rereadPending = true;
                QTimer::singleShot(0, this, [this] {
                    m_rereadPending = false;
                    readOtherAlarms(QStringLiteral("Settings.Read"));
                    showNextAlarm(true);
                });
            });
}

ClockController::~ClockController()
{
    delete m_tray.data();
}

QString ClockController::storedSize() const
{
    return settings().get(Keys::ClockSize);
}

void ClockController::readFormat()
{
    const QString format = settings().get(Keys::TimeFormat);
    if (format == QLatin1String(ClockFormat::H24)) {
        emit twelveHourChanged(false);
        m_colonFormat = QString::fromLatin1(ClockFormat::H24);
        m_blinkFormat = QString::fromLatin1(ClockFormat::H24Blink);
    } else if (format == QLatin1String(ClockFormat::H12)) {
        emit twelveHourChanged(true);
        m_colonFormat = QString::fromLatin1(ClockFormat::H12);
        m_blinkFormat = QString::fromLatin1(ClockFormat::H12Blink);
    } else {
        // Another format changes neither the display formats nor the mark,
        // but Qt has already flipped a clicked mark: put it back.
        emit twelveHourChanged(m_colonFormat == QLatin1String(ClockFormat::H12));
    }
}

// Read at start-up and again after a hand edit; the menu mark follows.
void ClockController::readSnap()
{
    m_snap = settings().get(Keys::Snap);
    emit snapChanged(m_snap);
}

void ClockController::readBlink()
{
    m_blink = settings().get(Keys::Blink);
    emit blinkChanged(m_blink);
}

void ClockController::readAlarm(Trap &trap)
{
    ProgramState &st = State();
    trap([&] { st.AlarmTime = settings().get(Keys::AlarmTime); });
    trap([&] { st.AlarmEnabled = Read::AlarmEnabledText.read(); });
    trap([&] {
        if (!st.AlarmTime.isEmpty()) emit alarmIconShown(Convert::toBool(st.AlarmEnabled));
    });
    trap([&] { st.AlarmSound = settings().get(Keys::AlarmSound); });
    trap([&] { st.AlarmMessage = settings().get(Keys::AlarmMessage); });
    trap([&] { emit alarmTipChanged(tr("Alarm Set to ") + st.AlarmTime); });
    trap([&] {
        readOtherAlarms(QStringLiteral("Main.Load"));
        showNextAlarm(!m_days1Ok);
    });
}

void ClockController::readOtherAlarms(const QString &context)
{
    const QString days1 = settings().get(Keys::AlarmDays);
    const std::optional<AlarmDays> parsed = ParseAlarmDays(days1);
    m_days1Ok = parsed.has_value();
    m_days1 = parsed.value_or(AlarmDays{});
    if (!m_days1Ok) tellBadDays(1, days1, context);
    m_anyOtherOn = false;
    for (int n = 2; n <= AlarmCount; ++n) {
        OtherAlarm &a = m_others[size_t(n - 2)];
        a.stored = ReadStoredAlarm(n);
        const std::optional<AlarmDays> days = ParseAlarmDays(a.stored.days);
        a.days = days.value_or(AlarmDays{});
        a.on = AlarmOn(a.stored);
        if (!days && Convert::tryBool(a.stored.enabled) == true)
            tellBadDays(n, a.stored.days, context);
        m_anyOtherOn = m_anyOtherOn || a.on;
    }
}

void ClockController::tellBadDays(int number, const QString &days, const QString &context)
{
    const QString told = QStringLiteral("%1/Days=%2").arg(AlarmSection(number), days);
    if (m_badValuesTold.contains(told)) return;
    m_badValuesTold.insert(told);
    QString where = context;
    ReportError(where,
                Failure(Err::InvalidProperty,
                        QStringLiteral("Alarm %1 is off: its days \"%2\" are neither Once nor "
                                       "a list of Mon, Tue, Wed, Thu, Fri, Sat and Sun")
                            .arg(number)
                            .arg(days)),
                parent());
}

void ClockController::showNextAlarm(bool always)
{
    if (!m_anyOtherOn && !always) return;
    const ProgramState &st = State();
    const bool on1 = Convert::tryBool(st.AlarmEnabled) == true && m_days1Ok &&
                     AlarmTimeOf(st.AlarmTime).isValid();
    emit alarmIconShown(on1 || m_anyOtherOn);
    const QDateTime now = platform().now();
    std::optional<qint64> next = on1 ? NextAlarmMoment(st.AlarmTime, m_days1, now) : std::nullopt;
    const OtherAlarm *first = nullptr;
    for (const OtherAlarm &a : m_others) {
        if (!a.on) continue;
        const std::optional<qint64> moment = NextAlarmMoment(a.stored.time, a.days, now);
        if (moment && (!next || *moment < *next)) {
            next = moment;
            first = &a;
        }
    }
    m_nextMoment = next;
    if (!first) {
        emit alarmTipChanged(tr("Alarm Set to ") + st.AlarmTime);
        return;
    }
    QDateTime at = now;
    at.setMSecsSinceEpoch(*next);
    emit alarmTipChanged(
        tr("Next alarm: %1 %2").arg(AlarmDayName(at.date().dayOfWeek()), first->stored.time));
}

void ClockController::switchOffOnce(int number)
{
    // From the tick: a write that fails leaves the alarm as it is, without a word.
    try {
        if (number == 1) {
            State().AlarmEnabled = QStringLiteral("False");
            settings().set(Keys::AlarmEnabled, false);
        } else {
            OtherAlarm &a = m_others[size_t(number - 2)];
            a.on = false;
            SettingsStore::WriteSetting(AlarmSection(number), QStringLiteral("Enabled"),
                                        QStringLiteral("False"));
        }
    } catch (const Failure &) {
    }
}

void ClockController::applyStoredStartAtLogin()
{
    const float wanted = settings().get(Keys::Startup);
    if (wanted == 1) {
        if (!setStartAtLogin(true, false))
            ::raise(Err::PermissionDenied,
                    QStringLiteral(
                        QT_TRANSLATE_NOOP("Failure", "The start-up entry could not be written")));
        emit startAtLoginChanged(true);
    } else if (wanted == 0) {
        setStartAtLogin(false, false);
        emit startAtLoginChanged(false);
    }
}

bool ClockController::setStartAtLogin(bool on, bool store)
{
    const QScopedValueRollback applying(m_applying, true);
    // A removal that fails is not told, as before; a failed creation is.
    const bool kept = KeepStartAtLogin(on);
    if (store) settings().set(Keys::Startup, on ? 1 : 0);
    return kept || !on;
}

bool ClockController::autoSyncAtStart() const
{
    return settings().get(Keys::AutoSync) == 1;
}

std::optional<bool> ClockController::readOnTop()
{
    bool onTop = false;
    try {
        onTop = settings().get(Keys::OnTop);
    } catch (const Failure &) {
        return std::nullopt; // neither true nor false: nothing changes
    }
    m_onTop = onTop;
    return onTop;
}

void ClockController::watchHandEdits(Trap &trap)
{
    trap([&] { SettingsStore::Watch(); });
}

ClockTick ClockController::tick(const QDateTime &now)
{
    // A failing step is skipped without a word; the clock must keep ticking.
    Trap trap(QString(), Trap::Kind::Silent);
    QString format = m_colonFormat;
    trap([&] {
        // The colons show in the first half of each second of the wall
        // clock and are blank in the second, whenever the tick comes.
        m_colonsShown = !m_blink || now.time().msec() < 500;
        if (!m_colonsShown) format = m_blinkFormat;
    });
    trap([&] { m_text = DisplayTime(now.time(), format); });
    trap([&] { m_minuteText = MinuteTime(now.time(), m_colonFormat); });
    ClockTick shown{m_text};
    trap([&] { shown.period = PeriodOf(PeriodTimeText(now.time())); });
    return shown;
}

void ClockController::checkAlarm(const QDateTime &now)
{
    const ProgramState &st = State();
    // Every tick counts, each alarm on or off: it rings only in the tick that
    // passes its moment. Tested as the text it is, without raising: the tick
    // runs twice a second.
    QList<AlarmRing> due;
    if (m_alarm.due(st.AlarmTime, now, m_days1.mask) && m_days1Ok &&
        Convert::tryBool(st.AlarmEnabled) == true)
        due.append({1, st.AlarmTime, st.AlarmSound, st.AlarmMessage});
    for (int n = 2; n <= AlarmCount; ++n) {
        OtherAlarm &a = m_others[size_t(n - 2)];
        if (a.check.due(a.stored.time, now, a.days.mask) && a.on)
            due.append({n, a.stored.time, a.stored.sound, a.stored.message});
    }
    for (const AlarmRing &alarm : due) {
        const bool once =
            alarm.number == 1 ? m_days1.once : m_others[size_t(alarm.number - 2)].days.once;
        // Its sound, its box beside the clock (whose time it would hide) and
        // its notification, none of them waited for: the tick must go on.
        ringer().ring(alarm);
        if (once) switchOffOnce(alarm.number);
    }
    // The tip names the next alarm once the one it named is past.
    if (m_anyOtherOn && m_nextMoment && now.toMSecsSinceEpoch() >= *m_nextMoment)
        showNextAlarm(false);
    // Alarms missed in a sleep or a step are told; LastSeen is kept.
    ringer().ticked(now);
}

AlarmRinger &ClockController::ringer()
{
    if (!m_ringer) {
        m_ringer = new AlarmRinger(parent() ? parent() : this);
        m_ringer->setPlans([] {
            QList<AlarmPlan> plans;
            for (int n = 1; n <= AlarmCount; ++n) {
                if (!AlarmStored(n)) continue;
                const StoredAlarm a = ReadStoredAlarm(n);
                if (!AlarmOn(a)) continue;
                AlarmPlan plan{n, a.time, a.message, {}};
                // Once counts as every day while it is on.
                if (const auto days = ParseAlarmDays(a.days); days && !days->once)
                    for (int d = 0; d < 7; ++d)
                        if (days->mask & (1 << d)) plan.days << d + 1;
                if (plan.days.size() == 7) plan.days.clear();
                plans << plan;
            }
            return plans;
        });
    }
    return *m_ringer;
}

void ClockController::alarmsStarted(const QDateTime &now)
{
    // Missed are those up to a second before now; the first tick rings from now on.
    const QDateTime from = now.addMSecs(-FirstTickCoversMs);
    m_alarm.startAt(from);
    for (OtherAlarm &a : m_others)
        a.check.startAt(from);
    ringer().started(now);
}

void ClockController::alarmsEnding(const QDateTime &now)
{
    ringer().ending(now);
    // Nothing rings on through the rest of the end: boxes, notifications, sound.
    delete std::exchange(m_ringer, nullptr);
    platform().stopSound();
}

QDateTime ClockController::nextWake(const QDateTime &now) const
{
    // Zones move the wall clock by whole seconds, so its second and half
    // second boundaries are those of the epoch.
    const qint64 step = m_blink ? 500 : 1000;
    const qint64 at = now.toMSecsSinceEpoch();
    const qint64 past = ((at % step) + step) % step;
    return now.addMSecs(step - past);
}

void ClockController::takeLimits(const QRect &monitor)
{
    m_screen = monitor;
    m_maxLeft = MaxLeftOf(m_screen, m_geometry.outerWidth);
    m_maxTop = MaxTopOf(m_screen, m_geometry.outerHeight);
}

QPoint ClockController::snapped(QPoint topLeft, QSize size) const
{
    if (!m_snap) return topLeft;
    // The monitor is taken again each time: a drag may have carried the clock
    // onto another one.
    const QRect screen = ScreenOf(platform().screens(), QRect(topLeft, size));
    return SnappedOnto(screen, topLeft, m_geometry.outerWidth, m_geometry.outerHeight);
}

// Qt flips a checkable item before triggered; the commands decide the
// mark from the state before the click.
// A command applies what it sets itself, so its own announcement is not
// applied again; a value the disk did not take stays in force all the same.
void ClockController::toggleBlink()
{
    const QScopedValueRollback applying(m_applying, true);
    m_blink = !m_blink;
    emit blinkChanged(m_blink);
    settings().set(Keys::Blink, m_blink);
}

void ClockController::setTwelveHour(bool on)
{
    const QScopedValueRollback applying(m_applying, true);
    settings().set(Keys::TimeFormat, QString::fromLatin1(on ? ClockFormat::H12 : ClockFormat::H24));
    readFormat();
}

void ClockController::setSnap(bool on)
{
    const QScopedValueRollback applying(m_applying, true);
    emit snapChanged(on);
    settings().set(Keys::Snap, on);
    m_snap = on;
}

void ClockController::setOnTop(bool on)
{
    const QScopedValueRollback applying(m_applying, true);
    const bool wasOnDesktop = m_onDesktop;
    {
        // On top and on the desktop exclude each other.
        Settings::Action both;
        settings().set(Keys::OnTop, on);
        if (on && m_onDesktop) settings().set(Keys::OnDesktop, false);
    }
    if (on) m_onDesktop = false;
    if (wasOnDesktop != m_onDesktop) {
        applyLiving();
        emit livingChanged();
    }
    emit onTopWanted();
}

void ClockController::setSize(const QString &size)
{
    const QScopedValueRollback applying(m_applying, true);
    Trap trap{QString()};
    ClockGeometry &g = m_geometry;
    trap([&] { m_fontS = Read::LayoutFontSize.read(); });
    trap([&] { m_fontL = Read::LayoutFontLeft.read(); });
    trap([&] { m_fontT = Read::LayoutFontTop.read(); });
    trap([&] { m_border = Read::ClockBorder.read(); });
    const ClockSizeKind kind = SizeKindOf(size);
    emit sizeMarkChanged(kind);
    if (kind != ClockSizeKind::Unknown) {
        const SizeSpec &s = SpecOf(kind);
        g.kind = kind;
        trap([&] {
            g.outerWidth = s.outerWidth;
            g.outerHeight = s.outerHeight;
            emit outerSizeChanged(g.outerWidth, g.outerHeight);
        });
        trap([&] {
            g.gridWidth = s.gridWidth;
            g.gridHeight = s.gridHeight;
        });
        trap([&] {
            g.pictureWidth = s.pictureWidth;
            g.pictureHeight = s.pictureHeight;
        });
        trap([&] { g.fontPoints = Convert::toSingle(m_fontS) * s.fontFactor; });
        trap([&] { g.labelTop = Convert::toSingle(m_fontT) * s.topFactor; });
        trap([&] { g.labelLeft = Convert::toSingle(m_fontL) * s.leftFactor; });
        trap([&] {
            g.borderShown = BorderShown(kind, m_border);
            if (g.borderShown) g.borderWidth = BorderWidth(kind, m_border);
        });
    }
    trap([&] {
        // An unknown size gives the icon no size at all.
        g.icon = kind == ClockSizeKind::Unknown ? IconBox{g.gridWidth - 2.0, g.gridHeight - 2.0, 0}
                                                : AlarmIconBox(kind);
    });
    emit layoutChanged();
    trap([&] { settings().set(Keys::ClockSize, size); });
}

// ---- Changes of the settings ----------------------------------------------

void ClockController::settingChanged(const SettingKey &key)
{
    // A hand edit is applied later, as it may be seen in the middle of a
    // handler of the program's own.
    if (SettingsStore::AnnouncingHandEdit()) {
        if (m_editedKeys.isEmpty()) QTimer::singleShot(0, this, &ClockController::applyHandEdits);
        m_editedKeys.append({QLatin1String(key.section), QLatin1String(key.key)});
        return;
    }
    // What a command of the clock's own sets it has applied already.
    if (m_applying) return;
    if (!m_changed.contains(&key)) m_changed.append(&key);
}

// The changes the rest of the program made (Options OK), applied as the
// clock's own commands would once its action has announced them all: the
// layout once for all its keys.
void ClockController::applyChanges()
{
    const QList<const SettingKey *> keys = std::exchange(m_changed, {});
    if (!m_running || keys.isEmpty()) return;
    auto changed = [&](const SettingKey &k) { return keys.contains(&k); };
    Trap trap(QStringLiteral("Settings.Read"), Trap::Kind::Report, parent());
    bool restack = changed(Keys::OnTop);
    bool living = changed(Keys::AllDesktops) || changed(Keys::Opacity) ||
                  changed(Keys::HoverFade) || changed(Keys::ClickThrough) ||
                  changed(Keys::TrayIcon) || changed(Keys::OnDesktop) ||
                  changed(Keys::HideUnderFullScreen) || changed(Keys::FsAllMonitors);
    if (changed(Keys::OnTop) && !changed(Keys::OnDesktop))
        trap([&] {
            // Always On Top turned on (Options OK) takes the clock off the desktop.
            if (!settings().get(Keys::OnTop) || m_onTop || !m_onDesktop) return;
            const QScopedValueRollback applying(m_applying, true);
            settings().set(Keys::OnDesktop, false);
            living = true;
        });
    if (living)
        trap([&] {
            if (relive([&](const Reader &, auto step) { trap(step); })) restack = true;
        });
    if (changed(Keys::TimeFormat)) trap([&] { readFormat(); });
    if (restack) trap([&] { emit onTopWanted(); });
    if (changed(Keys::Snap)) trap([&] { readSnap(); });
    if (changed(Keys::Blink)) trap([&] { readBlink(); });
    if (changed(Keys::Startup))
        trap([&] {
            const float wanted = settings().get(Keys::Startup);
            if (wanted == 1 || wanted == 0) emit startAtLoginChanged(wanted == 1);
        });
    if (changed(Keys::ClockSize) || changed(Keys::ClockFontSize) || changed(Keys::ClockFontLeft) ||
        changed(Keys::ClockFontTop) || changed(Keys::ClockBorder))
        trap([&] { setSize(settings().get(Keys::ClockSize)); });
    if (changed(Keys::CustomTheme) || changed(Keys::CurrentTheme))
        trap([&] { emit themeEdited(); });
    if (changed(Keys::AlarmEnabled) || changed(Keys::AlarmTime)) {
        // The alarm in use is the one Options set; the icon and its tip follow it.
        const ProgramState &st = State();
        const bool on = Convert::tryBool(st.AlarmEnabled) == true;
        emit alarmIconShown(on);
        if (on) emit alarmTipChanged(tr("Alarm Set to ") + st.AlarmTime);
        showNextAlarm(!m_days1Ok);
    }
}

void ClockController::applyHandEdits()
{
    const auto keys = std::exchange(m_editedKeys, {});
    if (!m_running) return;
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
            ReportError(context, failure, parent());
        }
    };
    ProgramState &st = State();
    if (edited(Keys::TimeFormat)) readOrTell(Keys::TimeFormat, [&] { readFormat(); });
    if (edited(Keys::Blink)) readOrTell(Keys::Blink, [&] { readBlink(); });
    if (edited(Keys::Snap)) readOrTell(Keys::Snap, [&] { readSnap(); });
    bool restack = false;
    if (edited(Keys::AllDesktops) || edited(Read::Opacity) || edited(Read::HoverFade) ||
        edited(Keys::ClickThrough) || edited(Keys::TrayIcon) || edited(Keys::OnDesktop) ||
        edited(Keys::HideUnderFullScreen) || edited(Keys::FsAllMonitors)) {
        // Both on by hand: the clock stays on the desktop, and nothing is written.
        restack = relive(readOrTell);
    }
    if (edited(Keys::OnTop))
        readOrTell(Keys::OnTop, [&] {
            // Restacked only when it changes: restacking also brings the clock forward.
            if (settings().get(Keys::OnTop) != m_onTop) restack = true;
        });
    if (restack) emit onTopWanted();
    const bool layout = edited(Read::LayoutFontSize) || edited(Read::LayoutFontLeft) ||
                        edited(Read::LayoutFontTop) || edited(Read::ClockBorder);
    if (edited(Keys::ClockSize) || layout)
        readOrTell(Keys::ClockSize, [&] {
            const QString size = settings().get(Keys::ClockSize);
            if (SizeKindOf(size) == ClockSizeKind::Unknown)
                ::raise(Err::InvalidProperty,
                        QStringLiteral("The clock has no size \"%1\"").arg(size));
            const bool changed =
                SizeKindOf(size) != m_geometry.kind || Read::LayoutFontSize.read() != m_fontS ||
                Read::LayoutFontLeft.read() != m_fontL || Read::LayoutFontTop.read() != m_fontT ||
                Read::ClockBorder.read() != m_border;
            if (changed) setSize(size);
        });
    if (edited(Keys::CustomTheme) || edited(Keys::CurrentTheme))
        emit themeEdited(); // reports what it cannot read, as at start-up
    if (edited(Keys::Startup)) readOrTell(Keys::Startup, [&] { applyStoredStartAtLogin(); });
    if (edited(Keys::AlarmTime) || edited(Read::AlarmEnabledText) || edited(Keys::AlarmSound) ||
        edited(Keys::AlarmMessage)) {
        st.AlarmTime = settings().get(Keys::AlarmTime);
        st.AlarmEnabled = Read::AlarmEnabledText.read();
        st.AlarmSound = settings().get(Keys::AlarmSound);
        st.AlarmMessage = settings().get(Keys::AlarmMessage);
        readOrTell(Read::AlarmEnabledText, [&] {
            emit alarmIconShown(!st.AlarmTime.isEmpty() && Convert::toBool(st.AlarmEnabled));
        });
        emit alarmTipChanged(tr("Alarm Set to ") + st.AlarmTime);
        showNextAlarm(!m_days1Ok);
    }
    if (edited(Keys::LeftPos) || edited(Keys::TopPos)) {
        std::optional<float> left, top;
        readOrTell(Keys::LeftPos, [&] { left = settings().get(Keys::LeftPos); });
        readOrTell(Keys::TopPos, [&] { top = settings().get(Keys::TopPos); });
        emit positionEdited(left, top);
    }
}

// ---- Living with the other windows ----------------------------------------

template <class ReadStep> void ClockController::readLivingBy(ReadStep &&read)
{
    read(Keys::AllDesktops, [&] { m_allDesktops = settings().get(Keys::AllDesktops); });
    read(Read::Opacity, [&] { m_opacity = Read::Opacity.read(); });
    read(Read::HoverFade, [&] { m_hoverFade = Read::HoverFade.read(); });
    read(Keys::ClickThrough, [&] { m_clickThroughKey = settings().get(Keys::ClickThrough); });
    read(Keys::TrayIcon, [&] { m_trayIconKey = settings().get(Keys::TrayIcon); });
    read(Keys::OnDesktop, [&] { m_onDesktop = settings().get(Keys::OnDesktop); });
    read(Keys::HideUnderFullScreen,
         [&] { m_hideUnderFs = settings().get(Keys::HideUnderFullScreen); });
    read(Keys::FsAllMonitors, [&] { m_fsAllMonitors = settings().get(Keys::FsAllMonitors); });
}

template <class ReadStep> bool ClockController::relive(ReadStep &&read)
{
    const bool onDesktop = m_onDesktop, covered = hiddenUnderCover();
    readLivingBy(read);
    applyLiving();
    emit livingChanged();
    coverMayHaveChanged(covered);
    return m_onDesktop != onDesktop;
}

void ClockController::coverMayHaveChanged(bool before)
{
    if (hiddenUnderCover() != before) emit coverChanged(hiddenUnderCover());
}

void ClockController::readLiving(Trap &trap)
{
    readLivingBy([&](const Reader &, auto step) { trap(step); });
    trap([&] {
        platform().watchFullScreenCover(parent(), [this](bool covered) {
            const bool before = hiddenUnderCover();
            m_covered = covered;
            coverMayHaveChanged(before);
        });
    });
    trap([&] { applyLiving(); });
    emit livingChanged();
}

void ClockController::applyLiving()
{
    Platform &p = platform();
    QObject *window = parent();
    if (m_allDesktopsApplied != allDesktops()) {
        m_allDesktopsApplied = allDesktops();
        p.setOnAllDesktops(window, allDesktops());
    }
    // Without a tray icon nothing would lead back to a clock that takes no
    // clicks: the icon comes first, and click-through only once it is there.
    const bool tray = (m_clickThroughKey && p.trayAvailable()) || m_trayIconKey;
    if (tray && !m_tray)
        m_tray = p.showTrayIcon(AppPaths::AppFile(QStringLiteral("\\dcicon.ico")),
                                QStringLiteral("Horavell"), m_trayMenu,
                                [this] { emit trayActivated(); });
    const bool through = m_clickThroughKey && m_tray;
    if (through != m_clickThrough) {
        m_clickThrough = through;
        p.setClickThrough(window, through);
    }
    if (!m_clickThrough && !m_trayIconKey && m_tray) {
        // Later: this may run inside the icon's own menu.
        m_tray->deleteLater();
        m_tray.clear();
    }
    showOpacity(false);
}

void ClockController::reapplyLiving()
{
    Platform &p = platform();
    QObject *window = parent();
    p.setOnAllDesktops(window, allDesktops());
    if (m_clickThrough) p.setClickThrough(window, true);
    if (m_opacityShown >= 0) p.setOpacity(window, m_opacityShown);
}

void ClockController::trayMayHaveChanged()
{
    const bool through = m_clickThrough;
    const bool shown = m_tray != nullptr;
    applyLiving();
    if (through != m_clickThrough || shown != (m_tray != nullptr)) emit livingChanged();
}

void ClockController::pointerOver(bool over)
{
    m_hovered = over;
    showOpacity(true);
}

void ClockController::showOpacity(bool fade)
{
    const bool faded = m_hovered && m_hoverFade > 0 && !m_clickThrough;
    const qreal to = (faded ? m_hoverFade : m_opacity) / 100.0;
    if (!fade || m_opacityShown < 0) {
        if (m_fade) m_fade->stop();
        setShownOpacity(to);
        return;
    }
    if (!m_fade) {
        // Runs only while the opacity changes: nothing wakes the clock otherwise.
        m_fade = new QVariantAnimation(this);
        m_fade->setDuration(150);
        connect(m_fade, &QVariantAnimation::valueChanged, this,
                [this](const QVariant &value) { setShownOpacity(value.toReal()); });
    }
    m_fade->stop();
    if (qFuzzyCompare(m_opacityShown, to)) return;
    m_fade->setStartValue(m_opacityShown);
    m_fade->setEndValue(to);
    m_fade->start();
}

void ClockController::setShownOpacity(qreal value)
{
    if (m_opacityShown >= 0 && qFuzzyCompare(m_opacityShown, value)) return;
    m_opacityShown = value;
    platform().setOpacity(parent(), value);
}

void ClockController::setLivingToggle(const Key<bool> &key, bool ClockController::*value, bool on)
{
    const QScopedValueRollback applying(m_applying, true);
    const bool covered = hiddenUnderCover();
    // A value the disk did not take stays in force all the same.
    this->*value = on;
    settings().set(key, on);
    applyLiving();
    emit livingChanged();
    coverMayHaveChanged(covered);
}

void ClockController::setAllDesktops(bool on)
{
    setLivingToggle(Keys::AllDesktops, &ClockController::m_allDesktops, on);
}

void ClockController::setOnDesktop(bool on)
{
    const QScopedValueRollback applying(m_applying, true);
    m_onDesktop = on;
    {
        // On the desktop and on top exclude each other: one write of both.
        Settings::Action both;
        if (on) settings().set(Keys::OnTop, false);
        settings().set(Keys::OnDesktop, on);
    }
    applyLiving();
    emit livingChanged();
    emit onTopWanted();
}

void ClockController::setClickThrough(bool on)
{
    setLivingToggle(Keys::ClickThrough, &ClockController::m_clickThroughKey, on);
}

void ClockController::setTrayIcon(bool on)
{
    setLivingToggle(Keys::TrayIcon, &ClockController::m_trayIconKey, on);
}

void ClockController::setHideUnderFullScreen(bool on)
{
    setLivingToggle(Keys::HideUnderFullScreen, &ClockController::m_hideUnderFs, on);
}

void ClockController::setFullScreenAllMonitors(bool on)
{
    setLivingToggle(Keys::FsAllMonitors, &ClockController::m_fsAllMonitors, on);
}
