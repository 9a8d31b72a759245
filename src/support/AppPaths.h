#pragma once
#include <QDir>
#include <QString>

// Program files are named by a literal such as "\Theme.dat" or
// "\Themes\default.dcp" below the application folder. On this platform the
// backslashes become '/', and a bundled file whose exact spelling is missing
// is found without regard to case ("default.dcp" finds "Default.dcp").
namespace AppPaths {
QString AppFile(const QString &literal);
// '\' in stored values is a separator here.
QString MapSeparators(const QString &path);
// The path itself when it exists; otherwise the first entry that matches each
// missing component without regard to case; otherwise the path unchanged.
QString FindIgnoringCase(const QString &path);
// The names in a folder that end with the ending, in any case, as a QDir name
// filter "*<ending>" would list them. No pattern is compiled, so the regular
// expression library stays unloaded on the way to the first frame.
QStringList EntriesEndingWith(const QString &folder, QStringView ending, QDir::Filters filters,
                              QDir::SortFlags sort = QDir::NoSort);

// The files the program writes beside itself (Theme.dat, ErrorLog.txt). An
// installed program's folder cannot be written; they then live in the user's
// data folder, $XDG_DATA_HOME/Horavell, which is also where they are read first.
QString UserDataFolder();
// Where a write of the file goes; the user's data folder is made when needed.
QString WriteTarget(const QString &literal);
// Where the file is read from.
QString ReadSource(const QString &literal);
} // namespace AppPaths
