/*
 * Turns the theme the settings name into the pictures and colours the clock shows.
 * ReadCurrentTheme notes the source in Theme() and returns the pack's texts, which FillThemeSlots
 * then converts slot by slot. StoredThemeDiffers compares the settings with that noted source, so
 * its answer depends on a load or a menu choice having set it.
 */
#include "themes/ThemeLoading.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/Conversions.h"
#include "support/Trap.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemePictures.h"

void FillThemeSlots(std::array<ThemeImage, 4> &pictures, std::array<quint32, 4> &colours,
                    const ThemePack &record, Trap &trap)
{
    for (size_t i = 0; i < 4; ++i) {
        // The assignment runs only after the load has returned, so a failure leaves the old
        // picture in place.
        trap([&] { pictures[i] = LoadThemeImage(record.Backgrounds[i]); });
        trap([&] { colours[i] = ThemeColour(record.Colours[i]); });
    }
}

void FillThemeSlots(ThemeSlots &target, const ThemePack &record, const QString &context)
{
    Trap trap(context);
    FillThemeSlots(target.pictures, target.colours, record, trap);
}

void FillThemeSlots(const ThemePack &record, const QString &context)
{
    FillThemeSlots(Theme().Slots, record, context);
}

ThemePack ReadCurrentTheme()
{
    Trap trap(QStringLiteral("Main.Load"));
    ProgramTheme &theme = Theme();
    // A stored text that is no boolean is reported and leaves the flag as it was.
    trap([&] { theme.FromCustom = settings().get(Keys::CustomTheme); });
    ThemePack current;
    trap([&] {
        if (theme.FromCustom) {
            LoadThemePack(current, AppPaths::ReadSource(QStringLiteral("\\Theme.dat")), true);
        } else {
            // Noted before the pack is read, so one that fails to load still counts as current and
            // StoredThemeDiffers does not report it as a change.
            theme.FromPack = settings().get(Keys::CurrentTheme);
            LoadThemePack(current, theme.FromPack, false);
        }
    });
    return current;
}

void LoadCurrentTheme()
{
    FillThemeSlots(ReadCurrentTheme(), QStringLiteral("Main.Load"));
}

bool StoredThemeDiffers()
{
    const ProgramTheme &theme = Theme();
    // A flag that is no boolean changes nothing, as at start-up.
    const std::optional<bool> custom = Convert::tryBool(ReadSetting(Keys::CustomTheme));
    if (custom && *custom != theme.FromCustom) return true;
    // Custom on both sides is no difference, whatever FromPack still holds: that theme has a
    // single file.
    if (custom.value_or(theme.FromCustom)) return false;
    return ReadSetting(Keys::CurrentTheme) != theme.FromPack;
}
