// SNTP: the timestamps and the offset arithmetic from known times, and the
// client against a server of the test's own on loopback.
#include "PrivateMounts.h"
#include "SntpServer.h"
#include "TestEnv.h"
#include "TestFiles.h"
#include "timesync/SntpClient.h"
#include "timesync/SntpPacket.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QUdpSocket>

#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

Q_DECLARE_METATYPE(SntpServer::Behaviour)

namespace {
constexpr qint64 Million = 1000000;
constexpr qint64 EraOneUnix = 2085978496; // 2036-02-07 06:28:16 UTC, NTP seconds 0 again

qint64 unixUs(const char *iso, int us = 0)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
    t.setTimeSpec(Qt::UTC);
    return t.toSecsSinceEpoch() * Million + us;
}

// An NTP timestamp from its seconds field, written out, and microseconds.
quint64 ntp(quint32 seconds, qint64 us)
{
    return (quint64(seconds) << 32) + quint64((us << 32) / Million);
}

// The outcome of one query, the event loop run until it is known.
struct Outcome
{
    bool measured = false;
    SntpSample sample;
    QString reason;
    qint64 tookMs = 0;
};

// Runs the event loop without pauses until done() or the limit: the server
// and the client share the thread, and a wait that sleeps between its passes
// would add its sleep to every round trip.
template <class Done> bool spin(Done done, int limitMs)
{
    QEventLoop loop;
    QTimer poll, limit;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done()) loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(0);
    limit.setSingleShot(true);
    limit.start(limitMs);
    if (!done()) loop.exec();
    return done();
}

Outcome ask(SntpClient &client, const QString &host, int limitMs = 5000)
{
    QSignalSpy measured(&client, &SntpClient::measured);
    QSignalSpy failed(&client, &SntpClient::failed);
    QElapsedTimer took;
    took.start();
    client.query(host);
    Outcome o;
    if (!spin([&] { return measured.size() + failed.size() > 0; }, limitMs)) return o;
    o.tookMs = took.elapsed();
    o.measured = !measured.isEmpty();
    if (o.measured) o.sample = measured.first().first().value<SntpSample>();
    if (!failed.isEmpty()) o.reason = failed.first().first().toString();
    // Exactly one outcome, and nothing after it.
    QTest::qWait(50);
    if (measured.size() + failed.size() != 1) o.reason = QStringLiteral("more than one outcome");
    return o;
}

// A client with short waits, as the tests want them.
void quick(SntpClient &client, quint16 port)
{
    client.setPort(port);
    client.setTimeoutMs(150);
    client.setSpacingMs(0);
    client.setMaxRequests(2);
}

// The family of the first address a host name is looked up as; 0 for none.
int firstFamily(const char *host)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM; // as the client's lookup asks
    addrinfo *found = nullptr;
    if (::getaddrinfo(host, "123", &hints, &found) != 0) return 0;
    const int family = found->ai_family;
    ::freeaddrinfo(found);
    return family;
}

// Why this process cannot have mounts of its own; empty when it can. Settled
// in main(), before any thread starts: unshare wants the process alone.
QString g_noMounts = QStringLiteral("not settled");

// This process's own /etc/hosts, which names one host at both loopback
// addresses, as a name of the NTP pool has several.
class HostAtBothLoopbacks
{
public:
    static constexpr const char *Name = "sntp-both";
    QString error; // why there is none

    HostAtBothLoopbacks()
    {
        if (!g_noMounts.isEmpty()) {
            error = g_noMounts;
            return;
        }
        m_file.open();
        m_file.write("127.0.0.1 localhost\n::1 sntp-both\n127.0.0.1 sntp-both\n");
        m_file.flush();
        if (::mount(QFile::encodeName(m_file.fileName()).constData(), "/etc/hosts", nullptr,
                    MS_BIND, nullptr) != 0)
            error = QStringLiteral("/etc/hosts cannot be replaced here: ") + errnoText();
        else
            m_mounted = true;
    }
    ~HostAtBothLoopbacks()
    {
        if (m_mounted) ::umount2("/etc/hosts", MNT_DETACH);
    }

private:
    QTemporaryFile m_file;
    bool m_mounted = false;
};
} // namespace

class TestSntp : public QObject
{
    Q_OBJECT
private slots:
    void init() { SntpClient::forgetRefused(); }

    void initTestCase() { qRegisterMetaType<SntpSample>(); }

    void timestamps_data()
    {
        QTest::addColumn<qint64>("unixUs");
        QTest::addColumn<quint64>("ntp");
        QTest::addColumn<qint64>("pivot");
        QTest::newRow("1970") << qint64(0) << ntp(2208988800u, 0) << qint64(0);
        QTest::newRow("a fraction") << unixUs("2026-12-25T23:59:59", 999999)
                                    << ntp(4007231999u, 999999) << unixUs("2026-12-25T00:00:00");
        QTest::newRow("era 1 starts")
            << EraOneUnix * Million << ntp(0, 0) << unixUs("2036-01-01T00:00:00");
        QTest::newRow("era 0 ends") << EraOneUnix * Million - 1 << ntp(0xffffffffu, 999999)
                                    << unixUs("2036-03-01T00:00:00");
        QTest::newRow("era 1, pivot in era 0")
            << (EraOneUnix + 3600) * Million + 250000 << ntp(3600, 250000)
            << unixUs("2036-02-07T06:00:00");
        QTest::newRow("era 0, pivot in era 1")
            << (EraOneUnix - 60) * Million << ntp(0xffffffffu - 59, 0)
            << unixUs("2036-02-07T07:00:00");
        QTest::newRow("60 years ahead of the pivot")
            << unixUs("2030-06-01T12:00:00", 1) << ntp(4115534400u, 1)
            << unixUs("1970-06-01T00:00:00");
    }
    void timestamps()
    {
        QFETCH(qint64, unixUs);
        QFETCH(quint64, ntp);
        QFETCH(qint64, pivot);
        // To within the timestamp's resolution (a quarter of a nanosecond).
        QVERIFY(qAbs(qint64(Sntp::ToNtp(unixUs) - ntp)) <= 5);
        QCOMPARE(Sntp::FromNtp(ntp, pivot), unixUs);
        QCOMPARE(Sntp::FromNtp(Sntp::ToNtp(unixUs), pivot), unixUs);
    }

    // T1 and T4 are this computer's, T2 and T3 the server's as they travel.
    void offsetAndDelay_data()
    {
        QTest::addColumn<qint64>("t1");
        QTest::addColumn<quint64>("t2");
        QTest::addColumn<quint64>("t3");
        QTest::addColumn<qint64>("t4");
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<qint64>("delay");
        // 10 ms each way, held 1 ms; the server 250 ms ahead, past midnight.
        QTest::newRow("server past midnight")
            << unixUs("2026-12-25T23:59:59", 900000) << ntp(4007232000u, 160000)
            << ntp(4007232000u, 161000) << unixUs("2026-12-25T23:59:59", 921000) << qint64(250000)
            << qint64(20000);
        // The server 3 s behind, still before midnight; 40 ms out, 2 ms back.
        QTest::newRow("client past midnight")
            << unixUs("2026-12-26T00:00:01", 500000) << ntp(4007231998u, 540000)
            << ntp(4007231998u, 545000) << unixUs("2026-12-26T00:00:01", 547000) << qint64(-2981000)
            << qint64(42000);
        // The server 1.5 s ahead, already in era 1; 10 ms each way.
        QTest::newRow("server in era 1")
            << (EraOneUnix - 1) * Million + 999000 << ntp(1, 509000) << ntp(1, 510000)
            << EraOneUnix * Million + 20000 << qint64(1500000) << qint64(20000);
        // This clock in era 1, the server 0.5 s behind in era 0.
        QTest::newRow("server still in era 0")
            << EraOneUnix * Million + 10000 << ntp(0xffffffffu, 520000) << ntp(0xffffffffu, 520500)
            << EraOneUnix * Million + 30500 << qint64(-500000) << qint64(20000);
    }
    void offsetAndDelay()
    {
        QFETCH(qint64, t1);
        QFETCH(quint64, t2);
        QFETCH(quint64, t3);
        QFETCH(qint64, t4);
        const Sntp::Measurement m =
            Sntp::Measure(t1, Sntp::FromNtp(t2, t1), Sntp::FromNtp(t3, t1), t4);
        QTEST(m.offsetUs, "offset");
        QTEST(m.delayUs, "delay");
    }

    void request()
    {
        const quint64 t = ntp(3975868799u, 123456);
        const QByteArray p = Sntp::Request(t);
        QCOMPARE(p.size(), 48);
        QCOMPARE(quint8(p[0]), quint8(0x23)); // LI 0, VN 4, mode 3
        QCOMPARE(p.mid(1, 39), QByteArray(39, '\0'));
        QCOMPARE(qFromBigEndian<quint64>(p.constData() + 40), t);
        const std::optional<Sntp::Reply> r = Sntp::Parse(p);
        QVERIFY(r);
        QCOMPARE(r->transmit, t);
        QCOMPARE(r->mode, 3);
        QVERIFY(!Sntp::Parse(p.left(47)));
    }

    // The order matters: a reply that answers no request is no one's word,
    // whatever else it says.
    void checks_data()
    {
        QTest::addColumn<int>("leap");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stratum");
        QTest::addColumn<bool>("ours");
        QTest::addColumn<int>("refusal");
        using R = Sntp::Refusal;
        QTest::newRow("good") << 0 << 4 << 2 << true << int(R::None);
        QTest::newRow("leap second ahead") << 1 << 4 << 2 << true << int(R::None);
        QTest::newRow("kiss") << 3 << 4 << 0 << true << int(R::KissOfDeath);
        QTest::newRow("someone else's kiss") << 3 << 4 << 0 << false << int(R::Originate);
        QTest::newRow("broadcast") << 0 << 5 << 2 << true << int(R::Mode);
        QTest::newRow("unsynchronised") << 3 << 4 << 2 << true << int(R::Unsynchronised);
        QTest::newRow("stratum 15") << 0 << 4 << 15 << true << int(R::None);
        QTest::newRow("stratum 16") << 0 << 4 << 16 << true << int(R::Stratum);
    }
    void checks()
    {
        QFETCH(int, leap);
        QFETCH(int, mode);
        QFETCH(int, stratum);
        QFETCH(bool, ours);
        Sntp::Reply r;
        r.leap = leap;
        r.version = 4;
        r.mode = mode;
        r.stratum = stratum;
        r.originate = 77;
        r.receive = r.transmit = ntp(3975868799u, 0);
        QTEST(int(Sntp::Check(r, ours ? 77 : 78)), "refusal");
        // A second of root delay or dispersion is the most accepted.
        r.leap = 0, r.mode = 4, r.stratum = 2;
        r.rootDelay = r.rootDispersion = 0x10000;
        QCOMPARE(Sntp::Check(r, 77), Sntp::Refusal::None);
        r.rootDispersion = 0x10001;
        QCOMPARE(Sntp::Check(r, 77), Sntp::Refusal::RootDistance);
    }

    void replies_data()
    {
        QTest::addColumn<SntpServer::Behaviour>("behaviour");
        QTest::addColumn<qint64>("offsetUs");
        QTest::addColumn<QString>("reason"); // empty: measured
        using B = SntpServer::Behaviour;
        QTest::newRow("good, ahead") << B::Good << qint64(321700) << QString();
        QTest::newRow("good, 12.5 s behind") << B::Good << qint64(-12500000) << QString();
        QTest::newRow("good, 3 h ahead") << B::Good << qint64(3LL * 3600 * Million) << QString();
        QTest::newRow("kiss-o'-death")
            << B::KissOfDeath << qint64(0)
            << "The server refused to answer (RATE); it is not asked again.";
        QTest::newRow("unsynchronised")
            << B::Unsynchronised << qint64(0) << "The server's clock is not synchronised.";
        QTest::newRow("wrong mode")
            << B::WrongMode << qint64(0) << "The server's reply was not that of a time server.";
        QTest::newRow("wrong originate") << B::WrongOriginate << qint64(0)
                                         << "The server's reply did not answer the request sent.";
        QTest::newRow("truncated")
            << B::Truncated << qint64(0) << "The server's reply was cut short.";
        QTest::newRow("version 2") << B::WrongVersion << qint64(0)
                                   << "The server replied in an unknown version of the protocol.";
        QTest::newRow("stratum 16")
            << B::HighStratum << qint64(0) << "The server's stratum (16) is out of range.";
        QTest::newRow("root delay 1.5 s")
            << B::RootDelay << qint64(0) << "The server's time is uncertain by more than a second.";
        QTest::newRow("held longer than the round trip")
            << B::HeldTooLong << qint64(0)
            << "The server's reply took less time than the server says it held it.";
        QTest::newRow("none") << B::None << qint64(0) << "The server did not answer in time.";
    }
    void replies()
    {
        QFETCH(SntpServer::Behaviour, behaviour);
        QFETCH(qint64, offsetUs);
        QFETCH(QString, reason);
        TestEnv env;
        SntpServer server;
        QVERIFY(server.listening());
        server.behaviour = behaviour;
        server.offsetUs = offsetUs;
        SntpClient client;
        quick(client, server.port());
        client.setTimeoutMs(400);
        const Outcome o = ask(client, QStringLiteral("127.0.0.1"));
        QCOMPARE(o.reason, reason);
        QCOMPARE(o.measured, reason.isEmpty());
        if (o.measured) {
            QVERIFY2(qAbs(o.sample.offsetUs - offsetUs) < 2000,
                     qPrintable(QString::number(o.sample.offsetUs - offsetUs)));
            QVERIFY(o.sample.delayUs >= 0 && o.sample.delayUs < 50000);
            QCOMPARE(o.sample.stratum, 2);
            QCOMPARE(server.requests(), 1); // loopback is quick enough at once
        }
        // A refusal that answers a request ends it; the rest wait out their time.
        if (behaviour == SntpServer::Behaviour::Unsynchronised) QVERIFY(o.tookMs < 400);
        if (behaviour == SntpServer::Behaviour::None) QVERIFY(o.tookMs >= 800);
        if (behaviour != SntpServer::Behaviour::KissOfDeath && !o.measured)
            QCOMPARE(server.requests(), 2);
    }

    void kissOfDeathIsNotAskedAgain()
    {
        TestEnv env;
        SntpServer server;
        server.behaviour = SntpServer::Behaviour::KissOfDeath;
        SntpClient client;
        quick(client, server.port());
        QVERIFY(!client.refused(QStringLiteral("127.0.0.1")));
        const Outcome first = ask(client, QStringLiteral("127.0.0.1"));
        QVERIFY(first.reason.contains(QLatin1String("RATE")));
        QCOMPARE(server.requests(), 1); // no second request after a kiss
        QVERIFY(client.refused(QStringLiteral("127.0.0.1")));
        // Told again, without asking, by any client of this run (the sync
        // window's next opening has a new one); a good reply now changes nothing.
        server.behaviour = SntpServer::Behaviour::Good;
        SntpClient later;
        quick(later, server.port());
        const Outcome again = ask(later, QStringLiteral("127.0.0.1"));
        QCOMPARE(again.reason, first.reason);
        QCOMPARE(server.requests(), 1);
        // Another host, the same server behind it, is asked.
        const Outcome other = ask(client, QStringLiteral("localhost"));
        QVERIFY2(other.measured, qPrintable(other.reason));
        QVERIFY(!client.refused(QStringLiteral("localhost")));
    }

    // connect() refuses a broadcast address at once: nothing is sent, and
    // the query ends instead of waiting for ever.
    void noAddressOpens()
    {
        TestEnv env;
        SntpClient client;
        quick(client, 123);
        const Outcome o = ask(client, QStringLiteral("255.255.255.255"));
        QVERIFY(!o.measured);
        QVERIFY(!o.reason.isEmpty());
        QVERIFY(o.tookMs < 150); // before a request's time-out
    }

    // Every request times out, but the reply to the first comes while the
    // second waits: it is matched by its originate time and kept.
    void lateReplyCounts()
    {
        TestEnv env;
        SntpServer server;
        server.offsetUs = -700000;
        server.delaysMs = {500, 900};
        SntpClient client;
        quick(client, server.port());
        client.setTimeoutMs(400);
        const Outcome o = ask(client, QStringLiteral("127.0.0.1"));
        QVERIFY2(o.measured, qPrintable(o.reason));
        QVERIFY2(qAbs(o.sample.offsetUs - server.offsetUs) < 2000,
                 qPrintable(QString::number(o.sample.offsetUs - server.offsetUs)));
        QVERIFY(qAbs(o.sample.delayUs - 500000) < 20000);
        QCOMPARE(server.requests(), 2);
    }

    void leastDelayIsKept_data()
    {
        QTest::addColumn<QList<int>>("delaysMs");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("chosenMs");
        QTest::newRow("the second of three") << QList<int>{120, 60, 90} << 3 << 60;
        QTest::newRow("the last of three") << QList<int>{120, 90, 60} << 3 << 60;
        QTest::newRow("short enough: no third") << QList<int>{120, 20, 90} << 2 << 20;
        QTest::newRow("short enough at once") << QList<int>{0, 90, 90} << 1 << 0;
    }
    void leastDelayIsKept()
    {
        QFETCH(QList<int>, delaysMs);
        QFETCH(int, chosenMs);
        TestEnv env;
        SntpServer server;
        server.offsetUs = 48000;
        server.delaysMs = delaysMs;
        SntpClient client;
        quick(client, server.port());
        client.setTimeoutMs(1000);
        client.setMaxRequests(3);
        const Outcome o = ask(client, QStringLiteral("127.0.0.1"));
        QVERIFY2(o.measured, qPrintable(o.reason));
        QTEST(server.requests(), "requests");
        QVERIFY2(qAbs(o.sample.delayUs - chosenMs * 1000) < 20000,
                 qPrintable(QString::number(o.sample.delayUs)));
        QVERIFY(qAbs(o.sample.offsetUs - server.offsetUs) < 2000);
    }

    void requestsAreSpaced()
    {
        TestEnv env;
        SntpServer server;
        SntpClient client;
        quick(client, server.port());
        client.setSpacingMs(120);
        client.setMaxRequests(3);
        client.setGoodDelayUs(0); // none is short enough: all three are sent
        const Outcome o = ask(client, QStringLiteral("127.0.0.1"));
        QVERIFY2(o.measured, qPrintable(o.reason));
        QCOMPARE(server.requests(), 3);
        for (int i = 1; i < 3; ++i)
            QVERIFY2(server.receivedUs[i] - server.receivedUs[i - 1] >= 110000,
                     qPrintable(QString::number(server.receivedUs[i] - server.receivedUs[i - 1])));
    }

    // The wall clock is read once, when a request leaves; the reply's arrival
    // is that reading plus the time that really passed.
    void clockStepDuringTheExchange()
    {
        TestEnv env;
        SntpServer server;
        server.offsetUs = 2500000;
        server.delayMs = 100;
        SntpClient client;
        quick(client, server.port());
        client.setMaxRequests(1);
        client.setTimeoutMs(1000);
        int reads = 0;
        client.setWallClock([&] {
            // Stepped an hour forward once the request has left.
            return SntpServer::nowUs() + (reads++ > 0 ? 3600 * Million : 0);
        });
        const Outcome o = ask(client, QStringLiteral("127.0.0.1"));
        QVERIFY2(o.measured, qPrintable(o.reason));
        QVERIFY2(qAbs(o.sample.offsetUs - server.offsetUs) < 2000,
                 qPrintable(QString::number(o.sample.offsetUs)));
    }

    void refusedPortFailsAtOnce()
    {
        TestEnv env;
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
        const quint16 port = probe.localPort();
        probe.close();
        SntpClient client;
        quick(client, port);
        client.setTimeoutMs(5000);
        const Outcome o = ask(client, QStringLiteral("127.0.0.1"));
        QVERIFY(!o.measured);
        QCOMPARE(o.reason, QStringLiteral("Connection refused"));
        QVERIFY(o.tookMs < 2000);
    }

    void noServerChosen()
    {
        TestEnv env;
        SntpClient client;
        QCOMPARE(ask(client, QString()).reason, QStringLiteral("No server chosen."));
        // A name that cannot be looked up: the system's reason, whatever it is.
        const Outcome o = ask(client, QStringLiteral("no-such-host.invalid"), 20000);
        QVERIFY(!o.measured && !o.reason.isEmpty());
    }

    void ipv6Loopback()
    {
        TestEnv env;
        SntpServer server;
        if (!server.hasIpv6()) QSKIP("::1 cannot be bound on this machine");
        server.offsetUs = -1234567;
        SntpClient client;
        quick(client, server.port());
        const Outcome o = ask(client, QStringLiteral("::1"));
        QVERIFY2(o.measured, qPrintable(o.reason));
        QVERIFY(qAbs(o.sample.offsetUs - server.offsetUs) < 2000);
    }

    // A name at ::1 and 127.0.0.1, one of which refuses or says nothing: the
    // other is asked, at once after a refusal, for the next request after a
    // silence. Where the bad one is looked up second, the first answers.
    void nextAddress_data()
    {
        QTest::addColumn<bool>("badIsIpv6");
        QTest::addColumn<bool>("silent"); // else it refuses
        QTest::newRow("::1 refuses") << true << false;
        QTest::newRow("127.0.0.1 refuses") << false << false;
        QTest::newRow("::1 says nothing") << true << true;
        QTest::newRow("127.0.0.1 says nothing") << false << true;
    }
    void nextAddress()
    {
        QFETCH(bool, badIsIpv6);
        QFETCH(bool, silent);
        TestEnv env;
        SntpServer server;
        if (!server.hasIpv6()) QSKIP("::1 cannot be bound on this machine");
        const HostAtBothLoopbacks hosts;
        if (!hosts.error.isEmpty()) QSKIP(qPrintable(hosts.error));
        const int first = firstFamily(HostAtBothLoopbacks::Name);
        QVERIFY(first == AF_INET || first == AF_INET6);
        const bool badFirst = (first == AF_INET6) == badIsIpv6;
        if (badIsIpv6)
            server.closeIpv6();
        else
            server.closeIpv4();
        QUdpSocket quiet; // takes requests and never answers
        int unanswered = 0;
        if (silent) {
            QVERIFY(quiet.bind(badIsIpv6 ? QHostAddress::LocalHostIPv6 : QHostAddress::LocalHost,
                               server.port()));
            connect(&quiet, &QUdpSocket::readyRead, &quiet, [&] {
                while (quiet.hasPendingDatagrams()) {
                    quiet.receiveDatagram();
                    ++unanswered;
                }
            });
        }
        SntpClient client;
        quick(client, server.port());
        client.setTimeoutMs(400);
        client.setMaxRequests(3);
        const Outcome o = ask(client, QString::fromLatin1(HostAtBothLoopbacks::Name));
        QVERIFY2(o.measured, qPrintable(o.reason));
        QCOMPARE(server.requests(), 1);
        QCOMPARE(unanswered, silent && badFirst ? 1 : 0);
        if (silent && badFirst)
            QVERIFY(o.tookMs >= 400);
        else
            QVERIFY(o.tookMs < 400);
    }

    void nothingAfterClose()
    {
        TestEnv env;
        SntpServer server;
        server.delaysMs = {100, 100};
        SntpClient client;
        quick(client, server.port());
        client.setGoodDelayUs(0);
        QSignalSpy measured(&client, &SntpClient::measured);
        QSignalSpy failed(&client, &SntpClient::failed);
        // Closed before the lookup has answered, then while a reply is due.
        client.query(QStringLiteral("127.0.0.1"));
        client.close();
        QVERIFY(!client.isOpen());
        QTest::qWait(100);
        client.query(QStringLiteral("127.0.0.1"));
        QVERIFY(spin([&] { return server.requests() == 1; }, 2000));
        client.close();
        QTest::qWait(400);
        QCOMPARE(server.requests(), 1);
        QCOMPARE(measured.size() + failed.size(), 0);
        // A new query replaces an open one: only its outcome is told.
        server.behaviour = SntpServer::Behaviour::None;
        client.query(QStringLiteral("127.0.0.1"));
        QTest::qWait(20);
        server.behaviour = SntpServer::Behaviour::Good;
        server.delaysMs.clear();
        client.setGoodDelayUs(50000);
        const Outcome o = ask(client, QStringLiteral("127.0.0.1"));
        QVERIFY2(o.measured, qPrintable(o.reason));
        QCOMPARE(measured.size() + failed.size(), 1);
    }

    void deletedWhileAReplyIsDue()
    {
        TestEnv env;
        SntpServer server;
        server.delayMs = 100;
        auto *client = new SntpClient;
        quick(*client, server.port());
        client->query(QStringLiteral("127.0.0.1"));
        QVERIFY(spin([&] { return server.requests() == 1; }, 2000));
        delete client;
        QTest::qWait(200); // the reply comes to no one
    }
};

int main(int argc, char **argv)
{
    g_noMounts = privateMounts(); // before any thread
    QApplication app(argc, argv);
    TestSntp test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sntp.moc"
