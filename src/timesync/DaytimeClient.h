#pragma once
#include "support/TcpSocket.h"
#include <QByteArray>

#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class QSocketNotifier;

// A daytime-protocol client: connects, sends nothing, and takes everything the
// server writes until it closes the connection. Asynchronous, on the thread
// that owns it; one connection at a time, and exactly one per connectTo: a
// connection the server resets is a failure, never tried again. A server that
// closes in order without a word has sent an empty reply.
class DaytimeClient : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype MaxReply = 4096;

    explicit DaytimeClient(QObject *parent = nullptr);
    ~DaytimeClient() override;

    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    void setTimeoutMs(int ms) { m_timeout.setInterval(ms); }
    int timeoutMs() const { return m_timeout.interval(); }
    // Monotonic milliseconds; the instant the first piece of a reply arrives.
    void setClock(std::function<qint64()> monotonicMs) { m_clock = std::move(monotonicMs); }

    // A connection is open or in progress.
    bool isOpen() const { return m_open; }
    // Starts a connection; an open one is closed first.
    void connectTo(const QString &host);
    // Ends the connection; nothing more is reported for it.
    void close();

signals:
    // The whole reply (at most MaxReply bytes) and the monotonic instant its
    // first piece arrived (that of the end when nothing came).
    void replied(const QString &reply, qint64 arrivedAtMs);
    // Connecting or receiving failed, or the time-out passed without a reply.
    void failed(const QString &reason);

private:
    void resolved(const QList<TcpSocket::Address> &addresses, const QString &error);
    void connectNext();
    void connectDone();
    void opened();
    void take();
    void finish();
    void fail(const QString &reason);
    void dropNotifier();
    void closeSocket();
    qint64 nowMs() const;

    // The socket is the client's own: Qt's would connect again, unseen, to a
    // server that resets at once, and reports a reset as an orderly close.
    bool m_open = false;
    quint64 m_attempt = 0; // each close ends an attempt
    TcpSocket::Lookup *m_lookup = nullptr;
    QList<TcpSocket::Address> m_addresses;
    QString m_lastError;
    qintptr m_fd = -1; // TcpSocket::None
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_reply;
    qint64 m_arrivedAt = -1;
    quint16 m_port = 13;
    QTimer m_timeout;
    std::function<qint64()> m_clock;
};
