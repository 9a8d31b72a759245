#include "timesync/SyncConfig.h"

#include "BuildConfig.h"

#include <QElapsedTimer>

SyncConfig DefaultSyncConfig()
{
    SyncConfig c;
    for (const char *host : BuildConfig::TimeServers)
        c.servers << QString::fromUtf8(host);
    c.monotonicMs = [] {
        static QElapsedTimer since = [] {
            QElapsedTimer t;
            t.start();
            return t;
        }();
        return since.elapsed();
    };
    return c;
}

SyncConfig &Sync()
{
    static SyncConfig config = DefaultSyncConfig();
    return config;
}
