#pragma once
#include <QList>
#include <QStringList>

// The desktop's own date and time settings: candidates in order, program
// first, then its arguments.
QList<QStringList> DateTimeSettingsPrograms();
// Starts the first installed one directly, never through a shell. False
// when none is installed or it would not start.
bool StartDateTimeSettings();
