#include "timesync/DaytimeClient.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTimer>

DaytimeClient::DaytimeClient(QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_timeout.setInterval(15000);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        // A server that answered but keeps the line open has said its time.
        if (!m_reply.isEmpty())
            finish();
        else
            fail(QStringLiteral("The server did not answer in time."));
    });
}

DaytimeClient::~DaytimeClient()
{
    close();
}

qint64 DaytimeClient::nowMs() const
{
    if (m_clock) return m_clock();
    static QElapsedTimer since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return since.elapsed();
}

void DaytimeClient::connectTo(const QString &host)
{
    close();
    m_reply.clear();
    m_arrivedAt = -1;
    m_socket = new QTcpSocket(this);
    QTcpSocket *socket = m_socket;
    connect(socket, &QTcpSocket::readyRead, this, &DaytimeClient::take);
    connect(socket, &QTcpSocket::disconnected, this, &DaytimeClient::finish);
    connect(socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The server closing after its line is the normal end of a reply.
        if (e == QAbstractSocket::RemoteHostClosedError)
            finish();
        else if (m_socket)
            fail(m_socket->errorString());
    });
    m_timeout.start();
    if (host.isEmpty()) {
        // Reported from the event loop, like any other failure to connect.
        QTimer::singleShot(0, socket, [this, socket] {
            if (m_socket == socket) fail(QStringLiteral("No server chosen."));
        });
        return;
    }
    socket->connectToHost(host, m_port, QIODevice::ReadOnly);
}

void DaytimeClient::close()
{
    m_timeout.stop();
    if (!m_socket) return;
    QTcpSocket *socket = m_socket;
    m_socket = nullptr;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool DaytimeClient::drain()
{
    const QByteArray piece = m_socket->readAll();
    if (!piece.isEmpty()) {
        if (m_arrivedAt < 0) m_arrivedAt = nowMs();
        m_reply += piece.left(MaxReply - m_reply.size());
    }
    return m_reply.size() >= MaxReply;
}

void DaytimeClient::take()
{
    // A server that goes on and on has said more than any time needs.
    if (m_socket && drain()) finish();
}

void DaytimeClient::finish()
{
    if (!m_socket) return;
    drain();
    const QString reply = QString::fromLatin1(m_reply);
    const qint64 at = m_arrivedAt >= 0 ? m_arrivedAt : nowMs();
    close();
    emit replied(reply, at);
}

void DaytimeClient::fail(const QString &reason)
{
    if (!m_socket) return;
    close();
    emit failed(reason);
}
