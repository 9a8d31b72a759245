#pragma once
#include <QtGlobal>

// Milliseconds on a clock that only runs forward, whatever is done to the
// computer's clock: for time that really passed.
qint64 MonotonicMs();
