#pragma once
#include "themes/ThemeSlots.h"

#include <QStringList>

// The theme the clock shows and the packs the Themes menu lists: one of each
// for the whole program, owned by it rather than by a window.
struct ProgramTheme
{
    ThemeSlots Slots;
    // Theme pack files listed in the Themes menu, in menu order.
    QStringList ThemeFiles;
    // What the slots were last filled from, as the settings name it: the
    // custom theme, or a pack. A change of the settings that names the same
    // loads nothing again.
    bool FromCustom = false;
    QString FromPack;
};

ProgramTheme &Theme();
// Back to the theme of a program that has just started.
void ResetTheme();
