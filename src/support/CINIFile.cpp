#include "support/CINIFile.h"

#include "support/IniDocument.h"
#include "support/SafeFile.h"

#include <QFile>
#include <QFileInfo>
#include <optional>
#include <utility>

namespace {

// Theme files are a few hundred bytes; anything far larger is not one, and
// reading it whole on the user-interface thread would stall the clock.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// The file as a document; nullopt when it exists but cannot be read (a
// folder, a device, unreadable, too large). A missing file is empty.
std::optional<IniDocument> readDocument(const QString &path)
{
    const auto bytes = SafeFile::ReadFile(path, MaxFileSize);
    if (!bytes) return std::nullopt;
    return IniDocument(*bytes);
}

} // namespace

void CINIFile::SetFile(const QString &path)
{
    m_file = path;
    m_section.clear();
}

QString CINIFile::GetValue(const QString &key, const QString &defaultValue, bool &failed) const
{
    QString found;
    bool present = false;
    if (const auto doc = readDocument(m_file); doc && !key.isNull()) {
        if (doc->key(doc->section(m_section), key, &found) >= 0) {
            present = true;
            found = IniDocument::Unquoted(found);
        }
    }
    if (!present) {
        // A missing key yields the default without its trailing blanks.
        found = defaultValue;
        while (!found.isEmpty() && found.back().isSpace())
            found.chop(1);
    }
    found.truncate(MaxValueLength);
    failed = found.isEmpty();
    return failed ? defaultValue : found;
}

bool CINIFile::Values(const QString &key, const QString &value)
{
    return write(m_section, key, value);
}

bool CINIFile::DeleteSection(const QString &section)
{
    return write(section, QString(), QString());
}

bool CINIFile::DeleteKey(const QString &key)
{
    if (key.isNull()) return true; // a null key here would remove the whole section
    return write(m_section, key, QString());
}

void CINIFile::HoldWrites()
{
    m_holding = true;
    m_held = readDocument(m_file);
}

bool CINIFile::CommitWrites()
{
    m_holding = false;
    const std::optional<IniDocument> doc = std::exchange(m_held, std::nullopt);
    return doc && SafeFile::WriteAtomically(m_file, doc->bytes());
}

bool CINIFile::write(const QString &section, const QString &key, const QString &value)
{
    const bool removing = key.isNull() || value.isNull();
    if (removing && !m_holding && !QFileInfo::exists(m_file)) return true;
    std::optional<IniDocument> read;
    if (!m_holding) read = readDocument(m_file);
    std::optional<IniDocument> &doc = m_holding ? m_held : read;
    if (!doc) return false; // never overwrite what could not be read
    bool changed = true;
    if (key.isNull())
        changed = doc->removeSection(section);
    else if (value.isNull())
        changed = doc->removeKey(section, key);
    else
        doc->setValue(section, key, value);
    if (m_holding) return true;
    return !changed || SafeFile::WriteAtomically(m_file, doc->bytes());
}

CINIFile &SharedIniFile()
{
    static CINIFile shared;
    return shared;
}

QString ReadThemeValue(const QString &section, const QString &key, const QString &defaultValue)
{
    CINIFile &ini = SharedIniFile();
    ini.SetSection(section);
    bool failed = false;
    return ini.GetValue(key, defaultValue, failed);
}

bool WriteThemeValue(const QString &section, const QString &key, const QString &value)
{
    CINIFile &ini = SharedIniFile();
    ini.SetSection(section);
    // A value read as nothing is a null text; written, it is the empty one,
    // never the removal of the key (that would bring a second key of the
    // name to light).
    return ini.Values(key, value.isNull() ? QStringLiteral("") : value);
}
