/*
 * Holds the program's one Platform; installPlatform must run before platform() is used, and
 * installing another destroys the previous one.
 */
#include "support/Platform.h"

#include <QtGlobal>

namespace {
std::unique_ptr<Platform> &slot()
{
    static std::unique_ptr<Platform> instance;
    return instance;
}
} // namespace

Platform &platform()
{
    Q_ASSERT_X(slot(), "platform()", "no platform installed");
    return *slot();
}

void installPlatform(std::unique_ptr<Platform> p)
{
    slot() = std::move(p);
}
