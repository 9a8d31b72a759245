#include "settings/options/GeneralModel.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "support/ClockWindow.h"
#include "support/Conversions.h"
#include "support/Failure.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"
#include "timesync/DateTimeSettings.h"

void GeneralModel::LoadTimeFormat(Trap &trap)
{
    trap([&] {
        const QString format = settings().get(Keys::TimeFormat);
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
    trap([&] { onTop = settings().get(Keys::OnTop); });
    trap([&] {
        const float stored = settings().get(Keys::Startup);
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
    ProgramState &st = State();
    // The setting is written whether or not the entry could be changed.
    trap([&] {
        if (!KeepStartAtLogin(startup))
            raise(Err::PermissionDenied,
                  startup ? QStringLiteral("The start-up entry could not be written")
                          : QStringLiteral("The start-up entry could not be removed"));
    });
    trap([&] { settings().set(Keys::Startup, startup ? 1 : 0); });
    trap([&] { OnClock([this](ClockWindow &c) { c.CheckMenuStartup(startup); }); });
    trap([&] { settings().set(Keys::AutoSync, autoSync); });
    trap([&] {
        settings().set(Keys::TimeFormat,
                       QString::fromLatin1(twelveHour ? ClockFormat::H12 : ClockFormat::H24));
    });
    trap([&] { OnClock([](ClockWindow &c) { c.FormatTime(); }); });
    trap([&] { settings().set(Keys::OnTop, onTop); });
    trap([&] { OnClock([](ClockWindow &c) { c.MainTop(); }); });
    trap([&] {
        settings().set(Keys::Snap, snap);
        st.SnapToScreen = snap;
    });
    trap([&] { OnClock([this](ClockWindow &c) { c.CheckMenuSnap(snap); }); });
    trap([&] { st.BlinkColons = blink; });
    trap([&] { OnClock([this](ClockWindow &c) { c.CheckMenuBlink(blink); }); });
    trap([&] { settings().set(Keys::Blink, blink); });
}

void GeneralModel::SetSystemTime()
{
    Trap trap(QString(), Trap::Kind::Silent);
    trap([] { StartDateTimeSettings(); });
}
