#pragma once
#include "support/ClockFormat.h" // PeriodKeys: the keys of "Backgrounds" and "Colours"

#include <QString>
#include <array>

// What a theme file yields: pack information and, by period (0 Morning,
// 1 Daytime, 2 Evening, 3 Night), the picture's full path and the colour text.
struct ThemePack
{
    QString FileName;
    QString Folder;
    QString Name;
    QString Author;
    QString Comments;
    std::array<QString, 4> Backgrounds;
    std::array<QString, 4> Colours;

    friend bool operator==(const ThemePack &, const ThemePack &) = default;
};

// Fills record from the theme file at path. custom: the file is Theme.dat,
// whose backgrounds are full paths with the built-in pictures as fallbacks;
// otherwise backgrounds are relative to the pack's folder. Every field is
// assigned; a missing file reads as empty.
void LoadThemePack(ThemePack &record, const QString &path, bool custom);

// Writes record into the custom theme file at path: "Custom Theme",
// "Unknown" and "None" as its pack information, then its four backgrounds and
// four colours, in one atomic replace of the file; every other line stays.
// Raises Failure, with the file as it was, when it cannot be written.
void SaveCustomTheme(const ThemePack &record, const QString &path);

// The text after and before the last separator ('\' or '/'), or the empty
// text when there is none among the last 1,499 characters.
QString FileNamePart(const QString &path);
QString FolderPart(const QString &path);

// A colour text ("255", "&HFF0000") as 0x00BBGGRR; raises Failure when it
// does not convert or is no colour.
quint32 ThemeColour(const QString &text);

// The file a stored path names here: the path itself when it exists,
// otherwise with '\' taken as a separator and found without regard to case
// (packs made on Windows spell their files either way).
QString ThemeFilePath(const QString &path);
