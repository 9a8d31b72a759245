/*
 * Gives every alarm that rings an object of its own, a child of the ringer, which looks after its
 * sound, box and notification. The first answer counts: dismissing ends the object, snoozing keeps
 * it waiting on a timer and then rings the alarm through a new one. m_sounding names the one whose
 * sound plays, so an older alarm cannot silence a newer. Separately, started() and ticked()
 * compare the clock with the last time seen and tell the alarms missed between.
 */
#include "app/AlarmRinger.h"

#include "settings/Settings.h"
#include "support/Failure.h"
#include "support/Platform.h"
#include "support/WallClockTimer.h"

namespace {
// Catches Failure, so a setting that cannot be read does not keep an alarm from ringing.
template <class Rule> auto readOr(const Rule &rule, decltype(rule.read()) fallback)
{
    try {
        return rule.read();
    } catch (const Failure &) {
        return fallback;
    }
}

QString boxTitle(const QString &time)
{
    return AlarmRinger::tr("Horavell Alarm Notification - ") + time;
}
} // namespace

// One alarm from its ring to its answer, or to the end of its snooze.
class AlarmRinger::Ringing : public QObject
{
public:
    Ringing(AlarmRinger *ringer, const AlarmRing &alarm) : QObject(ringer), m_alarm(alarm)
    {
        m_ringMinutes = readOr(Read::AlarmRingMinutes, 0);
        m_snoozeMinutes = readOr(Read::AlarmSnoozeMinutes, 10);
        m_notify = readOr(BoolReader(Keys::AlarmNotify), true);
    }
    ~Ringing() override
    {
        // Another alarm may have taken over the sound since; its entry stays.
        ringer()->m_sounding = ringer()->m_sounding == this ? nullptr : ringer()->m_sounding;
        delete m_box.data();
        delete m_notice.data();
    }

    void start()
    {
        Platform &p = platform();
        // A new alarm cuts off one still playing; an empty name plays the desktop's alarm.
        if (m_ringMinutes > 0) {
            p.loopSound(m_alarm.sound);
            auto *limit = p.makeWallClockTimer(this);
            connect(limit, &WallClockTimer::woke, this, [this] { silence(); });
            // For 5 minutes it wakes 300 seconds from now; the sound ends then, but the box stays
            // open to be answered.
            limit->wakeAt(p.now().addSecs(qint64(m_ringMinutes) * 60));
        } else {
            p.playSound(m_alarm.sound);
        }
        // Set before the box and the notification exist, so that an answer from either finds the
        // sound to stop.
        ringer()->m_sounding = this;
        // The callbacks may be called after this object is gone, so they hold a QPointer and test
        // it first.
        const QPointer<Ringing> self(this);
        // A sound that repeats needs a box to answer it by, whatever else is there.
        if (m_ringMinutes > 0 || !m_alarm.message.isEmpty())
            m_box = p.showAlarmBox(ringer()->m_owner,
                                   m_alarm.message.isEmpty() ? m_alarm.time : m_alarm.message,
                                   boxTitle(m_alarm.time), [self](AlarmAnswer a) {
                                       if (self) self->answer(a == AlarmAnswer::Snooze);
                                   });
        if (m_notify)
            m_notice = p.notify({tr("Alarm ") + m_alarm.time,
                                 m_alarm.message,
                                 {{QStringLiteral("snooze"), tr("Snooze")},
                                  {QStringLiteral("dismiss"), tr("Dismiss")}},
                                 true},
                                [self](const QString &action) {
                                    if (!self) return;
                                    if (action == QLatin1String("snooze"))
                                        self->answer(true);
                                    else if (action == QLatin1String("dismiss"))
                                        self->answer(false);
                                    else
                                        self->noticeGone();
                                });
        // Nothing to answer by, as with RingMinutes 0, no message and Notify off: the object ends
        // without stopping the sound.
        if (!m_box && !m_notice) finish();
    }

    // Answered (and not snoozed), or gone without anything to answer by.
    bool done() const { return m_done; }

private:
    AlarmRinger *ringer() const { return static_cast<AlarmRinger *>(parent()); }

    void silence()
    {
        if (ringer()->m_sounding != this) return;
        ringer()->m_sounding = nullptr;
        platform().stopSound();
    }

    void answer(bool snooze)
    {
        if (m_answered) return;
        // Set before anything closes, so that a second answer, from the box or the notification,
        // is ignored.
        m_answered = true;
        silence();
        // The box may be telling its answer now: it goes once that is done.
        if (m_box) m_box->deleteLater();
        delete m_notice.data();
        if (!snooze) {
            finish();
            return;
        }
        Platform &p = platform();
        auto *again = p.makeWallClockTimer(this);
        // finish() first marks this one done, so pending() counts the alarm once; the deletion
        // waits for the event loop, so m_alarm is still there to be copied.
        connect(again, &WallClockTimer::woke, this, [this] {
            finish();
            ringer()->ring(m_alarm);
        });
        again->wakeAt(p.now().addSecs(qint64(m_snoozeMinutes) * 60));
    }

    // The notification expired or never showed: the box, if any, still answers.
    void noticeGone()
    {
        if (m_notice) m_notice->deleteLater();
        // A snoozed alarm has lost its box too, but has to live on until its timer wakes.
        if (!m_box && !m_answered) finish();
    }

    void finish()
    {
        // deleteLater leaves the object among the ringer's children for a while; the flag keeps
        // pending() from counting it.
        m_done = true;
        deleteLater();
    }

    AlarmRing m_alarm;
    int m_ringMinutes = 0;
    int m_snoozeMinutes = 10;
    bool m_notify = true;
    bool m_answered = false;
    bool m_done = false;
    QPointer<QObject> m_box, m_notice;
};

AlarmRinger::AlarmRinger(QObject *owner) : QObject(owner), m_owner(owner)
{
}

// The children are deleted here and not left to QObject, whose own clean-up runs after the members
// are gone: ~Ringing still uses m_sounding.
AlarmRinger::~AlarmRinger()
{
    // The alarms still open go with the program: their boxes and notifications close.
    qDeleteAll(findChildren<Ringing *>(Qt::FindDirectChildrenOnly));
    for (const QPointer<QObject> &n : std::as_const(m_missedNotices))
        delete n.data();
}

void AlarmRinger::ring(const AlarmRing &alarm)
{
    (new Ringing(this, alarm))->start();
    // Rung, so never told as missed after a crash.
    m_lastSeen.store(platform().now());
}

void AlarmRinger::tellMissed(const QList<MissedAlarm> &missed)
{
    if (!readOr(BoolReader(Keys::AlarmNotify), true)) return;
    // Drops the entries whose notification no longer exists, so the list does not keep growing.
    m_missedNotices.removeAll(nullptr);
    for (const MissedAlarm &m : missed)
        m_missedNotices.append(platform().notify(
            {tr("Missed alarm ") + m.time, m.message, {}, false}, [](const QString &) {}));
}

void AlarmRinger::started(const QDateTime &now)
{
    const std::optional<QDateTime> seen = LastSeen::stored();
    if (seen && m_plans) tellMissed(MissedAlarms(*seen, now, m_plans(), FirstTickCoversMs));
}

void AlarmRinger::ticked(const QDateTime &now)
{
    const std::optional<QDateTime> before = m_lastSeen.tick(now);
    // Until setPlans is called m_plans is empty, and calling it would throw.
    if (before && m_plans) tellMissed(MissedAlarms(*before, now, m_plans()));
}

int AlarmRinger::pending() const
{
    int n = 0;
    for (const Ringing *r : findChildren<Ringing *>(Qt::FindDirectChildrenOnly))
        if (!r->done()) ++n;
    return n;
}
