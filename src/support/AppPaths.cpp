/*
 * Turns the program's file literals into paths on disk. Reading and writing start from the same
 * test of whether the application folder is writable, so ReadSource looks first where WriteTarget
 * puts a file. Both share AppFile, which tries the exact spelling and then leaves the search to
 * FindIgnoringCase. Nothing is cached, so each call looks at the disk again.
 */
#include "support/AppPaths.h"

#include "support/Platform.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace AppPaths {

QString MapSeparators(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QStringList EntriesEndingWith(const QString &folder, QStringView ending, QDir::Filters filters,
                              QDir::SortFlags sort)
{
    QStringList names = QDir(folder).entryList(filters | QDir::NoDotAndDotDot, sort);
    names.removeIf([&](const QString &name) {
        return name.size() <= ending.size() || !name.endsWith(ending, Qt::CaseInsensitive);
    });
    return names;
}

QString FindIgnoringCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QStringList parts = path.split(u'/');
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.isEmpty()) continue;
        const QString exact = found.isEmpty() ? part : QDir(found).filePath(part);
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QString dir = found.isEmpty() ? QStringLiteral(".") : found;
        // Sorted by name, so among several matches the choice does not hang on the disk's own
        // order.
        const QStringList entries =
            QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        // One missing component gives back the whole path as it came, not a half-corrected one.
        if (it == entries.end()) return path;
        found = found.isEmpty() ? *it : QDir(found).filePath(*it);
    }
    return found;
}

namespace {
QString relative(const QString &literal)
{
    QString rel = MapSeparators(literal);
    // "\Theme.dat" becomes "Theme.dat", since the callers put their own '/' before it.
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    return rel;
}
} // namespace

QString AppFile(const QString &literal)
{
    const QString rel = relative(literal);
    const QString folder = platform().applicationFolder();
    const QString exact = folder + u'/' + rel;
    if (QFileInfo::exists(exact)) return exact;
    const QString other = FindIgnoringCase(exact);
    return other;
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Horavell");
}

QString WriteTarget(const QString &literal)
{
    if (platform().applicationFolderWritable()) return AppFile(literal);
    const QString path = UserDataFolder() + u'/' + relative(literal);
    // Makes subfolders named in the literal too, but not the file.
    QDir().mkpath(QFileInfo(path).path());
    return path;
}

QString ReadSource(const QString &literal)
{
    if (!platform().applicationFolderWritable()) {
        const QString own = UserDataFolder() + u'/' + relative(literal);
        // The user's own copy wins; until one exists, the application folder's file is read.
        if (QFileInfo::exists(own)) return own;
    }
    return AppFile(literal);
}

} // namespace AppPaths
