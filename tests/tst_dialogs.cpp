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
        QTest::addColumn<bool>("tool");
        QTest::newRow("message box, OK") << 0 << false;
        QTest::newRow("message box, OK and Cancel") << 1 << false;
        QTest::newRow("message box, Yes and No") << 2 << false;
        QTest::newRow("input box") << 3 << false;
        QTest::newRow("file chooser") << 4 << false;
        QTest::newRow("colour chooser") << 5 << false;
        QTest::newRow("message without waiting") << 6 << false;
        // The clock, a tool window, is no parent of its boxes; they go with it all the same.
        QTest::newRow("message box of a tool window") << 0 << true;
        QTest::newRow("input box of a tool window") << 3 << true;
        QTest::newRow("message of a tool window") << 6 << true;
        QTest::newRow("file chooser of a tool window") << 4 << true;
        QTest::newRow("colour chooser of a tool window") << 5 << true;
    }
    void ownerGoesWhileOpen()
    {
        QFETCH(int, kind);
        QFETCH(bool, tool);
        DesktopPlatform desktop;
        QPointer<QWidget> owner = new QWidget(nullptr, tool ? Qt::Tool : Qt::Window);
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
            if (!QApplication::activeModalWidget()) return;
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

    // A box opens centred on its owner, wide enough for the title bar to show
    // its whole title: the window manager's icon and buttons take their room.
    void boxOpensOverItsOwnerWithItsWholeTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("input");
        QTest::newRow("short") << "T" << false;
        QTest::newRow("alarm") << "Horavell Alarm Notification - 07:05:00" << false;
        QTest::newRow("report") << "horavell Error 75 in Options.cmdOK" << false;
        QTest::newRow("input box") << "Horavell Alarm Notification - 07:05:00" << true;
    }
    void boxOpensOverItsOwnerWithItsWholeTitle()
    {
        QFETCH(QString, title);
        QFETCH(bool, input);
        DesktopPlatform desktop;
        QWidget owner;
        owner.setGeometry(300, 200, 378, 339);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        // Its frame, once a window manager has said what it is.
        (void)QTest::qWaitFor([&] { return owner.frameGeometry() != owner.geometry(); }, 5000);
        QTest::qWait(100);
        QRect box;
        QTimer::singleShot(100, [&] {
            if (QWidget *w = QApplication::activeModalWidget()) {
                // Measured once the window manager has framed it and it stays put.
                QRect last;
                (void)QTest::qWaitFor(
                    [&] {
                        const QRect now = w->frameGeometry();
                        const bool settled = now == last && now != w->geometry();
                        last = now;
                        QTest::qWait(50);
                        return settled;
                    },
                    5000);
                box = w->frameGeometry();
                QTest::keyClick(w, Qt::Key_Escape);
            }
        });
        if (input)
            desktop.inputBox(&owner, "p", title, "x");
        else
            desktop.messageBox(&owner, "t", title, MsgIcon::Warning, MsgButtons::Ok);
        QVERIFY(!box.isEmpty());
        // Give or take the frame's guess before the window manager tells it;
        // the input box's layout may settle a line taller after it is placed.
        const int slack = input ? 24 : 12;
        QVERIFY2((box.center() - owner.frameGeometry().center()).manhattanLength() <= slack,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 over %5,%6 %7x%8")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(owner.frameGeometry().x())
                                .arg(owner.frameGeometry().y())
                                .arg(owner.frameGeometry().width())
                                .arg(owner.frameGeometry().height())));
        QFont titleFont = QApplication::font();
        titleFont.setPointSize(12);
        titleFont.setBold(true);
        // Icewm's bar: two buttons on the left, five on the right, of 20 pixels.
        QVERIFY2(box.width() >= QFontMetrics(titleFont).horizontalAdvance(title) + 7 * 20,
                 qPrintable(QString::number(box.width())));
    }

    // The alarm beside the clock: clear of it, on its monitor, above the
    // windows as the clock kept on top is, and not the clock's transient (a
    // window manager would take the clock down with the box).
    void alarmBoxOpensBesideTheClock_data()
    {
        QTest::addColumn<QPoint>("clockAt");
        QTest::addColumn<bool>("below");
        QTest::newRow("middle: below") << QPoint(300, 200) << true;
        QTest::newRow("bottom: above") << QPoint(300, -1) << false;
    }
    void alarmBoxOpensBesideTheClock()
    {
        QFETCH(QPoint, clockAt);
        QFETCH(bool, below);
        DesktopPlatform desktop;
        QWidget clock(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        const QRect monitor = QGuiApplication::primaryScreen()->availableGeometry();
        if (clockAt.y() < 0) clockAt.setY(monitor.bottom() - 60);
        clock.setGeometry(QRect(clockAt, QSize(167, 42)));
        clock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        desktop.showMessage(&clock, "Tea", "Horavell Alarm Notification - 07:05:00", MsgIcon::None,
                            BoxPlace::BesideOwner);
        QPointer<QWidget> box;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->windowTitle().startsWith("Horavell Alarm")) box = w;
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTest::qWait(100);
        const QRect framed = box->frameGeometry();
        QVERIFY2(!framed.intersects(clock.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                           .arg(framed.x())
                                                                           .arg(framed.y())
                                                                           .arg(framed.width())
                                                                           .arg(framed.height())));
        QCOMPARE(framed.top() >= clock.frameGeometry().bottom(), below);
        QVERIFY(monitor.contains(framed));
        QVERIFY(!box->parentWidget());
        QVERIFY(box->windowHandle()->transientParent() != clock.windowHandle());
        QVERIFY(box->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        // Modal all the same: the clock takes no clicks while it is open.
        QCOMPARE(box->windowModality(), Qt::ApplicationModal);
        box->close();
        QTRY_VERIFY(!box);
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

    // The ringing alarm's box: OK and Snooze, told once as it closes;
    // deleted by its handle it tells nothing.
    void alarmBoxAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("told"); // an AlarmAnswer, -1 for none
        QTest::newRow("OK") << "OK" << int(AlarmAnswer::Ok);
        QTest::newRow("Snooze") << "Snooze" << int(AlarmAnswer::Snooze);
        QTest::newRow("Escape") << "Escape" << int(AlarmAnswer::Ok);
        QTest::newRow("Return") << "Return" << int(AlarmAnswer::Ok);
        QTest::newRow("handle deleted") << "delete" << -1;
    }
    void alarmBoxAnswers()
    {
        QFETCH(QString, how);
        DesktopPlatform desktop;
        QWidget clock(nullptr, Qt::Tool | Qt::FramelessWindowHint);
        clock.setGeometry(300, 200, 167, 42);
        clock.show();
        QList<int> answers;
        const QPointer<QObject> handle =
            desktop.showAlarmBox(&clock, "Tea", "Horavell Alarm Notification - 07:05:00",
                                 [&answers](AlarmAnswer a) { answers << int(a); });
        auto *box = qobject_cast<QWidget *>(handle.data());
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Horavell Alarm Notification - 07:05:00"));
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QStringList buttons;
        for (QPushButton *b : box->findChildren<QPushButton *>())
            buttons << b->text().remove(u'&');
        buttons.sort();
        QCOMPARE(buttons, (QStringList{"OK", "Snooze"}));
        if (how == QLatin1String("delete")) {
            delete handle.data();
        } else if (how == QLatin1String("Escape") || how == QLatin1String("Return")) {
            QTest::keyClick(box, how == QLatin1String("Escape") ? Qt::Key_Escape : Qt::Key_Return);
        } else {
            for (QPushButton *b : box->findChildren<QPushButton *>())
                if (b->text().remove(u'&') == how) b->click();
        }
        QTRY_VERIFY(!handle);
        QTest::qWait(50);
        QFETCH(int, told);
        QCOMPARE(answers, told < 0 ? QList<int>{} : QList<int>{told});
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
