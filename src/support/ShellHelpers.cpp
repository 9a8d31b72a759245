/*
 * Tests paths for existence, wildcards included, and passes dialogs, folders, stacking and the
 * login entry on to the platform backend.
 */
#include "support/ShellHelpers.h"

#include <QDir>
#include <QFileInfo>

bool FileExists(const QString &path)
{
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (!name.contains(u'*') && !name.contains(u'?')) return info.exists();
    const QDir folder = info.dir();
    return !folder.entryList({name}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty();
}

QString SpecialFolderPath(QObject *, int folderId)
{
    return platform().specialFolder(folderId);
}

std::optional<quint32> ChooseColor(QObject *owner)
{
    return platform().chooseColor(owner);
}

void SetWindowZOrder(QObject *window, ZOrder position)
{
    platform().setZOrder(window, position);
}

QString ShowOpenDialog(const QString &initialFolder, QObject *owner, const QString &title,
                       const QString &filterDescription, const QString &filterPattern)
{
    return platform().chooseOpenFile(owner, initialFolder, title, filterDescription, filterPattern);
}

bool KeepStartAtLogin(bool wanted)
{
    Platform &p = platform();
    // Short-circuiting leaves an entry already in the wanted state untouched and counts that as
    // success.
    if (wanted) return p.autostartExists() || p.createAutostart();
    return !p.autostartExists() || p.removeAutostart();
}
