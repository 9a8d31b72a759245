#include "timesync/SyncConfig.h"

#include "BuildConfig.h"
#include "support/Platform.h"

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

QList<QStringList> DateTimeSettingsPrograms()
{
    return {
        {QStringLiteral("gnome-control-center"), QStringLiteral("datetime")},
        {QStringLiteral("budgie-control-center"), QStringLiteral("datetime")},
        {QStringLiteral("cinnamon-settings"), QStringLiteral("calendar")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_clock")},
        {QStringLiteral("systemsettings5"), QStringLiteral("clock")},
        {QStringLiteral("kcmshell6"), QStringLiteral("kcm_clock")},
        {QStringLiteral("kcmshell5"), QStringLiteral("clock")},
        {QStringLiteral("lxqt-admin-time")},
        {QStringLiteral("time-admin")},
    };
}

bool StartDateTimeSettings()
{
    Platform &p = platform();
    for (const QStringList &candidate : DateTimeSettingsPrograms()) {
        if (p.programInstalled(candidate.first()))
            return p.startProgram(candidate.first(), candidate.mid(1));
    }
    return false;
}
