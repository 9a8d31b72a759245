// The daytime protocol: cutting the time out of a reply, and the client
// against servers of the test's own on 127.0.0.1.
#include "TestEnv.h"
#include "support/ClockFormat.h"
#include "timesync/DaytimeClient.h"
#include "timesync/DaytimeReply.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

namespace {
// Checks FormatDateTime against literal replies and drives DaytimeClient over real loopback
// sockets. LoopbackServer plays the far end and Client records the outcome in signal spies. Server
// and test share one thread, so the server accepts and answers only while a QTRY_ macro or qWait
// runs the event loop. A test can therefore still set the server's fields after constructing it,
// then call connectTo, wait for done() and compare. The line below is the usual reply: 51 bytes,
// with the time at offset 16, after the newline, the day number and the date.
const QByteArray NistLine = "\n60303 04-12-25 10:20:30 00 0 0 716.2 UTC(NIST) * \n";

// A daytime server on loopback: writes its pieces, pausing between them, and
// closes unless told to keep the line open.
class LoopbackServer : public QObject
{
public:
    // Read when each timer fires, not copied on connection, so the list must not shrink while a
    // client is being served.
    QList<QByteArray> pieces;
    // Gap between pieces, counted from the connection: piece i goes out at i * pauseMs.
    int pauseMs = 0;
    bool closeAfter = true;
    // Negative means no reset. From 0 up, serve() takes the reset path and ignores pauseMs and
    // closeAfter.
    int resetAfterMs = -1; // after its pieces: end with a reset instead of closing
    int connections = 0;
    // Guarded pointers, because the sockets belong to the QTcpServer and may be deleted before a
    // test looks at them.
    QList<QPointer<QTcpSocket>> clients;

    explicit LoopbackServer(QList<QByteArray> p = {NistLine},
                            const QHostAddress &on = QHostAddress::LocalHost)
        : pieces(std::move(p))
    {
        // No port is given, so the system picks a free one and parallel runs don't collide. If
        // listening fails, port() stays 0, which ipv6Server uses to skip.
        m_server.listen(on);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // drained.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                clients << s;
                serve(s);
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    void serve(QTcpSocket *s)
    {
        if (resetAfterMs >= 0) {
            for (const QByteArray &piece : pieces)
                s->write(piece);
            // Pushes the pieces to the system now, because abort() throws away whatever is still
            // in Qt's write buffer.
            s->flush();
            const auto reset = [s] {
                // Linger switched on with zero seconds makes the close drop the connection at
                // once, so the client sees an error rather than an orderly end of stream.
                const linger now{1, 0}; // close with a reset, not a FIN
                ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
                s->abort();
            };
            if (resetAfterMs == 0)
                reset();
            else
                QTimer::singleShot(resetAfterMs, s, reset);
            // The orderly close below must not be scheduled as well.
            return;
        }
        for (int i = 0; i < pieces.size(); ++i) {
            const bool last = i + 1 == pieces.size();
            // The socket is the timer's context, so a pending piece is dropped if the socket is
            // destroyed first. With 5 ms pauses the 51 single bytes leave at 0, 5, ... 250 ms.
            QTimer::singleShot(i * pauseMs, s, [this, s, i, last] {
                s->write(pieces[i]);
                s->flush();
                // disconnectFromHost() first lets pending bytes go out, so the last piece is not
                // cut off.
                if (last && closeAfter) s->disconnectFromHost();
            });
        }
        // With no pieces the loop schedules nothing, so the close has to happen here.
        if (pieces.isEmpty() && closeAfter) s->disconnectFromHost();
    }
    QTcpServer m_server;
};

// Gets a port that was free a moment ago by listening on one and letting it go. A connection to it
// is refused unless another process takes the port in between.
quint16 refusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort(); // closed again when probe goes
}

// Pairs a client with spies on both of its outcomes. The spies are declared after the client
// because they connect to it while being constructed.
struct Client
{
    DaytimeClient client;
    QSignalSpy replies{&client, &DaytimeClient::replied};
    QSignalSpy failures{&client, &DaytimeClient::failed};
    explicit Client(quint16 port, int timeoutMs = 3000)
    {
        client.setPort(port);
        client.setTimeoutMs(timeoutMs);
    }
    // True on either outcome, so a test waiting for a reply stops early on a failure and then has
    // to check which one came.
    bool done() const { return replies.size() + failures.size() > 0; }
    // Gives an empty string both for an empty reply and for no reply, so tests where that matters
    // also compare replies.size().
    QString reply() const { return replies.value(0).value(0).toString(); }
};
} // namespace

class TestDaytime : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QTime>("time"); // invalid: no time in the reply
        QTest::newRow("NIST line") << QString::fromLatin1(NistLine) << QTime(10, 20, 30);
        QTest::newRow("NIST line without the blank after the time")
            << "\n60303 04-12-25 23:59:59" << QTime(23, 59, 59);
        QTest::newRow("midnight") << "\n60303 04-12-25 00:00:00 00 0" << QTime(0, 0, 0);
        QTest::newRow("date and time without the day number") << "04-12-25 10:20:30" << QTime();
        QTest::newRow("empty") << "" << QTime();
        // 16 characters, so the text ends just where the time would begin at offset 16.
        QTest::newRow("shorter than 17") << "\n60303 04-12-25 " << QTime();
        QTest::newRow("letters") << "\n60303 04-12-25 ab:cd:ef 00 0" << QTime();
        QTest::newRow("24:00:00") << "\n60303 04-12-25 24:00:00 00 0" << QTime();
        QTest::newRow("minute 60") << "\n60303 04-12-25 10:60:00 00 0" << QTime();
        QTest::newRow("one-digit hour") << "\n60303 04-12-25  1:20:30 00 0" << QTime();
        // The second blank sits at offset 16 and moves the time to 17, yet it is accepted: the
        // piece cut out must reach past eight characters before trimming.
        QTest::newRow("blank before the time is trimmed")
            << "\n60303 04-12-25  10:20:30" << QTime(10, 20, 30);
        // The day number is a digit short, so offset 16 falls on the second digit of the hour and
        // "0:20:30" is no valid time.
        QTest::newRow("time one place early") << "\n6030 04-12-25 10:20:30 0" << QTime();
    }
    void parse()
    {
        QFETCH(QString, reply);
        QFETCH(QTime, time);
        TestEnv env;
        QTime got;
        // The return value tells success and the time comes back through the pointer. An invalid
        // QTime in the row stands for an expected refusal.
        QCOMPARE(FormatDateTime(reply, &got), time.isValid());
        if (time.isValid()) {
            QCOMPARE(got, time);
            // A good reply must not raise a message; a bad one raises exactly one, checked below.
            QVERIFY(env.fake->messages.isEmpty());
            return;
        }
        QCOMPARE(env.fake->messages.size(), 1);
        const FakePlatform::Message &m = env.fake->messages.first();
        QCOMPARE(m.title, QStringLiteral("Horavell Error"));
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.text, QStringLiteral("Either the time retrieved is invalid or you are not "
                                        "connected to the internet.\rPlease ensure you are "
                                        "connected and try again."));
    }

    void longTimeTextHasNoZone()
    {
        const QString text = LongTimeText(QTime(14, 5, 9));
        // Minute and second digits are looked for singly because the layout follows the locale,
        // and the hour 14 may be shown as 2.
        QVERIFY2(text.contains(u'5') && text.contains(u'9'), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("UTC")));
        if (QLocale::system().name() == QStringLiteral("C"))
            QCOMPARE(text, QStringLiteral("14:05:09"));
    }

    void replyIsEverythingUntilTheServerCloses_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("one piece") << QList<QByteArray>{NistLine} << 0;
        // The cut falls inside the date, so neither piece holds a usable reply. The second leaves
        // at 300 ms, beyond the 250 ms limit set on the arrival.
        QTest::newRow("two pieces with a pause")
            << QList<QByteArray>{NistLine.left(12), NistLine.mid(12)} << 300;
        QTest::newRow("byte by byte") << [] {
            QList<QByteArray> bytes;
            for (char c : NistLine)
                bytes << QByteArray(1, c);
            return bytes;
        }() << 5;
    }
    void replyIsEverythingUntilTheServerCloses()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, pauseMs);
        LoopbackServer server(pieces);
        server.pauseMs = pauseMs;
        Client c(server.port());
        QElapsedTimer since;
        since.start();
        // Makes the arrival passed with replied() count milliseconds from the start of this test.
        c.client.setClock([&] { return since.elapsed(); });
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QVERIFY(c.client.isOpen());
        QTRY_VERIFY(c.done());
        QCOMPARE(c.failures.size(), 0);
        QCOMPARE(c.replies.size(), 1);
        QCOMPARE(c.reply(), QString::fromLatin1(NistLine));
        // The arrival is that of the first piece, not of the close.
        const qint64 arrived = c.replies.first().value(1).toLongLong();
        QVERIFY2(arrived < 250, qPrintable(QString::number(arrived)));
        QVERIFY(!c.client.isOpen());
    }

    void aNameIsLookedUpWithoutStallingTheWindow()
    {
        // "localhost" comes from the hosts file: no traffic leaves the machine.
        LoopbackServer server(QList<QByteArray>{NistLine});
        Client c(server.port());
        QElapsedTimer t;
        t.start();
        c.client.connectTo(QStringLiteral("localhost"));
        QVERIFY(t.elapsed() < 100); // looked up on a thread of its own
        QTRY_VERIFY(c.done());
        QCOMPARE(c.reply(), QString::fromLatin1(NistLine));

        // A lookup given up is never told.
        Client dropped(server.port());
        // The close comes before the event loop runs again, so a lookup result can only turn up
        // during the wait that follows, where it must be ignored.
        dropped.client.connectTo(QStringLiteral("localhost"));
        dropped.client.close();
        QTest::qWait(200);
        QVERIFY(!dropped.done());
    }

    void emptyReplyWhenTheServerClosesAtOnce()
    {
        LoopbackServer server(QList<QByteArray>{});
        Client c(server.port());
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(c.done());
        // An orderly close without data counts as a reply. The count is needed because reply()
        // would be empty without one too.
        QCOMPARE(c.replies.size(), 1);
        QCOMPARE(c.reply(), QString());
    }

    void silentServerTimesOut()
    {
        LoopbackServer server(QList<QByteArray>{});
        server.closeAfter = false;
        Client c(server.port(), 300);
        QElapsedTimer waited;
        waited.start();
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.failures.size(), 1);
        QCOMPARE(c.replies.size(), 0);
        // Ten milliseconds under the 300 ms limit, since timers may fire slightly early.
        QVERIFY(waited.elapsed() >= 290);
        QVERIFY(!c.client.isOpen());
        // The client must really drop the connection, which the server's own socket shows.
        QTRY_COMPARE(server.clients.first()->state(), QAbstractSocket::UnconnectedState);
    }

    void answerWithoutCloseIsTakenAtTheTimeOut()
    {
        LoopbackServer server;
        server.closeAfter = false;
        Client c(server.port(), 300);
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.replies.size(), 1);
        QCOMPARE(c.reply(), QString::fromLatin1(NistLine));
    }

    // A reset before anything was sent is a failed connection, not an empty
    // reply, and it is not tried again; after the line, the line is the reply.
    void resetServer_data()
    {
        QTest::addColumn<QList<QByteArray>>("pieces");
        QTest::addColumn<int>("resetAfterMs");
        QTest::addColumn<bool>("replies");
        QTest::newRow("at once") << QList<QByteArray>{} << 0 << false;
        QTest::newRow("once connected") << QList<QByteArray>{} << 50 << false;
        QTest::newRow("after the line") << QList<QByteArray>{NistLine} << 50 << true;
    }
    void resetServer()
    {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(int, resetAfterMs);
        QFETCH(bool, replies);
        LoopbackServer server(pieces);
        server.resetAfterMs = resetAfterMs;
        Client c(server.port());
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.replies.size(), replies ? 1 : 0);
        QCOMPARE(c.failures.size(), replies ? 0 : 1);
        if (replies) QCOMPARE(c.reply(), QString::fromLatin1(NistLine));
        QVERIFY(!c.client.isOpen());
        // Leaves time for a second attempt to reach the server, so the count of one proves there
        // was no retry.
        QTest::qWait(100);
        QCOMPARE(server.connections, 1);
    }

    void ipv6Server()
    {
        LoopbackServer server({NistLine}, QHostAddress::LocalHostIPv6);
        if (server.port() == 0) QSKIP("no IPv6 loopback");
        Client c(server.port());
        c.client.connectTo(QStringLiteral("::1"));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.reply(), QString::fromLatin1(NistLine));
    }

    void defaultTimeOutIsFifteenSeconds()
    {
        DaytimeClient client;
        QCOMPARE(client.timeoutMs(), 15000);
        QCOMPARE(client.port(), quint16(13));
    }

    void refusedPortFails()
    {
        Client c(refusedPort());
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.failures.size(), 1);
        QCOMPARE(c.replies.size(), 0);
    }

    void noHostFailsLater()
    {
        Client c(13);
        c.client.connectTo(QString());
        // The failure arrives through the event loop, so a caller is not called back while still
        // inside connectTo().
        QCOMPARE(c.failures.size(), 0); // never inside the call
        QTRY_COMPARE(c.failures.size(), 1);
        QVERIFY(!c.client.isOpen());
    }

    void endlessServerIsCutAtFourKilobytes()
    {
        // 51 + 10000 bytes are sent, and the reply holds the first 4096 of them.
        LoopbackServer server({NistLine + QByteArray(10000, 'x')});
        server.closeAfter = false;
        Client c(server.port());
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.replies.size(), 1);
        QCOMPARE(c.reply().size(), 4096);
        QVERIFY(c.reply().startsWith(QString::fromLatin1(NistLine)));
    }

    void newConnectionClosesTheOpenOne()
    {
        LoopbackServer silent(QList<QByteArray>{});
        silent.closeAfter = false;
        LoopbackServer answering;
        Client c(silent.port());
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        // Makes sure the first connection is established, so that the second call replaces an open
        // connection and not a mere attempt.
        QTRY_COMPARE(silent.connections, 1);
        // The new port counts from the next connectTo(); the first connection stays on the silent
        // server until then.
        c.client.setPort(answering.port());
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY(c.done());
        QCOMPARE(c.replies.size(), 1);
        QCOMPARE(c.reply(), QString::fromLatin1(NistLine));
        QTRY_COMPARE(silent.clients.first()->state(), QAbstractSocket::UnconnectedState);
        QTest::qWait(100); // nothing more arrives from the first connection
        QCOMPARE(c.replies.size() + c.failures.size(), 1);
    }

    void closedClientReportsNothing()
    {
        LoopbackServer server;
        server.pauseMs = 100;
        // Five bytes go out on connection and the rest 100 ms later, so the close falls in the
        // middle of a reply.
        server.pieces = {NistLine.left(5), NistLine.mid(5)};
        Client c(server.port());
        c.client.connectTo(QStringLiteral("127.0.0.1"));
        QTRY_COMPARE(server.connections, 1);
        c.client.close();
        // Outlasts the second piece, so a late reply or failure would show up.
        QTest::qWait(300);
        QVERIFY(!c.done());
    }
};

// Supplies main() and the application whose event loop the sockets and timers need. The moc
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDaytime)
#include "tst_daytime.moc"
