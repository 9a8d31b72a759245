/*
 * Works out from files on disk which MIME type a glob has, which desktop entry opens a type and
 * which program an entry starts. Nothing is cached, so each lookup reads its files anew. Folders
 * are walked in the order Qt gives them, the user's own first, and that order settles which entry
 * or list counts more. DefaultHandler walks the lists named by MimeappsLists, checks ids with
 * DesktopEntryPath, and falls back to the entries themselves. An Exec value is unescaped twice, in
 * this order: entryKeys undoes the escapes of the value, then ExecArguments those of the quoting.
 */
#include "support/linux/DesktopDatabase.h"

#include "support/AppPaths.h"
#include "support/IniDocument.h"
#include "support/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace DesktopDatabase {

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The read is given a limit of 4 MiB. Failure ends as an empty array, so the parsers here see
    // an unreadable file as one without entries.
    return SafeFile::ReadAll(f, 4 * 1024 * 1024).value_or(QByteArray());
}

namespace {
QStringList dataDirs()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
}
QStringList configDirs()
{
    return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
}

// The "[Desktop Entry]" keys of a desktop entry, with the value escapes undone.
QHash<QString, QString> entryKeys(const QString &path)
{
    QHash<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray &raw : ReadFile(path).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // An "=" at position 0 would leave an empty key, so such a line is skipped along with
        // those that have none.
        if (!inGroup || line.startsWith(u'#') || eq < 1) continue;
        const QString key = line.left(eq).trimmed();
        // The first of several equal keys counts, even if the group appears twice in the file.
        if (keys.contains(key)) continue;
        QString value;
        const QString v = line.mid(eq + 1).trimmed();
        for (qsizetype i = 0; i < v.size(); ++i) {
            // A lone backslash at the very end has nothing to escape and is kept as it is.
            if (v[i] != u'\\' || i + 1 == v.size()) {
                value += v[i];
                continue;
            }
            const QChar c = v[++i];
            // Any other escaped character stands for itself, so "\\$" in an Exec line becomes "\$"
            // here, which ExecArguments later reads as "$".
            value += c == u's'   ? u' '
                     : c == u'n' ? u'\n'
                     : c == u't' ? u'\t'
                     : c == u'r' ? u'\r'
                                 : c;
        }
        keys.insert(key, value);
    }
    return keys;
}

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    // Qt gives an empty canonical path for a file that does not exist; the cleaned absolute path
    // then still allows a comparison.
    const QString c = info.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : c;
}

// One folder's globs for the pattern: candidates, and the types whose globs
// from less important folders are to be ignored.
struct FolderGlobs
{
    QList<QPair<int, QString>> matches; // weight, type
    QSet<QString> noGlobs;
};

FolderGlobs globs2(const QString &path, const QString &glob)
{
    FolderGlobs found;
    for (const QByteArray &raw : ReadFile(path).split('\n')) {
        if (raw.startsWith('#')) continue;
        const QStringList f = QString::fromUtf8(raw).trimmed().split(u':');
        // A line reads weight:type:glob with optional flags after it, as in "50:text/plain:*.txt";
        // shorter ones are skipped.
        if (f.size() < 3) continue;
        const QString type = f[1].toLower();
        if (f[2] == QLatin1String("__NOGLOBS__")) found.noGlobs.insert(type);
        const bool cs = f.size() > 3 && f[3].split(u',').contains(QLatin1String("cs"));
        // The two globs are compared as text, not matched: "*.txt" finds the line for "*.txt",
        // while "a.txt" does not. Case counts only with the "cs" flag.
        if (f[2].compare(glob, cs ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            found.matches.append({f[0].toInt(), type});
    }
    return found;
}

// Without a compiled database (no update-mime-database) the packages are the
// source; Qt reads them so too.
FolderGlobs packages(const QString &folder, const QString &glob)
{
    FolderGlobs found;
    const QDir dir(folder);
    for (const QString &name :
         AppPaths::EntriesEndingWith(dir.path(), u".xml", QDir::Files, QDir::Name)) {
        QXmlStreamReader xml(ReadFile(dir.filePath(name)));
        QString type;
        // Malformed XML also ends this loop, since the reader then reports its end; what was found
        // before the error is kept.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement) continue;
            const auto a = xml.attributes();
            if (xml.name() == QLatin1String("mime-type")) {
                // Kept for the glob elements that follow inside this mime-type element, as they do
                // not name the type themselves.
                type = a.value(QLatin1String("type")).toString().toLower();
            } else if (xml.name() == QLatin1String("glob-deleteall")) {
                found.noGlobs.insert(type);
            } else if (xml.name() == QLatin1String("glob")) {
                const bool cs = a.value(QLatin1String("case-sensitive")) == QLatin1String("true");
                const QString pattern = a.value(QLatin1String("pattern")).toString();
                // 50 is the weight the shared MIME database gives a glob that states none.
                const int weight = a.hasAttribute(QLatin1String("weight"))
                                       ? a.value(QLatin1String("weight")).toInt()
                                       : 50;
                if (pattern.compare(glob, cs ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
                    found.matches.append({weight, type});
            }
        }
    }
    return found;
}

} // namespace

QStringList MimeappsLists()
{
    QStringList desktops;
    // With the variable set to "Foo:GNOME", each folder gives foo-mimeapps.list,
    // gnome-mimeapps.list and then mimeapps.list.
    for (const QString &d :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
        desktops << d.toLower();
    QStringList lists;
    auto add = [&](const QString &dir) {
        for (const QString &d : desktops)
            lists << dir + u'/' + d + QStringLiteral("-mimeapps.list");
        lists << dir + QStringLiteral("/mimeapps.list");
    };
    for (const QString &dir : configDirs())
        add(dir);
    for (const QString &dir : dataDirs())
        add(dir + QStringLiteral("/applications"));
    return lists;
}

QString GlobbedType(const QString &glob)
{
    QSet<QString> ignored;
    // Below zero, so that a match of weight 0 can still win.
    int bestWeight = -1;
    QString best;
    for (const QString &data : dataDirs()) {
        const QString mime = data + QStringLiteral("/mime");
        const FolderGlobs found = QFileInfo::exists(mime + QStringLiteral("/globs2"))
                                      ? globs2(mime + QStringLiteral("/globs2"), glob)
                                      : packages(mime + QStringLiteral("/packages"), glob);
        for (const auto &[weight, type] : found.matches) {
            // On equal weights the more important folder wins: it came first.
            if (!ignored.contains(type) && weight > bestWeight) {
                bestWeight = weight;
                best = type;
            }
        }
        // Added after the folder's own matches were weighed: a type's no-globs mark drops its
        // globs from the folders still to come, not those beside the mark.
        ignored.unite(found.noGlobs);
    }
    return best;
}

QString DesktopEntryPath(const QString &desktopId)
{
    for (const QString &data : dataDirs()) {
        const QString path = data + QStringLiteral("/applications/") + desktopId;
        // The first folder that has the file wins, so a user's copy hides the system's entry of
        // the same id. A folder of that name does not count.
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

namespace {
QStringList listedIds(const IniDocument &list, const QString &group, const QString &mimeType)
{
    QString ids;
    if (list.key(list.section(group), mimeType, &ids) < 0) return {};
    QStringList found;
    for (const QString &id : ids.split(u';', Qt::SkipEmptyParts))
        found << id.trimmed();
    return found;
}

// The entries of one applications folder that name the type in MimeType, in
// the order of its cache where update-desktop-database made one, else by name.
QStringList entriesOpening(const QString &folder, const QString &mimeType)
{
    const QByteArray cache = ReadFile(folder + QStringLiteral("/mimeinfo.cache"));
    // A cache with content is taken as complete: if it does not list the type, the result is empty
    // and the entries are not read.
    if (!cache.isEmpty()) {
        IniDocument list(cache);
        return listedIds(list, QStringLiteral("MIME Cache"), mimeType);
    }
    QStringList ids;
    for (const QString &name :
         AppPaths::EntriesEndingWith(folder, u".desktop", QDir::Files, QDir::Name)) {
        const QStringList types = entryKeys(folder + u'/' + name)
                                      .value(QStringLiteral("MimeType"))
                                      .split(u';', Qt::SkipEmptyParts);
        if (types.contains(mimeType, Qt::CaseInsensitive)) ids << name;
    }
    return ids;
}
} // namespace

QString DefaultHandler(const QString &mimeType)
{
    // Both grow from list to list, so at any point they hold what the more important lists said.
    QStringList added, removed;
    for (const QString &listPath : MimeappsLists()) {
        IniDocument list(ReadFile(listPath));
        // The first entry of the list that is installed; none: the next list
        // decides.
        for (const QString &id : listedIds(list, DefaultsGroup, mimeType))
            if (!removed.contains(id) && !DesktopEntryPath(id).isEmpty()) return id;
        for (const QString &id : listedIds(list, QStringLiteral("Added Associations"), mimeType))
            if (!removed.contains(id)) added << id;
        // Comes after the list's defaults and additions were taken, so a removal acts on less
        // important lists and on the installed entries, but not on the same list.
        removed << listedIds(list, QStringLiteral("Removed Associations"), mimeType);
    }
    // No default named: the associations the user added, then the installed
    // entries that open the type, the more important folder first (an
    // installed package's launcher is found so).
    for (const QString &id : added)
        if (!DesktopEntryPath(id).isEmpty()) return id;
    for (const QString &data : dataDirs())
        for (const QString &id : entriesOpening(data + QStringLiteral("/applications"), mimeType))
            if (!removed.contains(id) && DesktopEntryPath(id).startsWith(data + u'/')) return id;
    return {};
}

// Splits at blanks outside quotes, and quoted and bare parts that touch form one word: /opt/"my
// app"/run gives /opt/my app/run. A quote left open runs to the end of the text. Field codes such
// as %f stay in the result as words.
QStringList ExecArguments(const QString &exec)
{
    QStringList args;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'"') {
                quoted = false;
            } else if (c == u'\\' && i + 1 < exec.size()) {
                word += exec[++i];
            } else {
                word += c;
            }
        } else if (c == u'"') {
            // Opening a quote already starts a word, so that "" yields an empty argument instead
            // of none.
            quoted = inWord = true;
        } else if (c == u' ' || c == u'\t') {
            if (inWord) args << word;
            word.clear();
            inWord = false;
        } else {
            if (c == u'\\' && i + 1 < exec.size())
                word += exec[++i];
            else
                word += c;
            inWord = true;
        }
    }
    if (inWord) args << word;
    // Done after the split, on finished words: 100%% becomes 100%.
    for (QString &a : args)
        a.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return args;
}

QString ExecProgram(const QString &entryPath)
{
    if (entryPath.isEmpty()) return {};
    const QStringList args = ExecArguments(entryKeys(entryPath).value(QStringLiteral("Exec")));
    // Gives an empty string when Exec is missing or has no words.
    return args.value(0);
}

bool EntryRuns(const QString &entryPath, const QString &program)
{
    QString runs = ExecProgram(entryPath);
    if (runs.isEmpty()) return false;
    // A bare name is looked up in PATH, as it would be at the start; one with a slash is compared
    // as written.
    if (!runs.contains(u'/')) runs = QStandardPaths::findExecutable(runs);
    // Both sides have their symbolic links resolved, so a link to the program counts as the
    // program.
    return !runs.isEmpty() && canonical(runs) == canonical(program);
}

bool EntryShown(const QString &entryPath)
{
    const QHash<QString, QString> keys = entryKeys(entryPath);
    // An entry that cannot be read has no Type and so counts as not shown.
    return keys.value(QStringLiteral("Type")) == QLatin1String("Application") &&
           keys.value(QStringLiteral("NoDisplay")) != QLatin1String("true") &&
           keys.value(QStringLiteral("Hidden")) != QLatin1String("true");
}

} // namespace DesktopDatabase
