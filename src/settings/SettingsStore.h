#pragma once
#include <QString>

// The per-user store of texts under the application "Horavell", by section and key.
// Every write reaches the disk at once.
namespace SettingsStore {
QString ReadSetting(const QString &section, const QString &key, const QString &defaultText);
void WriteSetting(const QString &section, const QString &key, const QString &text);
void EraseSection(const QString &section);
bool Contains(const QString &section, const QString &key);
// Forgets the open store, so the next call finds its location afresh.
void Reopen();
QString FileName();
} // namespace SettingsStore
