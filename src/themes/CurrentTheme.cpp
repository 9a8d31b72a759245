/*
 * Holds the one theme state, built on first use and reset in place by assignment.
 */
#include "themes/CurrentTheme.h"

namespace {
ProgramTheme &instance()
{
    static ProgramTheme theme;
    return theme;
}
} // namespace

ProgramTheme &Theme()
{
    return instance();
}
void ResetTheme()
{
    instance() = ProgramTheme{};
}
