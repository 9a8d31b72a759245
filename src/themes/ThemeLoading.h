#pragma once
#include "themes/ThemePack.h"
#include "themes/ThemeSlots.h"

#include <QString>

class Trap;

// Loads the four pictures and converts the four colours of record into
// pictures and colours. Each of the eight steps stands alone under trap: a
// failure is reported and that slot keeps its picture or colour.
void FillThemeSlots(std::array<ThemeImage, 4> &pictures, std::array<quint32, 4> &colours,
                    const ThemePack &record, Trap &trap);
// The same into target, under a trap of its own with context.
void FillThemeSlots(ThemeSlots &target, const ThemePack &record, const QString &context);
// The same into the theme the clock shows.
void FillThemeSlots(const ThemePack &record, const QString &context);

// Start-up: reads Themes/CustomTheme and loads
// Theme.dat or the pack named by Themes/CurrentTheme. Failures are reported
// under "Main.Load".
ThemePack ReadCurrentTheme();
// That theme into the clock's theme.
void LoadCurrentTheme();
// Whether the settings name another theme than the one the clock shows.
bool StoredThemeDiffers();
