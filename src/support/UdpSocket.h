#pragma once
#include "support/TcpSocket.h"

#include <QByteArray>
#include <QString>

// The socket calls of the SNTP client, on a non-blocking UDP socket it
// watches with QSocketNotifier. The socket is connected to the server's
// address, so only that address's datagrams arrive and the system reports a
// refusal (an ICMP port or host unreachable) as an error of the socket. The
// addresses are those of TcpSocket::Lookup. The platform backend defines them.
namespace UdpSocket {
inline constexpr qintptr None = -1;

struct Opened
{
    qintptr socket = None; // None: it failed, see error
    QString error;
};
Opened Open(const TcpSocket::Address &address);

// Refused: the address said no one listens there, or cannot be reached.
enum class Outcome { Done, Empty, Refused };

// Sends one datagram; Empty when the system had no room for it now.
Outcome Send(qintptr socket, const QByteArray &datagram, QString *error);

// Takes the next waiting datagram (at most room bytes of it) into *datagram;
// Empty when none waits.
Outcome Receive(qintptr socket, QByteArray *datagram, qsizetype room, QString *error);

void Close(qintptr socket);
} // namespace UdpSocket
