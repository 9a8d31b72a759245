#include "settings/options/GeneralModel.h"

#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "support/ClockWindow.h"
#include "support/Conversions.h"
#include "support/Failure.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/Trap.h"
#include "timesync/DateTimeSettings.h"

void GeneralModel::LoadTimeFormat(Trap &trap)
{
    trap([&] {
        const QString format = Read::OptionsTimeFormat.read();
        if (format == QLatin1String(ClockFormat::H24))
            twelveHour = false;
        else if (format == QLatin1String(ClockFormat::H12))
            twelveHour = true;
    });
}

void GeneralModel::Load(Trap &trap)
{
    const ProgramState &st = State();
    trap([&] { snap = st.SnapToScreen; });
    trap([&] { onTop = Read::OptionsOnTop.read(); });
    trap([&] {
        const float stored = Read::OptionsStartup.read();
        if (stored == 1)
            startup = true;
        else if (stored == 0)
            startup = false;
    });
    trap([&] { autoSync = Read::OptionsAutoSync.read(); });
    trap([&] { blink = st.BlinkColons; });
}

void GeneralModel::Save(Trap &trap) const
{
    Platform &p = platform();
    ProgramState &st = State();
    // The login entry stands for the Startup shortcut: never made twice, and
    // the setting is written whether or not the entry could be changed.
    if (!startup) {
        trap([&] {
            if (p.autostartExists() && !p.removeAutostart())
                raise(Err::PermissionDenied,
                      QStringLiteral("The start-up entry could not be removed"));
        });
        trap([&] { WriteSetting(Keys::Startup, QStringLiteral("0")); });
        trap([&] { OnClock([](ClockWindow &c) { c.CheckMenuStartup(false); }); });
    } else {
        trap([&] {
            if (!p.autostartExists() && !p.createAutostart())
                raise(Err::PermissionDenied,
                      QStringLiteral("The start-up entry could not be written"));
        });
        trap([&] { WriteSetting(Keys::Startup, QStringLiteral("1")); });
        trap([&] { OnClock([](ClockWindow &c) { c.CheckMenuStartup(true); }); });
    }
    trap([&] {
        WriteSetting(Keys::AutoSync, autoSync == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    });
    trap([&] {
        WriteSetting(Keys::TimeFormat,
                     QString::fromLatin1(twelveHour ? ClockFormat::H12 : ClockFormat::H24));
    });
    trap([&] { OnClock([](ClockWindow &c) { c.FormatTime(); }); });
    trap([&] { WriteSetting(Keys::OnTop, Convert::boolText(onTop)); });
    trap([&] { OnClock([](ClockWindow &c) { c.MainTop(); }); });
    trap([&] {
        WriteSetting(Keys::Snap, Convert::boolText(snap));
        st.SnapToScreen = snap;
    });
    trap([&] { OnClock([this](ClockWindow &c) { c.CheckMenuSnap(snap); }); });
    trap([&] { st.BlinkColons = blink; });
    trap([&] { OnClock([this](ClockWindow &c) { c.CheckMenuBlink(blink); }); });
    trap([&] { WriteSetting(Keys::Blink, Convert::boolText(blink)); });
}

void GeneralModel::SetSystemTime()
{
    Trap trap(QString(), Trap::Kind::Silent);
    trap([] { StartDateTimeSettings(); });
}
