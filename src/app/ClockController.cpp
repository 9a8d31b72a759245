#include "app/ClockController.h"

#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/Conversions.h"
#include "support/ErrorReport.h"
#include "support/Failure.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/Trap.h"

#include <QTimer>
#include <algorithm>

ClockController::ClockController(QObject *parent) : QObject(parent)
{
}

bool ClockController::blinking() const
{
    return State().BlinkColons;
}
bool ClockController::snapping() const
{
    return State().SnapToScreen;
}

QString ClockController::storedSize() const
{
    return settings().get(Keys::ClockSize);
}

void ClockController::readFormat()
{
    ProgramState &st = State();
    st.DisplayFormat = settings().get(Keys::TimeFormat);
    if (st.DisplayFormat == QLatin1String(ClockFormat::H24)) {
        emit twelveHourChanged(false);
        m_colonFormat = QString::fromLatin1(ClockFormat::H24);
        m_blinkFormat = QString::fromLatin1(ClockFormat::H24Blink);
    } else if (st.DisplayFormat == QLatin1String(ClockFormat::H12)) {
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
    State().SnapToScreen = settings().get(Keys::Snap);
    emit snapChanged(State().SnapToScreen);
}

void ClockController::readBlink()
{
    State().BlinkColons = settings().get(Keys::Blink);
    emit blinkChanged(State().BlinkColons);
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
    trap([&] { emit alarmTipChanged(QStringLiteral("Alarm Set to ") + st.AlarmTime); });
}

void ClockController::applyStoredStartAtLogin()
{
    const float wanted = settings().get(Keys::Startup);
    if (wanted == 1) {
        if (!setStartAtLogin(true, false))
            ::raise(Err::PermissionDenied,
                    QStringLiteral("The start-up entry could not be written"));
        emit startAtLoginChanged(true);
    } else if (wanted == 0) {
        setStartAtLogin(false, false);
        emit startAtLoginChanged(false);
    }
}

bool ClockController::setStartAtLogin(bool on, bool store)
{
    // The login entry stands for the Startup shortcut: kept in step, never made twice.
    Platform &p = platform();
    bool made = true;
    if (!on) {
        if (p.autostartExists()) p.removeAutostart();
    } else if (!p.autostartExists()) {
        made = p.createAutostart();
    }
    if (store) WriteSetting(Keys::Startup, on ? QStringLiteral("1") : QStringLiteral("0"));
    return made;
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
    State().AlwaysOnTop = onTop;
    m_onTop = onTop;
    return onTop;
}

void ClockController::watchHandEdits(Trap &trap)
{
    connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this,
            &ClockController::settingChanged);
    trap([&] { SettingsStore::Watch(); });
}

ClockTick ClockController::tick(const QDateTime &now)
{
    // A failing step is skipped without a word; the clock must keep ticking.
    Trap trap(QString(), Trap::Kind::Silent);
    ProgramState &st = State();
    trap([&] {
        if (st.BlinkColons) {
            st.DisplayFormat = m_colonsShown ? m_colonFormat : m_blinkFormat;
            m_colonsShown = !m_colonsShown;
        } else {
            st.DisplayFormat = m_colonFormat;
        }
    });
    trap([&] { m_text = DisplayTime(now.time(), st.DisplayFormat); });
    ClockTick shown{m_text};
    trap([&] { shown.period = PeriodOf(PeriodTimeText(now.time())); });
    return shown;
}

void ClockController::checkAlarm(const QDateTime &now)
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
        platform().showMessage(parent(), st.AlarmMessage,
                               QStringLiteral("Horavell Alarm Notification - ") + st.AlarmTime,
                               MsgIcon::None, BoxPlace::BesideOwner);
}

QDateTime ClockController::nextWake(const QDateTime &now) const
{
    // Zones move the wall clock by whole seconds, so its second and half
    // second boundaries are those of the epoch.
    const qint64 step = State().BlinkColons ? 500 : 1000;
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
    if (!State().SnapToScreen) return topLeft;
    // The monitor is taken again each time: a drag may have carried the clock
    // onto another one.
    const QRect screen = ScreenOf(platform().screens(), QRect(topLeft, size));
    return SnappedOnto(screen, topLeft, m_geometry.outerWidth, m_geometry.outerHeight);
}

// Qt flips a checkable item before triggered; the commands decide the
// mark from the state before the click.
void ClockController::toggleBlink()
{
    ProgramState &st = State();
    st.BlinkColons = !st.BlinkColons;
    emit blinkChanged(st.BlinkColons);
    WriteSetting(Keys::Blink, Convert::boolText(st.BlinkColons));
}

void ClockController::setTwelveHour(bool on)
{
    WriteSetting(Keys::TimeFormat, QString::fromLatin1(on ? ClockFormat::H12 : ClockFormat::H24));
    readFormat();
}

void ClockController::setSnap(bool on)
{
    emit snapChanged(on);
    WriteSetting(Keys::Snap, Convert::boolText(on));
    State().SnapToScreen = on;
}

void ClockController::setOnTop(bool on)
{
    WriteSetting(Keys::OnTop, Convert::boolText(on));
    emit onTopWanted();
}

void ClockController::setSize(const QString &size)
{
    Trap trap{QString()};
    ProgramState &st = State();
    ClockGeometry &g = m_geometry;
    trap([&] { m_fontS = Read::LayoutFontSize.read(); });
    trap([&] { m_fontL = Read::LayoutFontLeft.read(); });
    trap([&] { m_fontT = Read::LayoutFontTop.read(); });
    trap([&] { st.ClockBorder = Read::ClockBorder.read(); });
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
            g.borderShown = BorderShown(kind, st.ClockBorder);
            if (g.borderShown) g.borderWidth = BorderWidth(kind, st.ClockBorder);
        });
    }
    trap([&] {
        // An unknown size gives the icon no size at all.
        g.icon = kind == ClockSizeKind::Unknown ? IconBox{g.gridWidth - 2.0, g.gridHeight - 2.0, 0}
                                                : AlarmIconBox(kind);
    });
    emit layoutChanged();
    trap([&] { WriteSetting(Keys::ClockSize, size); });
}

// ---- Hand edits of the settings file ---------------------------------------

void ClockController::settingChanged(const QString &section, const QString &key)
{
    // The program's own writes are applied by their writers. A hand edit is
    // applied later, as it may be seen in the middle of one of them.
    if (!SettingsStore::AnnouncingHandEdit()) return;
    if (m_editedKeys.isEmpty()) QTimer::singleShot(0, this, &ClockController::applyHandEdits);
    m_editedKeys.append({section, key});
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
    if (edited(Keys::OnTop))
        readOrTell(Keys::OnTop, [&] {
            // Restacked only when it changes: restacking also brings the clock forward.
            if (settings().get(Keys::OnTop) != m_onTop) emit onTopWanted();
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
                SizeKindOf(size) != m_geometry.kind || Read::LayoutFontSize.read() != m_fontS ||
                Read::LayoutFontLeft.read() != m_fontL || Read::LayoutFontTop.read() != m_fontT ||
                Read::ClockBorder.read() != st.ClockBorder;
            if (changed) setSize(size);
        });
    if (edited(Keys::CustomTheme) || edited(Keys::CurrentTheme))
        emit themeEdited(); // reports what it cannot read, as at start-up
    if (edited(Keys::AlarmTime) || edited(Read::AlarmEnabledText) || edited(Keys::AlarmSound) ||
        edited(Keys::AlarmMessage)) {
        st.AlarmTime = settings().get(Keys::AlarmTime);
        st.AlarmEnabled = Read::AlarmEnabledText.read();
        st.AlarmSound = settings().get(Keys::AlarmSound);
        st.AlarmMessage = settings().get(Keys::AlarmMessage);
        readOrTell(Read::AlarmEnabledText, [&] {
            emit alarmIconShown(!st.AlarmTime.isEmpty() && Convert::toBool(st.AlarmEnabled));
        });
        emit alarmTipChanged(QStringLiteral("Alarm Set to ") + st.AlarmTime);
    }
    if (edited(Keys::LeftPos) || edited(Keys::TopPos)) {
        std::optional<float> left, top;
        readOrTell(Keys::LeftPos, [&] { left = settings().get(Keys::LeftPos); });
        readOrTell(Keys::TopPos, [&] { top = settings().get(Keys::TopPos); });
        emit positionEdited(left, top);
    }
}
