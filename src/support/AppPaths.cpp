#include "support/AppPaths.h"

#include "support/Platform.h"

#include <QDir>
#include <QFileInfo>

namespace AppPaths {

QString MapSeparators(const QString &path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString FindIgnoringCase(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QStringList parts = path.split(u'/');
    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        if (part.isEmpty())
            continue;
        const QString exact = found.isEmpty() ? part : QDir(found).filePath(part);
        if (QFileInfo::exists(exact)) {
            found = exact;
            continue;
        }
        const QString dir = found.isEmpty() ? QStringLiteral(".") : found;
        const QStringList entries =
            QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDir::Name);
        auto it = std::find_if(entries.begin(), entries.end(), [&](const QString &e) {
            return e.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (it == entries.end())
            return path;
        found = found.isEmpty() ? *it : QDir(found).filePath(*it);
    }
    return found;
}

QString AppFile(const QString &literal)
{
    QString rel = MapSeparators(literal);
    while (rel.startsWith(u'/'))
        rel.remove(0, 1);
    const QString folder = platform().applicationFolder();
    const QString exact = folder + u'/' + rel;
    if (QFileInfo::exists(exact))
        return exact;
    const QString other = FindIgnoringCase(exact);
    return other;
}

} // namespace AppPaths
