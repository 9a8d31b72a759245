#include "support/ErrorReport.h"

#include "BuildConfig.h"
#include "support/AppPaths.h"
#include "support/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {
QPointer<QObject> g_owner;
} // namespace

void SetReportOwner(QObject *owner)
{
    g_owner = owner;
}

QString ErrorLogLine(const QTime &time, const Failure &failure, const QString &context)
{
    return time.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(" Error ") +
           QString::number(failure.number) + QStringLiteral(" in ") + context +
           QStringLiteral(" - ") + failure.description;
}

QString ErrorTitle(const QString &exeBaseName, const Failure &failure, const QString &context)
{
    return QCoreApplication::translate("ErrorReport", "%1 Error %2 in %3")
        .arg(exeBaseName, QString::number(failure.number), context);
}

QString ErrorText(const Failure &failure)
{
    // The log keeps the description in English; the box shows it translated
    // where it is one of the program's own (marked with the context "Failure").
    return QCoreApplication::translate(
               "ErrorReport",
               "The following error has occured:\r\n[ %1 ]\rPlease report errors to %2\r\n")
        .arg(QCoreApplication::translate("Failure", failure.description.toUtf8().constData()),
             QString::fromUtf8(BuildConfig::SupportMail));
}

void AppendLogLine(const QString &fileName, const QString &line)
{
    QFile log(AppPaths::WriteTarget(u'\\' + fileName));
    // A log that cannot be written must not turn one failure into another;
    // the message box still tells the user.
    if (!log.open(QIODevice::Append | QIODevice::WriteOnly)) return;
    log.write((line + QStringLiteral("\r\n")).toUtf8());
}

void ReportError(QString &context, const Failure &failure, const QObject *window)
{
    if (context.isEmpty()) context = QStringLiteral("Unknown");
    if (failure.number == Err::None || failure.number == Err::ResumeWithoutError) return;
    Platform &p = platform();
    AppendLogLine(QStringLiteral("ErrorLog.txt"), ErrorLogLine(p.now().time(), failure, context));
    const QString exe = QFileInfo(p.executablePath()).completeBaseName();
    // Only a window can own a box; a trap may serve any object.
    QObject *owner =
        window && window->isWidgetType() ? const_cast<QObject *>(window) : g_owner.data();
    p.messageBox(owner, ErrorText(failure), ErrorTitle(exe, failure, context), MsgIcon::Critical,
                 MsgButtons::Ok);
    p.resetPointer();
}
