/*
 * Sends and receives single datagrams on a non-blocking UDP socket tied to one peer. Open fixes
 * that peer, so Send and Receive need no address and the kernel passes on only the peer's
 * datagrams. Both return at once, and tell a socket that is not ready apart from a real failure.
 */
#include "support/UdpSocket.h"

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

UdpSocket::Outcome failure(QString *error)
{
    *error = errnoText(errno);
    return UdpSocket::Outcome::Refused;
}
} // namespace

namespace UdpSocket {

Opened Open(const TcpSocket::Address &address)
{
    sockaddr_storage where{};
    const socklen_t size = socklen_t(qMin<qsizetype>(address.size(), sizeof where));
    std::memcpy(&where, address.constData(), size);
    Opened o;
    const int fd = ::socket(where.ss_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        o.error = errnoText(errno);
        return o;
    }
    // A UDP connect only fixes the peer: it returns at once.
    int r;
    do {
        r = ::connect(fd, reinterpret_cast<const sockaddr *>(&where), size);
    } while (r < 0 && errno == EINTR);
    if (r < 0) {
        o.error = errnoText(errno);
        ::close(fd);
        return o;
    }
    o.socket = fd;
    return o;
}

Outcome Send(qintptr socket, const QByteArray &datagram, QString *error)
{
    for (;;) {
        const ssize_t n = ::send(int(socket), datagram.constData(), size_t(datagram.size()), 0);
        if (n >= 0) return Outcome::Done;
        if (errno == EINTR) continue;
        // Full buffers are no failure: nothing was sent, and the error text is left alone.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ENOBUFS) return Outcome::Empty;
        return failure(error);
    }
}

Outcome Receive(qintptr socket, QByteArray *datagram, qsizetype room, QString *error)
{
    // Gives recv room to write into; a longer datagram is cut to room bytes and its remainder
    // lost.
    datagram->resize(room);
    for (;;) {
        const ssize_t n = ::recv(int(socket), datagram->data(), size_t(room), 0);
        if (n >= 0) {
            // Zero is a valid length: an empty datagram is Done with an empty array, not a closed
            // connection as in TCP.
            datagram->resize(n);
            return Outcome::Done;
        }
        if (errno == EINTR) continue;
        datagram->clear();
        if (errno == EAGAIN || errno == EWOULDBLOCK) return Outcome::Empty;
        return failure(error);
    }
}

void Close(qintptr socket)
{
    if (socket != None) ::close(int(socket));
}

} // namespace UdpSocket
