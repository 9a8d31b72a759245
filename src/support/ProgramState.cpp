/*
 * Keeps the single ProgramState, built on first use; a reset assigns over it, so references stay
 * valid.
 */
#include "support/ProgramState.h"

namespace {
ProgramState &instance()
{
    static ProgramState state;
    return state;
}
} // namespace

ProgramState &State()
{
    return instance();
}
void ResetState()
{
    instance() = ProgramState{};
}
