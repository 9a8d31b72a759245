/*
 * Queues a single finished signal, then deletes the object.
 */
#include "support/ClockWrite.h"

#include <QCoreApplication>

ClockWrite::ClockWrite(QObject *parent) : QObject(parent ? parent : QCoreApplication::instance())
{
}

void ClockWrite::finish(bool ok, const QString &reason)
{
    if (m_finishing) return;
    // Set before queuing, so a second call made meanwhile cannot report twice.
    m_finishing = true;
    QMetaObject::invokeMethod(
        this,
        [this, ok, reason] {
            emit finished(ok, reason);
            deleteLater();
        },
        Qt::QueuedConnection);
}
