#pragma once
#include <QObject>
#include <QPointer>
#include <QString>

// The help viewer as the windows use it: the help file, the window type and
// the topic, checked and handed to the platform's viewer.
class HTMLHelp
{
public:
    static const QString MessageTitle; // "HTML Help Class"

    QString CHMFile;               // the compiled help file
    QString HHWindow;              // a window type defined in the file; blank: the file's default
    QString HHTopicURL;            // the page inside the file, "index.htm"
    bool HHShowOnTop = false;      // the viewer stands above the calling window
    QPointer<QObject> HHWndHandle; // the viewer's window after the last display

    // Shows HHTopicURL of CHMFile. A file that is not compiled help by its name,
    // or that is missing, is said in a box and nothing is shown.
    void HHDisplayTopicURL(QObject *caller = nullptr);

private:
    bool EnsureFileExists();
};

// The program's one viewer, created when it does not exist yet.
HTMLHelp &SharedHelpViewer();
// The viewer if one was made, else null.
HTMLHelp *ExistingHelpViewer();
// Back to no viewer, as a program that has just started.
void ResetHelpViewer();
