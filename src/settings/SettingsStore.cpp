#include "settings/SettingsStore.h"

#include "settings/SettingsFile.h"
#include "support/ErrorReport.h"
#include "support/IniDocument.h"
#include "support/SafeFile.h"
#include "support/Trap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMap>
#include <QScopedValueRollback>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <memory>
#include <optional>
#include <utility>

namespace {

// A settings file is a few kilobytes; far larger is not one of ours.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// Every value as it reads: the first section of a name and its first key of
// a name count. Keyed by the lower-case names, with the spelling kept.
struct Entry
{
    QString section, key, value;
};
using Values = QMap<QString, Entry>;

// One write or erase of an action, done again at its end on the file as it
// is then, so a hand edit made meanwhile is kept under it.
struct Change
{
    QString section, key, text;
    bool erase = false;
};

// The file as last seen. The parsed form is kept while the bytes on the disk
// stay the same, so a hand edit made while the program runs is seen at the
// next call.
struct Store
{
    QString path;
    std::optional<QByteArray> seen; // the bytes doc was made from
    IniDocument doc;
    // The values last read while the file cannot be read (an editor may be
    // writing it): a later read announces what changed since.
    std::optional<Values> beforeUnreadable;
    bool readable = true; // false: the file is there but cannot be read
    bool toldUnsaved = false;
    // Open actions: while there are any, doc is not read again, nor saved.
    int actions = 0;
    IniDocument beforeAction; // doc when the outermost action opened
    QList<Change> changes;    // the action's, in order
};

bool &announcingHandEdit()
{
    static bool announcing = false;
    return announcing;
}

Store &instance()
{
    static Store store;
    return store;
}

Values valuesOf(const IniDocument &doc)
{
    Values out;
    QString section;
    QSet<QString> seenSections;
    bool counts = false;
    for (qsizetype i = 0; i < doc.lineCount(); ++i) {
        QString name, value;
        if (IniDocument::SectionLine(doc.line(i), &name)) {
            section = name;
            counts = !seenSections.contains(name.toLower());
            seenSections.insert(name.toLower());
        } else if (counts && IniDocument::KeyLine(doc.line(i), &name, &value)) {
            const QString id = section.toLower() + u'\n' + name.toLower();
            if (!out.contains(id)) out.insert(id, {section, name, SettingsFile::ValueOf(value)});
        }
    }
    return out;
}

void announce(const Values &before, const Values &after)
{
    SettingsNotifier &n = SettingsStore::Notifier();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const auto now = after.constFind(it.key());
        if (now == after.cend() || now->value != it->value) emit n.changed(it->section, it->key);
    }
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key())) emit n.changed(it->section, it->key);
}

bool save(Store &s, QString *why = nullptr)
{
    const QByteArray bytes = s.doc.bytes();
    const QString folder = QFileInfo(s.path).path();
    bool saved = QDir().mkpath(folder);
    if (!saved && why) *why = QStringLiteral("the folder %1 could not be made").arg(folder);
    saved = saved && SafeFile::WriteAtomically(s.path, bytes, why);
    // A change that did not reach the disk is not kept either.
    if (saved)
        s.seen = bytes;
    else
        s.seen.reset();
    return saved;
}

// A change the disk would not take is gone once the program ends. The user
// is told once a run, through the failure convention, and the program goes
// on: the store is written from handlers with and without a trap of their
// own, and one full disk is one message, not one per setting.
void tellUnsaved(Store &s, const QString &why)
{
    if (std::exchange(s.toldUnsaved, true)) return;
    QString context = QStringLiteral("Settings.Write");
    ReportError(context, Failure(Err::PathFileAccess,
                                 QStringLiteral("The settings could not be saved in %1: %2. "
                                                "Changes to them will not be kept.")
                                     .arg(QDir::toNativeSeparators(s.path), why)));
}

const QString Unreadable = QStringLiteral("the file could not be read");

Store &store()
{
    Store &s = instance();
    if (s.path.isEmpty()) {
        // The user's standard location, looked up afresh on every open.
        s.path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                 QStringLiteral("/Horavell/Horavell.conf");
    }
    // An action's changes are in doc only: the file is read again at its end.
    if (s.actions > 0) return s;
    const auto bytes = SafeFile::ReadFile(s.path, MaxFileSize);
    s.readable = bytes.has_value();
    if (!bytes) {
        if (s.seen && !s.beforeUnreadable) s.beforeUnreadable = valuesOf(s.doc);
        s.seen.reset();
        s.doc = IniDocument();
        return s;
    }
    if (s.seen == bytes) return s;
    // Read afresh: a first read, or the file was edited meanwhile.
    const bool edited = s.seen.has_value() || s.beforeUnreadable;
    const Values before = s.beforeUnreadable ? *std::exchange(s.beforeUnreadable, std::nullopt)
                          : edited           ? valuesOf(s.doc)
                                             : Values();
    s.seen = bytes;
    s.doc = IniDocument(*bytes);
    const QString end = s.doc.firstLineEnd();
    s.doc.setNewline(end.isEmpty() ? QStringLiteral("\n") : end);
    s.doc.setBlankBeforeSection(true);
    if (SettingsFile::IsQSettingsFile(s.doc)) {
        SettingsFile::TakeOverQSettingsFile(s.doc);
        // Taken over once. Should the file not take the new form, it is read
        // in that form all the same, so nothing stored is lost.
        if (!save(s)) s.seen = bytes;
    }
    if (edited) {
        const QScopedValueRollback handEdit(announcingHandEdit(), true);
        announce(before, valuesOf(s.doc));
    }
    return s;
}

// Reads the file again once another program has changed it: inotify tells
// of a change to the file or its folder (an editor or the program itself may
// replace the file by a rename), and the file is read when it has been still
// for a moment, so a file written in pieces is read whole. The program's own
// writes read back the bytes it wrote and announce nothing.
class Watcher : public QObject
{
public:
    explicit Watcher(const QString &path) : m_path(path)
    {
        m_settle.setSingleShot(true);
        connect(&m_settle, &QTimer::timeout, this, &Watcher::refresh);
        connect(&m_fs, &QFileSystemWatcher::fileChanged, this, &Watcher::changed);
        connect(&m_fs, &QFileSystemWatcher::directoryChanged, this, &Watcher::changed);
        QDir().mkpath(QFileInfo(path).path());
        follow();
    }

private:
    // Still for this long, a file is taken as written.
    static constexpr int SettleMs = 150;
    // A file that cannot be read is tried again after these waits, and
    // reported only when it still cannot be read after the last one.
    static constexpr int RetryMs[] = {250, 500, 1000, 2000};

    void changed()
    {
        m_retry = 0;
        m_settle.start(SettleMs);
        follow();
    }

    void refresh()
    {
        // An action open (a message box of its handler runs this loop) takes
        // the file in at its end; seen afterwards, nothing is missed.
        if (instance().actions > 0) {
            m_settle.start(SettleMs);
            return;
        }
        const Store &s = store();
        follow();
        if (s.readable) {
            m_retry = 0;
            m_toldUnreadable = false;
            return;
        }
        if (m_retry < int(std::size(RetryMs))) {
            m_settle.start(RetryMs[m_retry++]);
            return;
        }
        if (std::exchange(m_toldUnreadable, true)) return;
        QString context = QStringLiteral("Settings.Read");
        ReportError(context,
                    Failure(Err::PathFileAccess,
                            QStringLiteral("The settings file %1 could not be read. The settings "
                                           "in use stay until it can be read again.")
                                .arg(QDir::toNativeSeparators(m_path))));
    }

    // A replaced file is a new one to watch; the folder sees it come.
    void follow()
    {
        const QString folder = QFileInfo(m_path).path();
        if (!m_fs.directories().contains(folder) && QFileInfo(folder).isDir()) m_fs.addPath(folder);
        if (!m_fs.files().contains(m_path) && QFileInfo::exists(m_path)) m_fs.addPath(m_path);
    }

    QString m_path;
    QFileSystemWatcher m_fs;
    QTimer m_settle;
    int m_retry = 0;
    bool m_toldUnreadable = false;
};

std::unique_ptr<Watcher> &watcher()
{
    static std::unique_ptr<Watcher> w;
    return w;
}

void apply(IniDocument &doc, const Change &c)
{
    if (c.erase) {
        // Every section of that name: a second one would otherwise come to count.
        while (doc.removeSection(c.section)) {
        }
    } else {
        doc.setValue(c.section, c.key, SettingsFile::ValueText(c.text));
    }
}

std::optional<QString> valueIn(const IniDocument &doc, const QString &section, const QString &key)
{
    QString written;
    if (doc.key(doc.section(section), key, &written) < 0) return std::nullopt;
    return SettingsFile::ValueOf(written);
}

// The outermost action's end: its changes, done again on the file as it is
// now, saved once, then announced.
void endAction(Store &s)
{
    const QList<Change> changes = std::exchange(s.changes, {});
    s.doc = std::exchange(s.beforeAction, IniDocument());
    s.actions = 0;
    if (changes.isEmpty()) return;
    store(); // takes in, and announces, a hand edit made meanwhile
    if (!s.readable) {
        tellUnsaved(s, Unreadable); // never replace a file that could not be read
        return;
    }
    // Each key the action touched, in the order first touched, with its value
    // before the action.
    QList<std::pair<Entry, std::optional<QString>>> touched;
    QSet<QString> ids;
    auto touch = [&](const QString &section, const QString &key) {
        const QString id = section.toLower() + u'\n' + key.toLower();
        if (ids.contains(id)) return;
        ids.insert(id);
        touched.append({{section, key, {}}, valueIn(s.doc, section, key)});
    };
    for (const Change &c : changes) {
        if (c.erase) {
            for (const Entry &e : valuesOf(s.doc))
                if (e.section.compare(c.section, Qt::CaseInsensitive) == 0) touch(e.section, e.key);
        } else {
            touch(c.section, c.key);
        }
        apply(s.doc, c);
    }
    if (s.seen && s.doc.bytes() == *s.seen) return;
    QString why;
    if (!save(s, &why)) {
        tellUnsaved(s, why);
        return;
    }
    // A listener's failure is its own: the others still hear of theirs, and
    // nothing leaves the end of an action, which may be unwinding.
    Trap trap(QStringLiteral("Settings.Changed"));
    for (const auto &[entry, before] : touched) {
        // A named copy: clang refuses a structured binding in a lambda's capture.
        const auto &key = entry;
        if (valueIn(s.doc, key.section, key.key) != before)
            trap([&] { emit SettingsStore::Notifier().changed(key.section, key.key); });
    }
}

} // namespace

namespace SettingsStore {

Action::Action()
{
    Store &s = store(); // the file as it is now, before the first change
    if (s.actions++ == 0) s.beforeAction = s.doc;
}

Action::~Action()
{
    Store &s = instance();
    // Reopen meanwhile has ended the action, saving nothing.
    if (s.actions == 0 || --s.actions > 0) return;
    try {
        endAction(s);
    } catch (...) {
        // Only an allocation fails here; the action's changes are then lost.
        s.actions = 0;
    }
}

void Watch()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (watcher() || !app) return;
    watcher() = std::make_unique<Watcher>(store().path);
    // Gone with the application, not after it.
    QObject::connect(app, &QObject::destroyed, watcher().get(), [] { watcher().reset(); });
}

QString ReadSetting(const QString &section, const QString &key, const QString &defaultText)
{
    const Store &s = store();
    QString written;
    if (s.doc.key(s.doc.section(section), key, &written) < 0) return defaultText;
    return SettingsFile::ValueOf(written);
}

void WriteSetting(const QString &section, const QString &key, const QString &text)
{
    Store &s = store();
    if (!s.readable) {
        tellUnsaved(s, Unreadable); // never replace a file that could not be read
        return;
    }
    if (s.actions > 0) {
        s.changes.append({section, key, text});
        apply(s.doc, s.changes.last());
        return;
    }
    QString was, why;
    const bool present = s.doc.key(s.doc.section(section), key, &was) >= 0;
    s.doc.setValue(section, key, SettingsFile::ValueText(text));
    // The clock writes back much of what it reads at start and on exit: a
    // file that would come out the same is left alone, without its fsync.
    if (s.seen && s.doc.bytes() == *s.seen) return;
    if (!save(s, &why)) {
        tellUnsaved(s, why);
        return;
    }
    // Compared as stored: a text with line breaks is kept on one line.
    if (!present || SettingsFile::ValueOf(was) != IniDocument::OneLine(text))
        emit Notifier().changed(section, key);
}

void EraseSection(const QString &section)
{
    Store &s = store();
    if (!s.readable) {
        tellUnsaved(s, Unreadable);
        return;
    }
    if (s.actions > 0) {
        s.changes.append({section, {}, {}, true});
        apply(s.doc, s.changes.last());
        return;
    }
    // Every section of that name: a second one would otherwise come to count.
    const Values before = valuesOf(s.doc);
    bool erased = false;
    while (s.doc.removeSection(section))
        erased = true;
    if (!erased) return;
    QString why;
    if (save(s, &why))
        announce(before, valuesOf(s.doc));
    else
        tellUnsaved(s, why);
}

bool Contains(const QString &section, const QString &key)
{
    const Store &s = store();
    return s.doc.key(s.doc.section(section), key) >= 0;
}

void Reopen()
{
    watcher().reset();
    instance() = Store();
}

bool AnnouncingHandEdit()
{
    return announcingHandEdit();
}

SettingsNotifier &Notifier()
{
    static SettingsNotifier notifier;
    return notifier;
}

QString FileName()
{
    Store &s = instance();
    return s.path.isEmpty() ? store().path : s.path;
}

} // namespace SettingsStore
