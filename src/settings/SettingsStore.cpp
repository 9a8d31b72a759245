#include "settings/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <memory>

namespace {
std::unique_ptr<QSettings> &instance()
{
    static std::unique_ptr<QSettings> settings;
    return settings;
}

QSettings &store()
{
    auto &s = instance();
    if (!s) {
        // The user's standard location, looked up afresh on every open:
        // QSettings itself remembers the first XDG_CONFIG_HOME it saw.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        s = std::make_unique<QSettings>(folder + QStringLiteral("/Horavell/Horavell.conf"),
                                        QSettings::IniFormat);
    }
    return *s;
}

QString path(const QString &section, const QString &key) { return section + u'/' + key; }
} // namespace

namespace SettingsStore {

QString ReadSetting(const QString &section, const QString &key, const QString &defaultText)
{
    QSettings &s = store();
    s.sync();
    const QVariant v = s.value(path(section, key));
    if (!v.isValid())
        return defaultText;
    // A hand-edited value with an unquoted comma comes back as a list.
    if (v.userType() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

void WriteSetting(const QString &section, const QString &key, const QString &text)
{
    QSettings &s = store();
    s.setValue(path(section, key), text);
    s.sync();
}

void EraseSection(const QString &section)
{
    QSettings &s = store();
    s.remove(section);
    s.sync();
}

bool Contains(const QString &section, const QString &key)
{
    QSettings &s = store();
    s.sync();
    return s.contains(path(section, key));
}

void Reopen() { instance().reset(); }

QString FileName() { return store().fileName(); }

} // namespace SettingsStore
