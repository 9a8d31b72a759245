#include "support/HTMLHelp.h"

#include "support/Platform.h"

#include <QFileInfo>
#include <memory>

const QString HTMLHelp::MessageTitle = QStringLiteral("HTML Help Class");

namespace {
void say(const QString &text)
{
    platform().messageBox(nullptr, text, HTMLHelp::MessageTitle, MsgIcon::Warning, MsgButtons::Ok);
}
} // namespace

bool HTMLHelp::EnsureFileExists()
{
    // A bare file name lies in the program's folder.
    if (!CHMFile.contains(u'/') && !CHMFile.contains(u'\\'))
        CHMFile = platform().applicationFolder() + u'/' + CHMFile;
    if (QFileInfo::exists(CHMFile)) return true;
    say(QStringLiteral("The file ") + CHMFile +
        QStringLiteral(" does not exist.\nPlease make sure "
                       "the correct path and file name "
                       "have been specified."));
    return false;
}

void HTMLHelp::HHDisplayTopicURL(QObject *caller)
{
    if (CHMFile.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) != 0) {
        say(CHMFile + QStringLiteral(" is not a valid HTML Help file."));
        return;
    }
    if (!EnsureFileExists()) return;
    const QString spec = HHWindow.trimmed().isEmpty() ? CHMFile : CHMFile + u'>' + HHWindow;
    HHWndHandle = platform().showHelpTopic(HHShowOnTop ? caller : nullptr, spec, HHTopicURL);
    if (HHShowOnTop && !caller)
        say(QStringLiteral("The HHDisplayContents method was called ") +
            QStringLiteral("without a form being specified, while HHShowOnTop ") +
            QStringLiteral("was set to True."));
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
    viewer().reset();
}
