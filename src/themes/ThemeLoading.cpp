#include "themes/ThemeLoading.h"

#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/ProgramState.h"
#include "support/Trap.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemePictures.h"

void FillThemeSlots(ThemeSlots &target, const ThemePack &record, const QString &context)
{
    Trap trap(context);
    for (size_t i = 0; i < 4; ++i) {
        trap([&] { target.pictures[i] = LoadThemeImage(record.Backgrounds[i]); });
        trap([&] { target.colours[i] = ThemeColour(record.Colours[i]); });
    }
}

void FillThemeSlots(const ThemePack &record, const QString &context)
{
    FillThemeSlots(Theme().Slots, record, context);
}

ThemePack ReadCurrentTheme()
{
    Trap trap(QStringLiteral("Main.Load"));
    ProgramState &st = State();
    // A stored text that is no boolean is reported and leaves the flag as it was.
    trap([&] { st.CustomThemeActive = Read::StartupCustomTheme.read(); });
    ThemePack current;
    trap([&] {
        if (st.CustomThemeActive)
            LoadThemePack(current, AppPaths::ReadSource(QStringLiteral("\\Theme.dat")), true);
        else
            LoadThemePack(current, Read::StartupCurrentTheme.read(), false);
    });
    return current;
}

void LoadCurrentTheme() { FillThemeSlots(ReadCurrentTheme(), QStringLiteral("Main.Load")); }
