#pragma once
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// The arithmetic of an SNTP exchange (client mode, version 4): the request,
// the reply's fields, its checks and the offset and delay of the four times.
namespace Sntp {
inline constexpr int PacketSize = 48;
inline constexpr int Version = 4;
inline constexpr int ClientMode = 3;
inline constexpr int ServerMode = 4;

// NTP counts seconds from 1900 in 32 bits, so the count starts again every
// 136 years (era 1 begins 2036-02-07 06:28:16 UTC); the fraction is 1/2^32 s.
inline constexpr qint64 NtpToUnixSeconds = 2208988800LL;

// A 64-bit NTP timestamp (seconds in the high half) of Unix microseconds.
quint64 ToNtp(qint64 unixUs);
// Unix microseconds of an NTP timestamp, taken in the era that puts it
// nearest the pivot (within 68 years of it): this computer's own time.
qint64 FromNtp(quint64 ntp, qint64 pivotUnixUs);

// A client request whose transmit field is the given timestamp.
QByteArray Request(quint64 transmit);

struct Reply
{
    int leap = 0;
    int version = 0;
    int mode = 0;
    int stratum = 0;
    quint32 rootDelay = 0;      // seconds in 16.16 fixed point
    quint32 rootDispersion = 0; // the same
    quint32 referenceId = 0;    // a kiss-o'-death's code when the stratum is 0
    quint64 originate = 0;
    quint64 receive = 0;
    quint64 transmit = 0;
};
// The fields of a reply; nothing when it is shorter than a packet.
std::optional<Reply> Parse(const QByteArray &datagram);

enum class Refusal {
    None,
    Truncated,
    Version,
    Mode,
    Originate,
    KissOfDeath,
    Unsynchronised,
    Stratum,
    RootDistance,
    NoTime,
    // The server says it held the request longer than the whole round trip.
    Impossible,
};
// Why a reply to the request sent with this transmit timestamp is not to be
// used, or Refusal::None.
Refusal Check(const Reply &reply, quint64 sentTransmit);
// The four characters of a kiss-o'-death code, printable ones only.
QString KissCode(quint32 referenceId);
// The reason as the user is told it.
QString RefusalText(Refusal refusal, const Reply &reply = {});

// Offset (the server's time less this clock's) and round-trip delay of one
// exchange, all in Unix microseconds: t1 sent, t2 received by the server, t3
// sent by it, t4 arrived.
struct Measurement
{
    qint64 offsetUs = 0;
    qint64 delayUs = 0;
};
Measurement Measure(qint64 t1, qint64 t2, qint64 t3, qint64 t4);
} // namespace Sntp
