#pragma once
#include "settings/SettingsTable.h"

#include <QList>
#include <QObject>
#include <memory>

// The settings as the program uses them: typed reads and writes of the keys
// of SettingsTable.h, and one announcement of every change, whoever made it
// (the program, Options OK, a hand edit of the file). A window that shows a
// setting listens to changed() and reads the value again.
class Settings : public QObject
{
    Q_OBJECT
public:
    // The value by the key's own rule; a text that does not convert raises Failure.
    template <class T> T get(const Key<T> &key) const
    {
        return typename RuleOf<T>::type(key).read();
    }

    // Writes the canonical text of the value's type ("True"/"False", a whole
    // or shortest decimal number, a colour as its signed number). A value
    // equal to the stored one as its type reads it leaves the file as it is,
    // spelling and all; a key not in the file is always written.
    void set(const Key<bool> &key, bool value);
    void set(const Key<qint16> &key, int value);
    void set(const Key<float> &key, double value);
    void set(const Key<QString> &key, const QString &value);
    void set(const Key<quint32> &key, quint32 value);

    // One user action: what it sets is seen by reads at once and reaches the
    // disk in one write when the outermost action ends; each key it changed
    // is then announced once. An action that applies what it sets (Options
    // OK, a menu command) announces every key it set, changed or not, so
    // the clock applies them all as the command asks.
    class Action
    {
    public:
        enum class Announce { Changed, AllSet };
        explicit Action(Announce announce = Announce::Changed);
        ~Action();
        Action(const Action &) = delete;
        Action &operator=(const Action &) = delete;

    private:
        struct Held;
        std::unique_ptr<Held> m_held;
    };

    // While one is open nothing is announced: Reset erases everything the
    // clock shows, and the program ends before it would matter.
    class Unheard
    {
    public:
        Unheard();
        ~Unheard();
        Unheard(const Unheard &) = delete;
        Unheard &operator=(const Unheard &) = delete;
    };

signals:
    // A key whose value changed, or that an action announcing all it set set.
    void changed(const SettingKey &key);
    // After what one set outside an action, or one action, announced: a
    // listener that applies several keys together (a layout) applies them now.
    void settled();

private:
    friend Settings &settings();
    Settings();
    void write(const SettingKey &key, const QString &text, bool sameAsStored);
    void stored(const QString &section, const QString &name);

    int m_depth = 0;
    int m_unheard = 0;
    bool m_announceAll = false;
    QList<const SettingKey *> m_setInAction;
    QList<const SettingKey *> m_announcedInAction;
};

Settings &settings();
