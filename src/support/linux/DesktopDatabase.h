#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// What a freedesktop desktop knows of file types and programs, read from the
// user's and the system's XDG folders as the desktop reads them: the shared
// MIME database, desktop entries and mimeapps.list.
namespace DesktopDatabase {
inline const QString DefaultsGroup = QStringLiteral("Default Applications");

// The type the shared MIME database gives names matching glob; empty when none.
QString GlobbedType(const QString &glob);
// The installed desktop entry that opens mimeType by default; empty when none.
QString DefaultHandler(const QString &mimeType);
// mimeapps.list files from the most important on: per desktop, then shared,
// in the configuration folders, then (deprecated) in the data folders.
QStringList MimeappsLists();
// An installed desktop entry's file by its id; empty when there is none.
QString DesktopEntryPath(const QString &desktopId);
// The words of an Exec value as the program receives them.
QStringList ExecArguments(const QString &exec);
// The program the desktop entry's Exec starts, as written there; empty when none.
QString ExecProgram(const QString &entryPath);
// Whether the desktop entry's Exec starts program.
bool EntryRuns(const QString &entryPath, const QString &program);
// Whether the desktop entry shows in the menus.
bool EntryShown(const QString &entryPath);
// A file of the desktop's, or nothing when it cannot be read.
QByteArray ReadFile(const QString &path);
} // namespace DesktopDatabase
