#pragma once
#include "timesync/SyncState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class ClockWrite;
class DaytimeClient;
class PeriodicTimer;
class QTimer;
class SntpClient;
struct SntpSample;

// What the sync window shows, as the controller has it.
struct SyncView
{
    QString caption;
    QString retrieved =
        QStringLiteral(QT_TRANSLATE_NOOP("SyncController", "Not Retrieved")); // lblRetrieved
    QString bias = QStringLiteral("0");                                       // lblBias
    int scroll = 0;                            // HScroll1, half hours
    int server = -1;                           // lstServer, -1: none
    QString time = QStringLiteral("00:00:00"); // lblTime
    QString newTime =
        QStringLiteral(QT_TRANSLATE_NOOP("SyncController", "Not Calculated")); // lblNewTime
    bool synced = false;                                                       // lblSynced shown
    bool retrieveEnabled = true;
    bool updateEnabled = false;
    bool busy = false; // the hourglass: retrieving or writing the clock
    // How wrong the clock was at the last accepted time, longest form first;
    // empty until one is accepted.
    QStringList error;
    // What the window says of the clock beyond its first controls (the system
    // keeps it, a step held back), with a longer word on it; empty: nothing.
    QString status;
    QString statusTip;
    QString updateTip; // empty: Update's own
};

// The sync window's logic without the window: retrieving the server's time,
// accepting it, the UTC offset and its adjustment, the one-second tick,
// writing the clock and the automatic sync. The window shows view() after
// each changed() and passes the user's actions in. Message boxes are owned
// by the controller's parent (the window), when it has one.
class SyncController : public QObject
{
    Q_OBJECT
public:
    static const QString Caption;
    static const QString AutoSyncingCaption;
    static const QString SyncedCaption;

    explicit SyncController(QObject *parent = nullptr);
    ~SyncController() override;

    const SyncState &state() const { return m_s; }
    const SyncView &view() const { return m_v; }
    // The list's entries as shown, each with the protocol it speaks.
    QStringList entries() const;
    QString entryTip(int index) const;
    DaytimeClient &client() const { return *m_client; }
    SntpClient &sntp() const { return *m_sntp; }
    // A clock write has been asked for and has not answered yet.
    bool writing() const { return !m_write.isNull(); }

    // The window's load and unload: the state starts afresh, the offset is
    // read, the stored server chosen, and a pending automatic sync retrieves
    // at once; unload stores the server and ends the connection, the tick and
    // the wait for a clock write.
    void Load();
    void Unload();

    void SetCaption(const QString &caption);
    void SelectServer(int index);
    void Retrieve();              // Retrieve Time
    void Update();                // Update Time
    void ResetBias();             // R, and the load
    void SetAdjustment(int half); // the scroll bar's value, half hours
    void Tick();                  // tmrATS, once a second
    void ShowTimeZone();          // Timezone Info

signals:
    void changed();
    // An accepted time: Update takes the keyboard focus.
    void updateReady();
    // A second after the automatic sync has written the clock.
    void closeRequested();

private:
    void replied(const QString &reply, qint64 arrivedAtMs);
    void measured(const SntpSample &sample);
    void failed(const QString &text);
    void accept(const QTime &server, qint64 arrivedAtMs, std::optional<qint64> offsetUs,
                const QStringList &error);
    void autoSync();
    void retrievalEnded();
    qint64 stepNowUs() const;
    // What the system's time service means for the window, on its status line.
    void showServiceNote();
    bool retrieving() const; // a client is asking
    void closeClients();
    void clockWritten(bool ok, const QString &reason);
    void updated(bool ok);
    void idleAgain();
    void takeScroll(int half);
    QObject *owner() const { return parent(); }

    SyncState m_s;
    SyncView m_v;
    QStringList m_servers;
    bool m_loaded = false;
    DaytimeClient *m_client = nullptr;
    SntpClient *m_sntp = nullptr;
    TimeService m_service;
    PeriodicTimer *tmrATS = nullptr;
    QTimer *tmrAutoSync = nullptr;
    QPointer<ClockWrite> m_write;
    bool m_autoSyncWrite = false; // the pending write is the automatic sync's
};
