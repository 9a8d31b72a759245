#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QProcess;
class QTimer;

// The desktop's tools a registration runs to bring its databases up to date,
// one after another as separate processes, never through a shell, their
// output thrown away. The caller goes on at once: each one's end is a signal.
class ToolQueue : public QObject
{
public:
    struct Run
    {
        QString program; // a path, or a name looked up in PATH as the run starts
        QStringList arguments;
    };

    explicit ToolQueue(QObject *parent = nullptr);
    ~ToolQueue() override;

    // Queues the runs behind what is queued already; a program not installed is left out.
    void start(const QList<Run> &runs);
    bool running() const { return m_current != nullptr || !m_queue.isEmpty(); }
    // Waits up to msecs for the runs queued; whatever is left is killed then
    // and the rest dropped. True when all of them ended on their own.
    bool finish(int msecs);

    // The longest one tool may take before it is killed.
    static constexpr int ToolLimitMs = 20000;

private:
    void next();
    void ended();

    QList<Run> m_queue;
    QProcess *m_current = nullptr;
    QTimer *m_limit = nullptr;
};
