#include "settings/options/GeneralModel.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "support/ClockWindow.h"
#include "support/Conversions.h"
#include "support/Failure.h"
#include "support/Platform.h"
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
    // Snapping and blinking as the clock uses them: a hand-edited value that
    // is no boolean has been told already, and the page shows its own.
    if (const auto stored = Convert::tryBool(ReadSetting(Keys::Snap))) snap = *stored;
    trap([&] { onTop = settings().get(Keys::OnTop); });
    trap([&] {
        const float stored = settings().get(Keys::Startup);
        if (stored == 1)
            startup = true;
        else if (stored == 0)
            startup = false;
    });
    trap([&] { autoSync = Read::OptionsAutoSync.read(); });
    if (const auto stored = Convert::tryBool(ReadSetting(Keys::Blink))) blink = *stored;
}

void GeneralModel::Save(Trap &trap) const
{
    // The clock applies what OK sets once OK has set it all.
    // The setting is written whether or not the entry could be changed.
    trap([&] {
        if (!KeepStartAtLogin(startup))
            raise(Err::PermissionDenied,
                  startup ? QStringLiteral(QT_TRANSLATE_NOOP(
                                "Failure", "The start-up entry could not be written"))
                          : QStringLiteral(QT_TRANSLATE_NOOP(
                                "Failure", "The start-up entry could not be removed")));
    });
    trap([&] { settings().set(Keys::Startup, startup ? 1 : 0); });
    trap([&] { settings().set(Keys::AutoSync, autoSync); });
    trap([&] {
        settings().set(Keys::TimeFormat,
                       QString::fromLatin1(twelveHour ? ClockFormat::H12 : ClockFormat::H24));
    });
    trap([&] { settings().set(Keys::OnTop, onTop); });
    trap([&] { settings().set(Keys::Snap, snap); });
    trap([&] { settings().set(Keys::Blink, blink); });
}

void GeneralModel::SetSystemTime()
{
    Trap trap(QString(), Trap::Kind::Silent);
    trap([] { StartDateTimeSettings(); });
}
