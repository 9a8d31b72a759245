#pragma once
#include "support/Platform.h"
#include "timesync/SyncState.h"

#include <QDateTime>
#include <QTimeZone>

// The zone as the sync window reads it: minutes, west of Greenwich positive,
// UTC = local + bias + (daylight or standard) bias. Invalid when the zone
// cannot be read.
TimeZoneRecord TimeZoneRecordFor(const QTimeZone &zone, const QDateTime &at);

// The text before the first NUL; the whole text trimmed when it has none.
QString TrimAtNull(const QString &text);

// The eight lines of "System Time Zone Information", CR LF between them.
QString TimeZoneMessage(const SyncState &s);

extern const QString ZoneUnreadableText;
