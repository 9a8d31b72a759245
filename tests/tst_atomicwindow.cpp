// The sync window: its controls, load and unload, retrieval against the
// test's own daytime server on 127.0.0.1 (and SNTP measurements handed to the
// window's SNTP client), Update through the test double, the measured error,
// the system's time service, the automatic sync and the time-zone buttons.
#include "DaytimeServer.h"
#include "LayoutCheck.h"
#include "TestEnv.h"
#include "app/frmMain.h"
#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "support/PeriodicTimer.h"
#include "themes/ClockFace.h"
#include "timesync/DaytimeReply.h"
#include "timesync/SntpClient.h"
#include "timesync/SyncConfig.h"
#include "timesync/TimeZoneInfo.h"
#include "timesync/frmAtomic.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <cmath>

namespace {
// The expected wording for every connection failure tested here: a refused connection, a time-out,
// a reset, and a retrieval with no server selected. It is compared whole, so a change of wording
// in the window has to be made here too.
const QString ConnectionFailed = QStringLiteral(
    "Connection to server failed. Please check your Internet connection then try a different "
    "server.");

// Builds a zone record in the platform's sense: bias is in minutes and is what local time lacks to
// UTC, so east is negative. zone(-60) is UTC+1. The daylight bias is added only while daylight
// time is in force: zone(300, -60, true) gives 300 - 60 = 240 minutes, which is UTC-4.
TimeZoneRecord zone(int bias, int daylightBias = -60, bool daylight = false)
{
    TimeZoneRecord z;
    // A record left at its defaults is one the window reports as not recognised;
    // timeZoneInformation() relies on that.
    z.valid = true;
    z.bias = bias;
    z.daylightBias = daylightBias;
    z.daylightInForce = daylight;
    z.standardName = QStringLiteral("Test Standard Time");
    z.daylightName = QStringLiteral("Test Daylight Time");
    return z;
}

// A sync window on a fake platform, a loopback server and a monotonic clock
// the test moves by hand.
struct Sync_
{
    // Members are destroyed in reverse order after the destructor's body has run, so the platform
    // and the server are both still there while the window is being closed.
    TestEnv env;
    DaytimeServer server;
    // Milliseconds. Time since a reply stands still unless a test adds to this, so an Update
    // without such a step sets exactly the time that was retrieved.
    qint64 mono = 1000;

    Sync_()
    {
        // Has to be in place before open(), because loading the window reads the zone. With the
        // fake clock at 12:00:00 local time, UTC+1 agrees with the 11:00 UTC given as the wall
        // clock below.
        env.fake->zone = zone(-60); // one hour east
        Sync() = DefaultSyncConfig();
        // Three entries, and the protocol list stays at its default, so all three speak the
        // daytime protocol. A test that needs an NTP entry, index 3 or 4, has to set a longer
        // list.
        Sync().servers = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("127.0.0.1")};
        Sync().port = server.port();
        // An SNTP request sent from a test therefore gets no reply of its own; measurements come
        // from answer().
        Sync().sntpPort = server.port(); // nothing answers UDP there
        // Shorter than the 5 s a QTRY_ macro waits by default, so a retrieval that times out still
        // ends within the wait.
        Sync().timeoutMs = 3000;
        // The function holds a pointer to this object. The object must therefore stay where it is,
        // and the destructor has to replace the configuration before the object goes.
        Sync().monotonicMs = [this] { return mono; };
        // Fixed, in microseconds, and independent of the fake platform's setTime(). The loopback
        // server's usual reply says 10:20:30 UTC, so the clock counts as 39 min 30 s ahead, which
        // is the step of -2370 s found in several tests.
        Sync().wallClockUs = [] {
            return QDateTime(QDate(2026, 12, 22), QTime(11, 0), Qt::UTC).toMSecsSinceEpoch() * 1000;
        };
        // The server's time is hours from the fake clock's: an automatic sync
        // makes that step unasked unless a test lowers the limit.
        WriteSetting(Keys::AtsMaxAutoStep, QStringLiteral("32767"));
    }
    // Runs on a failed check as well, since QVERIFY and QCOMPARE return from the test function.
    // That keeps a window or a changed configuration from reaching the next test.
    ~Sync_()
    {
        // The guarded pointer covers both cases: if closing already destroyed the window it is
        // null and the delete does nothing, otherwise the window goes now instead of waiting for
        // the event loop.
        if (QPointer<frmAtomic> w = AtomicIfLoaded()) {
            w->close();
            delete w;
        }
        // Only after the window is gone, as this also drops the clock function that points into
        // this object.
        Sync() = DefaultSyncConfig();
    }

    frmAtomic &open() { return ShowAtomic(); }
    template <class T = QWidget> T *child(const char *name) const
    {
        // Looked up afresh on each call, so a test may close and reopen the window. The result is
        // null when no window is loaded or no child has that name and type.
        frmAtomic *w = AtomicIfLoaded();
        return w ? w->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    // An NTP entry's retrieval, its SNTP client answering at once.
    void measure(qint64 offsetUs, qint64 delayUs = 8000)
    {
        auto *list = child<QComboBox>("lstServer");
        // Also covers -1, no selection. An NTP entry that is already selected is kept.
        if (list->currentIndex() < 3) list->setCurrentIndex(3);
        click("cmdRetrieve");
        answer(offsetUs, delayUs);
    }
    // Plays the SNTP client's part by emitting its signal. A positive offset means that the clock
    // is behind the server. Half the delay is shown as the uncertainty: 8000 µs gives ± 0.004 s.
    // The arrival is stamped with the hand-moved clock, so no time has passed since then.
    void answer(qint64 offsetUs, qint64 delayUs = 8000)
    {
        SntpSample sample;
        sample.offsetUs = offsetUs;
        sample.delayUs = delayUs;
        sample.arrivedAtMs = mono;
        emit AtomicIfLoaded()->sntp().measured(sample);
    }
    // Takes a label first and a button second, so the tests can read either by name. The window
    // must be open and the name must belong to one of the two.
    QString text(const char *name) const
    {
        if (auto *l = child<QLabel>(name)) return l->text();
        return child<QPushButton>(name)->text();
    }
    // A real mouse click, so a disabled button does nothing; tests that need the handler
    // regardless call it directly.
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    // The window disables Retrieve while a retrieval runs, so waiting for this to become true is
    // how the tests wait for its end, whether it succeeded or failed.
    bool idle() const { return child<QPushButton>("cmdRetrieve")->isEnabled(); }
    QStringList titles() const { return env.fake->messageTitles(); }
};
using LayoutCheck::SyncAllowed;
} // namespace

// Tests that open the window build their own Sync_ on the stack. Anything a click does at once is
// checked straight after it with QVERIFY or QCOMPARE; anything that needs the event loop, such as
// a reply, a clock write or a delayed close, is waited for with the QTRY_ forms.
class TestAtomicWindow : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. By then the test's Sync_ has
    // been destroyed, so a window found here has escaped its clean-up.
    void cleanup() { QVERIFY(AtomicIfLoaded() == nullptr); }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("tip");
        // The control's name doubles as the row's tag. A width or height of 0 means that it
        // depends on the font and is not compared.
        auto row = [](const char *name, const char *text, QRect place, const char *tip) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text) << place
                                << QString::fromLatin1(tip);
        };
        row("cmdTZone", "Timezone &Info", {6, 4, 83, 22}, "View system timezone settings");
        row("cmdEditTZ", "&Set Timezone", {95, 4, 83, 22}, "Set this systems timezone settings");
        row("cmdHelp", "&Help", {208, 4, 83, 22}, "Load the ATS Help");
        row("cmdResetBias", "R", {271, 84, 17, 15}, "Reset to system UTC Bias");
        row("cmdRetrieve", "Retrieve Time", {8, 171, 83, 22},
            "Download time (requires internet connection)");
        row("cmdUpdate", "&Update Time", {95, 171, 83, 22},
            "Update system clock with the retrieved time");
        row("cmdExit", "E&xit", {208, 170, 83, 22}, "Close Zazaze VodeRuzo");
        // Labels: only the top-left corner and, where given, the width are fixed;
        // the load has put in the offset and the time.
        row("lblRetrieved", "Not Retrieved", {96, 62, 190, 0}, "");
        // +1 follows from the zone Sync_ sets, and 12:00:00 below is the fake platform's starting
        // time.
        row("lblBias", "+1", {96, 85, 0, 0}, "");
        row("lblTime", "12:00:00", {96, 123, 0, 0}, "");
        row("lblNewTime", "Not Calculated", {96, 146, 0, 0}, "");
        row("lblSynced", "Synchronized!", {174, 135, 0, 0}, "");
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(QString, tip);
        Sync_ s;
        frmAtomic &w = s.open();
        QWidget *c = w.findChild<QWidget *>(name);
        QVERIFY(c);
        QCOMPARE(s.text(name.toLatin1()), text);
        QCOMPARE(c->pos(), place.topLeft());
        if (place.width() > 0) QCOMPARE(c->width(), place.width());
        if (place.height() > 0) QCOMPARE(c->height(), place.height());
        // Compared for the labels too: their empty entry requires that they have no tooltip.
        QCOMPARE(c->toolTip(), tip);
    }

    void windowAndCaptionColumn()
    {
        Sync_ s;
        frmAtomic &w = s.open();
        QCOMPARE(w.windowTitle(), QStringLiteral("Zazaze VodeRuzo"));
        QCOMPARE(w.size(), QSize(298, 200));
        // Equal limits are what make the window's size fixed.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // The fake screen is 1024 by 768, so the corner belongs at (363, 284).
        QCOMPARE(w.pos(), QPoint((1024 - 298) / 2, (768 - 200) / 2)); // centred
        // Each caption's corner is where it starts at its nominal width. Only y is exact: the
        // right edge is pinned, so a wider font pushes the left edge further left.
        const struct
        {
            const char *name, *text;
            QPoint corner;
        } captions[] = {{"lblServer", "Server:", {50, 39}},
                        {"lblTimeRetrieved", "Server Time:", {19, 62}},
                        {"lblYourBias", "UTC Bias:", {34, 85}},
                        {"lblSysTime", "System Time:", {16, 123}},
                        {"lblUpdated", "Updated Time:", {8, 146}}};
        for (const auto &c : captions) {
            QLabel *l = s.child<QLabel>(c.name);
            QCOMPARE(l->text(), QString::fromLatin1(c.text));
            QVERIFY(l->font().bold());
            QVERIFY(l->alignment() & Qt::AlignRight);
            // QRect::right() is the last pixel inside the rectangle, hence the + 1 to get the
            // edge. The captions end at 94, two pixels before the values at 96.
            QCOMPARE(l->geometry().right() + 1, 94); // right-aligned against the values
            QCOMPARE(l->y(), c.corner.y());
            QVERIFY(l->x() <= c.corner.x());
        }
        // The offset is 24 pixels wide, or as wide as "+11.5" needs where the
        // font is wider; the caption beside it and the bar's left end follow.
        auto *bias = s.child<QLabel>("lblBias");
        auto *adjust = s.child<QLabel>("lblAdjustBias");
        QVERIFY(bias->width() >= 24);
        QVERIFY(bias->width() >= bias->fontMetrics().horizontalAdvance(QStringLiteral("+11.5")));
        QCOMPARE(adjust->text(), QStringLiteral("UTC Adjust:"));
        // With the minimum width of 24 the caption starts at 96 + 24 + 2 = 122.
        QCOMPARE(adjust->pos(), QPoint(96 + bias->width() + 2, 85));
        QVERIFY(s.child<QLabel>("lblAdjustBias")->font().bold());
        QVERIFY(s.child<QLabel>("lblAdjustBias")->autoFillBackground());
        QVERIFY(!s.child<QLabel>("lblBias")->autoFillBackground());
        QVERIFY(s.child<QLabel>("lblSynced")->font().italic());
        // The label holds its text from the start, as controls() shows, so it is its visibility
        // that tells whether a sync has been made.
        QVERIFY(!s.child("lblSynced")->isVisibleTo(&w));
        QVERIFY(!s.child("cmdUpdate")->isEnabled());

        auto *list = s.child<QComboBox>("lstServer");
        QCOMPARE(list->geometry().topLeft(), QPoint(96, 35));
        QCOMPARE(list->width(), 192);
        QVERIFY(!list->isEditable());
        // The three loopback entries from Sync_, not the five of the default configuration.
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentIndex(), 0);
        auto *bar = s.child<QScrollBar>("HScroll1");
        // The bar's right end stays at 268, three pixels before the reset button at 271. Only its
        // left end gives way when a wide font makes the caption longer.
        QCOMPARE(bar->geometry().right() + 1, 193 + 75);
        QCOMPARE(bar->x(), qMax(193, adjust->geometry().right() + 3));
        QCOMPARE(bar->y(), 84);
        QCOMPARE(bar->height(), 15);
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        // The bar counts half hours, so 24 either way is 12 hours, and an offset beyond that has
        // no place on it.
        QCOMPARE(bar->minimum(), -24);
        QCOMPARE(bar->maximum(), 24);
        QCOMPARE(s.child("Line1")->geometry(), QRect(8, 111, 283, 1));

        auto *autoSync = w.findChild<QTimer *>("tmrAutoSync");
        QCOMPARE(autoSync->interval(), 1000);
        // Started only after an automatic sync; its one second is the delay before that window
        // closes itself. The other timer runs from the load and moves the two time labels.
        QVERIFY(!autoSync->isActive());
        auto *ats = w.findChild<PeriodicTimer *>("tmrATS");
        QCOMPARE(ats->interval(), 1000);
        QVERIFY(ats->enabled());
    }

    void defaultServersAreTheBuildConfiguration()
    {
        // Checks the defaults themselves without opening a window, so no server is contacted.
        const SyncConfig c = DefaultSyncConfig();
        // The daytime servers keep their indices; the NTP ones follow.
        QCOMPARE(c.servers, QStringList({"time-a-g.nist.gov", "time-b-g.nist.gov",
                                         "utcnist.colorado.edu", "pool.ntp.org", "time.nist.gov"}));
        using P = TimeProtocol;
        QCOMPARE(c.protocols, QList<P>({P::Daytime, P::Daytime, P::Daytime, P::Ntp, P::Ntp}));
        // -1 is what the combo box gives for no selection. It must yield a protocol and not read
        // outside the list.
        QCOMPARE(c.protocol(-1), P::Daytime);
        QCOMPARE(c.port, quint16(13));
        QCOMPARE(c.timeoutMs, 15000);
        QCOMPARE(c.sntpPort, quint16(123));
        // The national time service refuses clients that ask more often.
        QCOMPARE(c.spacingFor("time.nist.gov"), 4000);
        // Host names are compared without regard to case.
        QCOMPARE(c.spacingFor("Time-A-G.NIST.gov"), 4000);
        QCOMPARE(c.spacingFor("pool.ntp.org"), 2000);
        // The longer spacing goes by the end of the name, at a dot: nist.gov at the front of
        // another domain, or as the tail of a longer word as in the next line, does not count.
        QCOMPARE(c.spacingFor("nist.gov.example.org"), 2000);
        QCOMPARE(c.spacingFor("notnist.gov"), 2000);
    }

    // Five entries, each saying what it speaks; a stored NTP choice is restored.
    void serverListShowsEachProtocol_data()
    {
        QTest::addColumn<int>("stored");
        QTest::newRow("pool.ntp.org") << 3;
        QTest::newRow("time.nist.gov") << 4;
    }
    void serverListShowsEachProtocol()
    {
        QFETCH(int, stored);
        Sync_ s;
        // Puts the real names in the list. This is harmless because the test retrieves nothing.
        Sync().servers = DefaultSyncConfig().servers;
        WriteSetting(Keys::AtsServer, QString::number(stored));
        s.open();
        auto *list = s.child<QComboBox>("lstServer");
        QStringList texts, tips;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->itemText(i);
            tips << list->itemData(i, Qt::ToolTipRole).toString();
        }
        QCOMPARE(texts,
                 QStringList({"time-a-g.nist.gov", "time-b-g.nist.gov", "utcnist.colorado.edu",
                              "pool.ntp.org (NTP)", "time.nist.gov (NTP)"}));
        // The tips name the protocols' standard ports, although Sync_ has pointed both port
        // settings at the loopback server.
        const QString daytime = QStringLiteral("Daytime protocol, TCP port 13");
        const QString ntp = QStringLiteral("NTP, UDP port 123");
        QCOMPARE(tips, QStringList({daytime, daytime, daytime, ntp, ntp}));
        QCOMPARE(list->toolTip(), QStringLiteral("Selects which server ATS uses to update"));
        QCOMPARE(list->currentIndex(), stored);
        // With 3 and 4 as the stored values, 7 - 3 = 4 and 7 - 4 = 3, so each row switches to the
        // other NTP entry.
        list->setCurrentIndex(7 - stored); // the other one
        AtomicIfLoaded()->close();
        // The selected index is stored when the window closes, not when the selection changes.
        QCOMPARE(ReadSetting(Read::AtsServer), QString::number(7 - stored));
        QVERIFY(s.env.fake->messages.isEmpty());
    }

    void serverChoiceIsRestoredAndStored()
    {
        Sync_ s;
        WriteSetting(Keys::AtsServer, QStringLiteral("2"));
        frmAtomic &w = s.open();
        QVERIFY(AtomicIfLoaded() != nullptr);
        QCOMPARE(AtomicIfLoaded(), &w);
        QCOMPARE(&s.open(), &w); // already open: only brought forward
        QCOMPARE(s.child<QComboBox>("lstServer")->currentIndex(), 2);
        QCOMPARE(s.text("lblTime"), QStringLiteral("12:00:00"));
        // Differs from both the stored 2 and the default 0, so the value read back below can only
        // have come from this choice.
        s.child<QComboBox>("lstServer")->setCurrentIndex(1);
        s.click("cmdExit");
        QVERIFY(AtomicIfLoaded() == nullptr);
        QCOMPARE(ReadSetting(Read::AtsServer), QStringLiteral("1"));
        QTRY_VERIFY(s.env.fake->messages.isEmpty());
    }

    void badStoredServerSelectsNothing_data()
    {
        QTest::addColumn<QString>("stored");
        // With the three servers of Sync_ the valid indices are 0 to 2, so 3 is the first one too
        // high.
        QTest::newRow("out of range") << "3";
        QTest::newRow("not a number") << "abc";
    }
    void badStoredServerSelectsNothing()
    {
        QFETCH(QString, stored);
        Sync_ s;
        WriteSetting(Keys::AtsServer, stored);
        s.open();
        QCOMPARE(s.env.fake->messages.size(), 1);
        // The load reports the bad value and still completes, leaving a window that can be used
        // and closed.
        QVERIFY(s.titles().first().endsWith(QStringLiteral(" in Atomic.Load")));
        QCOMPARE(s.child<QComboBox>("lstServer")->currentIndex(), -1);
        // With no server there is nothing to connect to.
        s.click("cmdRetrieve");
        QTRY_VERIFY(s.idle());
        QCOMPARE(s.env.fake->messages.last().text, ConnectionFailed);
        // The failure is reported without any connection having been tried.
        QCOMPARE(s.server.connections, 0);
        AtomicIfLoaded()->close();
        // The empty selection is stored as it stands, and replaces the bad text.
        QCOMPARE(ReadSetting(Read::AtsServer), QStringLiteral("-1"));
    }

    void manualRetrievalThenUpdate()
    {
        Sync_ s;
        frmAtomic &w = s.open();
        s.click("cmdRetrieve");
        // Checked before the event loop runs again: the wait cursor and the disabled buttons must
        // be set by the click itself, not by the connection.
        QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
        QVERIFY(!s.child("cmdRetrieve")->isEnabled());
        QVERIFY(!s.child("cmdUpdate")->isEnabled());
        QTRY_VERIFY(s.idle());
        QVERIFY(s.env.fake->messages.isEmpty());
        QCOMPARE(s.server.connections, 1);
        QCOMPARE(s.text("lblRetrieved"), LongTimeText(QTime(10, 20, 30)) + " UTC");
        // The server's 10:20:30 UTC plus the window's offset of one hour.
        QCOMPARE(w.state().NewTime, QStringLiteral("11:20:30"));
        QVERIFY(s.child("cmdUpdate")->isEnabled());
        QCOMPARE(w.focusWidget(), s.child("cmdUpdate"));
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(s.env.fake->timesSet.isEmpty()); // a manual retrieval only enables Update

        // The timer's handler is called directly, so the displayed time moves by exactly one
        // second without waiting for a real one.
        w.tmrATS_Timer();
        QCOMPARE(s.text("lblNewTime"), QStringLiteral("11:20:31"));
        // Moving the adjustment applies to the next retrieval only.
        s.child<QScrollBar>("HScroll1")->setValue(-7);
        QCOMPARE(s.text("lblBias"), QStringLiteral("-3.5"));
        QCOMPARE(w.state().AdjustedUtcBias, -3.5f);
        w.tmrATS_Timer();
        QCOMPARE(s.text("lblNewTime"), QStringLiteral("11:20:32"));

        // Pressed 7.3 s after the reply: the clock gets what has really passed.
        s.mono += 7300;
        s.click("cmdUpdate");
        // The write answers later: meanwhile the window waits.
        QCOMPARE(s.env.fake->clockSteps.size(), 1);
        QVERIFY(w.writing());
        QCOMPARE(w.cursor().shape(), Qt::WaitCursor);
        QVERIFY(!s.child("cmdUpdate")->isEnabled());
        QVERIFY(!s.child("lblSynced")->isVisibleTo(&w));
        QTRY_VERIFY(!w.writing());
        QCOMPARE(s.env.fake->timesSet,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 22), QTime(11, 20, 37, 300))});
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(s.idle());
        QVERIFY(s.child("lblSynced")->isVisibleTo(&w));
        QVERIFY(!s.child("cmdUpdate")->isEnabled());
        QVERIFY(w.state().TimeSynced);
        // After a sync the updated time follows the system clock. Had the label gone on counting
        // by itself, it would now show 11:20:33.
        s.env.fake->setTime(QTime(11, 20, 38));
        w.tmrATS_Timer();
        QCOMPARE(s.text("lblNewTime"), QStringLiteral("11:20:38"));
        QCOMPARE(s.text("lblTime"), QStringLiteral("11:20:38"));
        QVERIFY(s.env.fake->messages.isEmpty());
    }

    // The automatic sync at start-up while the system takes 5 s to answer
    // the write (a password prompt): the clock ticks, the alarm rings and the
    // sync window waits without blocking anything.
    void clockAndAlarmGoOnWhileTheWriteWaits()
    {
        Sync_ s;
        s.env.copyBundledData();
        // The fake keeps each write unanswered until answerClockWrites(), which stands for a
        // password prompt left open.
        s.env.fake->holdClockWrites = true;
        // Three seconds before the alarm, so that it falls due in the middle of the simulated five
        // seconds.
        s.env.fake->setTime(QTime(7, 59, 58));
        WriteSetting(Keys::AutoSync, QStringLiteral("1"));
        WriteSetting(Keys::AlarmTime, QStringLiteral("08:00:01"));
        WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
        WriteSetting(Keys::AlarmMessage, QStringLiteral("Tea"));
        QPointer<frmMain> clock = new frmMain;
        // Loading the main window with AutoSync set to 1 opens the sync window and starts the
        // retrieval.
        QVERIFY(clock->Load());
        QPointer<frmAtomic> w = AtomicIfLoaded();
        QVERIFY(w);
        QTRY_COMPARE(s.env.fake->heldClockWrites(), 1);
        QVERIFY(w->writing());
        QCOMPARE(w->cursor().shape(), Qt::WaitCursor);
        QVERIFY(!s.child("cmdUpdate")->isEnabled());
        QCOMPARE(w->windowTitle(), frmAtomic::AutoSyncingCaption);

        auto *label = clock->findChild<ClockLabel *>(QStringLiteral("lblCurrent"));
        // Ten steps of 500 ms take the clock from 07:59:58 to 08:00:03. The sync window's handler
        // runs on every second step, five times, once per simulated second.
        for (int i = 0; i < 10; ++i) { // 5 s of half-second ticks
            s.env.fake->advance(500);
            clock->tmrClock_Timer();
            if (i % 2) w->tmrATS_Timer();
        }
        QCOMPARE(label->text(), QStringLiteral("08:00:03"));
        QCOMPARE(s.env.fake->soundsPlayed.size(), 1);
        QCOMPARE(s.env.fake->alarmBoxes.size(), 1);
        QCOMPARE(s.env.fake->alarmBoxes.first().title,
                 QStringLiteral("Horavell Alarm Notification - 08:00:01"));
        QVERIFY(s.titles().isEmpty());
        QCOMPARE(s.text("lblTime"), QStringLiteral("08:00:03"));
        // 11:20:30 plus the five ticks. It is the retrieved time that runs on here, since the
        // clock has not been set yet.
        QCOMPARE(s.text("lblNewTime"), QStringLiteral("11:20:35")); // ran on by itself
        QVERIFY(w->writing());

        s.env.fake->answerClockWrites();
        QTRY_COMPARE(w->windowTitle(), frmAtomic::SyncedCaption);
        QCOMPARE(s.env.fake->timesSet.size(), 1);
        QVERIFY(s.child("lblSynced")->isVisibleTo(w));
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QTRY_VERIFY(w.isNull()); // closed a second later
        clock->close();
        delete clock;
    }

    // Closing the sync window, or the whole clock, while the write waits:
    // the late answer touches nothing.
    void closingWhileTheWriteWaits_data()
    {
        QTest::addColumn<bool>("wholeClock");
        QTest::newRow("sync window") << false;
        QTest::newRow("clock") << true;
    }
    void closingWhileTheWriteWaits()
    {
        QFETCH(bool, wholeClock);
        Sync_ s;
        s.env.copyBundledData();
        s.env.fake->holdClockWrites = true;
        QPointer<frmMain> clock = new frmMain;
        QVERIFY(clock->Load());
        QPointer<frmAtomic> w = &s.open();
        s.click("cmdRetrieve");
        // The write may only be asked for once the retrieval is over, because Update is disabled
        // until then.
        QTRY_VERIFY(s.idle());
        s.click("cmdUpdate");
        QCOMPARE(s.env.fake->heldClockWrites(), 1);
        if (wholeClock)
            clock->close();
        else
            w->close();
        // The window must really be destroyed before the answer is released; otherwise the answer
        // would reach an object that still exists and the test would prove nothing.
        QTRY_VERIFY(w.isNull());
        s.env.fake->answerClockWrites();
        // Gives anything the late answer has queued a chance to run before the checks.
        QTest::qWait(20);
        QVERIFY(s.env.fake->messages.isEmpty());
        QVERIFY(AtomicIfLoaded() == nullptr);
        delete clock;
    }

    // A refused write is reported and is no sync: the window stays ready for
    // another Update, and an automatic sync ends without closing its window.
    void refusedWriteLeavesTheWindowUnsynced_data()
    {
        QTest::addColumn<bool>("automatic");
        QTest::newRow("manual Update") << false;
        QTest::newRow("automatic sync") << true;
    }
    void refusedWriteLeavesTheWindowUnsynced()
    {
        QFETCH(bool, automatic);
        Sync_ s;
        // The fake still counts the request in clockSteps but adds nothing to timesSet, which
        // holds only the writes that were carried out.
        s.env.fake->setTimeAllowed = false;
        s.env.fake->setTimeRefusal = QStringLiteral("Automatic time synchronization is enabled");
        if (automatic) {
            StartAutoSync();
        } else {
            s.open();
            s.click("cmdRetrieve");
            QTRY_VERIFY(s.idle());
            s.click("cmdUpdate");
        }
        QPointer<frmAtomic> w = AtomicIfLoaded();
        QTRY_COMPARE(s.env.fake->messages.size(), 1);
        QVERIFY(s.titles().first().endsWith(QStringLiteral(" in Atomic.cmdUpdate")));
        QVERIFY(s.env.fake->messages.first().text.contains(s.env.fake->setTimeRefusal));
        QCOMPARE(s.env.fake->clockSteps.size(), 1);
        QVERIFY(!w->writing());
        QVERIFY(!s.child("lblSynced")->isVisibleTo(w));
        QVERIFY(!w->state().TimeSynced);
        QVERIFY(s.child("cmdUpdate")->isEnabled());
        QVERIFY(s.idle());
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // Cleared although nothing was synchronised. This is what keeps the retrieval further down
        // from writing the clock by itself.
        QVERIFY(!State().OnStartup);
        QCOMPARE(w->windowTitle(), automatic ? frmAtomic::AutoSyncingCaption : frmAtomic::Caption);
        QVERIFY(!w->findChild<QTimer *>("tmrAutoSync")->isActive());
        w->tmrATS_Timer();
        // The retrieved 11:20:30 plus one tick. The refusal does not discard the retrieved time,
        // so Update can be pressed again without a new retrieval.
        QCOMPARE(s.text("lblNewTime"), QStringLiteral("11:20:31")); // still running

        // A later retrieval does not write the clock unasked; Update does.
        s.click("cmdRetrieve");
        QTRY_VERIFY(s.idle());
        // Still the one refused request: the second retrieval has asked for no write.
        QCOMPARE(s.env.fake->clockSteps.size(), 1);
        s.env.fake->setTimeAllowed = true;
        s.click("cmdUpdate");
        QTRY_VERIFY(s.child("lblSynced")->isVisibleTo(w));
        QCOMPARE(s.env.fake->timesSet.size(), 1);
        QVERIFY(w->state().TimeSynced);
        QVERIFY(!s.child("cmdUpdate")->isEnabled());
        QTest::qWait(50);
        QVERIFY(w); // no automatic close after a manual Update
    }

    // The measured error beside the system time, in the longest form that
    // fits, the whole of it as the tooltip; nothing of the rest moves.
    void errorIsShownBesideTheSystemTime_data()
    {
        QTest::addColumn<qint64>("offsetUs"); // 0: the daytime server
        QTest::addColumn<QString>("whole");
        QTest::addColumn<bool>("fits");
        // The sign is easy to turn round: the clock is fast when the server's time lies behind it.
        // Here 11:00:00 - 10:20:30 = 2370 s. The daytime reply has whole seconds, hence ± 1 s; the
        // rows below are SNTP offsets in microseconds.
        QTest::newRow("daytime") << 0LL << "clock 2370 s fast ± 1 s" << true;
        QTest::newRow("SNTP, slow") << 23456LL << "clock 0.023 s slow ± 0.004 s" << true;
        QTest::newRow("SNTP, hours fast")
            << -10800123456LL << "clock 10800.123 s fast ± 0.004 s" << false;
    }
    void errorIsShownBesideTheSystemTime()
    {
        QFETCH(qint64, offsetUs);
        QFETCH(QString, whole);
        QFETCH(bool, fits);
        Sync_ s;
        // Five entries, so that indices 3 and 4 exist and are NTP by the default protocol list;
        // measure() selects one of them.
        Sync().servers = QStringList(5, QStringLiteral("127.0.0.1"));
        frmAtomic &w = s.open();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *error = s.child<QLabel>("lblError");
        QVERIFY(!error->isVisibleTo(&w));
        if (offsetUs == 0) {
            s.click("cmdRetrieve");
            QTRY_VERIFY(s.idle());
        } else {
            s.measure(offsetUs);
        }
        QVERIFY(s.idle());
        QVERIFY(error->isVisibleTo(&w));
        QCOMPARE(error->toolTip(), whole);
        const int room = error->width();
        QCOMPARE(error->fontMetrics().horizontalAdvance(whole) <= room, fits);
        if (fits) QCOMPARE(error->text(), whole);
        QVERIFY(error->fontMetrics().horizontalAdvance(error->text()) <= room);
        // A shortened form differs from case to case, so only its first two words are checked
        // against the full text.
        QVERIFY(whole.contains(error->text().section(QLatin1Char(' '), 0, 1)));
        // The server's time is the fixed 11:00 UTC plus the offset. Rounding goes down, which
        // matters for negative offsets: -10800123456 µs becomes -10800124 ms, giving 07:59:59.876.
        QCOMPARE(s.text("lblRetrieved"),
                 LongTimeText(offsetUs ? QTime(11, 0).addMSecs(int(std::floor(offsetUs / 1000.0)))
                                       : QTime(10, 20, 30)) +
                     " UTC");
        QCOMPARE(s.child("lblTime")->pos(), QPoint(96, 123));
        QCOMPARE(s.child("lblRetrieved")->geometry().topLeft(), QPoint(96, 62));
        QCOMPARE(w.size(), QSize(298, 200));
        LAYOUT_VERIFY(&w, SyncAllowed);

        s.click("cmdUpdate");
        QTRY_VERIFY(s.child("lblSynced")->isVisibleTo(&w));
        QCOMPARE(s.env.fake->clockSteps.size(), 1);
        // The step for an SNTP measurement is the measured offset to the microsecond, since the
        // monotonic clock has not moved since the answer.
        if (offsetUs) QCOMPARE(s.env.fake->clockSteps.first(), offsetUs);
        QCOMPARE(error->toolTip(), whole); // what was measured before the step
        LAYOUT_VERIFY(&w, SyncAllowed);
    }

    // Where the system's time service keeps the clock, the window says so
    // under its buttons and leaves Update off, saying why; the error is still
    // measured. An automatic sync retrieves, shows it, and closes without a
    // write or a box.
    void keptBySystemService_data()
    {
        QTest::addColumn<bool>("synchronised");
        QTest::addColumn<bool>("automatic");
        QTest::newRow("synchronised") << true << false;
        QTest::newRow("not yet synchronised") << false << false;
        QTest::newRow("automatic sync, synchronised") << true << true;
        QTest::newRow("automatic sync, not yet synchronised") << false << true;
    }
    void keptBySystemService()
    {
        QFETCH(bool, synchronised);
        QFETCH(bool, automatic);
        Sync_ s;
        // The first value says that the service keeps the clock, the second whether it has
        // synchronised it yet. It is set before the window opens, because the status line is
        // checked before any retrieval.
        s.env.fake->service = {true, synchronised};
        // Were a write attempted after all, it would be refused and reported, and the check for no
        // messages at the end would catch it along with the one for no steps.
        s.env.fake->setTimeAllowed = false; // as timedated answers then
        s.env.fake->setTimeRefusal = QStringLiteral("Automatic time synchronization is enabled");
        if (automatic)
            StartAutoSync();
        else
            s.open();
        QPointer<frmAtomic> w = AtomicIfLoaded();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *status = s.child<QLabel>("lblStatus");
        QVERIFY(status->isVisibleTo(w));
        QCOMPARE(status->text(), synchronised
                                     ? QStringLiteral("Kept by the system's time service")
                                     : QStringLiteral("Kept by the system's time service (not yet "
                                                      "synchronised)"));
        // Under the buttons: the window grows by that line.
        QCOMPARE(w->width(), 298);
        QVERIFY(status->y() > s.child("cmdExit")->geometry().bottom());
        // The bottom edge is bottom() + 1, and 4 pixels of margin follow it.
        QCOMPARE(w->height(), status->geometry().bottom() + 1 + 4);
        auto *update = s.child<QPushButton>("cmdUpdate");
        QVERIFY(update->toolTip().contains(QStringLiteral("time service")));
        if (!automatic) {
            LAYOUT_VERIFY(w, SyncAllowed);
            s.click("cmdRetrieve");
        }
        // The error label is used as the sign that the retrieval has ended, as it becomes visible
        // once a reply has been taken.
        QTRY_VERIFY(s.child("lblError")->isVisibleTo(w));
        QVERIFY(!update->isEnabled());
        QCOMPARE(s.text("lblRetrieved"), LongTimeText(QTime(10, 20, 30)) + " UTC");
        LAYOUT_VERIFY(w, SyncAllowed);
        if (automatic) {
            // The automatic sync counts as done even though no clock was written.
            QVERIFY(!State().OnStartup);
            QTRY_VERIFY(!w); // closed a second later
        } else {
            // Longer than the one second after which an automatic sync closes its window, so a
            // window that survives this has not been set to close.
            QTest::qWait(1200);
            QVERIFY(w);
        }
        QVERIFY(s.env.fake->clockSteps.isEmpty());
        QVERIFY(s.env.fake->messages.isEmpty());
    }

    // An automatic sync's step above [ATS] MaxAutoStepSeconds is left to the
    // user: shown under the buttons, Update ready; Update then makes it.
    void largeAutomaticStepWaitsForTheUser()
    {
        Sync_ s;
        // The step in this test is 2370 s, so a limit of 1000 holds it back, whereas the 32767
        // that Sync_ writes lets it through.
        WriteSetting(Keys::AtsMaxAutoStep, QStringLiteral("1000"));
        StartAutoSync();
        QPointer<frmAtomic> w = AtomicIfLoaded();
        QTRY_VERIFY(s.idle());
        auto *status = s.child<QLabel>("lblStatus");
        QVERIFY(status->isVisibleTo(w));
        // The step from the fake clock's 12:00:00 to the retrieved 11:20:30. It is negative
        // because the clock goes back.
        QVERIFY2(status->text().contains(QStringLiteral("-2370.000 s")),
                 qPrintable(status->text()));
        QVERIFY(status->toolTip().contains(QStringLiteral("1000 s")));
        QVERIFY(s.child("cmdUpdate")->isEnabled());
        QCOMPARE(w->focusWidget(), s.child("cmdUpdate"));
        QCOMPARE(w->windowTitle(), frmAtomic::AutoSyncingCaption);
        QVERIFY(!State().OnStartup);
        QVERIFY(s.env.fake->clockSteps.isEmpty());
        QVERIFY(s.env.fake->messages.isEmpty());
        QVERIFY(!w->findChild<QTimer *>("tmrAutoSync")->isActive());
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Grown for the status line: a window manager answers the resize in its own time.
        QTRY_COMPARE(w->size(), w->minimumSize());
        LAYOUT_VERIFY(w, SyncAllowed);

        s.click("cmdUpdate");
        QTRY_VERIFY(s.child("lblSynced")->isVisibleTo(w));
        // No milliseconds are added, since the monotonic clock was not moved between the reply and
        // the click.
        QCOMPARE(s.env.fake->timesSet,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 22), QTime(11, 20, 30))});
        QVERIFY(!status->isVisibleTo(w));
        // With the status line gone the window returns to its basic size.
        QCOMPARE(w->size(), QSize(298, 200));
        QTest::qWait(1200);
        QVERIFY(w); // the user's Update: no automatic close
    }

    void updateWithoutTimeSaysSo()
    {
        Sync_ s;
        // Update is disabled before a retrieval, so a click would not get through; the handler is
        // called directly to reach its own check.
        s.open().cmdUpdate_Click();
        QCOMPARE(s.titles(), QStringList{"Cannot Update"});
        QCOMPARE(s.env.fake->messages.first().text,
                 QStringLiteral("You have not retrieved the time from the web yet, please click "
                                "'Retrieve Time' and try again"));
        QVERIFY(s.env.fake->timesSet.isEmpty());
    }

    void invalidReplyTakesNothing()
    {
        Sync_ s;
        // The shape of a daytime line but an impossible time, so the reply must be refused for its
        // values and not for its layout.
        s.server.line = "\n60303 04-12-25 99:99:99 00\n";
        s.open();
        s.click("cmdRetrieve");
        QTRY_VERIFY(s.idle());
        QCOMPARE(s.env.fake->messages.size(), 1);
        QCOMPARE(s.env.fake->messages.first().icon, MsgIcon::Information);
        QCOMPARE(s.text("lblRetrieved"), QStringLiteral("Not Retrieved"));
        QVERIFY(!s.child("cmdUpdate")->isEnabled());
        QVERIFY(!AtomicIfLoaded()->state().TimeRetrieved);
    }

    void connectionFailureKeepsAnEarlierTime_data()
    {
        QTest::addColumn<bool>("silent"); // else refused
        QTest::newRow("refused") << false;
        QTest::newRow("no answer within the time-out") << true;
    }
    void connectionFailureKeepsAnEarlierTime()
    {
        QFETCH(bool, silent);
        Sync_ s;
        frmAtomic &w = s.open();
        // This first retrieval succeeds and leaves 11:20:30 behind. The server is made to fail
        // only after that.
        s.click("cmdRetrieve");
        QTRY_VERIFY(s.idle());
        if (silent) {
            s.server.silent = true;
            // Shortened only now, so that the successful retrieval above had the full time.
            Sync().timeoutMs = 300;
        } else {
            s.server.stop();
        }
        s.click("cmdRetrieve");
        QTRY_VERIFY(s.idle());
        QCOMPARE(s.env.fake->messages.size(), 1);
        QCOMPARE(s.env.fake->messages.first().text, ConnectionFailed);
        QCOMPARE(s.env.fake->messages.first().title, QStringLiteral("Horavell Error"));
        QCOMPARE(s.env.fake->messages.first().icon, MsgIcon::Warning);
        // The window and its state part company here: the display goes back to nothing calculated
        // and Update is off, while the state below still holds the earlier time.
        QCOMPARE(s.text("lblNewTime"), QStringLiteral("Not Calculated"));
        QVERIFY(!s.child("cmdUpdate")->isEnabled());
        QCOMPARE(w.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(w.state().TimeRetrieved);
        QCOMPARE(w.state().NewTime, QStringLiteral("11:20:30"));
    }

    void resettingServerIsAConnectionFailure()
    {
        Sync_ s;
        s.server.reset = true;
        s.open();
        for (int retrieval = 1; retrieval <= 2; ++retrieval) {
            s.click("cmdRetrieve");
            QTRY_VERIFY(s.idle());
            QCOMPARE(s.env.fake->messages.size(), retrieval);
            QCOMPARE(s.env.fake->messages.last().text, ConnectionFailed);
            // Leaves room for an unwanted retry to connect before the connections are counted.
            QTest::qWait(50);
            QCOMPARE(s.server.connections, retrieval); // one connection each
        }
        QCOMPARE(s.text("lblRetrieved"), QStringLiteral("Not Retrieved"));
    }

    void autoSyncEndToEnd()
    {
        Sync_ s;
        QElapsedTimer since;
        // Started before the sync, so the interval measured covers the retrieval, the write and
        // the delay before closing.
        since.start();
        StartAutoSync(); // the clock's start-up
        QVERIFY(State().OnStartup);
        // This reference is good only while the window lives. Once the window has closed, the test
        // looks at the guarded pointer instead.
        frmAtomic &w = *AtomicIfLoaded();
        QPointer<frmAtomic> alive(&w);
        QVERIFY(w.isVisible());
        QCOMPARE(w.windowTitle(), QStringLiteral("Zazaze VodeRuzo (Auto-Syncing)"));
        QTRY_COMPARE(w.windowTitle(), QStringLiteral("Zazaze VodeRuzo (Synced!)"));
        QCOMPARE(s.env.fake->timesSet,
                 QList<QDateTime>{QDateTime(QDate(2026, 12, 22), QTime(11, 20, 30))});
        QVERIFY(!State().OnStartup);
        QVERIFY(s.env.fake->messages.isEmpty());
        QVERIFY(alive);
        QTRY_VERIFY(AtomicIfLoaded() == nullptr);
        // The window closes one second after the sync; 900 ms allows for a timer that fires a
        // little early.
        QVERIFY(since.elapsed() >= 900);
        QTRY_VERIFY(!alive);
        QCOMPARE(s.env.fake->timesSet.size(), 1);
    }

    void autoSyncWithoutNetworkEndsTheAutoSync()
    {
        Sync_ s;
        s.server.stop();
        StartAutoSync();
        frmAtomic &w = *AtomicIfLoaded();
        QTRY_VERIFY(s.idle());
        QCOMPARE(s.env.fake->messages.last().text, ConnectionFailed);
        // A failed connection ends the automatic sync. An invalid reply does not, as
        // invalidAutoSyncReplyKeepsItPending() shows.
        QVERIFY(!State().OnStartup);
        QCOMPARE(w.windowTitle(), frmAtomic::AutoSyncingCaption);
        // A later manual retrieval does not write the clock by itself.
        DaytimeServer back;
        // The stopped server's port is of no use any more, so the open window is pointed at the
        // new one, which takes effect with its next retrieval.
        Sync().port = back.port();
        s.click("cmdRetrieve");
        QTRY_COMPARE(back.connections, 1);
        QTRY_VERIFY(s.idle());
        QVERIFY(s.child("cmdUpdate")->isEnabled());
        QVERIFY(s.env.fake->timesSet.isEmpty());
        QTest::qWait(50);
        QVERIFY(AtomicIfLoaded() != nullptr);
    }

    void invalidAutoSyncReplyKeepsItPending()
    {
        Sync_ s;
        s.server.line = "garbage";
        // Sets the start-up flag directly. With it set, ShowAtomic() retrieves at once and no
        // click is needed.
        State().OnStartup = true;
        ShowAtomic();
        QTRY_COMPARE(s.env.fake->messages.size(), 1);
        QTRY_VERIFY(s.idle());
        QVERIFY(State().OnStartup);
        QVERIFY(s.env.fake->timesSet.isEmpty());
        // The next valid retrieval in that window writes the clock at once and closes it.
        s.server.line = NistLine;
        // An ordinary click, yet the clock is written without Update because the start-up flag is
        // still set.
        s.click("cmdRetrieve");
        QTRY_COMPARE(s.env.fake->timesSet.size(), 1);
        QTRY_VERIFY(AtomicIfLoaded() == nullptr);
    }

    void closingDuringAutoSyncLeavesItPending()
    {
        Sync_ s;
        // The server takes the connection but sends nothing, so the retrieval is certain to be
        // under way when the window is closed.
        s.server.silent = true;
        State().OnStartup = true;
        ShowAtomic();
        QTRY_COMPARE(s.server.connections, 1);
        QPointer<frmAtomic> first = AtomicIfLoaded();
        first->close();
        delete first;
        QVERIFY(State().OnStartup);
        // Time for a late connection failure to show up, if the closed window had left anything
        // running.
        QTest::qWait(50);
        QVERIFY(s.env.fake->messages.isEmpty()); // the open connection ended with the window

        s.server.silent = false;
        ShowAtomic(); // from the menu: retrieves at once
        QTRY_COMPARE(s.env.fake->timesSet.size(), 1);
        QVERIFY(!State().OnStartup);
        QTRY_VERIFY(AtomicIfLoaded() == nullptr);
    }

    void escapeClosesTheWindow()
    {
        Sync_ s;
        QPointer<frmAtomic> w = &s.open();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(AtomicIfLoaded() == nullptr);
        QTRY_VERIFY(!w);
        // The combo box's untouched first entry, stored by closing just as in
        // serverChoiceIsRestoredAndStored().
        QCOMPARE(ReadSetting(Read::AtsServer), QStringLiteral("0")); // unloaded as by Exit
    }

    void resetBiasFromTheZone_data()
    {
        QTest::addColumn<TimeZoneRecord>("record");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QString>("label");
        QTest::addColumn<float>("adjust");
        QTest::addColumn<QString>("newTime");
        // 5.75 hours is shown in three roundings: 12 half hours on the bar, +6 on the label and
        // 5.8 in the state. The time itself uses the exact 345 minutes: 10:20:30 + 5:45 =
        // 16:05:30, where 5.8 hours would give 16:08:30.
        QTest::newRow("+5:45") << zone(-345) << 12 << "+6" << 5.8f << "16:05:30"; // exactly 5:45 on
        // 13 hours would be 26 half hours, beyond the bar's 24. The bar and the label then stand
        // at 0 while the calculation keeps the full 13 hours.
        QTest::newRow("+13") << zone(-780) << 0 << "0" << 13.0f << "23:20:30";
        QTest::newRow("daylight, Bias 300")
            << zone(300, -60, true) << -8 << "-4" << -4.0f << "06:20:30";
    }
    void resetBiasFromTheZone()
    {
        QFETCH(TimeZoneRecord, record);
        QFETCH(int, scroll);
        QFETCH(QString, label);
        QFETCH(float, adjust);
        QFETCH(QString, newTime);
        Sync_ s;
        s.env.fake->zone = record;
        frmAtomic &w = s.open();
        auto *bar = s.child<QScrollBar>("HScroll1");
        QCOMPARE(bar->value(), scroll);
        QCOMPARE(s.text("lblBias"), label);
        QCOMPARE(w.state().AdjustedUtcBias, adjust);
        s.click("cmdRetrieve");
        QTRY_VERIFY(s.idle());
        // Compared as times and not as text, so a leading zero in the hour makes no difference.
        QCOMPARE(QTime::fromString(w.state().NewTime, QStringLiteral("H:m:s")),
                 QTime::fromString(newTime, QStringLiteral("HH:mm:ss")));
        w.tmrATS_Timer();
        QCOMPARE(s.text("lblNewTime"), QTime::fromString(newTime, QStringLiteral("HH:mm:ss"))
                                           .addSecs(1)
                                           .toString(QStringLiteral("HH:mm:ss")));

        bar->setValue(3);
        QCOMPARE(w.state().AdjustedUtcBias, 1.5f);
        QCOMPARE(s.text("lblBias"), QStringLiteral("+1.5"));
        // Must bring back the zone's own offset, not the bar's reading of it: for +5:45 that is
        // 5.8 again and not 6, and for +13 it is 13 although the bar shows 0.
        s.click("cmdResetBias");
        QCOMPARE(bar->value(), scroll);
        QCOMPARE(w.state().AdjustedUtcBias, adjust);
    }

    // The window opened in winter time and the reply comes in summer time:
    // the offset is read again; a bar the user moved keeps its value.
    void offsetIsReadAgainWhenAReplyIsAccepted_data()
    {
        QTest::addColumn<int>("scroll"); // 0: left alone
        QTest::addColumn<QString>("label");
        QTest::addColumn<QTime>("newTime");
        QTest::newRow("left alone follows the change") << 0 << "+2" << QTime(12, 20, 30);
        QTest::newRow("moved stays") << 2 << "+1" << QTime(11, 20, 30);
    }
    void offsetIsReadAgainWhenAReplyIsAccepted()
    {
        QFETCH(int, scroll);
        QFETCH(QString, label);
        QFETCH(QTime, newTime);
        Sync_ s;
        frmAtomic &w = s.open(); // +1
        if (scroll) {
            // The bar already stands at 2 for UTC+1, and setting a value it already has emits no
            // signal. Going by way of 0 makes it a real move, as a user's would be.
            s.child<QScrollBar>("HScroll1")->setValue(0);
            s.child<QScrollBar>("HScroll1")->setValue(scroll);
        }
        // -60 for the zone and -60 for daylight time make -120 minutes, or UTC+2. The clock is put
        // to 13:00 with it, so that it still means 11:00 UTC.
        s.env.fake->zone = zone(-60, -60, true); // +2 from now on
        s.env.fake->setTime(QTime(13, 0, 0));
        s.click("cmdRetrieve");
        QTRY_VERIFY(s.idle());
        QCOMPARE(s.text("lblBias"), label);
        // The system's offset is updated in both rows; only the adjusted one, seen in the label
        // and the new time, depends on whether the bar was moved.
        QCOMPARE(w.state().SystemUtcBias, 2.0f);
        QCOMPARE(w.state().NewTime, newTime.toString(QStringLiteral("HH:mm:ss")));
        s.click("cmdUpdate");
        QTRY_COMPARE(s.env.fake->timesSet,
                     QList<QDateTime>{QDateTime(QDate(2026, 12, 22), newTime)});
    }

    void scrollBarMovesHalfAnHourPerClick()
    {
        Sync_ s;
        frmAtomic &w = s.open();
        auto *bar = s.child<QScrollBar>("HScroll1");
        bar->setValue(0);
        // The style option is filled in by hand because the bar's own function for it is
        // protected. It has to match the bar, or the style would place the parts elsewhere and the
        // clicks would miss.
        QStyleOptionSlider opt;
        opt.initFrom(bar);
        opt.orientation = bar->orientation();
        opt.minimum = bar->minimum();
        opt.maximum = bar->maximum();
        opt.sliderPosition = opt.sliderValue = bar->value();
        opt.singleStep = bar->singleStep();
        opt.pageStep = bar->pageStep();
        opt.subControls = QStyle::SC_All;
        const auto centre = [&](QStyle::SubControl part) {
            return bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, bar).center();
        };
        // Each click starts from the previous value: 0 to 1 by the page area, to 2 by the arrow,
        // and back to 1. Page and arrow alike move by one half hour.
        const struct
        {
            QStyle::SubControl part;
            int value;
        } clicks[] = {{QStyle::SC_ScrollBarAddPage, 1},
                      {QStyle::SC_ScrollBarAddLine, 2},
                      {QStyle::SC_ScrollBarSubLine, 1}};
        for (const auto &c : clicks) {
            // The page areas lie on either side of the slider, so their centres shift as it moves
            // and must be worked out from the current value.
            opt.sliderPosition = opt.sliderValue = bar->value();
            QTest::mouseClick(bar, Qt::LeftButton, {}, centre(c.part));
            QCOMPARE(bar->value(), c.value);
        }
        opt.sliderPosition = opt.sliderValue = bar->value();
        QTest::mouseClick(bar, Qt::LeftButton, {}, centre(QStyle::SC_ScrollBarSubPage));
        QCOMPARE(bar->value(), 0);
        QCOMPARE(w.state().AdjustedUtcBias, 0.0f);
        QCOMPARE(s.text("lblBias"), QStringLiteral("0"));
    }

    void timeZoneInformation()
    {
        Sync_ s;
        s.env.fake->zone = zone(-600);
        frmAtomic &w = s.open();
        // Makes the adjusted offset differ from the system's, so that a message mixing up the two
        // lines would be noticed.
        s.child<QScrollBar>("HScroll1")->setValue(-7);
        s.click("cmdTZone");
        QCOMPARE(s.env.fake->messages.size(), 1);
        const FakePlatform::Message m = s.env.fake->messages.first();
        QCOMPARE(m.title, QStringLiteral("System Time Zone Information"));
        QCOMPARE(m.icon, MsgIcon::Information);
        QCOMPARE(m.text, TimeZoneMessage(w.state()));
        // The lines are separated by CR LF. value() gives an empty string for a line that is not
        // there, so a message that is too short fails the comparison instead of stopping the
        // program.
        const QStringList lines = m.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.value(0), QStringLiteral("System UTC Bias: 10 hours"));
        QCOMPARE(lines.value(1), QStringLiteral("Adjusted UTC Bias: -3.5 hours"));
        QCOMPARE(lines.value(7), QStringLiteral("Daylight Time Bias: -60 mins"));

        s.env.fake->zone = TimeZoneRecord{};
        s.click("cmdTZone");
        QCOMPARE(s.env.fake->messages.size(), 2);
        QCOMPARE(s.env.fake->messages.last().text,
                 QStringLiteral("Your system time zone information is not recognised"));
        QCOMPARE(s.env.fake->messages.last().icon, MsgIcon::Critical);
        QCOMPARE(s.env.fake->messages.last().title, QStringLiteral("Horavell Error"));
    }

    void setTimezoneStartsTheFirstInstalledSettings()
    {
        Sync_ s;
        s.open();
        s.click("cmdEditTZ");
        QVERIFY(s.env.fake->programsStarted.isEmpty()); // nothing installed: nothing happens
        // Listed in the opposite order to the window's preference: cinnamon-settings is started
        // although systemsettings stands first here, and only one of them is started.
        s.env.fake->installedPrograms = {QStringLiteral("systemsettings"),
                                         QStringLiteral("cinnamon-settings")};
        s.click("cmdEditTZ");
        const QList<QStringList> started{{"cinnamon-settings", "calendar"}};
        QCOMPARE(s.env.fake->programsStarted, started);
    }
};

// Supplies a main() with a full QApplication, which the widgets in these tests need.
QTEST_MAIN(TestAtomicWindow)
#include "tst_atomicwindow.moc"
