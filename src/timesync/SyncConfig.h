#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The protocol a server of the list speaks.
enum class TimeProtocol { Daytime, Ntp };

// Where the sync window connects and how it measures time passing. The
// program uses the defaults; tests point it at their own loopback servers.
struct SyncConfig
{
    QStringList servers;           // in list order, the first is the default
    QList<TimeProtocol> protocols; // of each server; daytime past its end
    quint16 port = 13;             // daytime protocol
    int timeoutMs = 15000;         // a server that neither answers nor closes
    quint16 sntpPort = 123;
    int sntpTimeoutMs = 5000; // for each SNTP request
    // Between SNTP requests to one server; the national time service refuses
    // clients that ask its hosts more often.
    int spacingMs = 2000;
    int nistSpacingMs = 4000;
    std::function<qint64()> monotonicMs;
    // This computer's clock, microseconds since 1970 UTC: what SNTP measures.
    std::function<qint64()> wallClockUs;

    TimeProtocol protocol(int index) const { return protocols.value(index, TimeProtocol::Daytime); }
    int spacingFor(const QString &host) const;
};

SyncConfig DefaultSyncConfig();
SyncConfig &Sync();
