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
};

ProgramTheme &Theme();
// Back to the theme of a program that has just started.
void ResetTheme();
