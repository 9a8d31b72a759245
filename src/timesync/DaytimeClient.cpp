#include "timesync/DaytimeClient.h"

#include "support/Monotonic.h"
#include "support/TcpSocket.h"

#include <QSocketNotifier>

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
    return m_clock ? m_clock() : MonotonicMs();
}

void DaytimeClient::connectTo(const QString &host)
{
    close();
    m_open = true;
    m_reply.clear();
    m_arrivedAt = -1;
    m_lastError.clear();
    m_timeout.start();
    // Reported from the event loop, also for no name or a literal address.
    if (host.isEmpty()) {
        QTimer::singleShot(0, this, [this, attempt = m_attempt] {
            if (attempt == m_attempt) fail(QStringLiteral("No server chosen."));
        });
        return;
    }
    m_lookup = TcpSocket::Lookup::Start(host, m_port);
    connect(m_lookup, &TcpSocket::Lookup::done, this, &DaytimeClient::resolved);
}

void DaytimeClient::resolved(const QList<TcpSocket::Address> &addresses, const QString &error)
{
    m_lookup = nullptr;
    m_addresses = addresses;
    if (m_addresses.isEmpty()) {
        fail(error.isEmpty() ? QStringLiteral("Host not found") : error);
        return;
    }
    connectNext();
}

void DaytimeClient::connectNext()
{
    // Addresses that refuse or cannot be reached are passed over; none of
    // them has been connected.
    while (!m_addresses.isEmpty()) {
        const TcpSocket::Started started = TcpSocket::Connect(m_addresses.takeFirst());
        if (started.socket == TcpSocket::None) {
            m_lastError = started.error;
            continue;
        }
        m_fd = started.socket;
        if (started.connected) {
            opened();
            return;
        }
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Write, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &DaytimeClient::connectDone);
        return;
    }
    fail(m_lastError.isEmpty() ? QStringLiteral("The server could not be reached.") : m_lastError);
}

void DaytimeClient::connectDone()
{
    QString error;
    const TcpSocket::Outcome outcome = TcpSocket::ConnectResult(m_fd, &error);
    dropNotifier();
    if (outcome == TcpSocket::Outcome::Connected) {
        opened();
        return;
    }
    if (outcome == TcpSocket::Outcome::Reset) {
        // Connected, and reset at once: that was the one connection.
        fail(error);
        return;
    }
    m_lastError = error;
    closeSocket();
    connectNext();
}

void DaytimeClient::opened()
{
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DaytimeClient::take);
}

void DaytimeClient::take()
{
    const qsizetype before = m_reply.size();
    QString error;
    const TcpSocket::Read read = TcpSocket::Receive(m_fd, &m_reply, MaxReply, &error);
    if (m_reply.size() > before && m_arrivedAt < 0) m_arrivedAt = nowMs();
    switch (read) {
    case TcpSocket::Read::More:
        return;
    // A server that goes on and on has said more than any time needs.
    case TcpSocket::Read::Full:
    case TcpSocket::Read::Closed:
        break; // closed in order: the reply is complete
    case TcpSocket::Read::Reset:
        // A reset after the server has spoken ends its reply; before, it is
        // a failed connection.
        if (m_reply.isEmpty()) {
            fail(error);
            return;
        }
        break;
    }
    finish();
}

void DaytimeClient::finish()
{
    if (!isOpen()) return;
    const QString reply = QString::fromLatin1(m_reply);
    const qint64 at = m_arrivedAt >= 0 ? m_arrivedAt : nowMs();
    close();
    emit replied(reply, at);
}

void DaytimeClient::fail(const QString &reason)
{
    if (!isOpen()) return;
    close();
    emit failed(reason);
}

void DaytimeClient::dropNotifier()
{
    // Possibly from inside its own signal: deleted once that has returned.
    if (!m_notifier) return;
    m_notifier->setEnabled(false);
    m_notifier->deleteLater();
    m_notifier = nullptr;
}

void DaytimeClient::closeSocket()
{
    dropNotifier();
    TcpSocket::Close(m_fd);
    m_fd = TcpSocket::None;
}

void DaytimeClient::close()
{
    m_open = false;
    ++m_attempt;
    m_timeout.stop();
    if (m_lookup) {
        m_lookup->disconnect(this);
        m_lookup->abandon();
    }
    m_lookup = nullptr;
    m_addresses.clear();
    closeSocket();
}
