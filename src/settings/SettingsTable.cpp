/*
 * Turns a reading rule into a value: text() works out the default and asks the store, and the
 * typed read() methods convert what comes back. A default goes through the same conversion and
 * range as a stored text, so it must suit its rule. No value is kept here, so each read asks the
 * store again.
 */
#include "settings/SettingsTable.h"

#include "settings/SettingsStore.h"
#include "support/AppPaths.h"
#include "support/Conversions.h"
#include "support/Failure.h"
#include "support/Platform.h"
#include "support/ShellHelpers.h"

#include <algorithm>

QString Reader::text() const
{
    QString def = QString::fromUtf8(defaultText);
    if (appRelative) def = AppPaths::AppFile(def);
    // A folder default replaces the text default, even one made relative to the application
    // folder.
    switch (folder) {
    case DefaultFolder::None:
        break;
    case DefaultFolder::Home:
        def = platform().homeFolder();
        break;
    case DefaultFolder::SoundsElseHome: {
        const QString sounds = platform().soundFolder();
        def = FileExists(sounds) ? sounds : platform().homeFolder();
        break;
    }
    }
    return SettingsStore::ReadSetting(QString::fromUtf8(key.section), QString::fromUtf8(key.key),
                                      def);
}

bool SettingKey::is(const QString &otherSection, const QString &name) const
{
    return otherSection.compare(QLatin1String(section), Qt::CaseInsensitive) == 0 &&
           name.compare(QLatin1String(key), Qt::CaseInsensitive) == 0;
}

void WriteSetting(const SettingKey &key, const QString &text)
{
    SettingsStore::WriteSetting(QString::fromUtf8(key.section), QString::fromUtf8(key.key), text);
}

bool BoolReader::read() const
{
    return Convert::toBool(text());
}

qint16 WholeReader::read() const
{
    // A number too large for 16 bits is still nearer one end.
    if (range == Range::Nearest)
        return qint16(std::clamp<qint32>(Convert::toInt32(text()), lo, hi));
    // Only Any and Fails get this far: with 0 to 165 and Fails, 165 is returned and 166 raises.
    const qint16 value = Convert::toInt16(text());
    if (value >= lo && value <= hi) return value;
    switch (range) {
    case Range::Any:
        break;
    case Range::Nearest:
        return std::clamp(value, lo, hi);
    case Range::Fails:
        raise(Err::InvalidProperty,
              QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Invalid property value")));
    }
    return value;
}

float DecimalReader::read() const
{
    return Convert::toSingle(text());
}

quint32 ColourReader::read() const
{
    // Converted as signed, then reinterpreted: "16777215" gives 0x00FFFFFF and "-1" gives
    // 0xFFFFFFFF.
    return quint32(Convert::toInt32(text()));
}
