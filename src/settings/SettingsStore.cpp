#include "settings/SettingsStore.h"

#include "settings/SettingsFile.h"
#include "support/IniDocument.h"
#include "support/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <optional>

namespace {

// A settings file is a few kilobytes; far larger is not one of ours.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// The file as last seen. The parsed form is kept while the bytes on the disk
// stay the same, so a hand edit made while the program runs is seen at the
// next call.
struct Store
{
    QString path;
    std::optional<QByteArray> seen; // the bytes doc was made from
    IniDocument doc;
    bool readable = true; // false: the file is there but cannot be read
};

Store &instance()
{
    static Store store;
    return store;
}

// nullopt when the file exists but cannot be read; a missing file is empty.
std::optional<QByteArray> readFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QByteArray();
    if (!info.isFile() || info.size() > MaxFileSize)
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SafeFile::ReadAll(f, MaxFileSize);
}

bool save(Store &s)
{
    const QByteArray bytes = s.doc.bytes();
    const bool saved =
        QDir().mkpath(QFileInfo(s.path).path()) && SafeFile::WriteAtomically(s.path, bytes);
    // A change that did not reach the disk is not kept either.
    if (saved)
        s.seen = bytes;
    else
        s.seen.reset();
    return saved;
}

Store &store()
{
    Store &s = instance();
    if (s.path.isEmpty()) {
        // The user's standard location, looked up afresh on every open.
        s.path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                 + QStringLiteral("/Horavell/Horavell.conf");
    }
    const auto bytes = readFile(s.path);
    s.readable = bytes.has_value();
    if (!bytes) {
        s.seen.reset();
        s.doc = IniDocument();
        return s;
    }
    if (s.seen == bytes)
        return s;
    s.seen = bytes;
    s.doc = IniDocument(*bytes);
    const QString end = s.doc.firstLineEnd();
    s.doc.setNewline(end.isEmpty() ? QStringLiteral("\n") : end);
    s.doc.setBlankBeforeSection(true);
    if (SettingsFile::IsQSettingsFile(s.doc)) {
        SettingsFile::TakeOverQSettingsFile(s.doc);
        // Taken over once. Should the file not take the new form, it is read
        // in that form all the same, so nothing stored is lost.
        if (!save(s))
            s.seen = bytes;
    }
    return s;
}

} // namespace

namespace SettingsStore {

QString ReadSetting(const QString &section, const QString &key, const QString &defaultText)
{
    const Store &s = store();
    QString written;
    if (s.doc.key(s.doc.section(section), key, &written) < 0)
        return defaultText;
    return SettingsFile::ValueOf(written);
}

void WriteSetting(const QString &section, const QString &key, const QString &text)
{
    Store &s = store();
    if (!s.readable)
        return; // never replace a file that could not be read
    s.doc.setValue(section, key, SettingsFile::ValueText(text));
    save(s);
}

void EraseSection(const QString &section)
{
    Store &s = store();
    if (!s.readable)
        return;
    // Every section of that name: a second one would otherwise come to count.
    bool erased = false;
    while (s.doc.removeSection(section))
        erased = true;
    if (erased)
        save(s);
}

bool Contains(const QString &section, const QString &key)
{
    const Store &s = store();
    return s.doc.key(s.doc.section(section), key) >= 0;
}

void Reopen() { instance() = Store(); }

QString FileName()
{
    Store &s = instance();
    return s.path.isEmpty() ? store().path : s.path;
}

} // namespace SettingsStore
