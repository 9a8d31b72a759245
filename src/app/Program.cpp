#include "app/Program.h"

#include "about/frmAbout.h"
#include "app/CommandLine.h"
#include "app/frmMain.h"
#include "support/AppPaths.h"
#include "support/Platform.h"
#include "support/Translations.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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
        if (clock->Started()) {
            clock->Exit();
        } else {
            // Start-up's boxes answer as unanswered, so it finishes unattended.
            *pending = true;
            platform().dismissBoxes();
        }
    });
}

void print(std::FILE *to, const QString &text)
{
    std::fputs(text.toLocal8Bit().constData(), to);
}

// --help, --version and a wrong option are answered here, before anything
// of the window system, the settings or the clock exists. -1: run the clock.
int answerWithoutClock(const CommandLine &line, const QString &program)
{
    switch (line.action) {
    case CommandLine::Action::Run:
        return -1;
    case CommandLine::Action::Help:
        print(stdout, CommandLineUsage(program));
        return 0;
    case CommandLine::Action::Version:
        print(stdout, QStringLiteral("Horavell ") + frmAbout::VersionText() + u'\n');
        return 0;
    case CommandLine::Action::Error:
        print(stderr,
              program + QStringLiteral(": ") + line.error + u'\n' + CommandLineUsage(program));
        return 2;
    }
    return -1;
}
} // namespace

int RunHoravell(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine line = ParseCommandLine(arguments, QDir::currentPath());
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("horavell"))).fileName();
    if (const int rc = answerWithoutClock(line, program); rc >= 0) return rc;

    catchEndingSignals();
    // The clock places itself on the screen and keeps itself on top; only the
    // X11 backend lets a program do that, so prefer it under Wayland too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt is given its own options and nothing else: a pack path after "--"
    // that looks like one of them stays a path.
    std::vector<char *> toolkitArgv;
    if (argc > 0) toolkitArgv.push_back(argv[0]);
    for (int i : line.toolkitArguments)
        toolkitArgv.push_back(argv[i]);
    int toolkitArgc = int(toolkitArgv.size());
    toolkitArgv.push_back(nullptr);
    QApplication app(toolkitArgc, toolkitArgv.data());
    QApplication::setApplicationName(QStringLiteral("Horavell"));
    QApplication::setOrganizationName(QStringLiteral("Horavell"));
    // The clock ends the program itself, after shut-down has closed every window.
    QApplication::setQuitOnLastWindowClosed(false);
    installPlatform(MakeDesktopPlatform(line.pack));
    // Before any window: each takes its texts as it is built.
    Translations::Install(Translations::SystemLanguages());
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
