#include "timesync/SyncConfig.h"

#include "BuildConfig.h"
#include "support/Monotonic.h"

int SyncConfig::spacingFor(const QString &host) const
{
    const QString h = host.toLower();
    const bool nist = h == QStringLiteral("nist.gov") || h.endsWith(QStringLiteral(".nist.gov"));
    return nist ? nistSpacingMs : spacingMs;
}

SyncConfig DefaultSyncConfig()
{
    SyncConfig c;
    // The daytime servers keep the first indices: a stored choice means what
    // it meant before the NTP servers came.
    for (const char *host : BuildConfig::TimeServers) {
        c.servers << QString::fromUtf8(host);
        c.protocols << TimeProtocol::Daytime;
    }
    for (const char *host : BuildConfig::NtpServers) {
        c.servers << QString::fromUtf8(host);
        c.protocols << TimeProtocol::Ntp;
    }
    c.monotonicMs = &MonotonicMs;
    c.wallClockUs = &WallClockUs;
    return c;
}

SyncConfig &Sync()
{
    static SyncConfig config = DefaultSyncConfig();
    return config;
}
