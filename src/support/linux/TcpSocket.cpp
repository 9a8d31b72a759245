/*
 * Resolves host names and runs TCP sockets that never block the caller. A lookup collects raw
 * socket addresses on its own thread and reports them in one signal; one such address goes to
 * Connect, which may return with the attempt still under way. ConnectResult settles that attempt,
 * Receive drains what has arrived, and Close gives the descriptor back. Failures are told through
 * error texts and return values.
 */
#include "support/TcpSocket.h"

#include <QThread>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString errnoText(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}
} // namespace

namespace TcpSocket {

Lookup *Lookup::Start(const QString &host, quint16 port)
{
    auto *lookup = new Lookup;
    const QByteArray name = host.toUtf8();
    // getaddrinfo waits for the name service: on a thread of its own. The
    // lookup lives until that thread has ended, whoever gave it up.
    QThread *thread = QThread::create([lookup, name, port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        // Without a socket type the resolver would list the same address once for each type.
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const QByteArray service = QByteArray::number(port);
        const int r = ::getaddrinfo(name.constData(), service.constData(), &hints, &found);
        if (r != 0) {
            lookup->m_error = QString::fromLocal8Bit(::gai_strerror(r));
            return;
        }
        for (const addrinfo *a = found; a; a = a->ai_next)
            lookup->m_addresses << QByteArray(reinterpret_cast<const char *>(a->ai_addr),
                                              qsizetype(a->ai_addrlen));
        ::freeaddrinfo(found);
    });
    // The lookup belongs to the thread that called Start, so this is queued there and runs after
    // the worker's last write: the results need no lock, but that thread needs an event loop.
    connect(thread, &QThread::finished, lookup, &Lookup::finished);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return lookup;
}

void Lookup::abandon()
{
    // The resolver cannot be interrupted; this only silences the signal, and finished still
    // deletes the lookup.
    m_abandoned = true;
}

void Lookup::finished()
{
    if (!m_abandoned) emit done(m_addresses, m_error);
    deleteLater();
}

Started Connect(const Address &address)
{
    sockaddr_storage where{};
    // An IPv4 address fills 16 of the 128 bytes; the rest stay zero, and a longer array is cut to
    // fit.
    const socklen_t size = socklen_t(qMin<qsizetype>(address.size(), sizeof where));
    std::memcpy(&where, address.constData(), size);
    Started s;
    const int fd = ::socket(where.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        s.error = errnoText(errno);
        return s;
    }
    int r;
    do {
        r = ::connect(fd, reinterpret_cast<const sockaddr *>(&where), size);
    } while (r < 0 && errno == EINTR);
    if (r == 0 || errno == EINPROGRESS) {
        s.socket = fd;
        s.connected = r == 0;
        return s;
    }
    // Taken before close, which may overwrite errno.
    s.error = errnoText(errno);
    ::close(fd);
    return s;
}

Outcome ConnectResult(qintptr socket, QString *error)
{
    int e = 0;
    socklen_t size = sizeof e;
    // Reading SO_ERROR also clears it, so a second call would not see the same failure.
    if (::getsockopt(int(socket), SOL_SOCKET, SO_ERROR, &e, &size) != 0) e = errno;
    if (e == 0) return Outcome::Connected;
    *error = errnoText(e);
    return e == ECONNRESET ? Outcome::Reset : Outcome::Refused;
}

Read Receive(qintptr socket, QByteArray *data, qsizetype room, QString *error)
{
    char piece[1024];
    while (data->size() < room) {
        const ssize_t n = ::recv(int(socket), piece, sizeof piece, 0);
        if (n > 0) {
            // What exceeds room is dropped: with room 1500 and an empty array, pieces of 1024 and
            // 1024 bytes add 1024 and 476.
            data->append(piece, qMin<qsizetype>(n, room - data->size()));
            continue;
        }
        if (n == 0) return Read::Closed;
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return Read::More;
        *error = errnoText(errno);
        return Read::Reset;
    }
    return Read::Full;
}

void Close(qintptr socket)
{
    if (socket != None) ::close(int(socket));
}

} // namespace TcpSocket
