// The Options dialog's Clock tab: the digits' size and place and the border
// on a preview of the clock face, and what OK applies to the clock.
#include "LayoutCheck.h"
#include "OptionsFixture.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "settings/options/ClockModel.h"
#include "settings/options/ClockPage.h"
#include "support/Colours.h"
#include "support/ProgramState.h"
#include "support/Trap.h"
#include "themes/ClockFace.h"
#include "themes/CurrentTheme.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace {
// Every dialog test reaches the page through here, after the fixture has opened the dialog.
ClockPage *clockPage(frmOptions *w)
{
    // The cast is unchecked, so entry 1 of picTabbar must really be a ClockPage; if the tabs are
    // reordered, this index has to move with them.
    return static_cast<ClockPage *>(w->picTabbar[1]);
}

// Overlaps that the layout checks of the default state and of the smaller digits let pass. It is a
// namespace-scope object, built before QTEST_MAIN's main creates the application, so it holds
// names and no widgets.
const LayoutCheck::Allowed faceAndTabs = LayoutCheck::Allowed()
                                             .overlapsAny("cmdTab(*)")
                                             .overlapsAny("picTabbar(*)")
                                             .overlapsAny("picClock")
                                             .overlapsAny("lblClock")
                                             .overlapsAny("Shape2")
                                             // as the page's table places them
                                             .overlap("scrollLeft", "scrollTop")
                                             // centred at its least height, the box
                                             // reaches past the face, the digits do not
                                             .outsideParent("lblClock");
} // namespace

// Each test slot builds its own fixture or environment, so no test relies on settings another one
// stored. A slot ending in _data fills the table for the slot of the same name, which then runs
// once per row.
class TestClockTab : public QObject
{
    Q_OBJECT
private slots:
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("tip");
        // An empty QRect means that the size is not compared. The three headings use it, and
        // controls() checks their position and bold font instead.
        QTest::newRow("position") << "lblClclpos"
                                  << "Clock Position" << QRect() << "";
        QTest::newRow("left") << "scrollLeft"
                              << "" << QRect(26, 27, 193, 17) << "";
        // This bar covers x 11 to 27 and y 42 to 108, while scrollLeft starts at x 26 and ends at
        // y 43. They share a corner of 2 by 2 pixels, which faceAndTabs permits.
        QTest::newRow("top") << "scrollTop"
                             << "" << QRect(11, 42, 17, 67) << "";
        QTest::newRow("face") << "picClockCont"
                              << "" << QRect(40, 55, 165, 40) << "";
        // One pixel larger than picClockCont on each side: 39 against 40 for the left edge, 167
        // against 165 for the width.
        QTest::newRow("frame line") << "Shape2"
                                    << "" << QRect(39, 54, 167, 42) << "";
        QTest::newRow("picture") << "picClock"
                                 << "" << QRect(0, 0, 165, 40) << "";
        QTest::newRow("outline") << "Shape1"
                                 << "" << QRect(0, 0, 165, 40) << "";
        QTest::newRow("defaults") << "lblDefaultXY"
                                  << "Reset to Defaults" << QRect(40, 99, 121, 20)
                                  << "Reset colock text position to default central state";
        QTest::newRow("size heading") << "lblFontS"
                                      << "Font Size" << QRect() << "";
        QTest::newRow("size") << "lblFontSize"
                              << "22 Pixels" << QRect(84, 132, 61, 13) << "";
        QTest::newRow("size bar") << "HScrollSize"
                                  << "" << QRect(11, 152, 134, 16) << "";
        QTest::newRow("size reset")
            << "cmdFontDef"
            << "Reset to Default" << QRect(11, 173, 134, 20) << "Reset font size to default";
        QTest::newRow("border heading") << "lblClBS"
                                        << "Border Size" << QRect() << "";
        QTest::newRow("border") << "lblBorder"
                                << "2 Pixels" << QRect(251, 132, 61, 13) << "";
        QTest::newRow("border bar") << "HScrollBorder"
                                    << "" << QRect(178, 152, 134, 16) << "";
        QTest::newRow("border reset")
            << "cmdDefBorder"
            << "Reset to Default" << QRect(178, 173, 134, 20) << "Reset border size to default";
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, place);
        QFETCH(QString, tip);
        OptionsFixture d;
        ClockPage *page = clockPage(d.open(frmOptions::ClockTab));
        // The search goes through nested children too, so geometry() is relative to each widget's
        // own parent. That is why picClock is expected at 0, 0.
        QWidget *w = page->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        if (place.isValid()) QCOMPARE(w->geometry(), place);
        // A widget without a text property yields an empty string here, so bars and shapes pass
        // with "" in their row.
        QCOMPARE(w->property("text").toString(), text);
        QCOMPARE(w->toolTip(), tip);
        // The prefix picks out lblClclpos and lblClBS. A new row whose name starts with lblCl
        // would also land here and be expected at 178, 132 unless it gets its own case.
        if (name.startsWith("lblCl") || name == "lblFontS") {
            QVERIFY(w->font().bold());
            QCOMPARE(w->pos(), name == "lblClclpos" ? QPoint(11, 7)
                               : name == "lblFontS" ? QPoint(10, 132)
                                                    : QPoint(178, 132));
        }
    }

    void anEmptyStoreShowsTheDefaults()
    {
        OptionsFixture d;
        frmOptions *w = d.open(frmOptions::ClockTab);
        ClockPage *page = clockPage(w);
        QCOMPARE(page->lblFontSize->text(), QStringLiteral("22 Pixels"));
        QCOMPARE(page->lblBorder->text(), QStringLiteral("2 Pixels"));
        QCOMPARE(page->scrollLeft->value(), 83);
        QCOMPARE(page->scrollTop->value(), 20);
        QCOMPARE(page->lblClock->topLeft(), QPointF(7, 5));
        // The scroll bars hold the centre of the digits, lblClock its top left corner. At 22
        // points the box is 152 by 30, so 83 - 76 gives 7 and 20 - 15 gives 5.
        QCOMPARE(QRectF(page->lblClock->topLeft(), DigitsBoxSize(22)).center(), QPointF(83, 20));
        QCOMPARE(page->scrollLeft->pageStep(), 5);
        QVERIFY(page->Shape1->isVisibleTo(page));
        LAYOUT_VERIFY(w, faceAndTabs);
    }

    void sizesMoveTheVerticalRange_data()
    {
        // For size 10 the box is 13.64 high: a third is 4.55, giving 5, and 40 - 4.55 is 35.45,
        // giving 35. For size 30 it is 40.91 high, giving 14 and 26.
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        // h / 3 and 40 - h / 3, halves to even, for the box the size gives.
        QTest::newRow("10") << 10 << 5 << 35;
        QTest::newRow("30") << 30 << 14 << 26;
    }
    void sizesMoveTheVerticalRange()
    {
        QFETCH(int, size);
        QFETCH(int, lo);
        QFETCH(int, hi);
        OptionsFixture d;
        frmOptions *w = d.open(frmOptions::ClockTab);
        ClockPage *page = clockPage(w);
        // The vertical bar still stands at its default 20, which lies inside both new ranges, so
        // narrowing them does not move it and the position check below can count on 20.
        page->HScrollSize->setValue(size);
        QCOMPARE(page->lblFontSize->text(), QString::number(size) + " Pixels");
        QCOMPARE(page->lblClock->points(), double(size));
        QCOMPARE(page->scrollTop->minimum(), lo);
        QCOMPARE(page->scrollTop->maximum(), hi);
        // The true box height grows in proportion to the size, from 30 at 22 points.
        const double h = size * 30.0 / 22;
        // Placed first with the provisional height, then with the true one.
        QCOMPARE(page->lblClock->topLeft().y(), 20 - (size * 1.5 + 1) / 2);
        // Moving the bar places the digits again, now with the true height. For size 10 the top
        // becomes 5 - 6.82, or -1.82, just above the face.
        page->scrollTop->setValue(lo);
        QCOMPARE(page->lblClock->topLeft().y(), lo - h / 2);
        if (size < 22) // 30 points are wider than the face: the user's choice
            LAYOUT_VERIFY(w, faceAndTabs);
        // "Reset to Defaults" centres the digits whatever the size.
        QTest::mouseClick(page->lblDefaultXY, Qt::LeftButton);
        // Adding half the box to its corner gives the centre. 76 is half the width at 22 points,
        // so size 10 adds 34.55 and 6.82.
        QCOMPARE(page->lblClock->topLeft() + QPointF(size * 76.0 / 22, h / 2), QPointF(83, 20));
        QTest::mouseClick(page->cmdFontDef, Qt::LeftButton);
        QCOMPARE(page->HScrollSize->value(), 22);
    }

    void border_data()
    {
        QTest::addColumn<int>("border");
        QTest::addColumn<QString>("shown");
        // The label shows the bar's value plus one, so the default "2 Pixels" stands for a border
        // of 1.
        QTest::newRow("none") << 0 << "1 Pixels";
        QTest::newRow("widest") << 9 << "10 Pixels";
    }
    void border()
    {
        QFETCH(int, border);
        QFETCH(QString, shown);
        OptionsFixture d;
        ClockPage *page = clockPage(d.open(frmOptions::ClockTab));
        page->HScrollBorder->setValue(border);
        QCOMPARE(page->lblBorder->text(), shown);
        // A border of 0 hides the outline altogether, so its width is compared only for other
        // values.
        QCOMPARE(page->Shape1->isVisibleTo(page), border != 0);
        if (border) QCOMPARE(page->Shape1->borderWidth(), border);
        QTest::mouseClick(page->cmdDefBorder, Qt::LeftButton);
        QCOMPARE(page->lblBorder->text(), QStringLiteral("2 Pixels"));
    }

    void okWithNothingChangedLeavesTheClockAsItWas()
    {
        OptionsFixture d;
        QWidget *label = d.clock->findChild<QWidget *>("lblCurrent");
        // Taken before the dialog opens, so a shift caused by opening it would show up as well as
        // one caused by OK.
        const QRect before = label->geometry();
        frmOptions *w = d.open(frmOptions::ClockTab);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        const QStringList stored = {
            ReadSetting(Keys::ClockFontSize),  ReadSetting(Keys::ClockFontLeft),
            ReadSetting(Keys::ClockFontTop),   Read::OptionsScrollLeft.text(),
            ReadSetting(Keys::ClockScrollTop), Read::ClockBorder.text()};
        // Corner and centre are stored separately: 7 and 5 for the corner, 83 and 20 for the bars.
        // The last entry is the bar's value 1, not the 2 shown in the label.
        QCOMPARE(stored, QStringList({"22", "7", "5", "83", "20", "1"}));
        QCOMPARE(label->geometry(), before);
    }

    void okAppliesTheChoiceToTheClock()
    {
        OptionsFixture d;
        WriteSetting(Keys::ClockSize, "Double");
        // The live clock is switched along with the stored size, so OK has to fit the Normal
        // values to a clock already in Double.
        d.clock->SetSize("Double");
        frmOptions *w = d.open(frmOptions::ClockTab);
        ClockPage *page = clockPage(w);
        page->HScrollSize->setValue(16);
        page->scrollLeft->setValue(60);
        page->HScrollBorder->setValue(3);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        QCOMPARE(settings().get(Keys::ClockFontSize), 16.0f);
        QCOMPARE(Read::OptionsScrollLeft.read(), 60);
        QCOMPARE(Read::ClockBorder.read(), 3);
        QCOMPARE(d.clock->Controller().border(), 3);
        // The Double layout from the Normal values: 32 points, three times the left.
        QWidget *label = d.clock->findChild<QWidget *>("lblCurrent");
        QCOMPARE(label->font().pointSizeF(), 32.0);
        // The left is read back from the store, so this checks only the scaling and rounding.
        QCOMPARE(label->x(), qRound(3 * settings().get(Keys::ClockFontLeft) * 334.0 / 330));
    }

    void thePreviewShowsTheClockOfTheMoment()
    {
        OptionsFixture d;
        frmOptions *w = d.open(frmOptions::ClockTab);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        ClockPage *page = clockPage(w);
        QCOMPARE(page->picClock->picture(), d.clock->CurrentPicture());
        QCOMPARE(page->lblClock->colour(), ToQColor(d.clock->CurrentColour()));
        // The clock moves on to the evening; the Fullscreen page's repaint
        // brings it into the preview, not the Theme tab's edits.
        d.env.fake->setTime(QTime(18, 0, 0));
        // The tick is called by hand, so the clock takes up the faked time at once.
        d.clock->tmrClock_Timer();
        // This shows two things: the tick changed the clock's picture, and the preview did not
        // follow by itself.
        QVERIFY(page->picClock->picture() != d.clock->CurrentPicture());
        w->cmdTab_Click(frmOptions::FullscreenTab);
        // repaint() paints at once, where update() would wait for the event loop and the next
        // check could come too early.
        w->picTabbar[4]->repaint();
        QCOMPARE(page->picClock->picture(), Theme().Slots.pictures[2]);
    }

    void theModelWithoutAWindow()
    {
        TestEnv env;
        ClockModel m;
        Trap trap(QStringLiteral("Options.Load"));
        // At 22 points the range is 10 to 30, so 50 is refused.
        WriteSetting(Keys::ClockScrollTop, "50"); // outside the vertical range
        m.Load(trap, 22, {7, 5});
        // Load hands the bad value to the trap, which counts it and shows the message, and does
        // not throw. SetSize, called directly below, lets its Failure out.
        QCOMPARE(trap.failures(), 1);
        QCOMPARE(env.fake->messageTitles(), QStringList({"horavell Error 380 in Options.Load"}));
        QCOMPARE(m.top, 0); // kept what it had
        m.SetLeft(100);
        // The box is 152 wide, so the size was loaded despite the refused top, and a centre of 100
        // puts the left edge at 24.
        QCOMPARE(m.box.x(), 100 - 76.0);
        // 31 is just past 30, the largest size these tests set successfully.
        QVERIFY_THROWS_EXCEPTION(Failure, m.SetSize(31));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc include below is required
// because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestClockTab)
#include "tst_clocktab.moc"
