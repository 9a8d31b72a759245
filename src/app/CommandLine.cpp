/*
 * Sorts the program's arguments in a single pass into an action, the positions of Qt's own
 * options, and the words of a theme pack path. It needs no application object and neither prints
 * nor exits: the caller acts on the result. The option tables decide whether an argument stands
 * alone, takes the next one as its value, or carries the value after an equals sign. The usage
 * text is written by hand, apart from those tables.
 */
#include "app/CommandLine.h"

#include <QDir>

namespace {

// Qt's options on this desktop (QGuiApplication, QApplication and the xcb
// backend), which Qt takes out of the arguments itself. Qt reads each with
// one dash or two.
const QStringList ToolkitWithValue = {
    QStringLiteral("-platform"),
    QStringLiteral("-platformpluginpath"),
    QStringLiteral("-platformtheme"),
    QStringLiteral("-plugin"),
    QStringLiteral("-qwindowgeometry"),
    QStringLiteral("-qwindowicon"),
    QStringLiteral("-qwindowtitle"),
    QStringLiteral("-geometry"),
    QStringLiteral("-title"),
    QStringLiteral("-icon"),
    QStringLiteral("-session"),
    QStringLiteral("-display"),
    QStringLiteral("-name"),
    QStringLiteral("-visual"),
    QStringLiteral("-style"),
    QStringLiteral("-stylesheet"),
    QStringLiteral("-qmljsdebugger"),
};
// These take no value: an entry put here by mistake would leave its value to be read as part of
// the pack path.
const QStringList ToolkitFlags = {
    QStringLiteral("-reverse"), QStringLiteral("-widgetcount"), QStringLiteral("-testability"),
    QStringLiteral("-nograb"),  QStringLiteral("-dograb"),
};
// These also come as one word, "-style=fusion".
const QStringList ToolkitJoined = {
    QStringLiteral("-style="),
    QStringLiteral("-stylesheet="),
    QStringLiteral("-qmljsdebugger="),
};

bool isToolkitJoined(const QString &option)
{
    // The length test refuses an empty value: "-style=" alone matches no table and ends as an
    // unknown option, while "-style=fusion" passes.
    for (const QString &prefix : ToolkitJoined)
        if (option.startsWith(prefix) && option.size() > prefix.size()) return true;
    return false;
}

} // namespace

CommandLine ParseCommandLine(const QStringList &arguments, const QString &currentFolder)
{
    CommandLine result;
    QStringList words;
    bool options = true;
    // Starts at 1 to skip the program's name; an empty list gives Run with no pack.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // "-" alone is a name, as in most programs.
        if (!options || !arg.startsWith(u'-') || arg.size() == 1) {
            words << arg;
            continue;
        }
        if (arg == QStringLiteral("--")) {
            // From here on everything is a word, even "--help" or a second "--", so a pack whose
            // name starts with a dash can be opened.
            options = false;
            continue;
        }
        // Words are collected above this test, so pack may be filled for the other actions too.
        if (result.action != CommandLine::Action::Run)
            continue; // the first of them decides; later options no longer matter
        if (arg == QStringLiteral("--help") || arg == QStringLiteral("-h")) {
            result.action = CommandLine::Action::Help;
            continue;
        }
        if (arg == QStringLiteral("--version") || arg == QStringLiteral("-v")) {
            result.action = CommandLine::Action::Version;
            continue;
        }
        // Drops one of two dashes so that "--style" matches the table's "-style". The error
        // messages use arg, to show the option as it was typed.
        const QString option = arg.startsWith(QStringLiteral("--")) ? arg.mid(1) : arg;
        if (ToolkitFlags.contains(option) || isToolkitJoined(option)) {
            result.toolkitArguments << i;
        } else if (ToolkitWithValue.contains(option)) {
            if (i + 1 >= arguments.size()) {
                result.action = CommandLine::Action::Error;
                result.error = QStringLiteral("option '%1' needs a value").arg(arg);
                continue;
            }
            // The value is taken whatever it looks like: in "-style --help" the second is the
            // style's value and no help is asked for. With "-style fusion a.dcp" the indexes are 1
            // and 2, and a.dcp is left as the pack.
            result.toolkitArguments << i << i + 1;
            ++i;
        } else {
            result.action = CommandLine::Action::Error;
            result.error = QStringLiteral("unknown option '%1'").arg(arg);
        }
    }
    // As the association passes it: the whole text is one path, blanks and
    // quotation marks included.
    const QString text = words.join(u' ');
    // An unquoted "My Theme.dcp" arrives as two words and is whole again here. A relative path is
    // resolved as text, without looking at the disk: "../a.dcp" in /data/packs becomes
    // /data/a.dcp. An absolute one stays as typed.
    if (!text.isEmpty())
        result.pack =
            QDir::isAbsolutePath(text) ? text : QDir::cleanPath(currentFolder + u'/' + text);
    return result;
}

QString CommandLineUsage(const QString &program)
{
    // An option added to the parser must be added here by hand. %1 is the program's name; another
    // percent sign followed by a digit would be taken for a place marker.
    return QStringLiteral(
               "Usage: %1 [OPTION]... [THEME-PACK]\n"
               "A desktop digital clock. A theme pack file (.dcp) named here opens in the\n"
               "Options dialog, where OK makes it the clock's theme.\n"
               "\n"
               "  -h, --help     show this help and exit\n"
               "  -v, --version  show the version and exit\n"
               "  --             end the options: the rest is the theme pack's path\n"
               "\n"
               "Qt's own options (-platform, -display, -geometry, -style, ...) work as in\n"
               "every Qt program.\n")
        .arg(program);
}
