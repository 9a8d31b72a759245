/*
 * Checks a help file's name and presence, then has the platform show a topic from it.
 * HHDisplayTopicURL tests the extension, lets EnsureFileExists complete the path and look on disk,
 * and keeps the window it gets back. The functions at the end manage one shared viewer, made on
 * demand.
 */
#include "support/HTMLHelp.h"

#include "support/Platform.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <memory>

const QString HTMLHelp::MessageTitle = QStringLiteral("HTML Help Class");

namespace {
void say(const QString &text)
{
    platform().messageBox(nullptr, text, QCoreApplication::translate("HTMLHelp", "HTML Help Class"),
                          MsgIcon::Warning, MsgButtons::Ok);
}
} // namespace

// Rewrites CHMFile itself; the completed path contains a slash, so a later call does not add the
// folder again.
bool HTMLHelp::EnsureFileExists()
{
    // A bare file name lies in the program's folder.
    if (!CHMFile.contains(u'/') && !CHMFile.contains(u'\\'))
        CHMFile = platform().applicationFolder() + u'/' + CHMFile;
    if (QFileInfo::exists(CHMFile)) return true;
    say(QCoreApplication::translate("HTMLHelp",
                                    "The file %1 does not exist.\nPlease make sure the correct "
                                    "path and file name have been specified.")
            .arg(CHMFile));
    return false;
}

void HTMLHelp::HHDisplayTopicURL(QObject *caller)
{
    if (CHMFile.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) != 0) {
        say(QCoreApplication::translate("HTMLHelp", "%1 is not a valid HTML Help file.")
                .arg(CHMFile));
        return;
    }
    if (!EnsureFileExists()) return;
    // The window type follows the file after a '>': help.chm with main gives help.chm>main.
    const QString spec = HHWindow.trimmed().isEmpty() ? CHMFile : CHMFile + u'>' + HHWindow;
    HHWndHandle = platform().showHelpTopic(HHShowOnTop ? caller : nullptr, spec, HHTopicURL);
    // The topic has already been requested by now, without a window to stand above.
    if (HHShowOnTop && !caller)
        say(QCoreApplication::translate("HTMLHelp",
                                        "The HHDisplayContents method was called without a "
                                        "form being specified, while HHShowOnTop was set to "
                                        "True."));
}

namespace {
std::unique_ptr<HTMLHelp> &viewer()
{
    static std::unique_ptr<HTMLHelp> one; // made at start-up, or at its first use
    return one;
}
} // namespace

HTMLHelp &SharedHelpViewer()
{
    if (!viewer()) viewer() = std::make_unique<HTMLHelp>();
    return *viewer();
}

HTMLHelp *ExistingHelpViewer()
{
    return viewer().get();
}
void ResetHelpViewer()
{
    // References handed out by SharedHelpViewer end here; its next call makes a viewer with
    // default fields.
    viewer().reset();
}
