#pragma once
#include "support/TcpSocket.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

class QSocketNotifier;

// One measurement of this computer's clock against an SNTP server.
struct SntpSample
{
    qint64 offsetUs = 0;    // the server's time less this clock's: positive when this clock is slow
    qint64 delayUs = 0;     // the round trip, less the time the server held the request
    qint64 arrivedAtMs = 0; // the monotonic instant the chosen reply arrived
    int stratum = 0;
};

// An SNTP client (client mode, version 4, UDP): up to maxRequests requests
// per query, spaced apart, stopping at the first whose delay is short enough,
// else keeping the one with the least delay. Asynchronous, on the thread that
// owns it; one query at a time.
class SntpClient : public QObject
{
    Q_OBJECT
public:
    explicit SntpClient(QObject *parent = nullptr);
    ~SntpClient() override;

    void setPort(quint16 port) { m_port = port; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; } // for each request
    void setSpacingMs(int ms) { m_spacingMs = ms; } // between requests
    void setMaxRequests(int n) { m_maxRequests = n; }
    void setGoodDelayUs(qint64 us) { m_goodDelayUs = us; }
    // Monotonic milliseconds (the arrivedAtMs told), and this computer's wall
    // clock in microseconds since 1970 UTC, read as each request leaves (T1).
    // The arrival (T4) is T1 plus the time that really passed, taken to the
    // microsecond on the system's monotonic clock, whatever these two say.
    void setClock(std::function<qint64()> monotonicMs) { m_monotonicMs = std::move(monotonicMs); }
    void setWallClock(std::function<qint64()> utcUs) { m_wallUs = std::move(utcUs); }

    bool isOpen() const { return m_open; }
    // Starts a query; an open one is closed first.
    void query(const QString &host);
    // Ends the query; nothing more is reported for it.
    void close();
    // Hosts that answered with a kiss-o'-death: not asked again by this client.
    // The list is the program's: it outlives the client and the window.
    static bool refused(const QString &host);
    // Forgets them, as a new run of the program would (tests).
    static void forgetRefused();

signals:
    void measured(const SntpSample &sample);
    // No usable reply: the reason as the user is told it.
    void failed(const QString &reason);

private:
    // One request of the query: its transmit field, the wall clock when it
    // left (T1) and the monotonic instant it left.
    struct Sent
    {
        quint64 transmit = 0;
        qint64 t1Us = 0;
        qint64 leftUs = 0;
        bool answered = false;
    };
    struct Channel
    {
        qintptr socket = -1;
        QSocketNotifier *notifier = nullptr;
        bool heard = false; // a datagram came from it
    };

    void resolved(const QList<TcpSocket::Address> &addresses, const QString &error);
    bool openNext();
    void sendRequest();
    void take(qintptr socket);
    void handle(const QByteArray &datagram, qint64 arrivedUs, qint64 arrivedMs);
    void timedOut();
    void spaced();
    void requestEnded();
    void channelFailed(const QString &error);
    void conclude();
    void finish(const SntpSample &sample);
    void fail(const QString &reason);
    void failLater(const QString &reason);
    void dropChannel(Channel &channel);
    qint64 wallUs() const;
    qint64 nowMs() const;

    bool m_open = false;
    quint64 m_attempt = 0; // each close ends an attempt
    QString m_host;
    TcpSocket::Lookup *m_lookup = nullptr;
    QList<TcpSocket::Address> m_addresses; // not tried yet
    QString m_lastError;
    QList<Channel> m_channels; // the last is the one asked now
    QList<Sent> m_sent;
    int m_requests = 0;     // counted against maxRequests
    bool m_waiting = false; // the last request is neither answered nor timed out
    std::optional<SntpSample> m_best;
    QString m_refusal; // why the last reply was not used
    QTimer m_timeout;
    QTimer m_spacing;
    quint16 m_port = 123;
    int m_timeoutMs = 5000;
    int m_spacingMs = 2000;
    int m_maxRequests = 4;
    qint64 m_goodDelayUs = 50000;
    std::function<qint64()> m_monotonicMs;
    std::function<qint64()> m_wallUs;
};
