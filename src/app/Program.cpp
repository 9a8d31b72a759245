#include "app/Program.h"

#include "app/frmMain.h"
#include "support/DesktopPlatform.h"

#include <QApplication>

int RunHoravell(int argc, char **argv)
{
    // The clock places itself on the screen and keeps itself on top; only the
    // X11 backend lets a program do that, so prefer it under Wayland too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Horavell"));
    QApplication::setOrganizationName(QStringLiteral("Horavell"));
    // The clock ends the program itself, after shut-down has closed every window.
    QApplication::setQuitOnLastWindowClosed(false);
    installPlatform(std::make_unique<DesktopPlatform>());

    auto *clock = new frmMain;
    if (!clock->Load()) {
        delete clock;
        return 0;
    }
    QObject::connect(clock, &frmMain::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    const int rc = app.exec();
    delete clock;
    installPlatform(nullptr);
    return rc;
}
