/*
 * Opens a desktop date and time tool by walking an ordered candidate list and asking the platform
 * layer which program is installed.
 */
#include "timesync/DateTimeSettings.h"

#include "support/Platform.h"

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
        // The first installed candidate settles the result, so a failed start does not move on to
        // later ones. A lone name such as "time-admin" gets an empty argument list.
        if (p.programInstalled(candidate.first()))
            return p.startProgram(candidate.first(), candidate.mid(1));
    }
    return false;
}
