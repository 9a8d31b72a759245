#pragma once
#include "support/Platform.h"

#include <QString>

// Theme pack files open with the program: the extension as the class
// "Horavell" + extension, described as "Horavell Theme Pack".
FileType ThemeFileType(const QString &extension, const QString &iconPath);
// Registers the type with the desktop; reports nothing.
void AssociateThemeFiles(const QString &extension, const QString &iconPath);
// At start-up: registers ".dcp" with the pack icon unless the desktop already
// opens it with this program.
void CheckThemeAssociation();
