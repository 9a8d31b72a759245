#pragma once
#include "support/Failure.h"

#include <QObject>
#include <QString>
#include <QTime>

// The program's one failure report: a line in ErrorLog.txt and a message box.
// context is replaced by "Unknown" when empty, in the caller's variable too.
// The box opens over window, the one whose handler failed, or over the
// report owner when there is none or it has gone.
void ReportError(QString &context, const Failure &failure, const QObject *window = nullptr);
// The window reports without a window of their own belong to: the clock.
void SetReportOwner(QObject *owner);
// Appends line and CR LF to fileName in the application folder (or where the
// program's own files go when that folder cannot be written).
void AppendLogLine(const QString &fileName, const QString &line);

// The texts of a report, for the box and the log.
QString ErrorLogLine(const QTime &time, const Failure &failure, const QString &context);
QString ErrorTitle(const QString &exeBaseName, const Failure &failure, const QString &context);
QString ErrorText(const Failure &failure);
