// The sync window's arithmetic: the system offset, moving the server time,
// the running new time, what Update writes, and the time-zone record.
#include "TestEnv.h"
#include "support/linux/ZoneRecord.h"
#include "timesync/TimeZoneInfo.h"
#include "timesync/UtcBias.h"

namespace {
// Far outside the positions the rows use for the bar, -24 to 12 in half hours, so it cannot be
// mistaken for a real one.
constexpr int Unmoved = 999; // the scroll bar as ResetBias left it

// Biases are minutes to add to local time to get UTC, so zones east of Greenwich are negative. The
// bias of the season in force is added to the first: zone(300, 0, -60, true) is 300 - 60 = 240
// minutes, an offset of -4 hours.
TimeZoneRecord zone(int bias, int standardBias = 0, int daylightBias = -60, bool daylight = false)
{
    TimeZoneRecord z;
    z.valid = true;
    z.bias = bias;
    z.standardBias = standardBias;
    z.daylightBias = daylightBias;
    z.daylightInForce = daylight;
    return z;
}

// Takes the adjustment as hours and leaves AdjustIsSystem alone, so the result follows the rules
// of a bar the user has moved. The 1000 is the moment of the reply in milliseconds, the count
// ClockStepMs() later measures from.
SyncState accepted(const QTime &server, float adjust, bool zoneReadable = true)
{
    SyncState s;
    s.AdjustedUtcBias = adjust;
    s.ZoneInfo.valid = zoneReadable;
    AcceptServerTime(s, server, 1000);
    return s;
}
} // namespace

// The tests call the functions in the order they depend on each other: ResetBias() turns a zone
// record into an adjustment, AcceptServerTime() applies it to the reply, and AdvanceNewTime() or
// ClockStepMs() go on from that state.
class TestAtomicBias : public QObject
{
    Q_OBJECT
private slots:
    void resetBias_data()
    {
        QTest::addColumn<TimeZoneRecord>("record");
        QTest::addColumn<float>("system");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QString>("label");
        QTest::newRow("utc") << zone(0) << 0.0f << 0 << "0";
        // 345 minutes are 5.75 hours, which is 57.5 tenths; the tie goes to the even 58, so 5.8.
        // The bar counts half hours, and 11.6 of them come to 12. The label follows the bar, not
        // the offset, and so says +6.
        QTest::newRow("+5:45 rounds to 5.8, bar at +6") << zone(-345) << 5.8f << 12 << "+6";
        // 13 hours would be position 26. The bar goes to 0 instead of stopping at its end, while
        // the offset itself keeps the 13.
        QTest::newRow("+13 is off the bar") << zone(-780) << 13.0f << 0 << "0";
        QTest::newRow("-12 is on the bar") << zone(720) << -12.0f << -24 << "-12";
        // 300 - 60 = 240 minutes west give -4 hours, or position -8. The next row has the same
        // record out of daylight time, where the -60 does not count.
        QTest::newRow("daylight in force, Bias 300")
            << zone(300, 0, -60, true) << -4.0f << -8 << "-4";
        QTest::newRow("standard time, Bias 300")
            << zone(300, 0, -60, false) << -5.0f << -10 << "-5";
        QTest::newRow("+5:30") << zone(-330) << 5.5f << 11 << "+5.5";
        QTest::newRow("-3:30") << zone(210) << -3.5f << -7 << "-3.5";
        // 3 minutes is 0.05 hours exactly in tenths: the tie goes to the even 0.0.
        QTest::newRow("tie to even, 0.05") << zone(-3) << 0.0f << 0 << "0";
        // 9 minutes are 1.5 tenths of an hour, and the even neighbour is 2, so 0.2. The bar stays
        // at 0 because 0.4 of a half hour rounds down.
        QTest::newRow("tie to even, 0.15") << zone(-9) << 0.2f << 0 << "0";
        QTest::newRow("unreadable record is used as it is") << TimeZoneRecord{} << 0.0f << 0 << "0";
    }
    void resetBias()
    {
        QFETCH(TimeZoneRecord, record);
        QFETCH(float, system);
        QFETCH(int, scroll);
        QFETCH(QString, label);
        const BiasReset r = ResetBias(record);
        QCOMPARE(r.systemUtcBias, system);
        QCOMPARE(r.scrollValue, scroll);
        QCOMPARE(BiasLabelText(float(r.scrollValue) / 2.0f), label);
        // Minus zero compares equal to zero, so the comparison of the offset above would let it
        // through; the sign bit has to be looked at separately.
        QVERIFY(!std::signbit(r.systemUtcBias) || r.systemUtcBias != 0); // never "-0"
    }

    void biasCalc_data()
    {
        QTest::addColumn<QTime>("server");
        QTest::addColumn<float>("adjust");
        QTest::addColumn<QString>("newTime");
        // A part that was moved is written without a leading zero, while one left alone keeps the
        // server's two digits. Here the hour was moved to 0 and the minutes stayed.
        QTest::newRow("+1 across midnight") << QTime(23, 30, 0) << 1.0f << "0:30:00";
        QTest::newRow("-0.5 across midnight") << QTime(0, 10, 0) << -0.5f << "23:40:00";
        // 10 + 5 hours and 45 + 30 minutes give 15:75, so one hour is carried and the result is
        // 16:15.
        QTest::newRow("+5.5 carries the hour") << QTime(10, 45, 0) << 5.5f << "16:15:00";
        QTest::newRow("-3.5 back over midnight") << QTime(2, 20, 0) << -3.5f << "22:50:00";
        // Of a fraction just the half hour counts. The 0.8 moves nothing, so 10:20:30 becomes
        // 15:20:30 and not 16:08:30.
        QTest::newRow("+5.8 applies 5 hours only") << QTime(10, 20, 30) << 5.8f << "15:20:30";
        QTest::newRow("+13 applies all 13") << QTime(12, 0, 5) << 13.0f << "1:00:05";
        // 45 minutes can give up 30 without borrowing. The hour is not touched and keeps its
        // leading zero.
        QTest::newRow("-0.5 with 30 minutes left") << QTime(8, 45, 0) << -0.5f << "08:15:00";
        QTest::newRow("+0.5 below half past") << QTime(8, 29, 9) << 0.5f << "08:59:09";
        QTest::newRow("no adjustment") << QTime(7, 5, 9) << 0.0f << "07:05:09";
        QTest::newRow("-12 from noon") << QTime(12, 0, 0) << -12.0f << "0:00:00";
    }
    void biasCalc()
    {
        QFETCH(QTime, server);
        QFETCH(float, adjust);
        QFETCH(QString, newTime);
        const SyncState s = accepted(server, adjust);
        QCOMPARE(s.NewTime, newTime);
        QVERIFY(s.TimeRetrieved);
        // Update writes with the adjustment shown, to the second.
        const QTime shown = QTime::fromString(newTime, QStringLiteral("H:mm:ss"));
        // addSecs() wraps at midnight as the text does: 23:30:00 plus 3600 seconds is 0:30:00. For
        // +5.8 the seconds must be those of 5 whole hours, 18000, so that what is written agrees
        // with what was shown.
        QCOMPARE(server.addSecs(s.AppliedAdjustSeconds), shown);
    }

    void quarterHourZoneIsMovedExactly_data()
    {
        QTest::addColumn<int>("bias"); // the record's Bias, west positive
        QTest::addColumn<QTime>("server");
        QTest::addColumn<QString>("newTime");
        // 10:20 plus 5:45 is 16:05. Both parts were moved, so the minutes lose their leading zero
        // as well and read 5.
        QTest::newRow("+5:45") << -345 << QTime(10, 20, 30) << "16:5:30";
        // 765 minutes are 12:45, and 11:30 plus that is 24:15, which wraps to 0:15.
        QTest::newRow("+12:45 over midnight") << -765 << QTime(11, 30, 0) << "0:15:00";
        QTest::newRow("-9:30 stays on half hours") << 570 << QTime(10, 20, 30) << "0:50:30";
    }
    void quarterHourZoneIsMovedExactly()
    {
        QFETCH(int, bias);
        QFETCH(QTime, server);
        QFETCH(QString, newTime);
        TimeZoneRecord zone;
        zone.valid = true;
        zone.bias = bias;
        const BiasReset r = ResetBias(zone);
        SyncState s;
        s.ZoneInfo = zone;
        s.AdjustedUtcBias = r.systemUtcBias;
        s.SystemOffsetMinutes = r.offsetMinutes;
        // With this set, the exact SystemOffsetMinutes are applied in place of the rounded
        // AdjustedUtcBias. For 345 minutes the rounded 5.8 would move the time by 5 hours and lose
        // the 45 minutes.
        s.AdjustIsSystem = true;
        AcceptServerTime(s, server, 1000);
        QCOMPARE(s.NewTime, newTime);
        // Once the user moves the bar, its half-hour steps apply as before.
        s = SyncState{};
        s.ZoneInfo = zone;
        // AdjustIsSystem is back at its default in the fresh state, so 5.5 counts as the user's
        // choice: 10:20:30 plus 5:30 is 15:50:30, although the zone is 15 minutes further on.
        s.AdjustedUtcBias = 5.5f;
        AcceptServerTime(s, QTime(10, 20, 30), 1000);
        QCOMPARE(s.NewTime, QStringLiteral("15:50:30"));
    }

    void unreadableZoneLeavesTheServerTime()
    {
        // The adjustment of 2 hours is given on purpose; with a record that is not valid it must
        // have no effect.
        const SyncState s = accepted(QTime(10, 20, 30), 2.0f, false);
        QCOMPARE(s.NewTime, QStringLiteral("10:20:30"));
    }

    void runningNewTimeCarriesAndPads_data()
    {
        QTest::addColumn<QTime>("server");
        QTest::addColumn<float>("adjust");
        QTest::addColumn<QString>("next");
        QTest::newRow("23:59:59 rolls over") << QTime(23, 59, 59) << 0.0f << "00:00:00";
        QTest::newRow("minute carry") << QTime(10, 4, 59) << 0.0f << "10:05:00";
        QTest::newRow("hour carry") << QTime(9, 59, 59) << 0.0f << "10:00:00";
        // Accepting the reply gives "0:30:00" with its hour unpadded. The first tick writes the
        // parts anew with two digits, so the text changes its shape as well as its second.
        QTest::newRow("moved parts padded") << QTime(23, 30, 0) << 1.0f << "00:30:01";
    }
    void runningNewTimeCarriesAndPads()
    {
        QFETCH(QTime, server);
        QFETCH(float, adjust);
        QFETCH(QString, next);
        SyncState s = accepted(server, adjust);
        AdvanceNewTime(s);
        QCOMPARE(s.NewTime, next);
    }

    // The step Update asks for, in a real zone at a given moment: the zone
    // record is read when the reply is accepted and again when writing, as
    // the window does. Unmoved: the adjustment is the system's offset.
    void clockStep_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QDateTime>("nowUtc");
        QTest::addColumn<QTime>("server"); // UTC, at the reply
        QTest::addColumn<int>("sinceMs");  // from the reply to the write
        QTest::addColumn<int>("scroll");   // the bar as the user moved it, or Unmoved
        QTest::addColumn<qint64>("stepMs");
        const auto utc = [](int y, int mo, int d, int h, int mi, int sec = 0, int ms = 0) {
            return QDateTime(QDate(y, mo, d), QTime(h, mi, sec, ms), Qt::UTC);
        };
        const QByteArray berlin = "Europe/Berlin", ny = "America/New_York";
        const QByteArray kathmandu = "Asia/Kathmandu", lordHowe = "Australia/Lord_Howe";
        // An ordinary summer day in Berlin (+2).
        QTest::newRow("ordinary day") << berlin << utc(2026, 7, 15, 12, 0, 0)
                                      << QTime(12, 0, 3, 500) << 2500 << Unmoved << 6000LL;
        // Position 2 is +1 hour where the zone has +2, so the clock is set back one hour although
        // it agrees with the server.
        QTest::newRow("ordinary day, bar moved to +1")
            << berlin << utc(2026, 7, 15, 12, 0, 0) << QTime(12, 0, 0) << 0 << 2 << -3600000LL;
        // The reply carries a time of day without a date. 22:00:00.100 against 21:59:59.900 UTC is
        // midnight passed in Berlin, so the date must move on too; taking the old day would give a
        // step of almost a day backwards.
        QTest::newRow("clock behind across midnight, next day")
            << berlin << utc(2026, 7, 15, 21, 59, 59, 900) << QTime(22, 0, 0, 100) << 0 << Unmoved
            << 200LL;
        QTest::newRow("clock ahead across midnight, day before")
            << berlin << utc(2026, 7, 15, 22, 0, 0, 200) << QTime(21, 59, 59, 800) << 0 << Unmoved
            << -400LL;
        // 2026-10-25: 03:00 CEST (01:00 UTC) becomes 02:00 CET; 02:xx comes twice.
        QTest::newRow("Berlin, repeated hour, first 02:35")
            << berlin << utc(2026, 10, 25, 0, 35) << QTime(0, 30) << 0 << Unmoved << -300000LL;
        QTest::newRow("Berlin, repeated hour, second 02:35")
            << berlin << utc(2026, 10, 25, 1, 35) << QTime(1, 30) << 0 << Unmoved << -300000LL;
        // 00:59:50 plus 20 s is 01:00:10, just what the clock has. The offset fell from +2 to +1
        // in between, and an unmoved adjustment has to follow it, or the clock would jump by an
        // hour.
        QTest::newRow("Berlin, reply in CEST, write in CET")
            << berlin << utc(2026, 10, 25, 1, 0, 10) << QTime(0, 59, 50) << 20000 << Unmoved << 0LL;
        // The same moments, but the user chose +2. That choice is kept while the zone is now at
        // +1, so the step is a full hour.
        QTest::newRow("Berlin, bar moved to +2 stays across the change")
            << berlin << utc(2026, 10, 25, 1, 0, 10) << QTime(0, 59, 50) << 20000 << 4 << 3600000LL;
        // 2026-03-29: 02:00 CET (01:00 UTC) becomes 03:00 CEST; 02:xx never comes.
        QTest::newRow("Berlin, new time past the gap")
            << berlin << utc(2026, 3, 29, 0, 59) << QTime(1, 1) << 0 << Unmoved << 120000LL;
        QTest::newRow("Berlin, clock past the gap")
            << berlin << utc(2026, 3, 29, 1, 1) << QTime(0, 59) << 0 << Unmoved << -120000LL;
        // The clock shows 03:35 in Berlin and the bar asks for 02:35, a time that does not exist
        // that day. The step is still the plain hour back, since it is reckoned as a difference
        // and not looked up as a local time.
        QTest::newRow("Berlin, bar at +1 aims into the gap")
            << berlin << utc(2026, 3, 29, 1, 35) << QTime(1, 35) << 0 << 2 << -3600000LL;
        // 2026-03-08 07:00 UTC: 02:00 EST becomes 03:00 EDT.
        QTest::newRow("New York, spring gap")
            << ny << utc(2026, 3, 8, 6, 59) << QTime(7, 1) << 0 << Unmoved << 120000LL;
        // 2026-11-01 06:00 UTC: 02:00 EDT becomes 01:00 EST; 01:xx comes twice.
        QTest::newRow("New York, repeated hour, first 01:35")
            << ny << utc(2026, 11, 1, 5, 35) << QTime(5, 30) << 0 << Unmoved << -300000LL;
        QTest::newRow("New York, repeated hour, second 01:35")
            << ny << utc(2026, 11, 1, 6, 35) << QTime(6, 30) << 0 << Unmoved << -300000LL;
        // 05:59:58 plus 7.3 s is 06:00:05.3, so 300 ms remain, and the hour between EDT and EST
        // adds nothing.
        QTest::newRow("New York, reply in EDT, write in EST")
            << ny << utc(2026, 11, 1, 6, 0, 5) << QTime(5, 59, 58) << 7300 << Unmoved << 300LL;
        // +5:45: the system's offset exactly, or the half hours of a moved bar.
        QTest::newRow("Kathmandu")
            << kathmandu << utc(2026, 6, 1, 10, 0) << QTime(10, 0, 7) << 0 << Unmoved << 7000LL;
        // Position 12 is 6 hours, 15 minutes more than the zone's 5:45. 900 s and the 7 s the
        // clock is behind make 907000 ms.
        QTest::newRow("Kathmandu, bar moved to +6")
            << kathmandu << utc(2026, 6, 1, 10, 0) << QTime(10, 0, 7) << 0 << 12 << 907000LL;
        // Lord Howe moves by half an hour: 02:00 +11 (15:00 UTC on 4 April 2026)
        // becomes 01:30 +10:30.
        QTest::newRow("Lord Howe, repeated half hour, first 01:50")
            << lordHowe << utc(2026, 4, 4, 14, 50) << QTime(14, 49) << 0 << Unmoved << -60000LL;
        QTest::newRow("Lord Howe, repeated half hour, second 01:50")
            << lordHowe << utc(2026, 4, 4, 15, 20) << QTime(15, 19) << 0 << Unmoved << -60000LL;
        // 14:59:30 plus 60 s is 15:00:30 and equals the clock. The change of half an hour between
        // reply and write must not appear in the step.
        QTest::newRow("Lord Howe, reply at +11, write at +10:30")
            << lordHowe << utc(2026, 4, 4, 15, 0, 30) << QTime(14, 59, 30) << 60000 << Unmoved
            << 0LL;
    }
    void clockStep()
    {
        QFETCH(QByteArray, id);
        QFETCH(QDateTime, nowUtc);
        QFETCH(QTime, server);
        QFETCH(int, sinceMs);
        QFETCH(int, scroll);
        QFETCH(qint64, stepMs);
        const QTimeZone tz(id);
        if (!tz.isValid()) QSKIP("no time-zone data for this zone");
        SyncState s;
        // nowUtc is the computer's clock at the write, so the reply came sinceMs earlier. The zone
        // is read for that moment here and for nowUtc in the last line, which lets a row put a
        // change of season between the two.
        s.ZoneInfo = TimeZoneRecordFor(tz, nowUtc.addMSecs(-sinceMs));
        const BiasReset r = ResetBias(s.ZoneInfo);
        s.SystemUtcBias = r.systemUtcBias;
        s.SystemOffsetMinutes = r.offsetMinutes;
        // An unmoved bar keeps the offset rounded to tenths together with AdjustIsSystem. A moved
        // one counts half hours, so position 12 gives 6.0.
        s.AdjustedUtcBias = scroll == Unmoved ? r.systemUtcBias : float(scroll) / 2.0f;
        s.AdjustIsSystem = scroll == Unmoved;
        AcceptServerTime(s, server, 1000);
        QCOMPARE(ClockStepMs(s, 1000 + sinceMs, TimeZoneRecordFor(tz, nowUtc), nowUtc), stepMs);
    }

    void utcNowFromTheLocalClock()
    {
        // This local time comes twice in Berlin on that day, so the reading alone does not settle
        // it. The record does: -60 - 60 is 2 hours, giving 00:35 UTC, and -60 alone gives 01:35.
        const QDateTime local(QDate(2026, 10, 25), QTime(2, 35));
        QCOMPARE(UtcNow(local, zone(-60, 0, -60, true)),
                 QDateTime(QDate(2026, 10, 25), QTime(0, 35), Qt::UTC));
        QCOMPARE(UtcNow(local, zone(-60, 0, -60, false)),
                 QDateTime(QDate(2026, 10, 25), QTime(1, 35), Qt::UTC));
        // Three in the morning less 5:45 falls into the day before, which here is also the year
        // before.
        QCOMPARE(UtcNow(QDateTime(QDate(2026, 1, 1), QTime(3, 0)), zone(-345)),
                 QDateTime(QDate(2025, 12, 31), QTime(21, 15), Qt::UTC));
    }

    void zoneRecordFromQt_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("bias");
        QTest::addColumn<int>("daylightBias");
        QTest::addColumn<bool>("daylight");
        QTest::addColumn<float>("system");
        // Both moments are fixed in UTC and lie well away from a change of season, so the rows do
        // not depend on the day or the zone the test runs in.
        const QDateTime july(QDate(2025, 7, 1), QTime(12, 0), Qt::UTC);
        const QDateTime january(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC);
        // The bias stays at the standard 300 in summer; daylight time shows in its own bias and in
        // the flag. ResetBias() then gets -4 from 300 - 60.
        QTest::newRow("New York, summer")
            << QByteArray("America/New_York") << july << 300 << -60 << true << -4.0f;
        QTest::newRow("New York, winter")
            << QByteArray("America/New_York") << january << 300 << -60 << false << -5.0f;
        QTest::newRow("Kathmandu")
            << QByteArray("Asia/Kathmandu") << july << -345 << 0 << false << 5.8f;
        // July is winter in the southern half of the world. The zone still names its daylight bias
        // of -60, but it is not in force and the offset stays at 10.
        QTest::newRow("Sydney, winter")
            << QByteArray("Australia/Sydney") << july << -600 << -60 << false << 10.0f;
        // Tonga kept daylight time in 2016-17; its record still names that offset.
        QTest::newRow("Tongatapu")
            << QByteArray("Pacific/Tongatapu") << july << -780 << -60 << false << 13.0f;
    }
    void zoneRecordFromQt()
    {
        QFETCH(QByteArray, id);
        QFETCH(QDateTime, at);
        QFETCH(int, bias);
        QFETCH(int, daylightBias);
        QFETCH(bool, daylight);
        QFETCH(float, system);
        const QTimeZone tz(id);
        if (!tz.isValid()) QSKIP("no time-zone data for this zone");
        const TimeZoneRecord r = TimeZoneRecordFor(tz, at);
        QVERIFY(r.valid);
        QCOMPARE(r.bias, bias);
        QCOMPARE(r.standardBias, 0);
        QCOMPARE(r.daylightBias, daylightBias);
        QCOMPARE(r.daylightInForce, daylight);
        QVERIFY(!r.standardName.isEmpty());
        QCOMPARE(ResetBias(r).systemUtcBias, system);
    }

    void zoneRecordOfFixedOffsetAndInvalidZone()
    {
        const QDateTime at = QDateTime::currentDateTimeUtc();
        // QTimeZone takes seconds east of UTC: 20700 of them are 345 minutes, and the record's
        // sign is the other way round. A fixed offset has no seasons, so the daylight bias is 0.
        const TimeZoneRecord fixed = TimeZoneRecordFor(QTimeZone(5 * 3600 + 45 * 60), at);
        QVERIFY(fixed.valid);
        QCOMPARE(fixed.bias, -345);
        QCOMPARE(fixed.daylightBias, 0);
        QVERIFY(!fixed.daylightInForce);
        // A zone without data gives a record marked as not valid. The time of the reply is then
        // shown as it came, as unreadableZoneLeavesTheServerTime() checks.
        QVERIFY(!TimeZoneRecordFor(QTimeZone(), at).valid);
        QVERIFY(!TimeZoneRecordFor(QTimeZone("Nowhere/Atlantis"), at).valid);
    }

    void trimAtNull_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        // The length is passed because fromUtf16() would otherwise stop at the first NUL: 25
        // characters of the name, 2 NULs and 4 of the rest make 31.
        QTest::newRow("cut at the first NUL")
            << QString::fromUtf16(u"AUS Eastern Standard Time\0\0junk", 31)
            << "AUS Eastern Standard Time";
        QTest::newRow("NUL first") << QString(QChar(0)) + "x"
                                   << "";
        // Without a NUL the text is trimmed at both ends. The last row shows the other case, where
        // the cut at the NUL is the whole treatment and blanks stay.
        QTest::newRow("32 characters, no NUL") << " Thirty-two characters fill it!  "
                                               << "Thirty-two characters fill it!";
        QTest::newRow("blanks before a NUL stay") << QString::fromUtf16(u" a \0", 4) << " a ";
    }
    void trimAtNull()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimAtNull(text), trimmed);
    }

    void timeZoneMessage()
    {
        SyncState s;
        s.ZoneInfo = zone(-600, 0, -60, false);
        s.ZoneInfo.standardName = QStringLiteral("AUS Eastern Standard Time");
        s.ZoneInfo.daylightName = QStringLiteral("AUS Eastern Daylight Time");
        s.SystemUtcBias = ResetBias(s.ZoneInfo).systemUtcBias;
        s.AdjustedUtcBias = s.SystemUtcBias;
        const QString rule(60, u'-');
        // Lines end in CR LF, the last one without. The biases of the seasons are given in minutes
        // as the record has them, the two offsets above in hours.
        QCOMPARE(TimeZoneMessage(s),
                 QStringLiteral("System UTC Bias: 10 hours\r\nAdjusted UTC Bias: 10 hours\r\n") +
                     rule +
                     QStringLiteral("\r\nStandard Time Zone: AUS Eastern Standard Time\r\n"
                                    "Standard Time Bias: 0 mins\r\n") +
                     rule +
                     QStringLiteral("\r\nDaylight Time Zone: AUS Eastern Daylight Time\r\n"
                                    "Daylight Time Bias: -60 mins"));
        // Just the second line may change; the system's offset goes on saying 10 hours. Two
        // offsets, a rule, two lines for standard time, another rule and two for daylight time
        // make the 8 lines.
        s.AdjustedUtcBias = -3.5f; // the scroll bar at -7
        const QStringList lines = TimeZoneMessage(s).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QStringLiteral("System UTC Bias: 10 hours"));
        QCOMPARE(lines[1], QStringLiteral("Adjusted UTC Bias: -3.5 hours"));
    }
};

QTEST_MAIN(TestAtomicBias)
#include "tst_atomicbias.moc"
