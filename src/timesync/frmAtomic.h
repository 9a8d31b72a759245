#pragma once
#include "timesync/SyncState.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;
class ClockWrite;
class DaytimeClient;
class PeriodicTimer;

// "Zazaze VodeRuzo": fetches the UTC time of day from a daytime server, moves
// it by the UTC offset and writes it to the computer's clock, on demand or as
// the automatic sync at start-up. Created loaded; closing it unloads it.
class frmAtomic : public QWidget
{
    Q_OBJECT
public:
    static const QString Caption;
    static const QString AutoSyncingCaption;
    static const QString SyncedCaption;

    frmAtomic();
    ~frmAtomic() override;

    const SyncState &state() const { return m_s; }
    // A clock write has been asked for and has not answered yet.
    bool writing() const { return !m_write.isNull(); }
    DaytimeClient &client() const { return *m_client; }

    // The window's handlers, public so the clock and tests can run them.
    void cmdRetrieve_Click();
    void cmdUpdate_Click();
    void cmdTZone_Click();
    void cmdEditTZ_Click();
    void cmdHelp_Click();
    void ResetBias();
    void tmrATS_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildChildren();
    void load();
    void unload();
    void HScroll1_Change(int value);
    void replied(const QString &reply, qint64 arrivedAtMs);
    void failed();
    void clockWritten(bool ok, const QString &reason);
    void updated(bool ok);
    void idleAgain();

    SyncState m_s;
    bool m_loaded = false;
    DaytimeClient *m_client = nullptr;
    PeriodicTimer *tmrATS = nullptr;
    QTimer *tmrAutoSync = nullptr;
    QPointer<ClockWrite> m_write;
    bool m_autoSyncWrite = false; // the pending write is the automatic sync's

    QPushButton *cmdTZone = nullptr, *cmdEditTZ = nullptr, *cmdHelp = nullptr;
    QLabel *lblServer = nullptr;
    QComboBox *lstServer = nullptr;
    QLabel *lblTimeRetrieved = nullptr, *lblRetrieved = nullptr;
    QLabel *lblYourBias = nullptr, *lblBias = nullptr, *lblAdjustBias = nullptr;
    QScrollBar *HScroll1 = nullptr;
    QPushButton *cmdResetBias = nullptr;
    QWidget *Line1 = nullptr;
    QLabel *lblSysTime = nullptr, *lblTime = nullptr;
    QLabel *lblUpdated = nullptr, *lblNewTime = nullptr, *lblSynced = nullptr;
    QPushButton *cmdRetrieve = nullptr, *cmdUpdate = nullptr, *cmdExit = nullptr;
};

// Shows the sync window, loading it first when it is not loaded, and brings
// it forward.
frmAtomic &ShowAtomic();
// The sync window while it is loaded, else nullptr.
frmAtomic *AtomicIfLoaded();
// The automatic sync of the clock's start-up: sets OnStartup, shows the
// window (whose load starts retrieving) and captions it "(Auto-Syncing)".
void StartAutoSync();
