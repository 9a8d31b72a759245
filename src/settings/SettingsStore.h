#pragma once
#include <QObject>
#include <QString>

// Tells which settings changed, so a window re-reads what changed instead of
// reading the store on a timer. Names are as the writer or the file spell them.
class SettingsNotifier : public QObject
{
    Q_OBJECT
signals:
    void changed(const QString &section, const QString &key);
};

// The per-user store of texts under the application "Horavell", by section and key.
// Every write reaches the disk at once.
namespace SettingsStore {
QString ReadSetting(const QString &section, const QString &key, const QString &defaultText);
void WriteSetting(const QString &section, const QString &key, const QString &text);
void EraseSection(const QString &section);
bool Contains(const QString &section, const QString &key);
// From now on a change another program makes to the file is read within a
// second and announced, without waiting for the next call. Needs the
// application object; Reopen stops it.
void Watch();
// Forgets the open store, so the next call finds its location afresh.
void Reopen();
QString FileName();
// Emits a change for every key whose value a write, an erase or a hand edit
// of the file (seen at the next call) changed.
SettingsNotifier &Notifier();
// True while the changes announced are those of a hand edit, not a write of
// the program's own.
bool AnnouncingHandEdit();
} // namespace SettingsStore

// PLACEHOLDER until the store's actions land.
namespace SettingsStore {
class Action
{
public:
    Action() {}
    ~Action() {}
};
} // namespace SettingsStore
