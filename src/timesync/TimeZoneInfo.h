#pragma once
#include "support/Platform.h"
#include "timesync/SyncState.h"

// The text before the first NUL; the whole text trimmed when it has none.
QString TrimAtNull(const QString &text);

// The eight lines of "System Time Zone Information", CR LF between them.
QString TimeZoneMessage(const SyncState &s);

extern const QString ZoneUnreadableText;
