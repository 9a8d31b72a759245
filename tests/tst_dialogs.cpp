// The desktop's dialogs when the window that owns one goes while it is open,
// as when the program ends under an open box: nothing is freed twice, and
// the caller gets the answer of a dialog that was never answered.
#include "TestEnv.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmMain.h"
#include "support/linux/DesktopPlatform.h"
#include "timesync/SyncConfig.h"
#include "timesync/frmAtomic.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

namespace {
// The desktop's own dialogs over the test's own application folder.
class RealDialogs : public DesktopPlatform
{
public:
    QTemporaryDir folder;
    QString applicationFolder() const override { return folder.path(); }
    bool acquireSingleInstance() override { return true; }
};
} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void ownerGoesWhileOpen_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("message box, OK") << 0;
        QTest::newRow("message box, OK and Cancel") << 1;
        QTest::newRow("message box, Yes and No") << 2;
        QTest::newRow("input box") << 3;
        QTest::newRow("file chooser") << 4;
        QTest::newRow("colour chooser") << 5;
        QTest::newRow("message without waiting") << 6;
    }
    void ownerGoesWhileOpen()
    {
        QFETCH(int, kind);
        DesktopPlatform desktop;
        QPointer<QWidget> owner = new QWidget;
        owner->show();
        // Once the dialog runs, its owner is destroyed as the program's end would.
        QTimer::singleShot(50, [&] {
            QVERIFY(QApplication::activeModalWidget() || kind == 6);
            delete owner.data();
        });
        QString text;
        switch (kind) {
        case 0:
            QCOMPARE(desktop.messageBox(owner, "t", "T", MsgIcon::Warning, MsgButtons::Ok),
                     MsgAnswer::Ok);
            break;
        case 1:
            QCOMPARE(desktop.messageBox(owner, "t", "T", MsgIcon::None, MsgButtons::OkCancel),
                     MsgAnswer::Cancel);
            break;
        case 2:
            QCOMPARE(desktop.messageBox(owner, "t", "T", MsgIcon::Question, MsgButtons::YesNo),
                     MsgAnswer::No);
            break;
        case 3:
            QCOMPARE(desktop.inputBox(owner, "p", "T", "x"), std::nullopt);
            break;
        case 4:
            QCOMPARE(desktop.chooseOpenFile(owner, QDir::tempPath(), "T", "All (*)", "*"),
                     QString());
            break;
        case 5:
            QCOMPARE(desktop.chooseColor(owner), std::nullopt);
            break;
        case 6:
            desktop.showMessage(owner, "t", "T", MsgIcon::None);
            QTRY_VERIFY(!owner);
            break;
        }
        QVERIFY(!owner);
        QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void programEndsUnderTheSyncWindowsErrorBox()
    {
        TestEnv env;
        auto real = std::make_unique<RealDialogs>();
        TestEnv::copyBundledData(real->folder.path());
        installPlatform(std::move(real));
        // A port nobody listens on: the connection fails.
        quint16 closedPort;
        {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost));
            closedPort = probe.serverPort();
        }
        Sync() = DefaultSyncConfig();
        Sync().servers = {"127.0.0.1", "127.0.0.1", "127.0.0.1"};
        Sync().port = closedPort;

        auto *clock = new frmMain;
        QSignalSpy ended(clock, &frmMain::ended);
        QVERIFY(clock->Load());
        clock->Menu().mnuAtomic->trigger();
        QPointer<frmAtomic> sync = AtomicIfLoaded();
        QVERIFY(sync);
        bool boxSeen = false;
        // Exit from the menu while "Connection to server failed" waits for OK.
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&] {
            if (!QApplication::activeModalWidget())
                return;
            watch.stop();
            boxSeen = true;
            clock->Menu().mnuExit->trigger();
        });
        watch.start(20);
        QTest::mouseClick(sync->findChild<QPushButton *>("cmdRetrieve"), Qt::LeftButton);
        QTRY_VERIFY(boxSeen);
        QTRY_VERIFY(!sync);
        QCOMPARE(ended.size(), 1);
        delete clock;
        Sync() = DefaultSyncConfig();
        InstallFakePlatform();
    }

    void theSoundPartIsLoadedAtTheFirstSound()
    {
        auto mapped = [](const char *library) {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
        };
        struct Beside : DesktopPlatform
        {
            // The parts the program loads lie beside it, in the build's application folder.
            QString applicationFolder() const override { return QStringLiteral(HORAVELL_APP_DIR); }
        } desktop;
        QVERIFY(!mapped("libQt6Multimedia"));
        const QString sound = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                     "sounds/freedesktop/stereo/bell.oga");
        QElapsedTimer t;
        t.start();
        desktop.playSound(sound);
        // Loaded and started within the alarm's second.
        QVERIFY2(t.elapsed() < 800, qPrintable(QString::number(t.elapsed())));
        QVERIFY(mapped("libhoravell-sound"));
        QVERIFY(mapped("libQt6Multimedia"));
        desktop.stopSound();
    }

    void answeredBoxGivesItsAnswer()
    {
        DesktopPlatform desktop;
        QWidget owner;
        QTimer::singleShot(50, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                QTest::keyClick(box, Qt::Key_Escape);
        });
        QCOMPARE(desktop.messageBox(&owner, "t", "T", MsgIcon::None, MsgButtons::OkCancel),
                 MsgAnswer::Cancel);
        QVERIFY(owner.findChildren<QWidget *>().isEmpty()); // the box is gone
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
