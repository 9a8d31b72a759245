/*
 * Counts a failed step; skipping is set before the report, whose box lets other events run.
 */
#include "support/Trap.h"

#include "support/ErrorReport.h"

void Trap::fail(const Failure &f)
{
    ++m_failures;
    if (m_kind == Kind::Network) m_skipping = true;
    if (m_kind != Kind::Silent) ReportError(m_context, f, m_window);
}
