#pragma once
#include <QTcpServer>
#include <QTcpSocket>

#include <sys/socket.h>

inline const QByteArray NistLine = "\n60303 04-12-25 10:20:30 00 0 0 716.2 UTC(NIST) * \n";

// A daytime server on 127.0.0.1 that writes its line and closes, stays
// silent, or resets each connection before sending anything.
class DaytimeServer : public QObject
{
public:
    QByteArray line = NistLine;
    bool silent = false;
    bool reset = false;
    int connections = 0;

    DaytimeServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                if (silent) continue;
                if (reset) {
                    const linger now{1, 0}; // close with a reset, not a FIN
                    ::setsockopt(int(s->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now,
                                 sizeof now);
                    s->abort();
                    continue;
                }
                s->write(line);
                s->disconnectFromHost();
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }
    void stop() { m_server.close(); } // later connections are refused

private:
    QTcpServer m_server;
};
