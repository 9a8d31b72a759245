#pragma once
#include "TestFiles.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

inline QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Gives this process mounts of its own, which nothing outside it sees: as
// root, or as root of a user namespace of its own. Empty when it has them,
// else why not. Call it before any thread starts: unshare needs the process
// alone.
inline QString privateMounts()
{
    if (::geteuid() == 0) {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("no mount namespace of its own: ") + errnoText();
    } else {
        // An ordinary user is root of a user namespace of its own.
        const QByteArray uid = QByteArray::number(::geteuid()),
                         gid = QByteArray::number(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return QStringLiteral("no user namespace of its own: ") + errnoText();
        if (!TryWriteFile(QStringLiteral("/proc/self/setgroups"), "deny") ||
            !TryWriteFile(QStringLiteral("/proc/self/uid_map"), "0 " + uid + " 1") ||
            !TryWriteFile(QStringLiteral("/proc/self/gid_map"), "0 " + gid + " 1"))
            return QStringLiteral("the user namespace takes no map: ") + errnoText();
    }
    // Nothing mounted here reaches the rest of the system.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("mounts cannot be made private: ") + errnoText();
    return {};
}
