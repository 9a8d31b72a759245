#pragma once
#include "timesync/SyncController.h"

#include <QString>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

// "Zazaze VodeRuzo": shows the sync controller, which fetches the UTC time of
// day from a daytime or an SNTP server, moves it by the UTC offset and writes
// it to the computer's clock, on demand or as the automatic sync at start-up.
// Created loaded; closing it unloads it.
class frmAtomic : public QWidget
{
    Q_OBJECT
public:
    static const QString &Caption;
    static const QString &AutoSyncingCaption;
    static const QString &SyncedCaption;

    frmAtomic();
    ~frmAtomic() override;

    SyncController &controller() const { return *m_sync; }
    const SyncState &state() const { return m_sync->state(); }
    DaytimeClient &client() const { return m_sync->client(); }
    SntpClient &sntp() const { return m_sync->sntp(); }
    bool writing() const { return m_sync->writing(); }
    void setCaption(const QString &caption) { m_sync->SetCaption(caption); }

    // The window's handlers, public so the clock and tests can run them.
    void cmdRetrieve_Click() { m_sync->Retrieve(); }
    void cmdUpdate_Click() { m_sync->Update(); }
    void cmdTZone_Click() { m_sync->ShowTimeZone(); }
    void cmdEditTZ_Click();
    void cmdHelp_Click();
    void ResetBias() { m_sync->ResetBias(); }
    void tmrATS_Timer() { m_sync->Tick(); }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildChildren();
    void load();
    void unload();
    void render();

    SyncController *m_sync = nullptr;
    bool m_loaded = false;
    bool m_rendering = false;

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
    // Beyond the first controls: the clock's measured error beside the
    // system time, and a line under the buttons for what the window says of
    // the clock (kept by the system, a step held back).
    QLabel *lblError = nullptr, *lblStatus = nullptr;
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
