#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class QThread;

// The few socket calls the daytime client makes itself, on a non-blocking
// socket it watches with QSocketNotifier: Qt's own socket connects again,
// unseen, to a server that resets at once, and reports a reset like an
// orderly close. The platform backend defines them.
namespace TcpSocket {
inline constexpr qintptr None = -1;

// An address to connect to, as the system keeps it (a socket address with
// its port).
using Address = QByteArray;

// A host's addresses, looked up on a thread of its own; done() arrives on
// the thread that started it. It deletes itself once the system has
// answered; abandon() gives it up before: nothing more is told.
class Lookup : public QObject
{
    Q_OBJECT
public:
    static Lookup *Start(const QString &host, quint16 port);
    void abandon();

signals:
    // The addresses in the order to try them, or none and why.
    void done(const QList<TcpSocket::Address> &addresses, const QString &error);

private:
    Lookup() = default;
    void finished();

    QList<Address> m_addresses;
    QString m_error;
    bool m_abandoned = false;
};

struct Started
{
    qintptr socket = None;  // None: it failed at once, see error
    bool connected = false; // true: connected at once; otherwise wait until writable
    QString error;
};
Started Connect(const Address &address);

// Once a connecting socket is writable: how the connect ended.
enum class Outcome { Connected, Reset, Refused };
Outcome ConnectResult(qintptr socket, QString *error);

// Reads all that is waiting, up to room bytes in all, onto *data.
enum class Read { More, Closed, Reset, Full };
Read Receive(qintptr socket, QByteArray *data, qsizetype room, QString *error);

void Close(qintptr socket);
} // namespace TcpSocket
