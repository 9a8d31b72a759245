#include "timesync/frmAtomic.h"

#include "app/ProgramState.h"
#include "settings/SettingsTable.h"
#include "support/Conversions.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/Trap.h"
#include "timesync/DateTimeSettings.h"
#include "timesync/DaytimeClient.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SyncConfig.h"
#include "timesync/TimeZoneInfo.h"
#include "timesync/UtcBias.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <utility>

const QString frmAtomic::Caption = QStringLiteral("Zazaze VodeRuzo");
const QString frmAtomic::AutoSyncingCaption = QStringLiteral("Zazaze VodeRuzo (Auto-Syncing)");
const QString frmAtomic::SyncedCaption = QStringLiteral("Zazaze VodeRuzo (Synced!)");

namespace {
QPointer<frmAtomic> g_atomic;

const QString ErrorTitle = QStringLiteral("Horavell Error");
const QString ConnectionFailedText =
    QStringLiteral("Connection to server failed. Please check your Internet connection then try "
                   "a different server.");
const QString NotCalculated = QStringLiteral("Not Calculated");

// The right edge of the caption column beside the values.
constexpr int CaptionRight = 94;

// The classic face at 8.25 points, or the nearest narrow face of the desktop.
QFont windowFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans Condensed")});
    f.setPointSizeF(8.25);
    return f;
}

QFont captionFont(bool italic = false)
{
    QFont f = windowFont();
    f.setBold(true);
    f.setItalic(italic);
    return f;
}

template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton *button(QWidget *parent, const char *name, const QString &text, QRect place,
                    const QString &tip)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setGeometry(place);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

// A bold caption, right-aligned against the value column; it grows to the
// left when the desktop's font is wider than the classic one.
QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *l = named(new QLabel(text, parent), name);
    l->setFont(captionFont());
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const QSize hint = l->sizeHint();
    const int width = qMax(hint.width(), CaptionRight - left);
    l->setGeometry(CaptionRight - width, top, width, hint.height());
    return l;
}

// A value label; without a given width it reaches to the window's margin.
QLabel *value(QWidget *parent, const char *name, const QString &text, int left, int top,
              int width = 0)
{
    auto *l = named(new QLabel(text, parent), name);
    l->setGeometry(left, top, width > 0 ? width : 290 - left, l->sizeHint().height());
    return l;
}
} // namespace

frmAtomic::frmAtomic()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAtomic"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Caption);
    // The controls need 292 x 193 pixels; the frame is the window manager's.
    setFixedSize(298, 200);
    setFont(windowFont());
    const QSize screen = platform().screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    buildChildren();

    m_client = new DaytimeClient(this);
    connect(m_client, &DaytimeClient::replied, this, &frmAtomic::replied);
    connect(m_client, &DaytimeClient::failed, this, &frmAtomic::failed);

    tmrAutoSync = named(new QTimer(this), "tmrAutoSync");
    tmrAutoSync->setInterval(1000);
    tmrAutoSync->setSingleShot(true);
    connect(tmrAutoSync, &QTimer::timeout, this, &QWidget::close);

    load();
}

frmAtomic::~frmAtomic()
{
    unload();
}

void frmAtomic::buildChildren()
{
    cmdTZone = button(this, "cmdTZone", QStringLiteral("Timezone &Info"), {6, 4, 83, 22},
                      QStringLiteral("View system timezone settings"));
    cmdEditTZ = button(this, "cmdEditTZ", QStringLiteral("&Set Timezone"), {95, 4, 83, 22},
                       QStringLiteral("Set this systems timezone settings"));
    cmdHelp = button(this, "cmdHelp", QStringLiteral("&Help"), {208, 4, 83, 22},
                     QStringLiteral("Load the ATS Help"));

    lblServer = caption(this, "lblServer", QStringLiteral("Server:"), 50, 39);
    lstServer = named(new QComboBox(this), "lstServer");
    lstServer->setEditable(false);
    lstServer->addItems(Sync().servers);
    lstServer->setGeometry(96, 35, 192, lstServer->sizeHint().height());
    lstServer->setToolTip(QStringLiteral("Selects which server ATS uses to update"));

    lblTimeRetrieved = caption(this, "lblTimeRetrieved", QStringLiteral("Server Time:"), 19, 62);
    lblRetrieved = value(this, "lblRetrieved", QStringLiteral("Not Retrieved"), 96, 62, 190);

    lblYourBias = caption(this, "lblYourBias", QStringLiteral("UTC Bias:"), 34, 85);
    lblBias = value(this, "lblBias", QStringLiteral("0"), 96, 85, 24);
    lblAdjustBias = named(new QLabel(QStringLiteral("UTC Adjust:"), this), "lblAdjustBias");
    lblAdjustBias->setFont(captionFont());
    lblAdjustBias->setAutoFillBackground(true);
    lblAdjustBias->move(122, 85);
    lblAdjustBias->adjustSize();

    HScroll1 = named(new QScrollBar(Qt::Horizontal, this), "HScroll1");
    HScroll1->setRange(-24, 24);
    HScroll1->setValue(0);
    // A click in the track moves half an hour, as the arrows do.
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    HScroll1->setGeometry(193, 84, 75, 15);
    // Change and Scroll take the value alike.
    connect(HScroll1, &QScrollBar::valueChanged, this, &frmAtomic::HScroll1_Change);
    cmdResetBias = button(this, "cmdResetBias", QStringLiteral("R"), {271, 84, 17, 15},
                          QStringLiteral("Reset to system UTC Bias"));

    Line1 = named(new QWidget(this), "Line1");
    Line1->setGeometry(8, 111, 283, 1);
    Line1->setAutoFillBackground(true);
    QPalette grey = Line1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Line1->setPalette(grey);

    lblSysTime = caption(this, "lblSysTime", QStringLiteral("System Time:"), 16, 123);
    lblTime = value(this, "lblTime", QStringLiteral("00:00:00"), 96, 123);
    lblUpdated = caption(this, "lblUpdated", QStringLiteral("Updated Time:"), 8, 146);
    lblNewTime = value(this, "lblNewTime", NotCalculated, 96, 146);
    lblSynced = named(new QLabel(QStringLiteral("Synchronized!"), this), "lblSynced");
    lblSynced->setFont(captionFont(true));
    lblSynced->move(174, 135);
    lblSynced->adjustSize();
    lblSynced->hide();

    cmdRetrieve = button(this, "cmdRetrieve", QStringLiteral("Retrieve Time"), {8, 171, 83, 22},
                         QStringLiteral("Download time (requires internet connection)"));
    cmdUpdate = button(this, "cmdUpdate", QStringLiteral("&Update Time"), {95, 171, 83, 22},
                       QStringLiteral("Update system clock with the retrieved time"));
    cmdUpdate->setEnabled(false);
    cmdExit = button(this, "cmdExit", QStringLiteral("E&xit"), {208, 170, 83, 22},
                     QStringLiteral("Close Zazaze VodeRuzo"));

    connect(cmdTZone, &QPushButton::clicked, this, &frmAtomic::cmdTZone_Click);
    connect(cmdEditTZ, &QPushButton::clicked, this, &frmAtomic::cmdEditTZ_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAtomic::cmdHelp_Click);
    connect(cmdResetBias, &QPushButton::clicked, this, &frmAtomic::ResetBias);
    connect(cmdRetrieve, &QPushButton::clicked, this, &frmAtomic::cmdRetrieve_Click);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmAtomic::cmdUpdate_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmAtomic::load()
{
    Trap trap(QStringLiteral("Atomic.Load"));
    trap([&] {
        m_loaded = true;
        State().AtomicLoaded = true;
        g_atomic = this;
    });
    trap([&] {
        tmrATS = new PeriodicTimer(1000, true, this);
        tmrATS->setObjectName(QStringLiteral("tmrATS"));
        connect(tmrATS, &PeriodicTimer::Timer, this, &frmAtomic::tmrATS_Timer);
    });
    trap([&] {
        m_s.TimeRetrieved = false;
        m_s.TimeSynced = false;
        m_s.NewTime.clear();
    });
    trap([&] { ResetBias(); });
    lstServer->setCurrentIndex(-1);
    trap([&] {
        const qint16 index = Convert::toInt16(ReadSetting(Read::AtsServer));
        if (index < -1 || index >= lstServer->count())
            ::raise(Err::InvalidProperty, QStringLiteral("Invalid property value"));
        lstServer->setCurrentIndex(index);
    });
    trap([&] { lblTime->setText(ClockText(platform().now().time())); });
    trap([&] {
        if (State().OnStartup) cmdRetrieve_Click();
    });
}

void frmAtomic::unload()
{
    if (!m_loaded) return;
    m_loaded = false;
    // No reply is taken after the window has gone.
    m_client->close();
    // A write under way goes on without the window; its answer is not taken.
    if (m_write) m_write->disconnect(this);
    m_write = nullptr;
    tmrAutoSync->stop();
    WriteSetting(Keys::AtsServer, QString::number(lstServer->currentIndex()));
    delete tmrATS;
    tmrATS = nullptr;
    State().AtomicLoaded = false;
    if (g_atomic == this) g_atomic = nullptr;
}

void frmAtomic::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void frmAtomic::cmdRetrieve_Click()
{
    Trap trap(QStringLiteral("Atomic.cmdRetrieve"), Trap::Kind::Network);
    trap([&] {
        if (m_client->isOpen()) m_client->close();
    });
    trap([&] { setCursor(Qt::WaitCursor); });
    trap([&] {
        cmdRetrieve->setEnabled(false);
        cmdUpdate->setEnabled(false);
    });
    trap([&] {
        const SyncConfig &config = Sync();
        m_client->setPort(config.port);
        m_client->setTimeoutMs(config.timeoutMs);
        m_client->setClock(config.monotonicMs);
    });
    trap([&] { m_client->connectTo(lstServer->currentText()); });
}

void frmAtomic::replied(const QString &reply, qint64 arrivedAtMs)
{
    const QPointer<frmAtomic> alive(this);
    Trap trap(QStringLiteral("Atomic.Winsock"), Trap::Kind::Network);
    QTime server;
    bool valid = false;
    trap([&] { valid = FormatDateTime(reply, &server, this); });
    if (!alive) return; // closed while the message was open
    if (valid) {
        trap([&] {
            m_s.TimeSynced = false;
            lblSynced->hide();
        });
        trap([&] { lblRetrieved->setText(LongTimeText(server) + QStringLiteral(" UTC")); });
        // The offset again: a daylight-saving change since the window opened
        // moves an adjustment the user left alone; one the user moved stays.
        Trap bias(QStringLiteral("Atomic.BiasCalc"));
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
        trap([&] { AcceptServerTime(m_s, server, arrivedAtMs); });
        trap([&] {
            cmdUpdate->setEnabled(true);
            cmdUpdate->setFocus();
        });
        trap([&] {
            if (!State().OnStartup) return;
            // The automatic sync ends with this write, whatever it answers.
            State().OnStartup = false;
            m_autoSyncWrite = true;
            cmdUpdate_Click();
            if (!writing()) m_autoSyncWrite = false;
        });
        if (!alive) return;
    }
    // Whatever happened above, the window is not left busy.
    m_client->close();
    if (!writing()) idleAgain();
}

void frmAtomic::idleAgain()
{
    unsetCursor();
    cmdRetrieve->setEnabled(true);
}

void frmAtomic::failed()
{
    const QPointer<frmAtomic> alive(this);
    Trap trap(QStringLiteral("Atomic.Winsock"), Trap::Kind::Network);
    trap([&] {
        platform().messageBox(this, ConnectionFailedText, ErrorTitle, MsgIcon::Warning,
                              MsgButtons::Ok);
    });
    if (!alive) return;
    trap([&] {
        if (m_client->isOpen()) m_client->close();
    });
    trap([&] { State().OnStartup = false; });
    trap([&] {
        unsetCursor();
        cmdRetrieve->setEnabled(true);
        lblNewTime->setText(NotCalculated);
    });
}

void frmAtomic::cmdUpdate_Click()
{
    Platform &p = platform();
    if (m_s.NewTime.isEmpty()) {
        p.messageBox(this,
                     QStringLiteral("You have not retrieved the time from the web yet, please "
                                    "click 'Retrieve Time' and try again"),
                     QStringLiteral("Cannot Update"), MsgIcon::Information, MsgButtons::Ok);
        return;
    }
    if (writing()) return;
    const QPointer<frmAtomic> alive(this);
    Trap trap(QStringLiteral("Atomic.cmdUpdate"));
    const bool asked = trap([&] {
        // The server's time plus what has really passed since it arrived; the
        // one-second display is not precise enough to set a clock by.
        const TimeZoneRecord zone = p.timeZone();
        const QDateTime nowUtc = UtcNow(p.now(), zone);
        m_write = p.stepClock(ClockStepMs(m_s, Sync().monotonicMs(), zone, nowUtc) * 1000);
        connect(m_write, &ClockWrite::finished, this, &frmAtomic::clockWritten);
    });
    if (!alive) return; // closed while the report was open
    if (!asked) {
        updated(false); // reported above
        return;
    }
    // The system may ask the user first; the window waits, the clock goes on.
    setCursor(Qt::WaitCursor);
    cmdUpdate->setEnabled(false);
    cmdRetrieve->setEnabled(false);
}

void frmAtomic::clockWritten(bool ok, const QString &reason)
{
    m_write = nullptr;
    const QPointer<frmAtomic> alive(this);
    if (!ok) {
        Trap trap(QStringLiteral("Atomic.cmdUpdate"));
        trap([&] {
            ::raise(Err::PlatformRefused,
                    reason.isEmpty() ? QStringLiteral("The clock could not be set.") : reason);
        });
    }
    if (!alive) return; // closed while the report was open
    updated(ok);
}

void frmAtomic::updated(bool ok)
{
    const bool automatic = std::exchange(m_autoSyncWrite, false);
    Trap trap(QStringLiteral("Atomic.cmdUpdate"));
    trap([&] { lblTime->setText(ClockText(platform().now().time())); });
    // A refusal is no sync: the time stays ready for another Update, and an
    // automatic sync leaves its window open.
    trap([&] { lblSynced->setVisible(ok); });
    trap([&] { cmdUpdate->setEnabled(!ok); });
    trap([&] { m_s.TimeSynced = ok; });
    if (automatic && ok) {
        setWindowTitle(SyncedCaption);
        tmrAutoSync->start();
    }
    if (!m_client->isOpen()) idleAgain();
}

void frmAtomic::ResetBias()
{
    m_s.ZoneInfo = platform().timeZone();
    const BiasReset r = ::ResetBias(m_s.ZoneInfo);
    m_s.SystemUtcBias = r.systemUtcBias;
    HScroll1->setValue(r.scrollValue);
    // After the scroll bar: the adjustment is the exact offset even where the
    // bar shows a rounded or no value.
    m_s.AdjustedUtcBias = m_s.SystemUtcBias;
    m_s.SystemOffsetMinutes = r.offsetMinutes;
    m_s.AdjustIsSystem = true;
}

void frmAtomic::HScroll1_Change(int value)
{
    m_s.AdjustIsSystem = false;
    m_s.AdjustedUtcBias = float(value) / 2.0f;
    lblBias->setText(BiasLabelText(m_s.AdjustedUtcBias));
}

void frmAtomic::tmrATS_Timer()
{
    Trap trap(QStringLiteral("Atomic.Timer"));
    Platform &p = platform();
    trap([&] { lblTime->setText(ClockText(p.now().time())); });
    trap([&] {
        if (m_s.TimeSynced) lblNewTime->setText(ClockText(p.now().time()));
    });
    trap([&] {
        if (m_s.TimeRetrieved && !m_s.TimeSynced) {
            AdvanceNewTime(m_s);
            lblNewTime->setText(m_s.NewTime);
        }
    });
}

void frmAtomic::cmdTZone_Click()
{
    Platform &p = platform();
    m_s.ZoneInfo = p.timeZone();
    if (!m_s.ZoneInfo.valid) {
        p.messageBox(this, ZoneUnreadableText, ErrorTitle, MsgIcon::Critical, MsgButtons::Ok);
        return;
    }
    p.messageBox(this, TimeZoneMessage(m_s), QStringLiteral("System Time Zone Information"),
                 MsgIcon::Information, MsgButtons::Ok);
}

void frmAtomic::cmdEditTZ_Click()
{
    // Nothing installed, or it would not start: nothing to say.
    StartDateTimeSettings();
}

void frmAtomic::cmdHelp_Click()
{
    // Opens the topic "ats_index.htm" once the help viewer exists.
}

frmAtomic &ShowAtomic()
{
    frmAtomic &w = g_atomic ? *g_atomic : *new frmAtomic; // loads on creation
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

frmAtomic *AtomicIfLoaded()
{
    return g_atomic;
}

void StartAutoSync()
{
    State().OnStartup = true;
    ShowAtomic().setWindowTitle(frmAtomic::AutoSyncingCaption);
}
