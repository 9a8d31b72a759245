#pragma once
#include "support/Platform.h"

#include <QString>

// Theme pack files open with the program: the extension as the class
// "Horavell" + extension, described as "Horavell Theme Pack".
FileType ThemeFileType(const QString &extension, const QString &iconPath);
// Registers the type with the desktop; reports nothing.
void AssociateThemeFiles(const QString &extension, const QString &iconPath);
// After the first frame: registers ".dcp" with the pack icon unless the
// desktop already opens it with this program. Returns once the files are
// written; the desktop's tools that take them in go on running.
void StartThemeAssociation();
// At the program's end: waits a few seconds at most for those tools.
void FinishThemeAssociation();
// Both, one after the other.
void CheckThemeAssociation();
