#include "app/Program.h"

#include "app/frmMain.h"
#include "support/AppPaths.h"
#include "support/Platform.h"

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char c = 1;
    [[maybe_unused]] const auto n = ::write(g_signalPipe[1], &c, 1);
}

// A logout or `kill` ends the clock through its own shut-down, so the
// position is stored as on Exit. The handler only wakes the event loop. It is
// installed before anything else, so a signal during start-up is kept too.
void catchEndingSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) return;
    struct sigaction sa = {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &sa, nullptr);
}

// A signal that comes while the clock is still starting (a start-up box runs
// events) ends it once start-up has finished: ended earlier, it would store
// the design position over the one the user saved, which start-up restores.
void endOnSignals(frmMain *clock, bool *pending)
{
    if (g_signalPipe[0] < 0) return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, clock);
    QObject::connect(notifier, &QSocketNotifier::activated, clock, [clock, pending] {
        char c;
        [[maybe_unused]] const auto n = ::read(g_signalPipe[0], &c, 1);
        if (clock->Started())
            clock->Exit();
        else
            *pending = true;
    });
}
} // namespace

int RunHoravell(int argc, char **argv)
{
    catchEndingSignals();
    // The clock places itself on the screen and keeps itself on top; only the
    // X11 backend lets a program do that, so prefer it under Wayland too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Horavell"));
    QApplication::setOrganizationName(QStringLiteral("Horavell"));
    // The clock ends the program itself, after shut-down has closed every window.
    QApplication::setQuitOnLastWindowClosed(false);
    installPlatform(MakeDesktopPlatform());
    // Every window shows the launcher's icon.
    QApplication::setWindowIcon(QIcon(AppPaths::AppFile(QStringLiteral("\\dcicon.ico"))));

    auto *clock = new frmMain;
    bool endPending = false;
    endOnSignals(clock, &endPending);
    QObject::connect(clock, &frmMain::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!clock->Load()) {
        delete clock;
        return 0;
    }
    if (endPending) QTimer::singleShot(0, clock, &frmMain::Exit);
    const int rc = app.exec();
    delete clock;
    installPlatform(nullptr);
    return rc;
}
