#pragma once
#include "support/Platform.h"

#include <QDateTime>
#include <QTimeZone>

// A zone as the Windows record has it: minutes, west of Greenwich positive,
// UTC = local + bias + (daylight or standard) bias. Invalid when the zone
// cannot be read.
TimeZoneRecord TimeZoneRecordFor(const QTimeZone &zone, const QDateTime &at);
