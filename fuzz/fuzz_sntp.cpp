// An SNTP reply: whatever a server sends, it is parsed exactly when it holds
// a whole packet, its fields are its bytes, it is accepted for the request it
// names exactly when every check passes and never for another request (a
// kiss-o'-death naming another request is no kiss), and its timestamps come
// back within 68 years of this clock and convert back to themselves.
//
// Input: the datagram; its first 8 bytes also give this clock's time (within
// about 300 years of 1970).
#include "FuzzSupport.h"
#include "timesync/SntpPacket.h"

#include <QtEndian>

namespace {
constexpr qint64 Million = 1000000;
constexpr qint64 HalfRangeUs = (1LL << 31) * Million;

void checkTimestamp(quint64 ntp, qint64 pivot)
{
    const qint64 us = Sntp::FromNtp(ntp, pivot);
    FUZZ_CHECK(us - pivot >= -HalfRangeUs - Million && us - pivot <= HalfRangeUs + Million,
               QStringLiteral("%1 taken %2 us from the pivot").arg(ntp).arg(us - pivot));
    // Back to within the microsecond's rounding, seconds and era alike.
    const qint64 back = qint64(Sntp::ToNtp(us) - ntp);
    FUZZ_CHECK(qAbs(back) <= 2148, QStringLiteral("%1 came back off by %2").arg(ntp).arg(back));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray d(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Sntp::Reply> r = Sntp::Parse(d);
    FUZZ_CHECK(r.has_value() == (d.size() >= Sntp::PacketSize), QString::number(d.size()));
    qint64 pivot = 0;
    if (d.size() >= 8)
        pivot = qFromBigEndian<qint64>(d.constData()) % (300LL * 365 * 86400 * Million);
    checkTimestamp(d.size() >= 8 ? qFromBigEndian<quint64>(d.constData()) : 0, pivot);
    if (!r) return 0;

    const auto byte = [&](int i) { return int(quint8(d[i])); };
    FUZZ_CHECK(r->leap == byte(0) >> 6 && r->version == ((byte(0) >> 3) & 7) &&
                   r->mode == (byte(0) & 7) && r->stratum == byte(1),
               QStringLiteral("header"));
    FUZZ_CHECK(r->rootDelay == qFromBigEndian<quint32>(d.constData() + 4) &&
                   r->rootDispersion == qFromBigEndian<quint32>(d.constData() + 8) &&
                   r->referenceId == qFromBigEndian<quint32>(d.constData() + 12) &&
                   r->originate == qFromBigEndian<quint64>(d.constData() + 24) &&
                   r->receive == qFromBigEndian<quint64>(d.constData() + 32) &&
                   r->transmit == qFromBigEndian<quint64>(d.constData() + 40),
               QStringLiteral("fields"));

    const bool good = (r->version == 3 || r->version == 4) && r->mode == 4 && r->stratum >= 1 &&
                      r->stratum <= 15 && r->leap != 3 && r->rootDelay <= 0x10000 &&
                      r->rootDispersion <= 0x10000 && r->receive != 0 && r->transmit != 0;
    const Sntp::Refusal ours = Sntp::Check(*r, r->originate);
    FUZZ_CHECK((ours == Sntp::Refusal::None) == good, QString::number(int(ours)));
    FUZZ_CHECK(!Sntp::RefusalText(ours, *r).isEmpty() || good, QStringLiteral("no reason"));
    const Sntp::Refusal other = Sntp::Check(*r, r->originate ^ 1);
    FUZZ_CHECK(other != Sntp::Refusal::None && other != Sntp::Refusal::KissOfDeath,
               QString::number(int(other)));
    if (ours == Sntp::Refusal::KissOfDeath) {
        const QString code = Sntp::KissCode(r->referenceId);
        FUZZ_CHECK(!code.isEmpty() && code.size() <= 4 &&
                       Sntp::RefusalText(ours, *r).contains(code),
                   code);
    }
    checkTimestamp(r->receive, pivot);
    checkTimestamp(r->transmit, pivot);
    return 0;
}
