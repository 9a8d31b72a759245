#include "timesync/SntpClient.h"

#include "support/Monotonic.h"
#include "support/UdpSocket.h"
#include "timesync/SntpPacket.h"

#include <QPointer>
#include <QRandomGenerator>
#include <QSocketNotifier>

namespace {
// Room for a reply with extension fields; only the first 48 bytes are read.
constexpr qsizetype MaxDatagram = 1024;

// Hosts that answered with a kiss-o'-death in this run, and what they said.
QHash<QString, QString> &KissedHosts()
{
    static QHash<QString, QString> hosts;
    return hosts;
}
} // namespace

SntpClient::SntpClient(QObject *parent) : QObject(parent)
{
    m_timeout.setSingleShot(true);
    m_spacing.setSingleShot(true);
    m_timeout.setTimerType(Qt::PreciseTimer);
    m_spacing.setTimerType(Qt::PreciseTimer);
    connect(&m_timeout, &QTimer::timeout, this, &SntpClient::timedOut);
    connect(&m_spacing, &QTimer::timeout, this, &SntpClient::spaced);
}

SntpClient::~SntpClient()
{
    close();
}

qint64 SntpClient::wallUs() const
{
    return m_wallUs ? m_wallUs() : WallClockUs();
}

qint64 SntpClient::nowMs() const
{
    return m_monotonicMs ? m_monotonicMs() : MonotonicMs();
}

void SntpClient::query(const QString &host)
{
    close();
    m_open = true;
    m_host = host.toLower();
    // Reported from the event loop, as every outcome is.
    if (host.isEmpty()) {
        failLater(tr("No server chosen."));
        return;
    }
    if (refused(host)) {
        failLater(KissedHosts().value(m_host));
        return;
    }
    m_lookup = TcpSocket::Lookup::Start(host, m_port);
    connect(m_lookup, &TcpSocket::Lookup::done, this, &SntpClient::resolved);
}

void SntpClient::failLater(const QString &reason)
{
    QTimer::singleShot(0, this, [this, reason, attempt = m_attempt] {
        if (attempt == m_attempt) fail(reason);
    });
}

void SntpClient::resolved(const QList<TcpSocket::Address> &addresses, const QString &error)
{
    m_lookup = nullptr;
    m_addresses = addresses;
    if (m_addresses.isEmpty()) {
        fail(error.isEmpty() ? tr("Host not found") : error);
        return;
    }
    if (openNext())
        sendRequest();
    else // no address could even be opened (no route, no IPv6)
        fail(m_lastError.isEmpty() ? tr("The server could not be reached.") : m_lastError);
}

bool SntpClient::refused(const QString &host)
{
    return KissedHosts().contains(host.toLower());
}

void SntpClient::forgetRefused()
{
    KissedHosts().clear();
}

bool SntpClient::openNext()
{
    while (!m_addresses.isEmpty()) {
        const UdpSocket::Opened opened = UdpSocket::Open(m_addresses.takeFirst());
        if (opened.socket == UdpSocket::None) {
            m_lastError = opened.error;
            continue;
        }
        Channel c;
        c.socket = opened.socket;
        c.notifier = new QSocketNotifier(c.socket, QSocketNotifier::Read, this);
        connect(c.notifier, &QSocketNotifier::activated, this,
                [this, socket = c.socket] { take(socket); });
        m_channels.append(c);
        return true;
    }
    return false;
}

void SntpClient::sendRequest()
{
    Sent s;
    s.t1Us = wallUs();
    s.leftUs = MonotonicUs();
    // T1 to the microsecond, and below it bits no one off the path can guess.
    s.transmit = Sntp::ToNtp(s.t1Us) ^ (QRandomGenerator::global()->generate() & 0x7ff);
    m_sent.append(s);
    ++m_requests;
    m_waiting = true;
    m_timeout.start(m_timeoutMs);
    m_spacing.start(m_spacingMs);
    QString error;
    // No room in the system's buffer is a lost datagram: the time-out tells.
    if (UdpSocket::Send(m_channels.last().socket, Sntp::Request(s.transmit), &error) ==
        UdpSocket::Outcome::Refused)
        channelFailed(error);
}

void SntpClient::take(qintptr socket)
{
    const QPointer<SntpClient> alive(this);
    const quint64 attempt = m_attempt;
    for (;;) {
        QByteArray datagram;
        QString error;
        const UdpSocket::Outcome got = UdpSocket::Receive(socket, &datagram, MaxDatagram, &error);
        // The arrival, before anything else is done with it.
        const qint64 arrivedUs = MonotonicUs();
        if (got == UdpSocket::Outcome::Empty) return;
        const bool current = !m_channels.isEmpty() && m_channels.last().socket == socket;
        if (got == UdpSocket::Outcome::Refused) {
            if (current) {
                channelFailed(error);
                return;
            }
            // An address given up before: its refusal comes too late to matter.
            for (qsizetype i = 0; i < m_channels.size(); ++i)
                if (m_channels[i].socket == socket) {
                    dropChannel(m_channels[i]);
                    m_channels.removeAt(i);
                    break;
                }
            return;
        }
        for (Channel &c : m_channels)
            if (c.socket == socket) c.heard = true;
        handle(datagram, arrivedUs, nowMs());
        if (!alive || attempt != m_attempt) return;
    }
}

void SntpClient::handle(const QByteArray &datagram, qint64 arrivedUs, qint64 arrivedMs)
{
    const std::optional<Sntp::Reply> reply = Sntp::Parse(datagram);
    if (!reply) {
        // Which request it answers cannot be told: the request's time-out ends it.
        m_refusal = Sntp::RefusalText(Sntp::Refusal::Truncated);
        return;
    }
    // Matched by its originate field, so a reply to an earlier request that
    // comes late still counts.
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_sent.size(); ++i)
        if (m_sent[i].transmit == reply->originate) index = i;
    if (index < 0) {
        const quint64 last = m_sent.isEmpty() ? 0 : m_sent.last().transmit;
        // Its originate differs from every transmit: that, if nothing before it.
        m_refusal = Sntp::RefusalText(Sntp::Check(*reply, last), *reply);
        return;
    }
    Sent &sent = m_sent[index];
    if (sent.answered) return; // a copy
    sent.answered = true;
    const bool current = index == m_sent.size() - 1;
    const Sntp::Refusal refusal = Sntp::Check(*reply, sent.transmit);
    if (refusal == Sntp::Refusal::KissOfDeath) {
        const QString reason = Sntp::RefusalText(refusal, *reply);
        KissedHosts().insert(m_host, reason);
        fail(reason);
        return;
    }
    if (refusal != Sntp::Refusal::None) {
        m_refusal = Sntp::RefusalText(refusal, *reply);
        if (current) requestEnded();
        return;
    }
    // T4 on the wall clock of T1, by the time that really passed: a step of
    // the clock meanwhile changes nothing.
    const qint64 t4 = sent.t1Us + (arrivedUs - sent.leftUs);
    const qint64 t2 = Sntp::FromNtp(reply->receive, sent.t1Us);
    const qint64 t3 = Sntp::FromNtp(reply->transmit, sent.t1Us);
    const Sntp::Measurement m = Sntp::Measure(sent.t1Us, t2, t3, t4);
    // A negative delay would win the least-delay choice with a made-up offset.
    if (t3 < t2 || m.delayUs < 0) {
        m_refusal = Sntp::RefusalText(Sntp::Refusal::Impossible, *reply);
        if (current) requestEnded();
        return;
    }
    SntpSample sample;
    sample.offsetUs = m.offsetUs;
    sample.delayUs = m.delayUs;
    sample.arrivedAtMs = arrivedMs;
    sample.stratum = reply->stratum;
    if (m.delayUs < m_goodDelayUs) {
        finish(sample);
        return;
    }
    if (!m_best || sample.delayUs < m_best->delayUs) m_best = sample;
    if (current) requestEnded();
}

void SntpClient::timedOut()
{
    if (!m_open || !m_waiting) return;
    // An address that has said nothing at all: the next request goes to the
    // next one, where there is one. Its late replies are still taken.
    if (!m_channels.isEmpty() && !m_channels.last().heard && !m_addresses.isEmpty() &&
        m_requests < m_maxRequests)
        openNext(); // none opened: this one is asked again
    requestEnded();
}

void SntpClient::spaced()
{
    if (m_open && !m_waiting && m_requests < m_maxRequests) sendRequest();
}

void SntpClient::requestEnded()
{
    m_waiting = false;
    m_timeout.stop();
    if (m_requests >= m_maxRequests) {
        conclude();
        return;
    }
    if (!m_spacing.isActive()) sendRequest();
}

void SntpClient::channelFailed(const QString &error)
{
    // The address refused or cannot be reached: its request is void, and the
    // same request goes to the next address at once.
    m_lastError = error;
    m_waiting = false;
    m_timeout.stop();
    m_spacing.stop();
    --m_requests;
    dropChannel(m_channels.last());
    m_channels.removeLast();
    if (openNext()) {
        sendRequest();
        return;
    }
    if (m_best) {
        finish(*m_best);
        return;
    }
    fail(m_lastError.isEmpty() ? tr("The server could not be reached.") : m_lastError);
}

void SntpClient::conclude()
{
    if (m_best) {
        finish(*m_best);
        return;
    }
    fail(m_refusal.isEmpty() ? tr("The server did not answer in time.") : m_refusal);
}

void SntpClient::finish(const SntpSample &sample)
{
    if (!m_open) return;
    close();
    emit measured(sample);
}

void SntpClient::fail(const QString &reason)
{
    if (!m_open) return;
    close();
    emit failed(reason);
}

void SntpClient::dropChannel(Channel &c)
{
    // Possibly from inside its own signal: deleted once that has returned.
    if (c.notifier) {
        c.notifier->setEnabled(false);
        c.notifier->deleteLater();
        c.notifier = nullptr;
    }
    UdpSocket::Close(c.socket);
    c.socket = UdpSocket::None;
}

void SntpClient::close()
{
    m_open = false;
    ++m_attempt;
    m_timeout.stop();
    m_spacing.stop();
    if (m_lookup) {
        m_lookup->disconnect(this);
        m_lookup->abandon();
    }
    m_lookup = nullptr;
    m_addresses.clear();
    for (Channel &c : m_channels)
        dropChannel(c);
    m_channels.clear();
    m_sent.clear();
    m_requests = 0;
    m_waiting = false;
    m_best.reset();
    m_refusal.clear();
    m_lastError.clear();
}
