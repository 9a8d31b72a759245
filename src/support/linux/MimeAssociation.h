#pragma once
#include "support/Platform.h"
#include "support/linux/ToolQueue.h"

#include <QString>
#include <QStringList>

// A file type on a freedesktop desktop: a shared-mime-info type that globs
// the extension, a desktop entry that opens a file with this program, and the
// entry as the type's default in mimeapps.list; all in the user's own folders.
namespace MimeAssociation {
struct Names
{
    QString mimeType;  // from the description: "application/x-horavell-theme-pack"
    QString desktopId; // from the class name: "Horavell.dcp.desktop"
    QString iconName;  // the icon file's base name: "dcicon"
    QString glob;      // "*.dcp"
};
Names NamesFor(const FileType &type);

// The extension globs to the type, whose default entry starts program.
bool Associated(const FileType &type, const QString &program);
// Writes the type, its icon, the entry and the default; the desktop's tools
// that bring its databases up to date are left for the caller to run.
QList<ToolQueue::Run> Write(const FileType &type, const QString &program);
// What a start does when the type is not associated: an entry of ours in the
// user's folder that runs a program no longer there (a build tree removed)
// goes with its default first, since it would outrank an installed launcher;
// the rest is written only when that does not already leave it right.
QList<ToolQueue::Run> Update(const FileType &type, const QString &program);
// Removes that entry and its default; whether there was one. The tools that
// take the change in are added to tools.
bool RemoveDeadEntry(const FileType &type, QList<ToolQueue::Run> *tools);
// Write, then the tools run and waited for.
void Associate(const FileType &type, const QString &program);

QString PackageText(const Names &names, const QString &description);
QString EntryText(const Names &names, const QString &program);
} // namespace MimeAssociation
