/*
 * Converts between Unix microseconds and NTP timestamps, builds the request packet, and decodes
 * and judges the reply to it. The value given to Request must also be given to Check, which uses
 * it to tie a reply to its request. FromNtp turns the reply's receive and transmit times into the
 * t2 and t3 that Measure takes. The functions keep no state, and a bad reply comes back as an
 * empty result or a Refusal, which RefusalText puts into words.
 */
#include "timesync/SntpPacket.h"

#include <QCoreApplication>
#include <QtEndian>

namespace Sntp {
namespace {
constexpr qint64 Million = 1000000;
// 1.0 in 16.16 fixed point. A negative root delay, read unsigned, is at least 0x80000000 and so
// exceeds this limit too.
constexpr quint32 OneSecondShort = 1u << 16;

// C++ division rounds toward zero; this rounds down, so the remainder stays non-negative before
// 1970: -1 over Million gives -1, leaving 999999.
qint64 floorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Checks no bounds: Parse tests the size before any read.
quint32 read32(const QByteArray &d, int at)
{
    return qFromBigEndian<quint32>(d.constData() + at);
}

quint64 read64(const QByteArray &d, int at)
{
    return qFromBigEndian<quint64>(d.constData() + at);
}

QString tr(const char *text)
{
    return QCoreApplication::translate("Sntp", text);
}
} // namespace

quint64 ToNtp(qint64 unixUs)
{
    const qint64 seconds = floorDiv(unixUs, Million);
    const quint64 micros = quint64(unixUs - seconds * Million);
    // The era is dropped: only the 32 bits of seconds travel.
    const quint64 ntpSeconds = quint32(seconds + NtpToUnixSeconds);
    // Rounded to nearest: 500000 gives 2^31. Even 999999 stays below 2^32, so nothing carries into
    // the seconds.
    const quint64 fraction = ((micros << 32) + Million / 2) / Million;
    return (ntpSeconds << 32) + fraction;
}

qint64 FromNtp(quint64 ntp, qint64 pivotUnixUs)
{
    // From the pivot's whole second, exact in both counts, by the signed
    // difference of the two timestamps modulo 2^64.
    const qint64 pivotSeconds = floorDiv(pivotUnixUs, Million);
    const quint64 pivotNtp = quint64(pivotSeconds + NtpToUnixSeconds) << 32;
    // The wrap carries across an era: pivot second 0xffffffff and a timestamp of 0 differ by 2^32,
    // one second ahead.
    const qint64 diff = qint64(ntp - pivotNtp);
    const qint64 seconds = diff >> 32; // arithmetic: toward minus infinity
    const quint64 fraction = quint64(diff) & 0xffffffffu;
    // The fraction counts up from the floored second: a quarter second before the pivot gives
    // seconds -1 and micros 750000. Rounding may reach 1000000, which the sum below absorbs.
    const qint64 micros = qint64((fraction * Million + (1ull << 31)) >> 32);
    return (pivotSeconds + seconds) * Million + micros;
}

QByteArray Request(quint64 transmit)
{
    QByteArray p(PacketSize, '\0');
    p[0] = char((0 << 6) | (Version << 3) | ClientMode);
    qToBigEndian<quint64>(transmit, p.data() + 40);
    return p;
}

std::optional<Reply> Parse(const QByteArray &d)
{
    if (d.size() < PacketSize) return std::nullopt;
    Reply r;
    // Unsigned first, since char may be signed and a set top bit would make the leap negative.
    const quint8 first = quint8(d[0]);
    r.leap = first >> 6;
    r.version = (first >> 3) & 7;
    r.mode = first & 7;
    r.stratum = quint8(d[1]);
    r.rootDelay = read32(d, 4);
    r.rootDispersion = read32(d, 8);
    r.referenceId = read32(d, 12);
    r.originate = read64(d, 24);
    r.receive = read64(d, 32);
    r.transmit = read64(d, 40);
    return r;
}

Refusal Check(const Reply &r, quint64 sentTransmit)
{
    // A reply that answers no request of ours is no one's word, a kiss-o'-death
    // included.
    if (r.version != 3 && r.version != 4) return Refusal::Version;
    if (r.mode != ServerMode) return Refusal::Mode;
    if (r.originate != sentTransmit) return Refusal::Originate;
    // Tested before the leap, so a stratum 0 reply with leap 3 still counts as a kiss-o'-death.
    if (r.stratum == 0) return Refusal::KissOfDeath;
    if (r.leap == 3) return Refusal::Unsynchronised;
    if (r.stratum > 15) return Refusal::Stratum;
    // Root delay is signed in the format; a negative one is nonsense too.
    if (r.rootDelay > OneSecondShort || r.rootDispersion > OneSecondShort)
        return Refusal::RootDistance;
    if (r.transmit == 0 || r.receive == 0) return Refusal::NoTime;
    return Refusal::None;
}

QString KissCode(quint32 id)
{
    QString code;
    // High byte first: 0x52415445 reads "RATE".
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((id >> shift) & 0xff);
        if (c >= 0x21 && c <= 0x7e) code += QLatin1Char(c);
    }
    return code.isEmpty() ? QStringLiteral("?") : code;
}

QString RefusalText(Refusal refusal, const Reply &reply)
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::Truncated:
        return tr("The server's reply was cut short.");
    case Refusal::Version:
        return tr("The server replied in an unknown version of the protocol.");
    case Refusal::Mode:
        return tr("The server's reply was not that of a time server.");
    case Refusal::Originate:
        return tr("The server's reply did not answer the request sent.");
    case Refusal::KissOfDeath:
        return tr("The server refused to answer (%1); it is not asked again.")
            .arg(KissCode(reply.referenceId));
    case Refusal::Unsynchronised:
        return tr("The server's clock is not synchronised.");
    case Refusal::Stratum:
        return tr("The server's stratum (%1) is out of range.").arg(reply.stratum);
    case Refusal::RootDistance:
        return tr("The server's time is uncertain by more than a second.");
    case Refusal::NoTime:
        return tr("The server's reply holds no time.");
    case Refusal::Impossible:
        return tr("The server's reply took less time than the server says it held it.");
    }
    return {};
}

// Assumes equal travel both ways. With times 0, 150, 160 and 110 the offset is 100 and the delay
// 100. The delay is negative when the server claims to have held the request longer than the round
// trip.
Measurement Measure(qint64 t1, qint64 t2, qint64 t3, qint64 t4)
{
    Measurement m;
    // Halved with the sum, so an odd sum loses half a microsecond only.
    m.offsetUs = ((t2 - t1) + (t3 - t4)) / 2;
    m.delayUs = (t4 - t1) - (t3 - t2);
    return m;
}
} // namespace Sntp
