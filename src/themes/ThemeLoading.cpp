#include "themes/ThemeLoading.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/ProgramState.h"
#include "support/Trap.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemePictures.h"

void FillThemeSlots(std::array<ThemeImage, 4> &pictures, std::array<quint32, 4> &colours,
                    const ThemePack &record, Trap &trap)
{
    for (size_t i = 0; i < 4; ++i) {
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
    ProgramState &st = State();
    // A stored text that is no boolean is reported and leaves the flag as it was.
    trap([&] { st.CustomThemeActive = settings().get(Keys::CustomTheme); });
    ThemePack current;
    trap([&] {
        if (st.CustomThemeActive)
            LoadThemePack(current, AppPaths::ReadSource(QStringLiteral("\\Theme.dat")), true);
        else
            LoadThemePack(current, settings().get(Keys::CurrentTheme), false);
    });
    return current;
}

void LoadCurrentTheme()
{
    FillThemeSlots(ReadCurrentTheme(), QStringLiteral("Main.Load"));
}
