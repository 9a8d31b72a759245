#include "timesync/SyncController.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/Conversions.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/Trap.h"
#include "timesync/DaytimeClient.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SyncConfig.h"
#include "timesync/TimeZoneInfo.h"
#include "timesync/UtcBias.h"

#include <QTimer>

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
} // namespace

SyncController::SyncController(QObject *parent) : QObject(parent), m_servers(Sync().servers)
{
    setObjectName(QStringLiteral("SyncController"));
    m_v.caption = Caption;
    m_client = new DaytimeClient(this);
    connect(m_client, &DaytimeClient::replied, this, &SyncController::replied);
    connect(m_client, &DaytimeClient::failed, this, &SyncController::failed);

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
    m_client->close();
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

void SyncController::SelectServer(int index)
{
    m_v.server = index >= 0 && index < m_servers.size() ? index : -1;
}

void SyncController::Retrieve()
{
    Trap trap(QStringLiteral("Atomic.cmdRetrieve"), Trap::Kind::Network, this);
    trap([&] {
        if (m_client->isOpen()) m_client->close();
    });
    trap([&] { m_v.busy = true; });
    trap([&] {
        m_v.retrieveEnabled = false;
        m_v.updateEnabled = false;
    });
    if (!trap.alive()) return;
    emit changed();
    trap([&] {
        const SyncConfig &config = Sync();
        m_client->setPort(config.port);
        m_client->setTimeoutMs(config.timeoutMs);
        m_client->setClock(config.monotonicMs);
    });
    trap([&] { m_client->connectTo(m_servers.value(m_v.server)); });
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
        trap([&] { accept(server, arrivedAtMs); });
        trap([&] {
            if (!State().OnStartup) return;
            // The automatic sync ends with this write, whatever it answers.
            State().OnStartup = false;
            m_autoSyncWrite = true;
            Update();
            if (!writing()) m_autoSyncWrite = false;
        });
        if (!alive) return;
    }
    // Whatever happened above, the window is not left busy.
    m_client->close();
    if (!writing()) idleAgain();
    emit changed();
}

void SyncController::accept(const QTime &server, qint64 arrivedAtMs)
{
    m_s.TimeSynced = false;
    m_v.synced = false;
    m_v.retrieved = LongTimeText(server) + QStringLiteral(" UTC");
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
    AcceptServerTime(m_s, server, arrivedAtMs);
    m_v.updateEnabled = true;
    emit changed();
    emit updateReady();
}

void SyncController::idleAgain()
{
    m_v.busy = false;
    m_v.retrieveEnabled = true;
}

void SyncController::failed()
{
    const QPointer<SyncController> alive(this);
    Trap trap(QStringLiteral("Atomic.Winsock"), Trap::Kind::Network, this);
    trap([&] {
        platform().messageBox(owner(), tr(ConnectionFailedText), tr(ErrorTitle), MsgIcon::Warning,
                              MsgButtons::Ok);
    });
    if (!alive) return;
    trap([&] {
        if (m_client->isOpen()) m_client->close();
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
        // The server's time plus what has really passed since it arrived; the
        // one-second display is not precise enough to set a clock by.
        const TimeZoneRecord zone = p.timeZone();
        const QDateTime nowUtc = UtcNow(p.now(), zone);
        m_write = p.stepClock(ClockStepMs(m_s, Sync().monotonicMs(), zone, nowUtc) * 1000);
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
    m_v.updateEnabled = !ok;
    m_s.TimeSynced = ok;
    if (automatic && ok) {
        m_v.caption = SyncedCaption;
        tmrAutoSync->start();
    }
    if (!m_client->isOpen()) idleAgain();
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
