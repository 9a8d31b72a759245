// Time formats, periods and text conversions: the clock's pure rules.
#include "app/ClockLayout.h"
#include "support/ClockFormat.h"
#include "support/Conversions.h"
#include "support/Failure.h"

#include <QtTest>

// Most checks are tables: Qt Test calls the function ending in _data first, then runs the function
// of the same name once per row. Values in a row must follow the order and types of the addColumn
// calls, because QFETCH looks them up by column name and type.
class TestFormats : public QObject
{
    Q_OBJECT
private slots:
    void zoneLeftOutOfTheSystemsFormat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("kept");
        // The blank that separated the zone from the time must go with it, whether the zone stands
        // last or first.
        QTest::newRow("zone at the end") << "HH:mm:ss t"
                                         << "HH:mm:ss";
        QTest::newRow("zone first") << "t HH:mm:ss"
                                    << "HH:mm:ss";
        // A 't' of a quoted literal is text, not the zone.
        QTest::newRow("literal with a t") << "HH 'at' mm t"
                                          << "HH 'at' mm";
        // Removing the zone here would leave nothing, so a full default time format is expected
        // instead of an empty string, which DisplayTime treats as a request for the system's form.
        QTest::newRow("only a zone") << "t"
                                     << "HH:mm:ss";
    }
    void zoneLeftOutOfTheSystemsFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, kept);
        QCOMPARE(TimeFormatWithoutZone(format), kept);
    }

    void displayTime_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown");
        QTest::newRow("24h") << QTime(14, 3, 22) << "hh:mm:ss"
                             << "14:03:22";
        QTest::newRow("24h blink") << QTime(14, 3, 22) << "hh mm ss"
                                   << "14 03 22";
        // AMPM switches the hour to the 12-hour count but is not shown itself: 13:05:09 becomes
        // 01:05:09, eight characters with no designator.
        QTest::newRow("12h afternoon, designator cut") << QTime(13, 5, 9) << "hh:mm:ss AMPM"
                                                       << "01:05:09";
        // Hour 0 has to read 12 in the 12-hour count, not 00. Noon gives the same text.
        QTest::newRow("12h midnight") << QTime(0, 0, 0) << "hh:mm:ss AMPM"
                                      << "12:00:00";
        QTest::newRow("12h noon") << QTime(12, 0, 0) << "hh:mm:ss AMPM"
                                  << "12:00:00";
        QTest::newRow("12h blink") << QTime(23, 59, 59) << "hh mm ss AMPM"
                                   << "11 59 59";
        QTest::newRow("minutes not months") << QTime(9, 7, 5) << "mm"
                                            << "07";
    }
    void displayTime()
    {
        QFETCH(QTime, time);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(DisplayTime(time, format), shown);
    }

    // The system's form depends on the machine's locale, so no exact text can be expected. Only
    // the length limit and the hour are checked, the hour as 14 or 02 to allow for either count.
    void emptyFormatIsSystemFormCutToEight()
    {
        const QString shown = DisplayTime(QTime(14, 3, 22), QString());
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown.size() <= 8);
        QVERIFY(shown.contains(u"14") || shown.contains(u"02"));
    }

    // Each limit belongs to the period that it ends, and the next period starts one second later:
    // 10:30:00 is still morning, 10:30:01 is daytime. Night runs across midnight, from 19:30:01 to
    // 06:00:00.
    void periods_data()
    {
        QTest::addColumn<QString>("time");
        QTest::addColumn<int>("period");
        QTest::newRow("06:00:00 still night") << "06:00:00" << int(Period::Night);
        QTest::newRow("06:00:01 morning") << "06:00:01" << int(Period::Morning);
        QTest::newRow("10:30:00 morning") << "10:30:00" << int(Period::Morning);
        QTest::newRow("10:30:01 daytime") << "10:30:01" << int(Period::Daytime);
        QTest::newRow("17:00:00 daytime") << "17:00:00" << int(Period::Daytime);
        QTest::newRow("17:00:01 evening") << "17:00:01" << int(Period::Evening);
        QTest::newRow("19:30:00 evening") << "19:30:00" << int(Period::Evening);
        QTest::newRow("19:30:01 night") << "19:30:01" << int(Period::Night);
        QTest::newRow("midnight night") << "00:00:00" << int(Period::Night);
    }
    void periods()
    {
        QFETCH(QString, time);
        QFETCH(int, period);
        QCOMPARE(int(PeriodOf(time)), period);
        // The same time goes through QTime and back to text with PeriodTimeText, which must
        // produce a form that PeriodOf places in the same period.
        QCOMPARE(int(PeriodOf(PeriodTimeText(QTime::fromString(time, u"HH:mm:ss")))), period);
    }

    void conversions_data()
    {
        QTest::addColumn<QString>("text");
        // INT_MIN lies outside the 16-bit range, so it can mark a failing row without clashing
        // with a real result.
        QTest::addColumn<int>("int16"); // INT_MIN: fails
        QTest::newRow("decimal") << "22" << 22;
        // Exact halves go to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. Plain rounding
        // up would give 3 for the first.
        QTest::newRow("half to even down") << "2.5" << 2;
        QTest::newRow("half to even up") << "3.5" << 4;
        QTest::newRow("hex") << "&HFF" << 255;
        QTest::newRow("hex lower case") << "&hff" << 255;
        // Hex text is taken as a 16-bit pattern: FFFF is 65535 unsigned and -1 signed. Decimal
        // text gets no such wrap, so 40000, above 32767, fails in the last row.
        QTest::newRow("hex wraps signed") << "&HFFFF" << -1;
        QTest::newRow("octal") << "&O17" << 15;
        QTest::newRow("blanks around") << " 7 " << 7;
        QTest::newRow("word") << "white" << INT_MIN;
        QTest::newRow("empty") << "" << INT_MIN;
        QTest::newRow("overflow") << "40000" << INT_MIN;
    }
    void conversions()
    {
        QFETCH(QString, text);
        QFETCH(int, int16);
        if (int16 == INT_MIN) {
            QVERIFY_THROWS_EXCEPTION(Failure, Convert::toInt16(text));
        } else {
            QCOMPARE(int(Convert::toInt16(text)), int16);
        }
    }

    // The words are matched in any case and numbers count as well, but other words such as "yes"
    // throw instead of passing for false.
    void booleans()
    {
        QVERIFY(Convert::toBool("True"));
        QVERIFY(Convert::toBool("true"));
        QVERIFY(!Convert::toBool("FALSE"));
        QVERIFY(Convert::toBool("-1"));
        QVERIFY(!Convert::toBool("0"));
        QVERIFY_THROWS_EXCEPTION(Failure, Convert::toBool("yes"));
        QCOMPARE(Convert::numberText(1500), QStringLiteral("1500"));
        // The quotient is a float, and its text stops at seven significant digits.
        QCOMPARE(Convert::numberText(7.0f / 3), QStringLiteral("2.333333"));
    }

    // At half size the expected width is a third of the border, rounded to the nearest whole: 4
    // gives 1, 5 gives 2, and 1 rounds to 0 and is hidden. Normal size uses the border as it is.
    // Double size triples it, 2 giving 6, but never drops below 1, so even border 0 is drawn.
    void borderRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("border");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("width");
        const int half = int(ClockSizeKind::Half), normal = int(ClockSizeKind::Normal),
                  dbl = int(ClockSizeKind::Double);
        QTest::newRow("half 1 hidden") << half << 1 << false << 0;
        QTest::newRow("half 2") << half << 2 << true << 1;
        QTest::newRow("half 4") << half << 4 << true << 1;
        QTest::newRow("half 5") << half << 5 << true << 2;
        QTest::newRow("half 7") << half << 7 << true << 2;
        QTest::newRow("half 8") << half << 8 << true << 3;
        QTest::newRow("normal 0 hidden") << normal << 0 << false << 0;
        QTest::newRow("normal 3") << normal << 3 << true << 3;
        QTest::newRow("double 0 still 1") << dbl << 0 << true << 1;
        QTest::newRow("double 2") << dbl << 2 << true << 6;
    }
    void borderRule()
    {
        QFETCH(int, kind);
        QFETCH(int, border);
        QFETCH(bool, shown);
        QFETCH(int, width);
        QCOMPARE(BorderShown(ClockSizeKind(kind), border), shown);
        // The width is compared only for a border that is shown. The 0 in the hidden rows is a
        // filler and makes no demand on BorderWidth.
        if (shown) QCOMPARE(BorderWidth(ClockSizeKind(kind), border), width);
    }

    // The window's centre decides its monitor, not its corner or the larger overlap. When the
    // centre is on none of them, the nearest monitor is taken, and on a tie the earlier one in the
    // list.
    void monitorOfAWindow_data()
    {
        QTest::addColumn<QList<QRect>>("monitors");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("monitor");
        // A primary and a second monitor to its right, the second lower and taller.
        const QList<QRect> two = {QRect(0, 0, 1280, 1024), QRect(1280, 200, 1280, 1200)};
        const QSize clock(167, 42); // centre at +83, +20
        QTest::newRow("centre on the primary") << two << QRect(QPoint(1150, 100), clock) << 0;
        // The left edge is still on the primary, but the centre is at x 1200 + 83 = 1283, just
        // past the seam at 1280.
        QTest::newRow("centre on the second") << two << QRect(QPoint(1200, 300), clock) << 1;
        // The case of a drag against the second's far edge: its centre passes it.
        QTest::newRow("past the second's right edge")
            << two << QRect(QPoint(2500, 500), clock) << 1;
        QTest::newRow("past the second's bottom") << two << QRect(QPoint(1400, 1500), clock) << 1;
        QTest::newRow("past the primary's left edge")
            << two << QRect(QPoint(-150, 500), clock) << 0;
        // Above the second, right of the seam: 98 from the primary, 180 from the second.
        QTest::newRow("above the second, nearer the primary")
            << two << QRect(QPoint(1294, 0), clock) << 0;
        // The centre is at (1583, 20): 180 above the second's top, but about 300 to the right of
        // the primary.
        QTest::newRow("above the second, nearer to it")
            << two << QRect(QPoint(1500, 0), clock) << 1;
        // Below the primary's bottom, left of the seam, where the second reaches lower.
        QTest::newRow("below the primary, nearer the second")
            << two << QRect(QPoint(1150, 1100), clock) << 1;
        // A centre at 1100, 101 pixels from either.
        QTest::newRow("as near to both: the primary")
            << QList<QRect>{QRect(0, 0, 1000, 800), QRect(1201, 0, 1000, 800)}
            << QRect(QPoint(1017, 100), clock) << 0;
        // The same two monitors with the list reversed. The answer is again index 0, so list order
        // settles the tie and not which one is further left.
        QTest::newRow("as near to both: the primary, on the right")
            << QList<QRect>{QRect(1201, 0, 1000, 800), QRect(0, 0, 1000, 800)}
            << QRect(QPoint(1017, 100), clock) << 0;
        // The centre lies inside both, so the list order decides here too.
        QTest::newRow("on two that overlap: the first")
            << QList<QRect>{QRect(0, 0, 1280, 1024), QRect(0, 0, 1920, 1080)}
            << QRect(QPoint(100, 100), clock) << 0;
    }
    void monitorOfAWindow()
    {
        QFETCH(QList<QRect>, monitors);
        QFETCH(QRect, window);
        QFETCH(int, monitor);
        QCOMPARE(ScreenOf(monitors, window), monitors[monitor]);
    }

    // A position that would put part of the clock outside the monitor is pulled back to the
    // nearest one where it fits whole. The size is passed in twips, 15 to the pixel here: 167 x 15
    // = 2505 and 42 x 15 = 630.
    void snappedOnto_data()
    {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("snapped");
        const QRect second(1280, 200, 1280, 1200);
        // A 167 x 42 clock (2505 x 630 twips), the same at all four edges.
        QTest::newRow("inside") << second << QPoint(1500, 500) << QPoint(1500, 500);
        QTest::newRow("past left") << second << QPoint(1200, 500) << QPoint(1280, 500);
        // The edge is left plus width, 1280 + 1280 = 2560, so x becomes 2393. QRect::right() would
        // give 2559 and put the clock one pixel off.
        QTest::newRow("past right") << second << QPoint(2500, 500) << QPoint(2560 - 167, 500);
        QTest::newRow("past top") << second << QPoint(1500, 100) << QPoint(1500, 200);
        QTest::newRow("past bottom") << second << QPoint(1500, 1390) << QPoint(1500, 1400 - 42);
        // The axes are handled independently: x rises to the left edge at 1280, and y drops to
        // 1400 - 42 = 1358.
        QTest::newRow("past a corner") << second << QPoint(-5000, 9000) << QPoint(1280, 1358);
        // Exactly flush with both edges still counts as inside, so the position must not move.
        QTest::newRow("touching right and bottom")
            << second << QPoint(2393, 1358) << QPoint(2393, 1358);
    }
    void snappedOnto()
    {
        QFETCH(QRect, monitor);
        QFETCH(QPoint, at);
        QFETCH(QPoint, snapped);
        QCOMPARE(SnappedOnto(monitor, at, 2505, 630), snapped);
    }

    // Size names are case-sensitive, and a name that does not match gives Unknown rather than an
    // error or a default size.
    void sizeNamesAreExact()
    {
        QCOMPARE(SizeKindOf("Double"), ClockSizeKind::Double);
        QCOMPARE(SizeKindOf("double"), ClockSizeKind::Unknown);
        QCOMPARE(SizeKindOf("Huge"), ClockSizeKind::Unknown);
        const IconBox half = AlarmIconBox(ClockSizeKind::Half);
        QCOMPARE(half.left, 74.0);
        QCOMPARE(half.top, 12.0);
        QCOMPARE(half.size, 6.0);
        // The icon's size is four times that of the half clock, 6 to 24, but its left is not: 4 x
        // 74 would be 296, not 304. The positions therefore cannot be derived from one another by
        // scaling.
        const IconBox dbl = AlarmIconBox(ClockSizeKind::Double);
        QCOMPARE(dbl.left, 304.0);
        QCOMPARE(dbl.size, 24.0);
    }
};

// Runs on a QCoreApplication without a display. The rectangles, points and sizes used above are
// plain QtCore values, so the monitors need not exist.
QTEST_GUILESS_MAIN(TestFormats)
#include "tst_formats.moc"
