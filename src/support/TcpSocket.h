#pragma once
#include <QByteArray>
#include <QHostAddress>
#include <QString>

// The few socket calls the daytime client makes itself, on a non-blocking
// socket it watches with QSocketNotifier: Qt's own socket connects again,
// unseen, to a server that resets at once, and reports a reset like an
// orderly close. The platform backend defines them.
namespace TcpSocket {
inline constexpr qintptr None = -1;

struct Started
{
    qintptr socket = None; // None: it failed at once, see error
    bool connected = false; // true: connected at once; otherwise wait until writable
    QString error;
};
Started Connect(const QHostAddress &address, quint16 port);

// Once a connecting socket is writable: how the connect ended.
enum class Outcome { Connected, Reset, Refused };
Outcome ConnectResult(qintptr socket, QString *error);

// Reads all that is waiting, up to room bytes in all, onto *data.
enum class Read { More, Closed, Reset, Full };
Read Receive(qintptr socket, QByteArray *data, qsizetype room, QString *error);

void Close(qintptr socket);
} // namespace TcpSocket
