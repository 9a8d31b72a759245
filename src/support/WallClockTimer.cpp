#include "support/WallClockTimer.h"

#include <QTimer>

void WallClockTimer::wakeAt(const QDateTime &when)
{
    m_aim = when;
    arm(when);
}

void WallClockTimer::stop()
{
    m_aim = QDateTime();
    disarm();
}

void WallClockTimer::reached()
{
    if (!m_aim.isValid()) return; // stopped while the wake was on its way
    m_aim = QDateTime();
    emit woke();
}

namespace {
class PreciseWallClockTimer : public WallClockTimer
{
public:
    explicit PreciseWallClockTimer(QObject *parent) : WallClockTimer(parent)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // The clock may stand a little short of the aim (its milliseconds
            // against the timer's): wait out the rest rather than wake early.
            if (QDateTime::currentMSecsSinceEpoch() < m_aimMs)
                arm(aim());
            else
                reached();
        });
    }

protected:
    void arm(const QDateTime &when) override
    {
        m_aimMs = when.toMSecsSinceEpoch();
        const qint64 left = m_aimMs - QDateTime::currentMSecsSinceEpoch();
        m_timer.start(int(qBound<qint64>(0, left, 24LL * 3600 * 1000)));
    }
    void disarm() override { m_timer.stop(); }

private:
    QTimer m_timer;
    qint64 m_aimMs = 0;
};
} // namespace

WallClockTimer *MakePreciseWallClockTimer(QObject *parent)
{
    return new PreciseWallClockTimer(parent);
}
