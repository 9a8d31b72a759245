#pragma once
#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>
#include <QtEndian>

#include <chrono>

// An SNTP server on 127.0.0.1 and, where it can be had, ::1, on one port
// (ephemeral unless given). Its clock is the computer's moved by a planted
// offset; each request is answered as the behaviour says. A delay is a round
// trip of that length, half each way: the reply leaves that much later, with
// its receive and transmit times said as a server that far away would.
class SntpServer : public QObject
{
public:
    enum class Behaviour {
        Good,
        KissOfDeath,    // stratum 0, the code in the reference id
        Unsynchronised, // leap indicator 3
        WrongMode,      // a client's packet
        WrongOriginate, // answers some other request
        Truncated,      // 40 bytes
        WrongVersion,   // version 2
        HighStratum,    // stratum 16
        RootDelay,      // root delay of 1.5 s
        HeldTooLong,    // says it held the request 10 s, longer than the round trip
        None,           // never answers
    };
    Behaviour behaviour = Behaviour::Good;
    qint64 offsetUs = 0; // the server's clock less the computer's
    int delayMs = 0;     // the round trip of every reply...
    QList<int> delaysMs; // ...or of the nth reply, while this list lasts
    QByteArray kissCode = "RATE";
    QList<qint64> receivedUs; // the computer's clock at each request

    explicit SntpServer(quint16 port = 0)
    {
        // Both on one port; a fixed port, or no ::1 at all, leaves 127.0.0.1 alone.
        for (int tries = 0; tries < 8; ++tries) {
            m_v4.close();
            m_v6.close();
            if (!m_v4.bind(QHostAddress::LocalHost, port)) break;
            if (m_v6.bind(QHostAddress::LocalHostIPv6, m_v4.localPort())) break;
            m_v6.close();
            if (port != 0) break;
        }
        for (QUdpSocket *s : {&m_v4, &m_v6})
            connect(s, &QUdpSocket::readyRead, this, [this, s] { take(s); });
        m_port = m_v4.localPort();
    }
    // No one listens there any more: a request to it is refused.
    void closeIpv4() { m_v4.close(); }
    void closeIpv6() { m_v6.close(); }
    bool listening() const { return m_v4.state() == QAbstractSocket::BoundState; }
    bool hasIpv6() const { return m_v6.state() == QAbstractSocket::BoundState; }
    quint16 port() const { return m_port; }
    int requests() const { return int(receivedUs.size()); }

    static qint64 nowUs()
    {
        using namespace std::chrono;
        return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    }
    // Unix microseconds as an NTP timestamp, done here on its own.
    static quint64 ntp(qint64 unixUs)
    {
        const qint64 s = unixUs / 1000000;
        const qint64 us = unixUs % 1000000;
        return (quint64(quint32(s + 2208988800LL)) << 32) + quint64((us << 32) / 1000000);
    }

private:
    void take(QUdpSocket *s)
    {
        while (s->hasPendingDatagrams()) {
            const QNetworkDatagram request = s->receiveDatagram();
            const qint64 at = nowUs();
            const int n = requests();
            receivedUs << at;
            if (behaviour == Behaviour::None || request.data().size() < 48) continue;
            const int delay = n < delaysMs.size() ? delaysMs[n] : delayMs;
            const QByteArray data = request.data();
            const QHostAddress to = request.senderAddress();
            const quint16 toPort = quint16(request.senderPort());
            const auto send = [this, s, data, to, toPort, at, delay] {
                const qint64 halfUs = qint64(delay) * 500;
                s->writeDatagram(reply(data, at + halfUs, nowUs() - halfUs), to, toPort);
            };
            if (delay > 0)
                QTimer::singleShot(delay, Qt::PreciseTimer, s, send);
            else
                send();
        }
    }

    QByteArray reply(const QByteArray &request, qint64 receivedUs, qint64 sentUs) const
    {
        QByteArray p(48, '\0');
        int leap = 0, version = 4, mode = 4, stratum = 2;
        quint32 rootDelay = 0x00000100, referenceId = 0x7f000001;
        switch (behaviour) {
        case Behaviour::KissOfDeath:
            leap = 3;
            stratum = 0;
            referenceId = qFromBigEndian<quint32>(kissCode.leftJustified(4, '\0').constData());
            break;
        case Behaviour::Unsynchronised:
            leap = 3;
            break;
        case Behaviour::WrongMode:
            mode = 3;
            break;
        case Behaviour::WrongVersion:
            version = 2;
            break;
        case Behaviour::HighStratum:
            stratum = 16;
            break;
        case Behaviour::RootDelay:
            rootDelay = 0x00018000;
            break;
        default:
            break;
        }
        p[0] = char((leap << 6) | (version << 3) | mode);
        p[1] = char(stratum);
        p[2] = 6;
        p[3] = char(-20);
        qToBigEndian<quint32>(rootDelay, p.data() + 4);
        qToBigEndian<quint32>(0x00000100, p.data() + 8);
        qToBigEndian<quint32>(referenceId, p.data() + 12);
        qToBigEndian<quint64>(ntp(receivedUs + offsetUs - 10000000), p.data() + 16);
        quint64 originate = qFromBigEndian<quint64>(request.constData() + 40);
        if (behaviour == Behaviour::WrongOriginate) originate += 1ull << 32;
        qToBigEndian<quint64>(originate, p.data() + 24);
        qToBigEndian<quint64>(
            ntp(receivedUs + offsetUs - (behaviour == Behaviour::HeldTooLong ? 10000000 : 0)),
            p.data() + 32);
        qToBigEndian<quint64>(ntp(sentUs + offsetUs), p.data() + 40);
        if (behaviour == Behaviour::Truncated) p.truncate(40);
        return p;
    }

    QUdpSocket m_v4, m_v6;
    quint16 m_port = 0;
};
