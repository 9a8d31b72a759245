#include "support/TcpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
QString errnoText(int e) { return QString::fromLocal8Bit(std::strerror(e)); }
} // namespace

namespace TcpSocket {

Started Connect(const QHostAddress &address, quint16 port)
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
    s.error = errnoText(errno);
    ::close(fd);
    return s;
}

Outcome ConnectResult(qintptr socket, QString *error)
{
    int e = 0;
    socklen_t size = sizeof e;
    if (::getsockopt(int(socket), SOL_SOCKET, SO_ERROR, &e, &size) != 0)
        e = errno;
    if (e == 0)
        return Outcome::Connected;
    *error = errnoText(e);
    return e == ECONNRESET ? Outcome::Reset : Outcome::Refused;
}

Read Receive(qintptr socket, QByteArray *data, qsizetype room, QString *error)
{
    char piece[1024];
    while (data->size() < room) {
        const ssize_t n = ::recv(int(socket), piece, sizeof piece, 0);
        if (n > 0) {
            data->append(piece, qMin<qsizetype>(n, room - data->size()));
            continue;
        }
        if (n == 0)
            return Read::Closed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return Read::More;
        *error = errnoText(errno);
        return Read::Reset;
    }
    return Read::Full;
}

void Close(qintptr socket)
{
    if (socket != None)
        ::close(int(socket));
}

} // namespace TcpSocket
