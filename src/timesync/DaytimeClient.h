#pragma once
#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>

class QTcpSocket;

// A daytime-protocol client: connects, sends nothing, and takes everything the
// server writes until it closes the connection. Asynchronous, on the thread
// that owns it; one connection at a time.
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
    bool isOpen() const { return m_socket != nullptr; }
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
    bool drain(); // true when the cap is reached
    void take();
    void finish();
    void fail(const QString &reason);
    qint64 nowMs() const;

    QTcpSocket *m_socket = nullptr;
    QByteArray m_reply;
    qint64 m_arrivedAt = -1;
    quint16 m_port = 13;
    QTimer m_timeout;
    std::function<qint64()> m_clock;
};
