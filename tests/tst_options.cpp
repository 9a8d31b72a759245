// The Options dialog's frame: its window, the tab strip and its looks, the
// three places it opens from, Reset, OK and Cancel.
#include "OptionsFixture.h"
#include "TestFiles.h"
#include "app/ClockMenu.h"
#include "app/Windows.h"
#include "app/frmMain.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "settings/options/OptionsPage.h"
#include "settings/options/frmOptions.h"
#include "support/PeriodicTimer.h"
#include "support/SafeFile.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QtMath>

namespace {
using Dialog = OptionsFixture;

QColor background(const QWidget *w)
{
    return w->palette().color(QPalette::Window);
}

// The pointer moved onto pos in w, as a user moves it: on X11 the server's
// own pointer; offscreen, whose pointer does not follow a scaled screen, a
// move of the window system's.
void pointTo(QWidget *w, QPoint pos)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QTest::mouseMove(w, pos);
    else
        QTest::mouseMove(w->window()->windowHandle(), w->mapTo(w->window(), pos));
}
} // namespace

class TestOptions : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QVERIFY(!OptionsIfLoaded());
        QVERIFY(OptionsIfLoaded() == nullptr);
    }

    void window()
    {
        Dialog d;
        frmOptions *w = d.open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Options"));
        QCOMPARE(w->size(), QSize(378, 339));
        QCOMPARE(w->minimumSize(), w->maximumSize()); // a fixed border
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!w->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!w->isModal());
        // Centred on the screen, give or take the window manager's frame.
        QVERIFY((w->geometry().center() - QRect(0, 0, 1024, 768).center()).manhattanLength() < 40);
        const std::pair<const char *, QStringList> buttons[] = {
            {"cmdReset", {"Reset", "Resets all of Horavell's options", "6,308,75,23"}},
            {"cmdOK", {"OK", "Save these options and exit options screen", "218,308,75,23"}},
            {"cmdCancel",
             {"Cancel", "Cancel options selections and close options screen", "298,308,75,23"}}};
        for (const auto &[name, want] : buttons) {
            auto *b = w->findChild<QPushButton *>(name);
            QVERIFY2(b, name);
            const QRect g = b->geometry();
            QCOMPARE(QStringList({b->text(), b->toolTip(),
                                  QStringLiteral("%1,%2,%3,%4")
                                      .arg(g.x())
                                      .arg(g.y())
                                      .arg(g.width())
                                      .arg(g.height())}),
                     want);
        }
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(w->picTabbar[i]->geometry(), QRect(6, 24, 367, 278));
            QCOMPARE(background(w->picTabbar[i]), QColor(202, 202, 255));
            QCOMPARE(w->cmdTab[i]->text(),
                     QStringList({"Theme", "Clock", "General", "Alarm", "Fullscreen"})[i]);
        }
        QVERIFY(OptionsIfLoaded() != nullptr);
        // Made at 100 and 50 ms; the Fullscreen page's Medium speeds set 200 and 50.
        QCOMPARE(w->tmrOptions1->interval(), 200);
        QCOMPARE(w->tmrOptions2->interval(), 50);
        QVERIFY(!w->tmrOptions1->enabled() && !w->tmrOptions2->enabled());
    }

    // The clock may be kept on top: the dialog opens where it does not lie
    // under it, in the middle of the screen when the clock is elsewhere.
    void opensClearOfTheClock_data()
    {
        QTest::addColumn<QPoint>("clockAt");
        QTest::addColumn<bool>("middle");
        QTest::newRow("clock in the middle") << QPoint(428, 363) << false;
        QTest::newRow("clock high in the middle") << QPoint(428, 220) << false;
        QTest::newRow("clock low in the middle") << QPoint(428, 530) << false;
        QTest::newRow("clock in a corner") << QPoint(0, 0) << true;
    }
    void opensClearOfTheClock()
    {
        QFETCH(QPoint, clockAt);
        QFETCH(bool, middle);
        // A window manager keeps windows on the real screen.
        if (QGuiApplication::platformName() != "offscreen" &&
            !QGuiApplication::primaryScreen()->geometry().contains(QRect(0, 0, 1024, 768)))
            QSKIP("the screen is smaller than the test's 1024 x 768");
        Dialog d;
        d.tickAt(QTime(12, 0, 0));
        d.clock->move(clockAt);
        QVERIFY(d.clock->isVisible());
        frmOptions *w = d.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QRect dialog = w->frameGeometry(), clock = d.clock->frameGeometry();
        QVERIFY2(!dialog.intersects(clock),
                 qPrintable(QStringLiteral("%1,%2").arg(dialog.x()).arg(dialog.y())));
        QVERIFY(QRect(0, 0, 1024, 768).contains(dialog));
        QCOMPARE((dialog.center() - QPoint(512, 384)).manhattanLength() < 12, middle);
    }

    void opensFromTheMenuAndTheAlarmIcon_data()
    {
        QTest::addColumn<bool>("fromIcon");
        QTest::addColumn<int>("tab");
        QTest::newRow("Options...") << false << 0;
        QTest::newRow("alarm icon") << true << 3;
    }
    void opensFromTheMenuAndTheAlarmIcon()
    {
        QFETCH(bool, fromIcon);
        QFETCH(int, tab);
        Dialog d;
        if (fromIcon)
            QTest::mouseDClick(d.clock->findChild<QWidget *>("imgAlarm"), Qt::LeftButton);
        else
            d.clock->Menu().mnuOptions->trigger();
        frmOptions *w = OptionsIfLoaded();
        QVERIFY(w);
        QCOMPARE(w->SelectedTab(), tab);
        // The selected tab stands 3 pixels higher, bold, in the page colour.
        for (int j = 0; j < 5; ++j) {
            QLabel *t = w->cmdTab[j];
            const bool selected = j == tab;
            QCOMPARE(t->geometry(), QRect(6 + 71 * j, selected ? 4 : 7, 72, 23));
            QCOMPARE(t->font().bold(), selected);
            QCOMPARE(background(t), selected ? QColor(202, 202, 255) : QColor(228, 228, 228));
            QCOMPARE(w->picTabbar[j]->isVisibleTo(w), selected);
        }
        // Opened again from the other place: brought forward as it is.
        w->cmdTab_Click(1);
        if (fromIcon)
            d.clock->Menu().mnuOptions->trigger();
        else
            QTest::mouseDClick(d.clock->findChild<QWidget *>("imgAlarm"), Qt::LeftButton);
        QCOMPARE(OptionsIfLoaded(), w);
        QCOMPARE(w->SelectedTab(), 1);
    }

    void hoverMakesUnselectedTabsItalic()
    {
        Dialog d;
        frmOptions *w = d.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto italics = [&] {
            QString s;
            for (QLabel *t : w->cmdTab)
                s += t->font().italic() ? u'i' : u'.';
            return s;
        };
        auto moveOver = [](QWidget *target) {
            QMouseEvent e(QEvent::MouseMove, QPointF(30, 5), target->mapToGlobal(QPointF(30, 5)),
                          Qt::NoButton, Qt::NoButton, {});
            QCoreApplication::sendEvent(target, &e);
        };
        for (int i = 0; i < 5; ++i) {
            moveOver(w->cmdTab[i]);
            QString want(5, u'.');
            if (i != 0) // the selected tab never turns italic
                want[i] = u'i';
            QTRY_COMPARE(italics(), want);
        }
        moveOver(w->picTabbar[0]);
        QTRY_COMPARE(italics(), QStringLiteral("....."));
        QTest::mouseClick(w->cmdTab[4], Qt::LeftButton, {}, QPoint(30, 5));
        QCOMPARE(w->SelectedTab(), 4);
    }

    // From an italic tab the pointer moves on, through the window as a user
    // moves it: wherever it comes to rest off the tabs, no tab is italic.
    void leavingATabClearsItsItalic_data()
    {
        QTest::addColumn<QPoint>("to"); // in the dialog
        QTest::newRow("onto the page") << QPoint(150, 150);
        QTest::newRow("between the buttons") << QPoint(150, 318);
        QTest::newRow("right of the tabs") << QPoint(370, 12);
        QTest::newRow("above the tabs") << QPoint(150, 2);
        QTest::newRow("onto a button") << QPoint(250, 318);
    }
    void leavingATabClearsItsItalic()
    {
        QFETCH(QPoint, to);
        Dialog d;
        frmOptions *w = d.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QLabel *tab = w->cmdTab[2];
        pointTo(tab, tab->rect().center());
        QTRY_VERIFY(tab->font().italic());
        pointTo(w, to);
        for (QLabel *t : w->cmdTab)
            QTRY_VERIFY2(!t->font().italic(), qPrintable(t->objectName()));
        // Back on a tab, it turns italic again.
        pointTo(w->cmdTab[3], w->cmdTab[3]->rect().center());
        QTRY_VERIFY(w->cmdTab[3]->font().italic());
    }

    // The pages' buttons show their face colour flat, as the classic coloured
    // buttons did: every pixel between the outline and the caption, as painted.
    void buttonsArePaintedFlatInTheirFaceColour_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QColor>("face");
        const QColor theme(213, 213, 255), page(202, 202, 255); // 0xFFD5D5, 0xFFCACA
        const std::pair<int, QStringList> buttons[] = {
            {frmOptions::ThemeTab,
             {"cmdPackSelect(0)", "cmdPackSelect(1)", "cmdPackSelect(2)", "cmdImage(0)",
              "cmdImage(3)", "cmdColor(1)", "cmdColor(2)"}},
            {frmOptions::ClockTab, {"lblDefaultXY", "cmdFontDef", "cmdDefBorder"}},
            {frmOptions::GeneralTab, {"cmdSysTime"}},
            // disabled while the alarm is off: the face stays
            {frmOptions::AlarmTab, {"cmdAlTest", "cmdMsgText"}},
            {frmOptions::FullscreenTab, {"cmdFSBackColor", "cmdFSImage", "cmdFSColor"}}};
        for (const auto &[tab, names] : buttons)
            for (const QString &name : names)
                QTest::newRow(qPrintable(name))
                    << tab << name << (tab == frmOptions::ThemeTab ? theme : page);
    }
    void buttonsArePaintedFlatInTheirFaceColour()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QColor, face);
        Dialog d;
        frmOptions *w = d.open(tab);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto *b = w->picTabbar[size_t(tab)]->findChild<QPushButton *>(button);
        QVERIFY(b);
        const QImage shot = b->grab().toImage();
        const qreal dpr = shot.devicePixelRatio();
        const QRect caption = b->fontMetrics()
                                  .boundingRect(b->rect(), Qt::AlignCenter, b->text())
                                  .adjusted(-2, -1, 2, 1);
        const int inset = qCeil(2 * dpr); // inside the outline
        int faces = 0;
        QStringList others;
        for (int y = inset; y < shot.height() - inset; ++y)
            for (int x = inset; x < shot.width() - inset; ++x) {
                if (caption.contains(QPoint(int(x / dpr), int(y / dpr)))) continue;
                const QColor c = shot.pixelColor(x, y);
                if (c == face)
                    ++faces;
                else if (others.size() < 5)
                    others << QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(c.name());
            }
        QVERIFY2(others.isEmpty(), qPrintable(QStringLiteral("face %1 at %2x, %3 px of it; ")
                                                  .arg(face.name())
                                                  .arg(dpr)
                                                  .arg(faces) +
                                              others.join(QStringLiteral("; "))));
        QVERIFY(faces > 0);
    }

    void cancelAndEscapeWriteNothing_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelAndEscapeWriteNothing()
    {
        QFETCH(bool, escape);
        Dialog d;
        QFile::remove(SettingsStore::FileName());
        SettingsStore::Reopen();
        QPointer<frmOptions> w = d.open();
        QPointer<PeriodicTimer> timer = w->tmrOptions1;
        if (escape)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        QVERIFY(OptionsIfLoaded() == nullptr);
        QVERIFY(!timer); // released with the dialog
        QTRY_VERIFY(!w);
        QVERIFY(!QFile::exists(SettingsStore::FileName()));
    }

    void okCloses()
    {
        Dialog d;
        QPointer<frmOptions> w = d.open();
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QVERIFY(OptionsIfLoaded() == nullptr);
        QTRY_VERIFY(!w);
    }

    // OK is one write of the file, leaves a hand-written value it sets to the
    // same alone, and applies all it set, changed or not: the clock restacks
    // and is laid out again.
    void okIsOneWriteAndAppliesEverything()
    {
        Dialog d;
        WriteFile(SettingsStore::FileName(),
                  "[Clock]\nSize=Normal\n\n[General]\nSnap = True\nblink=false\n");
        QCOMPARE(settings().get(Keys::Snap), true); // read before the dialog opens
        frmOptions *w = d.open(frmOptions::GeneralTab);
        static int writes;
        writes = 0;
        SafeFile::Testing::SetPieceWrittenHook([](const QString &, qint64 written, qint64 total) {
            if (written == total) ++writes;
        });
        d.env.fake->zOrderCalls.clear();
        d.clock->resize(10, 10); // laid out again by OK, to its size's
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        SafeFile::Testing::SetPieceWrittenHook(nullptr);
        QCOMPARE(writes, 1);
        const QByteArray after = ReadBytes(SettingsStore::FileName());
        QVERIFY(after.contains("Snap = True\n"));
        QVERIFY(after.contains("blink=false\n"));
        QVERIFY(!d.env.fake->zOrderCalls.isEmpty());
        QCOMPARE(d.clock->size(), QSize(167, 42));
        QVERIFY(d.env.fake->messages.isEmpty());
    }

    void resetAnsweredCancelChangesNothing()
    {
        Dialog d;
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        frmOptions *w = d.open();
        d.env.fake->answers = {MsgAnswer::Cancel};
        w->cmdReset_Click();
        const auto &ask = d.env.fake->messages.last();
        QCOMPARE(ask.text, QStringLiteral("Do you want to reset all options, images and colours "
                                          "(this action cannot be undone)?"));
        QCOMPARE(ask.title, QStringLiteral("Please confirm action"));
        QCOMPARE(ask.buttons, MsgButtons::OkCancel);
        QCOMPARE(ask.icon, MsgIcon::None);
        QCOMPARE(OptionsIfLoaded(), w);
        QCOMPARE(settings().get(Keys::TimeFormat), QStringLiteral("hh:mm:ss AMPM"));
    }

    void resetAnsweredOkErasesAndEnds()
    {
        Dialog d;
        for (const char *section : AllSections)
            SettingsStore::WriteSetting(section, "Probe", "1");
        // The other alarms go with alarm 1.
        SettingsStore::WriteSetting("Alarm2", "Time", "07:00:00");
        SettingsStore::WriteSetting("Alarm9", "Time", "07:00:00");
        QSignalSpy ended(d.clock.data(), &frmMain::ended);
        QPointer<frmOptions> w = d.open();
        d.env.fake->answers = {MsgAnswer::Ok};
        w->cmdReset_Click();
        const auto &done = d.env.fake->messages.last();
        QCOMPARE(done.text, QStringLiteral("All registry settings for Horavell have been erased. "
                                           "Please restart Horavell for these changes to take "
                                           "effect"));
        QCOMPARE(done.title, QStringLiteral("Settings erased..."));
        QCOMPARE(done.icon, MsgIcon::Information);
        for (const char *section : AllSections)
            QVERIFY2(!SettingsStore::Contains(section, "Probe"), section);
        QVERIFY(!SettingsStore::Contains("Alarm2", "Time"));
        QVERIFY(!SettingsStore::Contains("Alarm9", "Time"));
        // The program ends as Exit ends it: the clock stores its place again.
        QCOMPARE(ended.size(), 1);
        QVERIFY(OptionsIfLoaded() == nullptr);
        QTRY_VERIFY(!w);
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("105"));
    }
};

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
