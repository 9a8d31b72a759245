#include "timesync/SyncController.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/Conversions.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/Trap.h"
#include "timesync/ClockError.h"
#include "timesync/DaytimeClient.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SntpClient.h"
#include "timesync/SyncConfig.h"
#include "timesync/TimeZoneInfo.h"
#include "timesync/UtcBias.h"

#include <QTimer>

#include <cstdlib>
#include <utility>

// The view keeps its texts in English; the window translates them as it shows them.
const QString SyncController::Caption = QStringLiteral(QT_TR_NOOP("Zazaze VodeRuzo"));
const QString SyncController::AutoSyncingCaption =
    QStringLiteral(QT_TR_NOOP("Zazaze VodeRuzo (Auto-Syncing)"));
const QString SyncController::SyncedCaption =
    QStringLiteral(QT_TR_NOOP("Zazaze VodeRuzo (Synced!)"));

namespace {
const char *const ErrorTitle = QT_TRANSLATE_NOOP("SyncController", "Horavell Error");
const char *const ConnectionFailedText =
    QT_TRANSLATE_NOOP("SyncController", "Connection to server failed. Please check your Internet "
                                        "connection then try a different server.");
const QString NotCalculated = QStringLiteral(QT_TRANSLATE_NOOP("SyncController", "Not Calculated"));

// The time of day of microseconds since 1970 UTC, to the millisecond.
QTime TimeOfDayUs(qint64 us)
{
    constexpr qint64 DayMs = 24LL * 3600 * 1000;
    const qint64 ms = us / 1000 - (us % 1000 < 0 ? 1 : 0);
    return QTime::fromMSecsSinceStartOfDay(int((ms % DayMs + DayMs) % DayMs));
}
} // namespace

SyncController::SyncController(QObject *parent) : QObject(parent), m_servers(Sync().servers)
{
    setObjectName(QStringLiteral("SyncController"));
    m_v.caption = Caption;
    m_client = new DaytimeClient(this);
    connect(m_client, &DaytimeClient::replied, this, &SyncController::replied);
    connect(m_client, &DaytimeClient::failed, this, [this] { failed(tr(ConnectionFailedText)); });
    m_sntp = new SntpClient(this);
    connect(m_sntp, &SntpClient::measured, this, &SyncController::measured);
    // The SNTP client words its failures for the user.
    connect(m_sntp, &SntpClient::failed, this, [this](const QString &reason) {
        failed(reason.isEmpty() ? tr(ConnectionFailedText) : reason);
    });

    tmrAutoSync = new QTimer(this);
    tmrAutoSync->setObjectName(QStringLiteral("tmrAutoSync"));
    tmrAutoSync->setInterval(1000);
    tmrAutoSync->setSingleShot(true);
    connect(tmrAutoSync, &QTimer::timeout, this, &SyncController::closeRequested);
}

SyncController::~SyncController()
{
    Unload();
}

void SyncController::Load()
{
    Trap trap(QStringLiteral("Atomic.Load"), Trap::Kind::Report, this);
    m_loaded = true;
    trap([&] {
        tmrATS = new PeriodicTimer(1000, true, this);
        tmrATS->setObjectName(QStringLiteral("tmrATS"));
        connect(tmrATS, &PeriodicTimer::Timer, this, &SyncController::Tick);
    });
    trap([&] {
        m_s.TimeRetrieved = false;
        m_s.TimeSynced = false;
        m_s.NewTime.clear();
    });
    trap([&] { ResetBias(); });
    // Where the system's time service keeps the clock, timedated refuses every
    // step: the window measures and says so, and leaves the clock alone.
    trap([&] {
        m_service = platform().timeService();
        showServiceNote();
        m_v.updateTip = m_service.keepsClock
                            ? tr("The system's time service keeps this clock: it refuses "
                                 "any other setting of it")
                            : QString();
    });
    m_v.server = -1;
    trap([&] {
        const qint16 index = Read::AtsServer.read();
        if (index >= m_servers.size())
            ::raise(Err::InvalidProperty,
                    QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Invalid property value")));
        m_v.server = index;
    });
    trap([&] { m_v.time = ClockText(platform().now().time()); });
    if (!trap.alive()) return; // ended under a report's box
    emit changed();
    trap([&] {
        if (State().OnStartup) Retrieve();
    });
}

void SyncController::Unload()
{
    if (!m_loaded) return;
    m_loaded = false;
    // No reply is taken after the window has gone.
    closeClients();
    // A write under way goes on without the window; its answer is not taken.
    if (m_write) m_write->disconnect(this);
    m_write = nullptr;
    tmrAutoSync->stop();
    settings().set(Keys::AtsServer, m_v.server);
    delete tmrATS;
    tmrATS = nullptr;
}

void SyncController::SetCaption(const QString &caption)
{
    m_v.caption = caption;
    emit changed();
}

QStringList SyncController::entries() const
{
    QStringList texts;
    for (int i = 0; i < m_servers.size(); ++i)
        texts << (Sync().protocol(i) == TimeProtocol::Ntp ? tr("%1 (NTP)").arg(m_servers[i])
                                                          : m_servers[i]);
    return texts;
}

QString SyncController::entryTip(int index) const
{
    return Sync().protocol(index) == TimeProtocol::Ntp ? tr("NTP, UDP port 123")
                                                       : tr("Daytime protocol, TCP port 13");
}

void SyncController::closeClients()
{
    m_client->close();
    m_sntp->close();
}

void SyncController::SelectServer(int index)
{
    m_v.server = index >= 0 && index < m_servers.size() ? index : -1;
}

void SyncController::Retrieve()
{
    Trap trap(QStringLiteral("Atomic.cmdRetrieve"), Trap::Kind::Network, this);
    trap([&] {
        if (retrieving()) closeClients();
    });
    trap([&] { m_v.busy = true; });
    trap([&] {
        m_v.retrieveEnabled = false;
        m_v.updateEnabled = false;
    });
    if (!trap.alive()) return;
    emit changed();
    const SyncConfig &config = Sync();
    const QString host = m_servers.value(m_v.server);
    if (m_v.server >= 0 && config.protocol(m_v.server) == TimeProtocol::Ntp) {
        trap([&] {
            m_sntp->setPort(config.sntpPort);
            m_sntp->setTimeoutMs(config.sntpTimeoutMs);
            m_sntp->setSpacingMs(config.spacingFor(host));
            m_sntp->setClock(config.monotonicMs);
            m_sntp->setWallClock(config.wallClockUs);
        });
        trap([&] { m_sntp->query(host); });
        return;
    }
    trap([&] {
        m_client->setPort(config.port);
        m_client->setTimeoutMs(config.timeoutMs);
        m_client->setClock(config.monotonicMs);
    });
    trap([&] { m_client->connectTo(host); });
}

void SyncController::replied(const QString &reply, qint64 arrivedAtMs)
{
    const QPointer<SyncController> alive(this);
    Trap trap(QStringLiteral("Atomic.Winsock"), Trap::Kind::Network, this);
    QTime server;
    bool valid = false;
    trap([&] { valid = FormatDateTime(reply, &server, owner()); });
    if (!alive) return; // closed while the message was open
    if (valid) {
        trap([&] {
            Platform &p = platform();
            const QDateTime nowUtc = UtcNow(p.now(), p.timeZone());
            const QDateTime atArrival = nowUtc.addMSecs(arrivedAtMs - Sync().monotonicMs());
            accept(server, arrivedAtMs, std::nullopt,
                   ClockErrorTexts(DaytimeError(server, atArrival)));
        });
        trap([&] { autoSync(); });
        if (!alive) return;
    }
    retrievalEnded();
}

void SyncController::measured(const SntpSample &sample)
{
    const QPointer<SyncController> alive(this);
    Trap trap(QStringLiteral("Atomic.Winsock"), Trap::Kind::Network, this);
    trap([&] {
        // The server's time now: the offset holds whenever it is applied, so the
        // instant is this one, not that of the reply chosen.
        const SyncConfig &config = Sync();
        const qint64 nowMs = config.monotonicMs();
        accept(TimeOfDayUs(config.wallClockUs() + sample.offsetUs), nowMs, sample.offsetUs,
               ClockErrorTexts(SntpError(sample.offsetUs, sample.delayUs)));
    });
    trap([&] { autoSync(); });
    if (!alive) return;
    retrievalEnded();
}

void SyncController::retrievalEnded()
{
    // Whatever happened before, the window is not left busy.
    closeClients();
    if (!writing()) idleAgain();
    emit changed();
}

void SyncController::autoSync()
{
    if (!State().OnStartup) return;
    // The automatic sync ends here, whatever the write answers.
    State().OnStartup = false;
    if (m_service.keepsClock) {
        // Measured and shown; the system's service sets the clock, not this.
        tmrAutoSync->start();
        return;
    }
    // An unauthenticated reply may be anyone's: a large step waits for the user.
    const qint64 limitUs = qint64(Read::AtsMaxAutoStep.read()) * 1000000;
    const qint64 step = stepNowUs();
    if (std::llabs(step) > limitUs) {
        m_v.status = tr("Step of %1 s left to you: Update makes it").arg(StepText(step));
        m_v.statusTip = tr("The automatic sync steps the clock by at most %1 s "
                           "([ATS] MaxAutoStepSeconds); this step is %2 s.")
                            .arg(limitUs / 1000000)
                            .arg(StepText(step));
        return;
    }
    m_autoSyncWrite = true;
    Update();
    if (!writing()) m_autoSyncWrite = false;
}

qint64 SyncController::stepNowUs() const
{
    // The server's time plus what has really passed since it arrived; the
    // one-second display is not precise enough to set a clock by.
    Platform &p = platform();
    const TimeZoneRecord zone = p.timeZone();
    return ClockStepUs(m_s, Sync().monotonicMs(), zone, UtcNow(p.now(), zone));
}

void SyncController::showServiceNote()
{
    m_v.status = !m_service.keepsClock ? QString()
                 : m_service.synchronised
                     ? tr("Kept by the system's time service")
                     : tr("Kept by the system's time service (not yet synchronised)");
    m_v.statusTip = m_v.status;
}

bool SyncController::retrieving() const
{
    return m_client->isOpen() || m_sntp->isOpen();
}

void SyncController::accept(const QTime &server, qint64 arrivedAtMs, std::optional<qint64> offsetUs,
                            const QStringList &error)
{
    m_s.TimeSynced = false;
    m_v.synced = false;
    m_v.retrieved = LongTimeText(server) + QStringLiteral(" UTC");
    showServiceNote();
    // The offset again: a daylight-saving change since the window opened
    // moves an adjustment the user left alone; one the user moved stays.
    Trap bias(QStringLiteral("Atomic.BiasCalc"), Trap::Kind::Report, this);
    bias([&] {
        if (m_s.AdjustIsSystem) {
            ResetBias();
            return;
        }
        m_s.ZoneInfo = platform().timeZone();
        const BiasReset r = ::ResetBias(m_s.ZoneInfo);
        m_s.SystemUtcBias = r.systemUtcBias;
        m_s.SystemOffsetMinutes = r.offsetMinutes;
    });
    AcceptServerTime(m_s, server, arrivedAtMs, offsetUs);
    m_v.error = error;
    // The system's service refuses every step: nothing for Update to do.
    m_v.updateEnabled = !m_service.keepsClock;
    emit changed();
    if (m_v.updateEnabled) emit updateReady();
}

void SyncController::idleAgain()
{
    m_v.busy = false;
    m_v.retrieveEnabled = true;
}

void SyncController::failed(const QString &text)
{
    const QPointer<SyncController> alive(this);
    Trap trap(QStringLiteral("Atomic.Winsock"), Trap::Kind::Network, this);
    trap([&] {
        platform().messageBox(owner(), text, tr(ErrorTitle), MsgIcon::Warning, MsgButtons::Ok);
    });
    if (!alive) return;
    trap([&] {
        if (retrieving()) closeClients();
    });
    trap([&] { State().OnStartup = false; });
    trap([&] {
        idleAgain();
        m_v.newTime = NotCalculated;
    });
    if (!trap.alive()) return;
    emit changed();
}

void SyncController::Update()
{
    Platform &p = platform();
    if (m_s.NewTime.isEmpty()) {
        p.messageBox(owner(),
                     tr("You have not retrieved the time from the web yet, please "
                        "click 'Retrieve Time' and try again"),
                     tr("Cannot Update"), MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    if (writing()) return;
    const QPointer<SyncController> alive(this);
    Trap trap(QStringLiteral("Atomic.cmdUpdate"), Trap::Kind::Report, this);
    const bool asked = trap([&] {
        m_write = p.stepClock(stepNowUs());
        connect(m_write, &ClockWrite::finished, this, &SyncController::clockWritten);
    });
    if (!alive) return; // closed while the report was open
    if (!asked) {
        updated(false); // reported above
        return;
    }
    // The system may ask the user first; the window waits, the clock goes on.
    m_v.busy = true;
    m_v.updateEnabled = false;
    m_v.retrieveEnabled = false;
    emit changed();
}

void SyncController::clockWritten(bool ok, const QString &reason)
{
    m_write = nullptr;
    const QPointer<SyncController> alive(this);
    if (!ok) {
        Trap trap(QStringLiteral("Atomic.cmdUpdate"), Trap::Kind::Report, this);
        trap([&] {
            ::raise(Err::PlatformRefused, reason.isEmpty()
                                              ? QStringLiteral(QT_TRANSLATE_NOOP(
                                                    "Failure", "The clock could not be set."))
                                              : reason);
        });
    }
    if (!alive) return; // closed while the report was open
    updated(ok);
}

void SyncController::updated(bool ok)
{
    const bool automatic = std::exchange(m_autoSyncWrite, false);
    m_v.time = ClockText(platform().now().time());
    // A refusal is no sync: the time stays ready for another Update, and an
    // automatic sync leaves its window open.
    m_v.synced = ok;
    m_v.updateEnabled = !ok && !m_service.keepsClock;
    m_s.TimeSynced = ok;
    if (ok) showServiceNote(); // a step held back is made
    if (automatic && ok) {
        m_v.caption = SyncedCaption;
        tmrAutoSync->start();
    }
    if (!retrieving()) idleAgain();
    emit changed();
}

void SyncController::ResetBias()
{
    m_s.ZoneInfo = platform().timeZone();
    const BiasReset r = ::ResetBias(m_s.ZoneInfo);
    m_s.SystemUtcBias = r.systemUtcBias;
    takeScroll(r.scrollValue);
    // After the scroll bar: the adjustment is the exact offset even where the
    // bar shows a rounded or no value.
    m_s.AdjustedUtcBias = m_s.SystemUtcBias;
    m_s.SystemOffsetMinutes = r.offsetMinutes;
    m_s.AdjustIsSystem = true;
    emit changed();
}

void SyncController::SetAdjustment(int half)
{
    if (half == m_v.scroll) return;
    takeScroll(half);
    emit changed();
}

void SyncController::takeScroll(int half)
{
    // The bar's change action: it runs only when the value changes.
    if (half == m_v.scroll) return;
    m_v.scroll = half;
    m_s.AdjustIsSystem = false;
    m_s.AdjustedUtcBias = float(half) / 2.0f;
    m_v.bias = BiasLabelText(m_s.AdjustedUtcBias);
}

void SyncController::Tick()
{
    Trap trap(QStringLiteral("Atomic.Timer"), Trap::Kind::Report, this);
    Platform &p = platform();
    trap([&] { m_v.time = ClockText(p.now().time()); });
    trap([&] {
        if (m_s.TimeSynced) m_v.newTime = ClockText(p.now().time());
    });
    trap([&] {
        if (m_s.TimeRetrieved && !m_s.TimeSynced) {
            AdvanceNewTime(m_s);
            m_v.newTime = m_s.NewTime;
        }
    });
    if (!trap.alive()) return;
    emit changed();
}

void SyncController::ShowTimeZone()
{
    Platform &p = platform();
    m_s.ZoneInfo = p.timeZone();
    if (!m_s.ZoneInfo.valid) {
        p.messageBox(owner(), tr(ZoneUnreadableText.toUtf8().constData()), tr(ErrorTitle),
                     MsgIcon::Critical, MsgButtons::Ok);
        return;
    }
    p.messageBox(owner(), TimeZoneMessage(m_s), tr("System Time Zone Information"),
                 MsgIcon::Information, MsgButtons::Ok);
}
