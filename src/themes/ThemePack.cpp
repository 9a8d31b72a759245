/*
 * Reads and writes theme files through the one shared INI object, and resolves the paths and
 * colours they hold. Loading and saving each point that object at their file first; the values
 * then go by section and key, with no file named. Loading traps each field by itself, while saving
 * and ThemeColour raise to their caller. Picture paths and colours stay text in the record:
 * loading does not check that a picture exists or a colour converts.
 */
#include "themes/ThemePack.h"

#include "support/AppPaths.h"
#include "support/CINIFile.h"
#include "support/Conversions.h"
#include "support/Trap.h"

#include <QFileInfo>

namespace {

// The search for the separator gives up after this many characters.
constexpr qsizetype SeparatorSearchCap = 1500;

qsizetype lastSeparator(const QString &path)
{
    qsizetype examined = 0;
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        // The count rises before the test, so the 1,500th character from the end stops the search
        // without being looked at.
        if (++examined >= SeparatorSearchCap) return -1;
        if (path[i] == u'\\' || path[i] == u'/') return i;
    }
    return -1;
}

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

QString FileNamePart(const QString &path)
{
    const qsizetype at = lastSeparator(path);
    // "C:\Themes\Blue.dcp" gives "Blue.dcp" here and "C:\Themes" from FolderPart; the separator
    // belongs to neither.
    return at < 0 ? QString() : path.mid(at + 1);
}

QString FolderPart(const QString &path)
{
    const qsizetype at = lastSeparator(path);
    return at < 0 ? QString() : path.left(at);
}

void LoadThemePack(ThemePack &record, const QString &path, bool custom)
{
    Trap trap{QString()};
    // Must come before the reads below, which would otherwise take their values from whatever file
    // was set last.
    trap([&] { SharedIniFile().SetFile(ThemeFilePath(path)); });
    trap([&] { record.FileName = FileNamePart(path); });
    // Needed before the backgrounds, which a pack's record joins to this folder.
    trap([&] { record.Folder = FolderPart(path); });
    trap([&] { record.Name = ReadThemeValue(latin("PackInfo"), latin("Name"), QString()); });
    trap([&] { record.Author = ReadThemeValue(latin("PackInfo"), latin("Author"), QString()); });
    trap(
        [&] { record.Comments = ReadThemeValue(latin("PackInfo"), latin("Comments"), QString()); });
    for (int i = 0; i < 4; ++i) {
        trap([&] {
            const QString key = latin(PeriodKeys[i]);
            if (custom) {
                // Periods count from 0 and the built-in pictures from 1: Night, period 3, falls
                // back to default4.jpg.
                const QString builtIn =
                    AppPaths::AppFile(QStringLiteral("\\Themes\\default%1.jpg").arg(i + 1));
                record.Backgrounds[i] = ReadThemeValue(latin("Backgrounds"), key, builtIn);
            } else {
                // Relative to the pack's folder; a missing value leaves the
                // folder itself, which names no picture.
                record.Backgrounds[i] =
                    record.Folder + u'/' +
                    AppPaths::MapSeparators(ReadThemeValue(latin("Backgrounds"), key, QString()));
            }
        });
    }
    for (int i = 0; i < 4; ++i) {
        trap([&] {
            record.Colours[i] = ReadThemeValue(latin("Colours"), latin(PeriodKeys[i]), QString());
        });
    }
}

void SaveCustomTheme(const ThemePack &record, const QString &path)
{
    CINIFile &ini = SharedIniFile();
    ini.SetFile(path);
    // From here the values are only gathered; CommitWrites puts them in the file together, so a
    // failure cannot leave half a theme.
    ini.HoldWrites();
    WriteThemeValue(latin("PackInfo"), latin("Name"), QStringLiteral("Custom Theme"));
    WriteThemeValue(latin("PackInfo"), latin("Author"), QStringLiteral("Unknown"));
    WriteThemeValue(latin("PackInfo"), latin("Comments"), QStringLiteral("None"));
    for (int i = 0; i < 4; ++i)
        WriteThemeValue(latin("Backgrounds"), latin(PeriodKeys[i]), record.Backgrounds[i]);
    for (int i = 0; i < 4; ++i)
        WriteThemeValue(latin("Colours"), latin(PeriodKeys[i]), record.Colours[i]);
    if (!ini.CommitWrites())
        raise(Err::PathFileAccess,
              QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Path/File access error")));
}

quint32 ThemeColour(const QString &text)
{
    const qint32 value = Convert::toInt32(text);
    // 16777215 (0xFFFFFF) is the highest value accepted and 16777216 raises. Without the lower
    // bound, -1 would turn into 0xFFFFFFFF in the cast.
    if (value < 0 || value > 0xFFFFFF)
        raise(Err::InvalidProperty,
              QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Invalid property value")));
    return quint32(value);
}

QString ThemeFilePath(const QString &path)
{
    // The path is tried as written first, since a "\" can be part of a file name on some systems.
    // An empty path comes back empty, with no search.
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    return AppPaths::FindIgnoringCase(AppPaths::MapSeparators(path));
}
