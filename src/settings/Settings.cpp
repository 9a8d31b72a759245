#include "settings/Settings.h"

#include "settings/SettingsStore.h"
#include "support/Conversions.h"
#include "support/Failure.h"
#include "support/IniDocument.h"
#include "support/Trap.h"

#include <optional>

namespace {

const SettingKey *entryOf(const QString &section, const QString &name)
{
    for (const SettingKey *key : AllKeys)
        if (key->is(section, name)) return key;
    return nullptr;
}

QString sectionOf(const SettingKey &key)
{
    return QString::fromLatin1(key.section);
}
QString nameOf(const SettingKey &key)
{
    return QString::fromLatin1(key.key);
}

// The stored text when the key is in the file.
std::optional<QString> storedText(const SettingKey &key)
{
    if (!SettingsStore::Contains(sectionOf(key), nameOf(key))) return std::nullopt;
    return SettingsStore::ReadSetting(sectionOf(key), nameOf(key), QString());
}

// Whether the stored text reads as value; a text that does not convert is no value.
template <class T, class Convert> bool reads(const SettingKey &key, const T &value, Convert convert)
{
    const std::optional<QString> text = storedText(key);
    if (!text) return false;
    try {
        return convert(*text) == value;
    } catch (const Failure &) {
        return false;
    }
}

} // namespace

Settings &settings()
{
    static Settings instance;
    return instance;
}

Settings::Settings()
{
    connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this, &Settings::stored);
}

void Settings::set(const Key<bool> &key, bool value)
{
    write(key, Convert::boolText(value), reads(key, value, Convert::toBool));
}

void Settings::set(const Key<qint16> &key, int value)
{
    // A check box is stored as on or off; a third state counts as off.
    if (key.form == Form::CheckState) value = value == 1 ? 1 : 0;
    write(key, QString::number(value),
          reads(key, value, [](const QString &t) { return int(Convert::toInt16(t)); }));
}

void Settings::set(const Key<float> &key, double value)
{
    write(key, Convert::numberText(value),
          reads(key, float(value), [](const QString &t) { return Convert::toSingle(t); }));
}

void Settings::set(const Key<QString> &key, const QString &value)
{
    // Compared as stored: a text with line breaks is kept on one line.
    write(key, value, reads(key, IniDocument::OneLine(value), [](const QString &t) { return t; }));
}

void Settings::set(const Key<quint32> &key, quint32 value)
{
    // Stored as the signed 32-bit number it is read as.
    write(key, QString::number(qint32(value)),
          reads(key, value, [](const QString &t) { return quint32(Convert::toInt32(t)); }));
}

void Settings::write(const SettingKey &key, const QString &text, bool sameAsStored)
{
    if (m_depth > 0 && !m_setInAction.contains(&key)) m_setInAction.append(&key);
    if (!sameAsStored) SettingsStore::WriteSetting(sectionOf(key), nameOf(key), text);
    if (m_depth == 0) emit settled();
}

void Settings::stored(const QString &section, const QString &name)
{
    if (m_unheard > 0) return;
    const SettingKey *key = entryOf(section, name);
    if (!key) return;
    if (m_depth > 0) m_announcedInAction.append(key);
    emit changed(*key);
}

struct Settings::Action::Held
{
    std::optional<SettingsStore::Action> store;
};

Settings::Action::Action(Announce announce) : m_held(std::make_unique<Held>())
{
    Settings &s = settings();
    if (s.m_depth++ == 0) {
        s.m_setInAction.clear();
        s.m_announcedInAction.clear();
        s.m_announceAll = false;
    }
    if (announce == Announce::AllSet) s.m_announceAll = true;
    m_held->store.emplace();
}

Settings::Action::~Action()
{
    Settings &s = settings();
    // The store writes and announces what changed as its outermost action ends.
    m_held->store.reset();
    if (--s.m_depth > 0) return;
    const QList<const SettingKey *> set = std::exchange(s.m_setInAction, {});
    const QList<const SettingKey *> announced = std::exchange(s.m_announcedInAction, {});
    if (s.m_unheard > 0) return;
    // A listener that fails is told, and the others still hear: this runs
    // as the action ends, where nothing may be thrown.
    Trap trap(QStringLiteral("Settings.Changed"));
    if (std::exchange(s.m_announceAll, false))
        for (const SettingKey *key : set)
            if (!announced.contains(key)) trap([&] { emit s.changed(*key); });
    trap([&] { emit s.settled(); });
}

Settings::Unheard::Unheard()
{
    ++settings().m_unheard;
}

Settings::Unheard::~Unheard()
{
    --settings().m_unheard;
}
