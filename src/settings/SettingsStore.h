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
// A write outside an Action reaches the disk at once.
namespace SettingsStore {
QString ReadSetting(const QString &section, const QString &key, const QString &defaultText);
void WriteSetting(const QString &section, const QString &key, const QString &text);
void EraseSection(const QString &section);
bool Contains(const QString &section, const QString &key);

// What one user action saves, saved as one: while an Action is open, writes
// and erases change the store in memory only (reads see them at once) and
// their announcements wait. The outermost Action's end writes the file once,
// so a kill leaves all of the action's values or none, then announces each
// key whose value the action changed, once, in the order first written. It
// ends as well when a Failure unwinds the handler, and saves all the same: a
// trap goes on with the handler's next step. A hand edit made meanwhile is
// taken in at the end, under the action's changes.
class Action
{
public:
    Action();
    ~Action();
    Action(const Action &) = delete;
    Action &operator=(const Action &) = delete;
};

// From now on a change another program makes to the file is read within a
// second and announced, without waiting for the next call. Needs the
// application object; Reopen stops it.
void Watch();
// Forgets the open store, so the next call finds its location afresh; an
// Action open then saves nothing.
void Reopen();
QString FileName();
// Emits a change for every key whose value a write, an erase or a hand edit
// of the file (seen at the next call) changed.
SettingsNotifier &Notifier();
// True while the changes announced are those of a hand edit, not a write of
// the program's own.
bool AnnouncingHandEdit();
} // namespace SettingsStore
