#pragma once
#include <QString>

// Start at login, the freedesktop way: Horavell.desktop in the user's
// autostart folder, whose Exec line runs this program.
namespace Autostart {
// $XDG_CONFIG_HOME/autostart/Horavell.desktop
QString EntryPath();
// A program path quoted for an Exec line, as the desktop entry format wants it.
QString ExecQuoted(const QString &program);
QString EntryText(const QString &program);
bool Exists();
// Written whole or not at all.
bool Create(const QString &program);
bool Remove();
} // namespace Autostart
