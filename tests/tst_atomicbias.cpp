// The sync window's arithmetic: the system offset, moving the server time,
// the running new time, what Update writes, and the time-zone record.
#include "TestEnv.h"
#include "timesync/TimeZoneInfo.h"
#include "timesync/UtcBias.h"

namespace {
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

SyncState accepted(const QTime &server, float adjust, bool zoneReadable = true)
{
    SyncState s;
    s.AdjustedUtcBias = adjust;
    s.ZoneInfo.valid = zoneReadable;
    AcceptServerTime(s, server, 1000);
    return s;
}
} // namespace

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
        QTest::newRow("+5:45 rounds to 5.8, bar at +6") << zone(-345) << 5.8f << 12 << "+6";
        QTest::newRow("+13 is off the bar") << zone(-780) << 13.0f << 0 << "0";
        QTest::newRow("-12 is on the bar") << zone(720) << -12.0f << -24 << "-12";
        QTest::newRow("daylight in force, Bias 300")
            << zone(300, 0, -60, true) << -4.0f << -8 << "-4";
        QTest::newRow("standard time, Bias 300")
            << zone(300, 0, -60, false) << -5.0f << -10 << "-5";
        QTest::newRow("+5:30") << zone(-330) << 5.5f << 11 << "+5.5";
        QTest::newRow("-3:30") << zone(210) << -3.5f << -7 << "-3.5";
        // 3 minutes is 0.05 hours exactly in tenths: the tie goes to the even 0.0.
        QTest::newRow("tie to even, 0.05") << zone(-3) << 0.0f << 0 << "0";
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
        QVERIFY(!std::signbit(r.systemUtcBias) || r.systemUtcBias != 0); // never "-0"
    }

    void biasCalc_data()
    {
        QTest::addColumn<QTime>("server");
        QTest::addColumn<float>("adjust");
        QTest::addColumn<QString>("newTime");
        QTest::newRow("+1 across midnight") << QTime(23, 30, 0) << 1.0f << "0:30:00";
        QTest::newRow("-0.5 across midnight") << QTime(0, 10, 0) << -0.5f << "23:40:00";
        QTest::newRow("+5.5 carries the hour") << QTime(10, 45, 0) << 5.5f << "16:15:00";
        QTest::newRow("-3.5 back over midnight") << QTime(2, 20, 0) << -3.5f << "22:50:00";
        QTest::newRow("+5.8 applies 5 hours only") << QTime(10, 20, 30) << 5.8f << "15:20:30";
        QTest::newRow("+13 applies all 13") << QTime(12, 0, 5) << 13.0f << "1:00:05";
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
        // What Update writes is the same time, to the second.
        QCOMPARE(s.AcceptedTime, QTime::fromString(newTime, QStringLiteral("H:mm:ss")));
    }

    void quarterHourZoneIsMovedExactly_data()
    {
        QTest::addColumn<int>("bias"); // the record's Bias, west positive
        QTest::addColumn<QTime>("server");
        QTest::addColumn<QString>("newTime");
        QTest::newRow("+5:45") << -345 << QTime(10, 20, 30) << "16:5:30";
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
        s.AdjustIsSystem = true;
        AcceptServerTime(s, server, 1000);
        QCOMPARE(s.NewTime, newTime);
        // Once the user moves the bar, its half-hour steps apply as before.
        s = SyncState{};
        s.ZoneInfo = zone;
        s.AdjustedUtcBias = 5.5f;
        AcceptServerTime(s, QTime(10, 20, 30), 1000);
        QCOMPARE(s.NewTime, QStringLiteral("15:50:30"));
    }

    void dateStaysExceptAcrossMidnight_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QDateTime>("written");
        const QDate d(2026, 12, 22);
        QTest::newRow("same day") << QDateTime(d, QTime(10, 0, 0)) << QTime(10, 0, 3)
                                  << QDateTime(d, QTime(10, 0, 3));
        QTest::newRow("clock behind, before midnight")
            << QDateTime(d, QTime(23, 59, 59, 900)) << QTime(0, 0, 0, 100)
            << QDateTime(d.addDays(1), QTime(0, 0, 0, 100));
        QTest::newRow("clock ahead, after midnight")
            << QDateTime(d, QTime(0, 0, 0, 200)) << QTime(23, 59, 59, 800)
            << QDateTime(d.addDays(-1), QTime(23, 59, 59, 800));
        QTest::newRow("hours apart, same day") << QDateTime(d, QTime(1, 0, 0)) << QTime(11, 0, 0)
                                               << QDateTime(d, QTime(11, 0, 0));
    }
    void dateStaysExceptAcrossMidnight()
    {
        QFETCH(QDateTime, now);
        QFETCH(QTime, time);
        QFETCH(QDateTime, written);
        QCOMPARE(MomentToWrite(now, time), written);
    }

    void unreadableZoneLeavesTheServerTime()
    {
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

    void updateWritesTheTimeReallyPassed()
    {
        SyncState s = accepted(QTime(23, 59, 58), 0.0f); // arrived at monotonic 1000 ms
        QCOMPARE(TimeToWrite(s, 1000), QTime(23, 59, 58));
        QCOMPARE(TimeToWrite(s, 8300), QTime(23, 59, 58).addMSecs(7300));
        // Ticking the display does not move what is written.
        AdvanceNewTime(s);
        AdvanceNewTime(s);
        QCOMPARE(TimeToWrite(s, 1250), QTime(23, 59, 58, 250));
    }

    void zoneRecordFromQt_data()
    {
        QTest::addColumn<QByteArray>("id");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<int>("bias");
        QTest::addColumn<int>("daylightBias");
        QTest::addColumn<bool>("daylight");
        QTest::addColumn<float>("system");
        const QDateTime july(QDate(2025, 7, 1), QTime(12, 0), Qt::UTC);
        const QDateTime january(QDate(2025, 1, 15), QTime(12, 0), Qt::UTC);
        QTest::newRow("New York, summer")
            << QByteArray("America/New_York") << july << 300 << -60 << true << -4.0f;
        QTest::newRow("New York, winter")
            << QByteArray("America/New_York") << january << 300 << -60 << false << -5.0f;
        QTest::newRow("Kathmandu")
            << QByteArray("Asia/Kathmandu") << july << -345 << 0 << false << 5.8f;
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
        const TimeZoneRecord fixed = TimeZoneRecordFor(QTimeZone(5 * 3600 + 45 * 60), at);
        QVERIFY(fixed.valid);
        QCOMPARE(fixed.bias, -345);
        QCOMPARE(fixed.daylightBias, 0);
        QVERIFY(!fixed.daylightInForce);
        QVERIFY(!TimeZoneRecordFor(QTimeZone(), at).valid);
        QVERIFY(!TimeZoneRecordFor(QTimeZone("Nowhere/Atlantis"), at).valid);
    }

    void trimAtNull_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("cut at the first NUL")
            << QString::fromUtf16(u"AUS Eastern Standard Time\0\0junk", 31)
            << "AUS Eastern Standard Time";
        QTest::newRow("NUL first") << QString(QChar(0)) + "x"
                                   << "";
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
        QCOMPARE(TimeZoneMessage(s),
                 QStringLiteral("System UTC Bias: 10 hours\r\nAdjusted UTC Bias: 10 hours\r\n") +
                     rule +
                     QStringLiteral("\r\nStandard Time Zone: AUS Eastern Standard Time\r\n"
                                    "Standard Time Bias: 0 mins\r\n") +
                     rule +
                     QStringLiteral("\r\nDaylight Time Zone: AUS Eastern Daylight Time\r\n"
                                    "Daylight Time Bias: -60 mins"));
        s.AdjustedUtcBias = -3.5f; // the scroll bar at -7
        const QStringList lines = TimeZoneMessage(s).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 8);
        QCOMPARE(lines[0], QStringLiteral("System UTC Bias: 10 hours"));
        QCOMPARE(lines[1], QStringLiteral("Adjusted UTC Bias: -3.5 hours"));
    }
};

QTEST_MAIN(TestAtomicBias)
#include "tst_atomicbias.moc"
