// How far from the true time the sync window sets the clock: the automatic
// sync, and a manual Update pressed a while after the reply, against a
// loopback daytime server whose stated second is exact when it is written.
// The clock setter is the test double's; the real clock is never touched.
#include "TestEnv.h"
#include "support/ProgramState.h"
#include "timesync/DaytimeClient.h"
#include "timesync/SyncConfig.h"
#include "timesync/frmAtomic.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
constexpr qint64 DayUs = 24LL * 3600 * 1000 * 1000;

qint64 utcMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// The real clock, read as UTC so that it agrees with the zone record below
// (offset 0): local time and UTC are then the same reading.
QDateTime utcAsLocal(qint64 us)
{
    const QDateTime utc = QDateTime::fromMSecsSinceEpoch(us / 1000, Qt::UTC);
    return QDateTime(utc.date(), utc.time());
}

// The test double with the computer's clock; the clock setter records what it
// was handed and the true time of the call, and sets nothing.
class RealClockPlatform : public FakePlatform
{
public:
    struct Call
    {
        QDateTime handed;
        qint64 trueUs; // UTC microseconds at the call
    };
    QList<Call> calls;

    RealClockPlatform()
    {
        zone.valid = true;
        zone.standardName = QStringLiteral("Coordinated Universal Time");
        zone.daylightName = QStringLiteral("Coordinated Universal Time");
    }

    QDateTime now() const override { return utcAsLocal(utcMicros()); }
    // The moment the step would give, taken at the call: timedated steps the
    // clock from where it stands when it applies the step.
    ClockWrite *stepClock(qint64 stepUs) override
    {
        const qint64 at = utcMicros();
        calls.append({utcAsLocal(at + stepUs), at});
        return FakePlatform::stepClock(stepUs);
    }

    // Handed minus true, in milliseconds, on the time of day (only that is
    // written); wrapped so that a run across midnight still reads right.
    static double errorMs(const Call &c)
    {
        const qint64 handedUs = qint64(c.handed.time().msecsSinceStartOfDay()) * 1000;
        const qint64 trueUs = ((c.trueUs % DayUs) + DayUs) % DayUs;
        qint64 d = handedUs - trueUs;
        if (d > DayUs / 2) d -= DayUs;
        if (d < -DayUs / 2) d += DayUs;
        return double(d) / 1000.0;
    }
};

// Runs the event loop, as the program does, until done() says so or the
// limit passes. True when done.
template <class Done> bool runUntil(Done done, int limitMs)
{
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // A window closed from inside this loop is deleted here, not later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(20);
    limit.setSingleShot(true);
    limit.start(limitMs);
    if (!done()) loop.exec();
    return done();
}

struct Summary
{
    QList<double> errors;
    void print(const char *label) const
    {
        if (errors.isEmpty()) {
            std::printf("%-40s no runs completed\n", label);
            return;
        }
        QList<double> s = errors;
        std::sort(s.begin(), s.end());
        const qsizetype n = s.size();
        const double median = n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
        std::printf("%-40s min %+7.3f  median %+7.3f  max %+7.3f ms  (%lld runs)\n", label,
                    s.first(), median, s.last(), static_cast<long long>(n));
    }
    double worst() const
    {
        double w = 0;
        for (double e : errors)
            w = std::max(w, std::abs(e));
        return w;
    }
};

// The sync of the clock's start-up: retrieve, write without asking, close.
bool autoSyncRun(RealClockPlatform &p, Summary &out)
{
    const qsizetype before = p.calls.size();
    StartAutoSync();
    QPointer<frmAtomic> w = AtomicIfLoaded();
    if (!w) return false;
    // The window closes itself a second after the write.
    if (!runUntil([&] { return w.isNull(); }, 10000)) {
        std::fprintf(stderr, "automatic sync: the window did not close\n");
        w->close();
        delete w;
        return false;
    }
    if (p.calls.size() != before + 1) {
        std::fprintf(stderr, "automatic sync: the clock setter was called %lld times\n",
                     static_cast<long long>(p.calls.size() - before));
        return false;
    }
    out.errors << RealClockPlatform::errorMs(p.calls.last());
    return true;
}

// Retrieve Time, then Update Time pressed waitMs after the reply arrived.
bool manualRun(RealClockPlatform &p, int waitMs, Summary &out)
{
    const qsizetype before = p.calls.size();
    QPointer<frmAtomic> w = &ShowAtomic();
    auto *retrieve = w->findChild<QPushButton *>(QStringLiteral("cmdRetrieve"));
    auto *update = w->findChild<QPushButton *>(QStringLiteral("cmdUpdate"));
    bool pressed = false;
    QTimer later;
    later.setSingleShot(true);
    later.setTimerType(Qt::PreciseTimer);
    QObject::connect(&later, &QTimer::timeout, update, [&] {
        update->click();
        pressed = true;
    });
    // After the window's own handler: the reply has been taken.
    const auto c = QObject::connect(&w->client(), &DaytimeClient::replied, &later,
                                    [&] { later.start(waitMs); });
    retrieve->click();
    const bool done = runUntil([&] { return pressed; }, waitMs + 10000);
    QObject::disconnect(c);
    w->close();
    runUntil([&] { return w.isNull(); }, 2000);
    if (!done) {
        std::fprintf(stderr, "manual update: no reply in time\n");
        return false;
    }
    if (p.calls.size() != before + 1) {
        std::fprintf(stderr, "manual update: the clock setter was called %lld times\n",
                     static_cast<long long>(p.calls.size() - before));
        return false;
    }
    out.errors << RealClockPlatform::errorMs(p.calls.last());
    return true;
}

// The offscreen platform's word on every raise() of the window says nothing here.
void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtDebugMsg || text.contains(QLatin1String("does not support raise()"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}
} // namespace

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(
        QStringLiteral("Sync accuracy against a loopback daytime server (never sets the clock)."));
    args.addHelpOption();
    args.addOption({QStringLiteral("runs"), QStringLiteral("Runs of each case."),
                    QStringLiteral("n"), QStringLiteral("5")});
    args.addOption({QStringLiteral("wait-ms"),
                    QStringLiteral("Time between the reply and pressing Update."),
                    QStringLiteral("ms"), QStringLiteral("7300")});
    args.addOption({QStringLiteral("server"), QStringLiteral("The daytime server script."),
                    QStringLiteral("path"), QStringLiteral(HORAVELL_DAYTIME_SERVER)});
    args.addOption({QStringLiteral("server-late-ms"),
                    QStringLiteral("Have the server write each line this late (a known error, "
                                   "to check the measurement)."),
                    QStringLiteral("ms"), QStringLiteral("0")});
    args.process(app);
    const int runs = std::max(1, args.value(QStringLiteral("runs")).toInt());
    const int waitMs = std::max(0, args.value(QStringLiteral("wait-ms")).toInt());

    // The server in a process of its own, so its sleeping and writing never
    // share an event loop with the client it serves.
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QStringLiteral("python3"),
                 {args.value(QStringLiteral("server")), QStringLiteral("--late-ms"),
                  args.value(QStringLiteral("server-late-ms"))});
    if (!server.waitForStarted(5000) || !server.waitForReadyRead(5000)) {
        std::fprintf(stderr, "the daytime server did not start\n");
        return 2;
    }
    const QByteArray first = server.readLine().trimmed();
    const quint16 port = first.startsWith("port ") ? first.mid(5).toUShort() : 0;
    if (port == 0) {
        std::fprintf(stderr, "the daytime server said: %s\n", first.constData());
        return 2;
    }
    QList<double> lateUs;
    QObject::connect(&server, &QProcess::readyReadStandardOutput, &server, [&] {
        while (server.canReadLine()) {
            const QList<QByteArray> f = server.readLine().trimmed().split(' ');
            if (f.size() == 4 && f[0] == "sent") lateUs << f[3].toDouble();
        }
    });

    int failures = 0;
    Summary automatic, manual;
    {
        TestEnv env; // settings store and program state of its own
        auto owned = std::make_unique<RealClockPlatform>();
        RealClockPlatform &p = *owned;
        installPlatform(std::move(owned)); // replaces env's double
        Sync() = DefaultSyncConfig();      // the program's monotonic clock
        Sync().servers = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("127.0.0.1")};
        Sync().port = port;
        Sync().timeoutMs = 5000;

        std::printf("loopback daytime server on 127.0.0.1:%u; zone offset 0; %d runs each\n",
                    unsigned(port), runs);
        for (int i = 0; i < runs; ++i) {
            if (!autoSyncRun(p, automatic))
                ++failures;
            else
                std::printf("  automatic sync       run %d: %+8.3f ms\n", i + 1,
                            automatic.errors.last());
            std::fflush(stdout);
        }
        for (int i = 0; i < runs; ++i) {
            if (!manualRun(p, waitMs, manual))
                ++failures;
            else
                std::printf("  manual Update +%.1f s run %d: %+8.3f ms\n", waitMs / 1000.0, i + 1,
                            manual.errors.last());
            std::fflush(stdout);
        }
        Sync() = DefaultSyncConfig();
    }

    server.closeWriteChannel(); // the server stops when its input closes
    if (!server.waitForFinished(3000)) server.kill();
    server.waitForFinished(1000);
    QCoreApplication::processEvents();

    std::printf("clock set minus true time (positive: set ahead):\n");
    automatic.print("  automatic sync");
    const QByteArray manualLabel =
        QStringLiteral("  manual Update %1 s after the reply").arg(waitMs / 1000.0).toLatin1();
    manual.print(manualLabel.constData());
    if (!lateUs.isEmpty())
        std::printf("  server wrote its line at most %.0f us after the stated second\n",
                    *std::max_element(lateUs.begin(), lateUs.end()));
    const double worst = std::max(automatic.worst(), manual.worst());
    const bool met = failures == 0 && worst <= 10.0;
    std::printf("goal |error| <= 10 ms: %s (worst %.3f ms%s)\n", met ? "met" : "MISSED", worst,
                failures ? ", some runs failed" : "");
    return met ? 0 : 1;
}
