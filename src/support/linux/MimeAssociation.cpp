/*
 * Registers a file type for the current user by writing a MIME package, icons, a desktop entry and
 * default-handler lists under the user's data and config folders. NamesFor derives the identifiers
 * that the checking, writing and removing code share, so they agree on which files are ours. Write
 * and RemoveDeadEntry change files at once but only hand back the database tools to run, which
 * must follow because they read those files. Update leaves running them to its caller, while
 * Associate runs them itself.
 */
#include "support/linux/MimeAssociation.h"

#include "support/IniDocument.h"
#include "support/SafeFile.h"
#include "support/linux/Autostart.h"
#include "support/linux/DesktopDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>

namespace MimeAssociation {
using namespace DesktopDatabase;
namespace {
// Usually ~/.local/share; XDG_DATA_HOME moves it.
QString dataHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
QString configHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

// True means the file now holds these bytes, whether or not a write was needed. An unchanged file
// is left alone and keeps its modification time; false means the folder or the write failed.
bool writeIfChanged(const QString &path, const QByteArray &bytes)
{
    if (QFileInfo::exists(path) && ReadFile(path) == bytes) return true;
    return QDir().mkpath(QFileInfo(path).path()) && SafeFile::WriteAtomically(path, bytes);
}

// Escapes &, <, > and the double quote but not the apostrophe, so attributes in PackageText must
// stay in double quotes.
QString xmlEscaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// The icon in the sizes the file holds, where icon themes look for it.
void writeIcons(const QString &iconFile, const QString &name)
{
    QImageReader reader(iconFile);
    QList<QImage> images;
    // The reader starts on the first image, so reading comes before jumping. An image that fails
    // to decode is skipped and the rest still count.
    do {
        const QImage image = reader.read();
        if (!image.isNull()) images << image;
    } while (reader.jumpToNextImage());
    if (images.isEmpty()) return;
    const QString theme = dataHome() + QStringLiteral("/icons/hicolor/");
    bool wrote = false;
    for (const QImage &image : images) {
        // Only square images in a listed size get a folder: 32x32 goes to 32x32/mimetypes, while
        // 40x40 or 32x16 is passed over.
        const int s = image.width();
        if (s != image.height() || !QList<int>{16, 22, 24, 32, 48, 64, 128, 256}.contains(s))
            continue;
        const QString dir = theme + QStringLiteral("%1x%1/mimetypes").arg(s);
        if (QDir().mkpath(dir))
            wrote |= image.save(dir + u'/' + name + QStringLiteral(".png"), "png");
    }
    // Nothing was saved above, so the first image is fitted into 48x48. The aspect ratio is kept:
    // 64x32 becomes 48x24.
    if (!wrote && QDir().mkpath(theme + QStringLiteral("48x48/mimetypes")))
        images.first()
            .scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            .save(theme + QStringLiteral("48x48/mimetypes/") + name + QStringLiteral(".png"),
                  "png");
}

void setDefault(const QString &listPath, const Names &names)
{
    const QByteArray before = ReadFile(listPath);
    IniDocument list(before);
    // A new list gets plain line feeds; an existing one keeps the line ending it already uses, so
    // the edit does not mix the two.
    if (before.isEmpty())
        list.setNewline(QStringLiteral("\n"));
    else if (!list.firstLineEnd().isEmpty())
        list.setNewline(list.firstLineEnd());
    list.setBlankBeforeSection(true);
    list.setValue(DefaultsGroup, names.mimeType, names.desktopId + u';');
    writeIfChanged(listPath, list.bytes());
}

// A negative index means the list sets no default for the type.
bool listNames(const QString &listPath, const QString &mimeType)
{
    IniDocument list(ReadFile(listPath));
    return list.key(list.section(DefaultsGroup), mimeType) >= 0;
}

} // namespace

// Files already written are found again only through these names, so changing a rule here orphans
// them. A description "Clock  Pack" becomes "clock-pack" and then application/x-clock-pack;
// simplified runs first so that doubled blanks give one hyphen. The extension must bring its own
// dot, as ".abc" gives "*.abc".
Names NamesFor(const FileType &type)
{
    Names n;
    QString slug = type.description.toLower().simplified();
    slug.replace(u' ', u'-');
    n.mimeType = QStringLiteral("application/x-") + slug;
    n.desktopId = type.className + QStringLiteral(".desktop");
    n.iconName = QFileInfo(type.iconPath).completeBaseName();
    n.glob = u'*' + type.extension;
    return n;
}

// Follows the chain a file manager would: the glob to its type, the type to its default handler,
// the handler to the program it runs. Another entry that runs the same program, such as an
// installed launcher, also counts.
bool Associated(const FileType &type, const QString &program)
{
    const Names n = NamesFor(type);
    if (GlobbedType(n.glob).compare(n.mimeType, Qt::CaseInsensitive) != 0) return false;
    const QString handler = DefaultHandler(n.mimeType);
    if (handler.isEmpty()) return false;
    const QString entry = DesktopEntryPath(handler);
    // Our own entry stays out of the menus; one that shows (an earlier version's) is rewritten.
    return EntryRuns(entry, program) && (handler != n.desktopId || !EntryShown(entry));
}

// The icon name must match the file name writeIcons uses. The single arg call with four values
// fills all places in one pass, so a "%4" inside a description is not expanded again.
QString PackageText(const Names &names, const QString &description)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info "
                          "xmlns=\"http://www.freedesktop.org/standards/"
                          "shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <icon name=\"%3\"/>\n"
                          "    <glob pattern=\"%4\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
        .arg(xmlEscaped(names.mimeType), xmlEscaped(description), xmlEscaped(names.iconName),
             xmlEscaped(names.glob));
}

QString EntryText(const Names &names, const QString &program)
{
    // %f: the file's path as one argument, whatever blanks it holds. Menus show
    // the installed launcher; this entry only opens files, and from a build tree
    // it would outlive the program it names.
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Horavell\n"
                          "Comment=Desktop clock\n"
                          "Exec=%1 %f\n"
                          "Icon=%2\n"
                          "MimeType=%3;\n"
                          "Categories=Utility;Clock;\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n")
        .arg(Autostart::ExecQuoted(program), names.iconName, names.mimeType);
}

QList<ToolQueue::Run> Write(const FileType &type, const QString &program)
{
    const Names n = NamesFor(type);
    const QString data = dataHome();
    // application/x-clock-pack gives clock-pack.xml: the part after the slash, without its "x-".
    QString package = n.mimeType.section(u'/', 1);
    if (package.startsWith(QLatin1String("x-"))) package.remove(0, 2);
    writeIfChanged(data + QStringLiteral("/mime/packages/") + package + QStringLiteral(".xml"),
                   PackageText(n, type.description).toUtf8());
    writeIcons(type.iconPath, n.iconName);
    writeIfChanged(data + QStringLiteral("/applications/") + n.desktopId,
                   EntryText(n, program).toUtf8());
    // The shared list, and a desktop's own list of ours that names another
    // default.
    const QString config = configHome();
    setDefault(config + QStringLiteral("/mimeapps.list"), n);
    // The hyphen in the suffix leaves out the shared mimeapps.list, already set above, and the
    // added slash keeps out a sibling folder whose name merely begins like the config folder's.
    for (const QString &list : MimeappsLists())
        if (list.startsWith(config + u'/') && list.endsWith(QLatin1String("-mimeapps.list")) &&
            listNames(list, n.mimeType))
            setDefault(list, n);

    // The MIME tool takes the folder above packages, not packages itself.
    QList<ToolQueue::Run> tools{
        {QStringLiteral("update-mime-database"), {data + QStringLiteral("/mime")}},
        {QStringLiteral("update-desktop-database"), {data + QStringLiteral("/applications")}}};
    // A cache that is there must be brought up to date; making one where there
    // was none would hide the icons other programs add later.
    const QString icons = data + QStringLiteral("/icons/hicolor");
    // -f rebuilds even a cache that looks current, and -t accepts a folder without an index.theme.
    if (QFileInfo::exists(icons + QStringLiteral("/icon-theme.cache")))
        tools.append({QStringLiteral("gtk-update-icon-cache"),
                      {QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-t"), icons}});
    return tools;
}

// Returns true only if our entry was deleted; a missing entry, one whose program still exists and
// a failed deletion all give false and leave the lists alone.
bool RemoveDeadEntry(const FileType &type, QList<ToolQueue::Run> *tools)
{
    const Names n = NamesFor(type);
    const QString folder = dataHome() + QStringLiteral("/applications");
    const QString entry = folder + u'/' + n.desktopId;
    if (!QFileInfo(entry).isFile()) return false;
    const QString exec = ExecProgram(entry);
    // A name with a slash is checked as a path, a bare one through PATH. Directories need their
    // own test because they usually carry the execute bit too.
    const bool gone = exec.contains(u'/')
                          ? !QFileInfo(exec).isExecutable() || QFileInfo(exec).isDir()
                          : QStandardPaths::findExecutable(exec).isEmpty();
    // An entry with no readable program also looks gone, so the empty case is ruled out before the
    // deletion, which runs last.
    if (exec.isEmpty() || !gone || !QFile::remove(entry)) return false;

    const QString config = configHome();
    for (const QString &listPath : MimeappsLists()) {
        // Without the hyphen the suffix matches both the shared list and the desktops' own lists,
        // unlike in Write.
        if (!listPath.startsWith(config + u'/') ||
            !listPath.endsWith(QLatin1String("mimeapps.list")))
            continue;
        const QByteArray before = ReadFile(listPath);
        IniDocument list(before);
        QString ids;
        if (list.key(list.section(DefaultsGroup), n.mimeType, &ids) < 0) continue;
        // Other handlers keep their order: "a.desktop;ours.desktop;" becomes "a.desktop;". If ours
        // was the only one, the key goes too rather than staying with an empty value.
        QStringList kept = ids.split(u';', Qt::SkipEmptyParts);
        kept.removeIf([&](const QString &id) { return id.trimmed() == n.desktopId; });
        if (kept.isEmpty())
            list.removeKey(DefaultsGroup, n.mimeType);
        else
            list.setValue(DefaultsGroup, n.mimeType, kept.join(u';') + u';');
        writeIfChanged(listPath, list.bytes());
    }
    // With no cache there is nothing stale to refresh.
    if (QFileInfo::exists(folder + QStringLiteral("/mimeinfo.cache")))
        tools->append({QStringLiteral("update-desktop-database"), {folder}});
    return true;
}

// Removal comes first because Associated reads what is left on disk. Write is skipped only when a
// dead entry was removed and the remaining default already runs the program.
QList<ToolQueue::Run> Update(const FileType &type, const QString &program)
{
    QList<ToolQueue::Run> tools;
    if (!RemoveDeadEntry(type, &tools) || !Associated(type, program)) tools += Write(type, program);
    return tools;
}

// The queue is local, so its tools are waited for here before it goes out of scope.
void Associate(const FileType &type, const QString &program)
{
    ToolQueue tools;
    tools.start(Write(type, program));
    tools.finish(-1);
}
} // namespace MimeAssociation
