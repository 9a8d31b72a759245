#include "timesync/DaytimeClient.h"

#include "support/Monotonic.h"

#include <QHostInfo>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString errnoText(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

// A non-blocking connect to address:port; the descriptor, or -1 with errno set.
int startConnect(const QHostAddress &address, quint16 port, bool *done)
{
    sockaddr_storage where{};
    socklen_t size = 0;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&where);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6->sin6_addr, bytes.c, sizeof bytes.c);
        in6->sin6_scope_id = address.scopeId().toUInt();
        size = sizeof *in6;
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&where);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        in4->sin_addr.s_addr = htonl(address.toIPv4Address());
        size = sizeof *in4;
    }
    const int fd = ::socket(where.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int r;
    do {
        r = ::connect(fd, reinterpret_cast<const sockaddr *>(&where), size);
    } while (r < 0 && errno == EINTR);
    if (r == 0 || errno == EINPROGRESS) {
        *done = r == 0;
        return fd;
    }
    const int e = errno;
    ::close(fd);
    errno = e;
    return -1;
}
} // namespace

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
    m_lookup = QHostInfo::lookupHost(host, this, &DaytimeClient::resolved);
}

void DaytimeClient::resolved(const QHostInfo &info)
{
    if (info.lookupId() != m_lookup) return;
    m_lookup = -1;
    m_addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || m_addresses.isEmpty()) {
        fail(info.errorString());
        return;
    }
    connectNext();
}

void DaytimeClient::connectNext()
{
    // Addresses that refuse or cannot be reached are passed over; none of
    // them has been connected.
    while (!m_addresses.isEmpty()) {
        bool done = false;
        const int fd = startConnect(m_addresses.takeFirst(), m_port, &done);
        if (fd < 0) {
            m_lastError = errnoText(errno);
            continue;
        }
        m_fd = fd;
        if (done) {
            opened();
            return;
        }
        m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Write, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &DaytimeClient::connectDone);
        return;
    }
    fail(m_lastError.isEmpty() ? QStringLiteral("The server could not be reached.") : m_lastError);
}

void DaytimeClient::connectDone()
{
    int e = 0;
    socklen_t size = sizeof e;
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &e, &size) != 0) e = errno;
    dropNotifier();
    if (e == 0) {
        opened();
        return;
    }
    if (e == ECONNRESET) {
        // Connected, and reset at once: that was the one connection.
        fail(errnoText(e));
        return;
    }
    m_lastError = errnoText(e);
    closeSocket();
    connectNext();
}

void DaytimeClient::opened()
{
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &DaytimeClient::take);
}

void DaytimeClient::take()
{
    char piece[1024];
    for (;;) {
        const ssize_t n = ::recv(m_fd, piece, sizeof piece, 0);
        if (n > 0) {
            if (m_arrivedAt < 0) m_arrivedAt = nowMs();
            m_reply.append(piece, qMin<qsizetype>(n, MaxReply - m_reply.size()));
            // A server that goes on and on has said more than any time needs.
            if (m_reply.size() >= MaxReply) break;
            continue;
        }
        if (n == 0) break; // closed in order: the reply is complete
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return;
        // A reset after the server has spoken ends its reply; before, it is
        // a failed connection.
        if (m_reply.isEmpty()) {
            fail(errnoText(errno));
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
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

void DaytimeClient::close()
{
    m_open = false;
    ++m_attempt;
    m_timeout.stop();
    if (m_lookup >= 0) QHostInfo::abortHostLookup(m_lookup);
    m_lookup = -1;
    m_addresses.clear();
    closeSocket();
}
