#include "settings/SettingsTable.h"

#include "settings/SettingsStore.h"
#include "support/AppPaths.h"
#include "support/Conversions.h"

QString ReadSetting(const Reader &reader)
{
    QString def = QString::fromUtf8(reader.defaultText);
    if (reader.appRelative)
        def = AppPaths::AppFile(def);
    return SettingsStore::ReadSetting(QString::fromUtf8(reader.key.section),
                                      QString::fromUtf8(reader.key.key), def);
}

void WriteSetting(const SettingKey &key, const QString &text)
{
    SettingsStore::WriteSetting(QString::fromUtf8(key.section), QString::fromUtf8(key.key), text);
}

bool ReadBool(const Reader &reader) { return Convert::toBool(ReadSetting(reader)); }
qint16 ReadInt16(const Reader &reader) { return Convert::toInt16(ReadSetting(reader)); }
qint32 ReadInt32(const Reader &reader) { return Convert::toInt32(ReadSetting(reader)); }
float ReadSingle(const Reader &reader) { return Convert::toSingle(ReadSetting(reader)); }
