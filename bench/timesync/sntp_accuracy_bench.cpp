// How near the offset each time source measures comes to the one planted in
// a loopback server: the SNTP client, the daytime client with its reply
// read as the sync window reads it, and Debian's sntp (ntpdig) where it is
// installed and port 123 can be served. Nothing sets the clock.
#include "DaytimeServer.h"
#include "SntpServer.h"
#include "timesync/DaytimeClient.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SntpClient.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
// Measures the planted offset through each time source and prints how far off each one is. For no
// delay and for a 50 ms round trip, main repeats each case. The run functions add an error in
// milliseconds or a failure to an Errors, and row turns that into a table line, with the SNTP
// client's median as the yardstick. The clients answer by signals, so runUntil turns the event
// loop while a run waits. Only the SNTP client has a goal, and the exit code depends on it alone.
constexpr qint64 DayUs = 24LL * 3600 * 1000 * 1000;

qint64 wallUs()
{
    return SntpServer::nowUs();
}

// Counts from an arbitrary start, so only differences between two readings mean anything; steps of
// the wall clock do not disturb them.
qint64 steadyUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Returns what done() says at the end, so a result that arrives right at the limit still counts.
// The 5 ms poll delays only the noticing of a result: the handlers have already recorded the
// error.
template <class Done> bool runUntil(Done done, int limitMs)
{
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    limit.setSingleShot(true);
    limit.start(limitMs);
    if (!done()) loop.exec();
    return done();
}

// The stand-in SNTP server on a thread and an event loop of its own, as a
// real server is: nothing the client's loop does delays it.
class ServerThread
{
public:
    ServerThread(quint16 port, qint64 offsetUs, int delayMs)
    {
        m_thread.start();
        // Must come before the blocking call below: a blocking queued call to an object of the
        // calling thread would deadlock.
        m_context.moveToThread(&m_thread);
        // The server is created in the thread whose loop will serve it. Blocking keeps the
        // arguments captured by reference alive and ensures that m_server is set before
        // listening() or port() can be called.
        QMetaObject::invokeMethod(
            &m_context,
            [&] {
                m_server = new SntpServer(port);
                m_server->offsetUs = offsetUs;
                m_server->delayMs = delayMs;
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        // The server is deleted in its own thread while that loop still runs. Only then is the
        // thread stopped and waited for, since destroying a running QThread aborts the program.
        QMetaObject::invokeMethod(
            &m_context, [&] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool listening() const { return m_server->listening(); }
    quint16 port() const { return m_server->port(); }

private:
    QThread m_thread;
    QObject m_context;
    SntpServer *m_server = nullptr;
};

// The outcome of one source at one delay. A run adds either an error or a failure; a non-empty
// skipped means that the source was not tried.
struct Errors
{
    QList<double> ms; // measured less planted
    int failures = 0;
    QString skipped;

    // Signs are dropped first, so early and late errors cannot cancel out. Errors of -4, 1, 2 and
    // 3 give (2 + 3) / 2 = 2.5. With no completed run the result is -1, which no real median can
    // be.
    double medianAbs() const
    {
        QList<double> a;
        for (double e : ms)
            a << std::abs(e);
        std::sort(a.begin(), a.end());
        if (a.isEmpty()) return -1;
        const qsizetype n = a.size();
        return n % 2 ? a[n / 2] : (a[n / 2 - 1] + a[n / 2]) / 2;
    }
    // Stays at -1 when no run completed, so callers must test for that before comparing it with a
    // goal.
    double worstAbs() const
    {
        double w = -1;
        for (double e : ms)
            w = std::max(w, std::abs(e));
        return w;
    }
};

void sntpClientRun(const ServerThread &server, qint64 plantedUs, Errors &out)
{
    SntpClient client;
    client.setPort(server.port());
    client.setTimeoutMs(2000);
    client.setSpacingMs(200); // the program's 2 s would only make the run long
    bool done = false;
    QObject::connect(&client, &SntpClient::measured, [&](const SntpSample &s) {
        out.ms << double(s.offsetUs - plantedUs) / 1000.0;
        done = true;
    });
    QObject::connect(&client, &SntpClient::failed, [&](const QString &reason) {
        std::fprintf(stderr, "SNTP client: %s\n", qPrintable(reason));
        // done is set here too, so a reported failure is not counted again as a timeout below.
        ++out.failures;
        done = true;
    });
    client.query(QStringLiteral("127.0.0.1"));
    if (!runUntil([&] { return done; }, 15000)) ++out.failures;
}

// A NIST line stating the second the server's clock shows.
QByteArray nistLine(qint64 serverUs)
{
    // The format has no fraction, so the line states the second already begun, up to a second
    // behind serverUs.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(serverUs / 1000, Qt::UTC);
    // Turns Qt's Julian day number into the Modified Julian Date: 1 January 2000 is 2451545, which
    // gives 51544.
    const qint64 mjd = t.date().toJulianDay() - 2400001;
    return QStringLiteral("\n%1 %2 00 0 0 716.2 UTC(NIST) * \n")
        .arg(mjd)
        .arg(t.toString(QStringLiteral("yy-MM-dd HH:mm:ss")))
        .toLatin1();
}

// The daytime server states its second when the connection reaches it,
// half the round trip after it left; the reply comes the other half later.
void daytimeRun(qint64 plantedUs, int delayMs, Errors &out)
{
    DaytimeServer server;
    server.delayMs = delayMs;
    DaytimeClient client;
    client.setPort(server.port());
    client.setTimeoutMs(5000);
    // The two clocks are read together, so a steady time since steady0 can be placed on the wall
    // clock by adding wall0.
    const qint64 steady0 = steadyUs(), wall0 = wallUs();
    client.setClock([&] { return (steadyUs() - steady0) / 1000; });
    bool done = false;
    QObject::connect(&client, &DaytimeClient::replied, [&](const QString &reply, qint64 atMs) {
        // Set before parsing, so an unreadable reply ends the run at once and counts as one
        // failure.
        done = true;
        const std::optional<QTime> said = ParseDaytimeTime(reply);
        if (!said) {
            ++out.failures;
            return;
        }
        // The window takes the stated second as the time of the arrival.
        const qint64 arrivedUs = wall0 + atMs * 1000;
        // Both sides are times of day in microseconds. A stated 12:00:03 arriving at 12:00:00.250
        // gives 2750 ms; with 3217.4 ms planted, the error is -467.4 ms.
        qint64 d =
            qint64(said->msecsSinceStartOfDay()) * 1000 - ((arrivedUs % DayUs) + DayUs) % DayUs;
        // Brings a difference across midnight back to the short way round: 00:00:02 stated at
        // 23:59:59 gives -86397 s, which becomes 3 s. This holds for offsets of less than half a
        // day.
        if (d > DayUs / 2) d -= DayUs;
        if (d < -DayUs / 2) d += DayUs;
        out.ms << double(d - plantedUs) / 1000.0;
    });
    QObject::connect(&client, &DaytimeClient::failed, [&](const QString &reason) {
        std::fprintf(stderr, "daytime client: %s\n", qPrintable(reason));
        ++out.failures;
        done = true;
    });
    // Built just before connecting, as its second is fixed from here on. delayMs * 500 is half the
    // round trip in microseconds: 50 ms gives 25000.
    server.line = nistLine(wallUs() + plantedUs + delayMs * 500);
    client.connectTo(QStringLiteral("127.0.0.1"));
    if (!runUntil([&] { return done; }, 10000)) ++out.failures;
}

// ntpdig asks port 123 and nothing else: the stand-in server must have it.
void ntpdigRun(const QString &program, qint64 plantedUs, Errors &out)
{
    QProcess p;
    p.start(program, {QStringLiteral("-j"), QStringLiteral("-t"), QStringLiteral("2"),
                      QStringLiteral("-p"), QStringLiteral("4"), QStringLiteral("-g"),
                      QStringLiteral("200"), QStringLiteral("127.0.0.1")});
    // The wait turns the event loop up to 20 s; a program that never started skips it. Either way
    // it counts as one failure.
    if (!p.waitForStarted(5000) ||
        !runUntil([&] { return p.state() == QProcess::NotRunning; }, 20000)) {
        p.kill();
        p.waitForFinished(2000);
        ++out.failures;
        return;
    }
    const QByteArray text = p.readAllStandardOutput();
    const QJsonObject o = QJsonDocument::fromJson(text.trimmed()).object();
    // A missing offset would otherwise read as 0 and pass for an error as large as the planted
    // offset.
    if (!o.contains(QLatin1String("offset"))) {
        std::fprintf(stderr, "sntp said: %s %s\n", text.constData(),
                     p.readAllStandardError().constData());
        ++out.failures;
        return;
    }
    // The tool reports seconds: 3.2179 becomes 3217900 µs, and less a planted 3217400 that is 0.5
    // ms.
    out.ms << (o.value(QLatin1String("offset")).toDouble() * 1e6 - double(plantedUs)) / 1000.0;
}

void row(const char *label, int delayMs, const Errors &e, const Errors &anchor, double goalMs)
{
    if (!e.skipped.isEmpty()) {
        std::printf("| %-26s | %3d | skipped: %s |\n", label, delayMs, qPrintable(e.skipped));
        return;
    }
    const double median = e.medianAbs(), worst = e.worstAbs();
    const double anchorMedian = anchor.medianAbs();
    // A dash stands where this source has no completed run, or where the anchor has none or a
    // median of 0 and cannot be divided by.
    const QString ratio = median < 0 || anchorMedian <= 0
                              ? QStringLiteral("-")
                              : QString::number(median / anchorMedian, 'f', 2);
    // A goal of 0 leaves the column empty. One failed run misses the goal, however good the others
    // were.
    const QString goal =
        goalMs > 0 ? (worst >= 0 && worst <= goalMs && e.failures == 0 ? QStringLiteral("met")
                                                                       : QStringLiteral("MISSED"))
                   : QString();
    std::printf("| %-26s | %3d | %9.3f | %9.3f | %6s | %4lld/%d | %s |\n", label, delayMs, median,
                worst, qPrintable(ratio), static_cast<long long>(e.ms.size()),
                int(e.ms.size()) + e.failures, qPrintable(goal));
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral(
        "Offset measured less offset planted, against loopback servers (never sets the clock)."));
    args.addHelpOption();
    args.addOption({QStringLiteral("runs"), QStringLiteral("Runs of each case."),
                    QStringLiteral("n"), QStringLiteral("10")});
    args.addOption({QStringLiteral("offset-ms"), QStringLiteral("The planted offset."),
                    QStringLiteral("ms"), QStringLiteral("3217.4")});
    args.process(app);
    // Text that is not a number reads as 0, so it too gives one run.
    const int runs = std::max(1, args.value(QStringLiteral("runs")).toInt());
    const qint64 plantedUs = qint64(args.value(QStringLiteral("offset-ms")).toDouble() * 1000);
    const QString ntpdig = QStandardPaths::findExecutable(QStringLiteral("sntp"));

    std::printf("planted offset %+.3f ms, %d runs of each; |measured - planted| in ms\n\n",
                plantedUs / 1000.0, runs);
    std::printf("| path | delay ms | median | worst | ratio to SNTP client | runs | goal |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    bool met = true;
    for (const int delayMs : {0, 50}) {
        Errors sntp, daytime, tool;
        {
            // Port 0 lets the system pick a free port, which the client asks for. The block stops
            // this server before the daytime runs begin.
            const ServerThread server(0, plantedUs, delayMs);
            if (!server.listening()) {
                std::fprintf(stderr, "the SNTP server could not listen\n");
                return 2;
            }
            for (int i = 0; i < runs; ++i)
                sntpClientRun(server, plantedUs, sntp);
        }
        for (int i = 0; i < runs; ++i) {
            // At a random phase of the second: the error is where in its
            // second the reply comes.
            QThread::usleep(QRandomGenerator::global()->bounded(1000000));
            daytimeRun(plantedUs, delayMs, daytime);
        }
        if (ntpdig.isEmpty()) {
            tool.skipped = QStringLiteral("sntp is not installed (Debian: sntp)");
        } else {
            // The tool cannot be told another port, so failing to listen here skips the case
            // instead of ending the bench.
            const ServerThread server(123, plantedUs, delayMs);
            if (!server.listening())
                tool.skipped = QStringLiteral("port 123 of 127.0.0.1 cannot be served "
                                              "(taken, or not run as root)");
            else
                for (int i = 0; i < runs; ++i)
                    ntpdigRun(ntpdig, plantedUs, tool);
        }
        const double goal = delayMs == 0 ? 2.0 : 5.0;
        // The SNTP client is its own anchor, so its ratio is 1.00 unless its median is 0 or
        // missing.
        row("SNTP client", delayMs, sntp, sntp, goal);
        row("daytime client", delayMs, daytime, sntp, 0);
        row("sntp (ntpdig)", delayMs, tool, sntp, 0);
        // A miss at either delay stays a miss. The test for >= 0 keeps the -1 of an empty result
        // from passing as a small error.
        met = met && sntp.failures == 0 && sntp.worstAbs() >= 0 && sntp.worstAbs() <= goal;
        std::fflush(stdout);
    }
    std::printf("\ngoals (SNTP client): worst within 2 ms on loopback, 5 ms with a 50 ms round "
                "trip: %s\n",
                met ? "met" : "MISSED");
    return met ? 0 : 1;
}
