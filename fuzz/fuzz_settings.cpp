// The settings store: whatever the file holds, reading never crashes and a
// fresh start reads what the last one did (a file taken over from the
// QSettings form too); every value written reads back exactly, now and after
// a fresh start; every other key keeps its value; a write announces a change
// exactly when the value changed; the typed readers convert or raise Failure.
//
// Input: the file, then NUL-separated triples of section, key and text to write.
#include "FuzzSupport.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/Failure.h"
#include "support/IniDocument.h"

#include <QMap>

namespace {

using namespace SettingsStore;

const QString Absent = QStringLiteral("\x01absent");

QString text(const QByteArray &part)
{
    const QString s = QString::fromUtf8(part);
    return s.isNull() ? QStringLiteral("") : s;
}

QString id(const QString &section, const QString &key)
{
    return section.toCaseFolded() + u'\n' + key.toCaseFolded();
}

// Readers of every kind and range.
void readTyped()
{
    auto attempt = [](auto &&read) {
        try {
            read();
        } catch (const Failure &) {
        }
    };
    attempt([] { settings().get(Keys::CustomTheme); });
    attempt([] { settings().get(Keys::LeftPos); });
    attempt([] { settings().get(Keys::FsTextCol); });
    attempt([] { settings().get(Keys::AutoSync); });
    attempt([] {
        const qint16 v = Read::ClockBorder.read();
        FUZZ_CHECK(v >= 0 && v <= 9, QStringLiteral("border %1 outside 0 to 9").arg(v));
    });
    attempt([] {
        const qint16 v = Read::OptionsScrollLeft.read();
        FUZZ_CHECK(v >= 0 && v <= 165, QStringLiteral("scroll %1 outside 0 to 165").arg(v));
    });
    attempt([] {
        const qint16 v = Read::AtsServer.read();
        FUZZ_CHECK(v >= -1 && v <= 2, QStringLiteral("server %1 outside -1 to 2").arg(v));
    });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Parts(data, size);
    const QByteArray bytes = parts.value(0);
    Reopen();
    const QString file = FileName();
    Fuzz::WriteFile(file, bytes);
    Reopen();

    // What the file holds, as read now and after a fresh start.
    const auto pairs = FuzzIni::Pairs(FuzzIni::Lines(IniDocument(bytes)));
    auto readAll = [&] {
        QMap<QString, QString> values;
        for (const auto &[section, key] : pairs)
            values.insert(id(section, key), ReadSetting(section, key, Absent));
        return values;
    };
    const QMap<QString, QString> first = readAll();
    readTyped();
    Reopen();
    const QMap<QString, QString> again = readAll();
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        FUZZ_CHECK(again.value(it.key()) == it.value(),
                   it.key() + QStringLiteral(": a fresh start reads ") + again.value(it.key()) +
                       QStringLiteral(", not ") + it.value());

    int announced = 0;
    const auto connection =
        QObject::connect(&Notifier(), &SettingsNotifier::changed,
                         [&](const QString &, const QString &) { ++announced; });
    QMap<QString, std::pair<QString, QString>> written; // id -> (section, key)
    QMap<QString, QString> expected = first;
    for (qsizetype i = 1; i + 2 < parts.size() + 1 && i < 1 + 3 * 8; i += 3) {
        const QString section = FuzzIni::SectionName(text(parts.value(i)));
        const QString key = FuzzIni::KeyName(text(parts.value(i + 1)));
        // The program's own names only: "%General" would mark a QSettings file.
        if (section.compare(u"%General", Qt::CaseInsensitive) == 0) continue;
        const QString value = text(parts.value(i + 2));
        const QString before = ReadSetting(section, key, Absent);
        announced = 0;
        WriteSetting(section, key, value);
        const QString stored = IniDocument::OneLine(value);
        const QString back = ReadSetting(section, key, Absent);
        FUZZ_CHECK(back == stored, section + u'/' + key + QStringLiteral(": wrote ") + value +
                                       QStringLiteral(", read ") + back);
        FUZZ_CHECK(Contains(section, key), section + u'/' + key);
        FUZZ_CHECK(announced == (before != stored ? 1 : 0),
                   QStringLiteral("%1 announcements for %2/%3").arg(announced).arg(section, key));
        written.insert(id(section, key), {section, key});
        expected.insert(id(section, key), stored);
    }
    QObject::disconnect(connection);
    readTyped();

    Reopen();
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        const QString back = ReadSetting(it->first, it->second, Absent);
        FUZZ_CHECK(back == expected.value(it.key()),
                   it->first + u'/' + it->second +
                       QStringLiteral(" lost at a fresh start: wrote ") + expected.value(it.key()) +
                       QStringLiteral(", read ") + back);
    }
    for (const auto &[section, key] : pairs) {
        if (!written.contains(id(section, key)))
            FUZZ_CHECK(ReadSetting(section, key, Absent) == first.value(id(section, key)),
                       section + u'/' + key + QStringLiteral(" changed by another write"));
    }
    return 0;
}
