#pragma once
#include "app/Alarm.h"
#include "app/MissedAlarms.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

// Rings alarms: the sound (repeating for [Alarm] RingMinutes, once for 0),
// the box with OK and Snooze beside the owner, and a desktop notification
// ([Alarm] Notify). Answering one answers both: the sound stops, the other
// closes, and Snooze rings the alarm again after [Alarm] SnoozeMinutes.
// Timed on the wall clock of the platform.
class AlarmRinger : public QObject
{
    Q_OBJECT
public:
    // owner: the window the boxes stand beside.
    explicit AlarmRinger(QObject *owner);
    ~AlarmRinger() override;

    // Never raises: settings that do not read count as their defaults.
    void ring(const AlarmRing &alarm);
    // A notification "Missed alarm <time>" with its message for each.
    void tellMissed(const QList<MissedAlarm> &missed);

    // Missed alarms told and [Alarm] LastSeen kept. plans gives the alarms
    // that are on, asked only when missed ones are looked for.
    void setPlans(std::function<QList<AlarmPlan>()> plans) { m_plans = std::move(plans); }
    // At start-up, before the first tick: those missed since LastSeen.
    void started(const QDateTime &now);
    // Each tick, after the alarm check: those missed in a sleep or a step
    // forward the tick shows; LastSeen written as LastSeen::tick says.
    void ticked(const QDateTime &now);
    // At shut-down.
    void ending(const QDateTime &now) { m_lastSeen.store(now); }
    // Alarms rung or snoozed and not yet answered.
    int pending() const;

private:
    class Ringing;
    friend class Ringing;
    QPointer<QObject> m_owner;
    Ringing *m_sounding = nullptr; // whose sound plays
    QList<QPointer<QObject>> m_missedNotices;
    std::function<QList<AlarmPlan>()> m_plans;
    LastSeen m_lastSeen;
};
