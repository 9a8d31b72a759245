#pragma once
#include "themes/ThemePack.h"
#include "themes/ThemeSlots.h"

#include <QString>

// Loads the four pictures and converts the four colours of record into
// target. Each of the eight steps stands alone: a failure is reported with
// context and that slot keeps its picture or colour.
void FillThemeSlots(ThemeSlots &target, const ThemePack &record, const QString &context);
// The same into the theme the clock shows.
void FillThemeSlots(const ThemePack &record, const QString &context);

// Start-up: reads Themes/CustomTheme into CustomThemeActive and loads
// Theme.dat or the pack named by Themes/CurrentTheme. Failures are reported
// under "Main.Load".
ThemePack ReadCurrentTheme();
// That theme into the clock's theme.
void LoadCurrentTheme();
