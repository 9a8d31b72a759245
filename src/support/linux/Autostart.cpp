/*
 * Keeps the user's start-at-login entry as one file: EntryPath names it, EntryText fills it with
 * the program path passed through ExecQuoted, and the other functions test, write or delete it.
 */
#include "support/linux/Autostart.h"

#include "support/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Autostart {

QString EntryPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/Horavell.desktop");
}

QString ExecQuoted(const QString &program)
{
    // Inside quotes '"', '`', '$' and '\' are escaped with '\'; '%' is a field
    // code unless doubled. The value itself then escapes each '\' once more.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QString arg;
    bool quote = false;
    for (const QChar c : program) {
        if (reserved.contains(c)) quote = true;
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') arg += u'\\';
        arg += c;
    }
    arg.replace(u'%', QStringLiteral("%%"));
    if (quote) arg = u'"' + arg + u'"';
    // Must come last, as it also doubles the backslashes the loop put in: /opt/a$b becomes
    // "/opt/a\$b" with its quotes, then "/opt/a\\$b" in the file.
    arg.replace(u'\\', QStringLiteral("\\\\"));
    return arg;
}

QString EntryText(const QString &program)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Horavell\n"
                          "Comment=Desktop clock\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(ExecQuoted(program));
}

bool Exists()
{
    return QFileInfo::exists(EntryPath());
}

bool Create(const QString &program)
{
    const QString path = EntryPath();
    // The autostart folder may not exist yet for a new user; mkpath also succeeds when it does.
    if (!QDir().mkpath(QFileInfo(path).path())) return false;
    return SafeFile::WriteAtomically(path, EntryText(program).toUtf8());
}

bool Remove()
{
    // Having no entry to remove counts as success.
    return !Exists() || QFile::remove(EntryPath());
}

} // namespace Autostart
