#include "support/linux/ToolQueue.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

ToolQueue::ToolQueue(QObject *parent) : QObject(parent), m_limit(new QTimer(this))
{
    m_limit->setSingleShot(true);
    connect(m_limit, &QTimer::timeout, this, [this] {
        if (m_current) m_current->kill();
    });
}

ToolQueue::~ToolQueue()
{
    // A QProcess destroyed while its program runs blocks until it is killed;
    // whoever owns the queue has had the chance to finish it.
    finish(0);
}

void ToolQueue::start(const QList<Run> &runs)
{
    m_queue += runs;
    if (!m_current) next();
}

void ToolQueue::next()
{
    while (!m_queue.isEmpty()) {
        const Run run = m_queue.takeFirst();
        const QString program =
            run.program.contains(u'/') ? run.program : QStandardPaths::findExecutable(run.program);
        if (program.isEmpty()) continue;
        auto *p = new QProcess(this);
        p->setStandardOutputFile(QProcess::nullDevice());
        p->setStandardErrorFile(QProcess::nullDevice());
        // Failing to start ends it too (errorOccurred, then no finished).
        connect(p, &QProcess::finished, this, &ToolQueue::ended);
        connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
            if (e == QProcess::FailedToStart && p == m_current) ended();
        });
        m_current = p;
        m_limit->start(ToolLimitMs);
        p->start(program, run.arguments);
        return;
    }
}

void ToolQueue::ended()
{
    if (!m_current) return;
    m_limit->stop();
    m_current->deleteLater();
    m_current = nullptr;
    next();
}

bool ToolQueue::finish(int msecs)
{
    const QDeadlineTimer deadline(msecs);
    while (m_current) {
        QProcess *p = m_current;
        const qint64 left = deadline.remainingTime();
        // Its end (finished, or errorOccurred for one that never started)
        // comes out of the wait and starts the next one.
        if (left != 0 && p->waitForFinished(int(left))) {
            if (m_current == p) ended();
            continue;
        }
        if (m_current != p) continue;
        if (p->state() == QProcess::NotRunning) {
            ended();
            continue;
        }
        m_queue.clear();
        m_limit->stop();
        p->disconnect(this);
        p->kill();
        p->waitForFinished(1000);
        delete p;
        m_current = nullptr;
        return false;
    }
    return true;
}
