#include "timesync/SyncConfig.h"

#include "BuildConfig.h"
#include "support/Monotonic.h"

SyncConfig DefaultSyncConfig()
{
    SyncConfig c;
    for (const char *host : BuildConfig::TimeServers)
        c.servers << QString::fromUtf8(host);
    c.monotonicMs = &MonotonicMs;
    return c;
}

SyncConfig &Sync()
{
    static SyncConfig config = DefaultSyncConfig();
    return config;
}
