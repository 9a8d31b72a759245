#pragma once
#include "support/Failure.h"

#include <QObject>
#include <QString>
#include <QTime>

// The program's one failure report: a line in ErrorLog.txt and a message box.
// context is replaced by "Unknown" when empty, in the caller's variable too.
void ReportError(QString &context, const Failure &failure);
// The window the report's box stands above: the clock, which may be kept on top.
void SetReportOwner(QObject *owner);
// Appends line and CR LF to fileName in the application folder (or where the
// program's own files go when that folder cannot be written).
void AppendLogLine(const QString &fileName, const QString &line);

// The texts of a report, for the box and the log.
QString ErrorLogLine(const QTime &time, const Failure &failure, const QString &context);
QString ErrorTitle(const QString &exeBaseName, const Failure &failure, const QString &context);
QString ErrorText(const Failure &failure);
