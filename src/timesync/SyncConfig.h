#pragma once
#include <QStringList>
#include <functional>

// Where the sync window connects and how it measures time passing. The
// program uses the defaults; tests point it at their own loopback server.
struct SyncConfig
{
    QStringList servers;   // in list order, the first is the default
    quint16 port = 13;     // daytime protocol
    int timeoutMs = 15000; // a server that neither answers nor closes
    std::function<qint64()> monotonicMs;
};

SyncConfig DefaultSyncConfig();
SyncConfig &Sync();
