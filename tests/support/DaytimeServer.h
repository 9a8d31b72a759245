#pragma once
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <sys/socket.h>

inline const QByteArray NistLine = "\n60303 04-12-25 10:20:30 00 0 0 716.2 UTC(NIST) * \n";

// A daytime server on 127.0.0.1. By default it writes its line and closes;
// it can also stay silent, reset each connection before sending anything,
// or play a hostile peer: wait before its line, drip it a byte at a time,
// keep the line open after it, or end it with a reset.
class DaytimeServer : public QObject
{
public:
    QByteArray line = NistLine;
    bool silent = false;   // accepts and never writes
    bool reset = false;    // resets before sending anything
    int delayMs = 0;       // waits this long before the line
    int dripMs = 0;        // one byte of the line every dripMs
    bool keepOpen = false; // neither closes nor resets after the line
    bool resetAfterLine = false;
    int connections = 0;

    DaytimeServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                if (silent) continue;
                if (reset) {
                    resetNow(s);
                    continue;
                }
                QTimer::singleShot(delayMs, Qt::PreciseTimer, s, [this, s] { send(s, 0); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void stop() { m_server.close(); } // later connections are refused

private:
    static void resetNow(QTcpSocket *s)
    {
        const linger now{1, 0}; // close with a reset, not a FIN
        ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
        s->abort();
    }

    // Writes the line from byte `from` on: all of it, or one byte when dripping.
    void send(QTcpSocket *s, qsizetype from)
    {
        if (s->state() != QAbstractSocket::ConnectedState) return; // the client has gone
        const qsizetype n = dripMs > 0 ? qMin<qsizetype>(1, line.size() - from) : line.size();
        s->write(line.mid(from, n));
        s->flush();
        if (from + n < line.size()) {
            QTimer::singleShot(dripMs, Qt::PreciseTimer, s,
                               [this, s, next = from + n] { send(s, next); });
            return;
        }
        if (resetAfterLine)
            resetNow(s);
        else if (!keepOpen)
            s->disconnectFromHost();
    }

    QTcpServer m_server;
};
