// The desktop's dialogs when the window that owns one goes while it is open,
// as when the program ends under an open box: nothing is freed twice, and
// the caller gets the answer of a dialog that was never answered.
#include "support/DesktopPlatform.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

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
