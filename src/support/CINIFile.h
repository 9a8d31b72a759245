#pragma once
#include "support/IniDocument.h"

#include <QString>
#include <optional>

// Reads and writes one INI file (theme packs, Theme.dat) the way the classic
// profile-string functions did: names match without regard to case, the first
// section and key that match count, values come back trimmed, unquoted and cut
// to 254 characters, and an empty value reads like a missing key.
//
// Nothing is cached: each call reads the file afresh. The text handling is
// IniDocument's: lines that a write does not touch keep their bytes, whatever
// their encoding. Written lines end with CR LF, and every write replaces the
// file atomically, so a failed write leaves the old file whole.
class CINIFile
{
public:
    // The longest value a read returns.
    static constexpr int MaxValueLength = 254;

    // The value of key in Section, or defaultValue. failed is set when
    // nothing was read: the key is missing with an empty default, or present
    // with an empty value (then defaultValue comes back unchanged).
    QString GetValue(const QString &key, const QString &defaultValue, bool &failed) const;

    // Writes key = value into Section, creating the file, the section and the
    // key as needed and keeping every other line where it was. A null value
    // (not an empty one) removes the key; a null key removes the section.
    // False when the file could not be read or replaced; the old file is then
    // unchanged.
    bool Values(const QString &key, const QString &value);
    // Removes a whole section; uses its argument, not Section.
    bool DeleteSection(const QString &section);
    bool DeleteKey(const QString &key);

    // Keeps the writes that follow in memory until CommitWrites, which makes
    // them one atomic replace of the file: all of them reach it, or none.
    void HoldWrites();
    // False when the file could not be read or replaced; it is then as it was.
    bool CommitWrites();

    const QString &File() const { return m_file; }
    // Also empties Section.
    void SetFile(const QString &path);
    const QString &Section() const { return m_section; }
    void SetSection(const QString &section) { m_section = section; }

private:
    bool write(const QString &section, const QString &key, const QString &value);

    QString m_file;
    QString m_section;
    bool m_holding = false;
    std::optional<IniDocument> m_held; // nullopt while holding: the file is unreadable
};

// The program's one INI object, shared by theme reading and writing. A caller
// sets its File, then runs its reads or writes without interruption.
CINIFile &SharedIniFile();

// Section of SharedIniFile set to section, then GetValue; the failed flag is dropped.
QString ReadThemeValue(const QString &section, const QString &key, const QString &defaultValue);
// Section of SharedIniFile set to section, then Values(key) = value. The
// result says whether the file was written.
bool WriteThemeValue(const QString &section, const QString &key, const QString &value);
