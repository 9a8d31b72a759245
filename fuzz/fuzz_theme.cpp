// Theme loading: whatever a pack holds, every field of the record is
// assigned, backgrounds are the pack's folder and the relative value (a pack)
// or the value itself with the built-in picture as fallback (Theme.dat);
// loading twice gives the same record; SaveCustomTheme then loading the
// custom theme gives back what was saved, as the reader's rules give it, and
// keeps every other key; filling the clock's slots assigns or reports each
// of its eight steps, even for pictures that are folders, pipes or loops.
//
// Input: the pack file; it also stands as the Theme.dat found before saving.
#include "FuzzSupport.h"
#include "support/AppPaths.h"
#include "support/ClockFormat.h"
#include "support/Failure.h"
#include "support/IniDocument.h"
#include "themes/ThemeLoading.h"
#include "themes/ThemePack.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

namespace {

QString g_folder; // the pack's folder

QByteArray encoded(const char *format)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Pictures a pack may name, good and hostile.
void makePackFolder()
{
    g_folder = Fuzz::Scratch() + QStringLiteral("/Packs/Blue");
    const QByteArray jpeg = encoded("JPG");
    Fuzz::WriteFile(g_folder + QStringLiteral("/sky.jpg"), jpeg);
    Fuzz::WriteFile(g_folder + QStringLiteral("/img/sky.bmp"), encoded("BMP"));
    Fuzz::WriteFile(g_folder + QStringLiteral("/Plain/Morning.PNG"), encoded("PNG"));
    Fuzz::WriteFile(g_folder + QStringLiteral("/cut.jpg"), jpeg.left(jpeg.size() / 2));
    Fuzz::WriteFile(g_folder + QStringLiteral("/empty.bmp"), QByteArray());
    QDir().mkpath(g_folder + QStringLiteral("/dir.jpg"));
    ::mkfifo(QFile::encodeName(g_folder + QStringLiteral("/pipe.jpg")).constData(), 0600);
    QFile::link(g_folder + QStringLiteral("/loop.jpg"), g_folder + QStringLiteral("/loop.jpg"));
    // The built-in pictures of the application folder, Theme.dat's fallbacks.
    for (int i = 1; i <= 4; ++i)
        Fuzz::WriteFile(Fuzz::Fake().appFolder + QStringLiteral("/Themes/default%1.jpg").arg(i),
                        jpeg);
}

const QString Unset = QStringLiteral("\x01unset");

ThemePack unsetRecord()
{
    ThemePack r;
    r.FileName = r.Folder = r.Name = r.Author = r.Comments = Unset;
    r.Backgrounds.fill(Unset);
    r.Colours.fill(Unset);
    return r;
}

QString describe(const ThemePack &r)
{
    QStringList fields{r.FileName, r.Folder, r.Name, r.Author, r.Comments};
    for (int i = 0; i < 4; ++i)
        fields << r.Backgrounds[i] << r.Colours[i];
    return fields.join(QStringLiteral(" | "));
}

// A value as ReadThemeValue gives it: the stored text read by the profile
// rules, or the default when it reads empty.
QString readValue(const QStringList &lines, const char *section, const QString &key,
                  const QString &fallback)
{
    const QString v = FuzzIni::AsRead(
        FuzzIni::Find(lines, QString::fromLatin1(section), key).value_or(QString()));
    if (!v.isEmpty()) return v;
    QString d = fallback;
    while (!d.isEmpty() && d.back().isSpace())
        d.chop(1);
    return d.isEmpty() ? fallback : d.left(254);
}

QString builtIn(int i)
{
    return AppPaths::AppFile(QStringLiteral("\\Themes\\default%1.jpg").arg(i + 1));
}

void checkRecord(const ThemePack &r, const QStringList &lines, const QString &path, bool custom)
{
    const QString what =
        (custom ? QStringLiteral("custom: ") : QStringLiteral("pack: ")) + describe(r);
    FUZZ_CHECK(r.FileName == QFileInfo(path).fileName(), what);
    FUZZ_CHECK(r.Folder == QFileInfo(path).path(), what);
    FUZZ_CHECK(r.Name == readValue(lines, "PackInfo", QStringLiteral("Name"), QString()), what);
    FUZZ_CHECK(r.Author == readValue(lines, "PackInfo", QStringLiteral("Author"), QString()), what);
    FUZZ_CHECK(r.Comments == readValue(lines, "PackInfo", QStringLiteral("Comments"), QString()),
               what);
    for (int i = 0; i < 4; ++i) {
        const QString key = QString::fromLatin1(PeriodKeys[i]);
        const QString background =
            custom ? readValue(lines, "Backgrounds", key, builtIn(i))
                   : r.Folder + u'/' +
                         AppPaths::MapSeparators(readValue(lines, "Backgrounds", key, QString()));
        FUZZ_CHECK(r.Backgrounds[i] == background,
                   what + QStringLiteral(" expected ") + background);
        FUZZ_CHECK(r.Colours[i] == readValue(lines, "Colours", key, QString()), what);
    }
}

// Every step of filling the slots either assigns or reports.
void checkFill(const ThemePack &record)
{
    ThemeSlots target;
    const ThemeImage old = ThemePicture::FromImage(QImage(1, 1, QImage::Format_RGB32));
    target.pictures.fill(old);
    target.colours.fill(0xDEADBEEF); // no colour a text converts to
    FakePlatform &fake = Fuzz::Fake();
    fake.messages.clear();
    FillThemeSlots(target, record, QStringLiteral("Fuzz.Fill"));
    QFile::remove(fake.appFolder + QStringLiteral("/ErrorLog.txt")); // each report added a line
    qsizetype kept = 0;
    for (int i = 0; i < 4; ++i) {
        if (target.pictures[i] == old)
            ++kept;
        else if (!record.Backgrounds[i].isEmpty())
            FUZZ_CHECK(target.pictures[i] && !target.pictures[i]->size().isEmpty() &&
                           !target.pictures[i]->decoded().isNull(),
                       record.Backgrounds[i]);
        if (target.colours[i] == 0xDEADBEEF)
            ++kept;
        else
            FUZZ_CHECK(target.colours[i] <= 0xFFFFFF, record.Colours[i]);
    }
    FUZZ_CHECK(fake.messages.size() == kept,
               QStringLiteral("%1 reports for %2 kept slots").arg(fake.messages.size()).arg(kept));
    fake.messages.clear();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Start(argc, argv);
    makePackFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::Parts(data, size).value(0);
    const QStringList lines = FuzzIni::Lines(IniDocument(bytes));
    const QString pack = g_folder + QStringLiteral("/Blue.dcp");
    Fuzz::WriteFile(pack, bytes);

    ThemePack record = unsetRecord();
    LoadThemePack(record, pack, false);
    checkRecord(record, lines, pack, false);
    ThemePack again = record;
    LoadThemePack(again, pack, false);
    FUZZ_CHECK(again == record, QStringLiteral("a second load differs"));

    ThemePack custom = unsetRecord();
    LoadThemePack(custom, pack, true);
    checkRecord(custom, lines, pack, true);

    // Saved over a Theme.dat holding the same bytes, then read back.
    const QString dat = Fuzz::Fake().appFolder + QStringLiteral("/Theme.dat");
    Fuzz::WriteFile(dat, bytes);
    try {
        SaveCustomTheme(record, dat);
    } catch (const Failure &f) {
        FUZZ_CHECK(false, QStringLiteral("SaveCustomTheme: ") + f.description);
    }
    const QStringList saved = FuzzIni::Lines(IniDocument(Fuzz::ReadFile(dat)));
    ThemePack back = unsetRecord();
    LoadThemePack(back, dat, true);
    checkRecord(back, saved, dat, true);
    FUZZ_CHECK(back.Name == QStringLiteral("Custom Theme") &&
                   back.Author == QStringLiteral("Unknown") &&
                   back.Comments == QStringLiteral("None"),
               describe(back));
    for (int i = 0; i < 4; ++i) {
        const QString bg = FuzzIni::AsRead(IniDocument::OneLine(record.Backgrounds[i]).trimmed());
        FUZZ_CHECK(back.Backgrounds[i] == (bg.isEmpty() ? builtIn(i) : bg),
                   QStringLiteral("background %1: saved %2, read %3")
                       .arg(i)
                       .arg(record.Backgrounds[i], back.Backgrounds[i]));
        FUZZ_CHECK(back.Colours[i] ==
                       FuzzIni::AsRead(IniDocument::OneLine(record.Colours[i]).trimmed()),
                   QStringLiteral("colour %1: saved %2, read %3")
                       .arg(i)
                       .arg(record.Colours[i], back.Colours[i]));
    }
    // Every key but the eleven keeps its value.
    for (const auto &[section, key] : FuzzIni::Pairs(lines)) {
        const bool ours =
            (section.compare(u"PackInfo", Qt::CaseInsensitive) == 0 &&
             QStringList{"Name", "Author", "Comments"}.contains(key, Qt::CaseInsensitive)) ||
            ((section.compare(u"Backgrounds", Qt::CaseInsensitive) == 0 ||
              section.compare(u"Colours", Qt::CaseInsensitive) == 0) &&
             QStringList{"Morning", "Daytime", "Evening", "Night"}.contains(key,
                                                                            Qt::CaseInsensitive));
        if (!ours)
            FUZZ_CHECK(FuzzIni::Find(lines, section, key) == FuzzIni::Find(saved, section, key),
                       section + u'/' + key + QStringLiteral(" changed by saving"));
    }
    // A second save of what was read is a fixed point.
    SaveCustomTheme(back, dat);
    ThemePack twice = unsetRecord();
    LoadThemePack(twice, dat, true);
    FUZZ_CHECK(twice == back, describe(twice) + QStringLiteral(" after ") + describe(back));

    checkFill(record);
    checkFill(back);
    return 0;
}
