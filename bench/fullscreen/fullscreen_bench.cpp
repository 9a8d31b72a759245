// The full-screen clock on its own, for measuring what it costs to draw.
// Its settings go to a throw-away store, never the user's.
//   fullscreen_bench [--scroll-speed 0|1|2] [--no-scroll] [--randomise-speed 0|1|2]
//                    [--image FILE] [--seconds N] [--check]
// Prints the scroll ticks, the paints, their mean area and the steps scrolled by
// the X server when it ends.
// --check compares what the screen shows with a full repaint every 300 ms
// (not while measuring: it costs far more than the drawing).
#include "fullscreen/frmFullScreen.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/PeriodicTimer.h"
#include "support/linux/DesktopPlatform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {
struct PaintCount : QObject
{
    qint64 paints = 0;
    qint64 pixels = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            for (const QRect &r : static_cast<QPaintEvent *>(e)->region())
                pixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Horavell"));
    QApplication::setOrganizationName(QStringLiteral("Horavell"));
    QApplication::setQuitOnLastWindowClosed(false);

    QCommandLineParser args;
    args.addHelpOption();
    const QCommandLineOption scrollSpeed(QStringLiteral("scroll-speed"),
                                         QStringLiteral("0 slow, 1 medium, 2 fast (20 ms)."),
                                         QStringLiteral("speed"), QStringLiteral("2"));
    const QCommandLineOption noScroll(QStringLiteral("no-scroll"), QStringLiteral("Still digits."));
    const QCommandLineOption randomise(QStringLiteral("randomise-speed"),
                                       QStringLiteral("Colour randomiser at this speed."),
                                       QStringLiteral("speed"));
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Background picture."),
                                   QStringLiteral("file"));
    const QCommandLineOption seconds(QStringLiteral("seconds"),
                                     QStringLiteral("Quit after this long (0: at the first key)."),
                                     QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption check(QStringLiteral("check"),
                                   QStringLiteral("Compare the screen with a full repaint."));
    args.addOptions({scrollSpeed, noScroll, randomise, image, seconds, check});
    args.process(app);

    installPlatform(std::make_unique<DesktopPlatform>());
    SettingsStore::Reopen();
    WriteSetting(Keys::FsScroll, args.isSet(noScroll) ? QStringLiteral("0") : QStringLiteral("1"));
    WriteSetting(Keys::FsScrollSpeed, args.value(scrollSpeed));
    if (args.isSet(randomise)) {
        WriteSetting(Keys::FsRandomise, QStringLiteral("1"));
        WriteSetting(Keys::FsRandomiseSpeed, args.value(randomise));
    }
    WriteSetting(Keys::FsBackImage, args.value(image));

    PaintCount count;
    qint64 scrolls = 0;
    int scrolled = 0;
    int checks = 0, mismatches = 0;
    qint64 worst = 0;
    QTimer checker;
    {
        frmFullScreen &w = ShowFullScreen();
        w.installEventFilter(&count);
        if (auto *t = w.findChild<PeriodicTimer *>(QStringLiteral("tmrFullscreen3")))
            QObject::connect(t, &PeriodicTimer::Timer, &app, [&] { ++scrolls; });
        QObject::connect(&w, &QObject::destroyed, &app, &QCoreApplication::quit);
        frmFullScreen *win = &w; // the lambdas outlive the reference
        if (args.isSet(check)) {
            QObject::connect(&checker, &QTimer::timeout, win, [&, win] {
                if (!win->isVisible()) return; // closing at the end
                // Straight after the due paints (and only those: posted events
                // may include the window's deletion), so the screen should show
                // what a full repaint draws.
                QCoreApplication::sendPostedEvents(win, QEvent::UpdateRequest);
                const QImage shown = win->screen()
                                         ->grabWindow(win->winId())
                                         .toImage()
                                         .convertToFormat(QImage::Format_RGB32);
                const QImage fresh = win->grab().toImage().convertToFormat(QImage::Format_RGB32);
                qint64 differ = 0;
                for (int y = 0; y < fresh.height() && y < shown.height(); ++y)
                    for (int x = 0; x < fresh.width() && x < shown.width(); ++x)
                        differ += shown.pixel(x, y) != fresh.pixel(x, y);
                ++checks;
                mismatches += differ > 0;
                worst = std::max(worst, differ);
            });
            checker.start(300);
        }
        QObject::connect(&app, &QCoreApplication::aboutToQuit, win,
                         [&, win] { scrolled = win->drawing().scrolls(); });
    }
    if (const int s = args.value(seconds).toInt(); s > 0)
        QTimer::singleShot(s * 1000, &app, &QCoreApplication::quit);
    const int rc = app.exec();

    std::printf("scroll ticks %lld, paints %lld, mean painted area %lld px, scrolled %d\n",
                static_cast<long long>(scrolls), static_cast<long long>(count.paints),
                static_cast<long long>(count.paints ? count.pixels / count.paints : 0), scrolled);
    if (args.isSet(check))
        std::printf("checks %d, differing from a full repaint %d (at most %lld px)\n", checks,
                    mismatches, static_cast<long long>(worst));
    delete FullScreenIfLoaded();
    installPlatform(nullptr);
    return rc;
}
