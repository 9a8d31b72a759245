// The one failure report and the trap that runs a handler's steps.
#include "BuildConfig.h"
#include "TestEnv.h"
#include "support/ErrorReport.h"
#include "support/Trap.h"

#include <QFile>

namespace {
// Reads the error log back as records. Splitting text that ends in CRLF leaves an empty last
// piece, which is dropped, so two records give two entries. A log that cannot be opened gives an
// empty list, the same result as an empty one.
QStringList logLines(const FakePlatform &fake)
{
    QFile f(fake.appFolder + QStringLiteral("/ErrorLog.txt"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QString all = QString::fromUtf8(f.readAll());
    QStringList lines = all.split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty()) lines.removeLast();
    return lines;
}
} // namespace

// Each test builds its own TestEnv, whose fake platform records boxes, titles and pointer resets,
// so counts start afresh in every test and no real box has to be answered.
class TestErrorReport : public QObject
{
    Q_OBJECT
private slots:
    void reportWritesLineAndBox()
    {
        TestEnv env;
        // The clock is pinned because the log line opens with the time, and the whole line is
        // compared below.
        env.fake->setTime(QTime(14, 3, 22));
        QString context = QStringLiteral("Main.Load");
        ReportError(context, Failure(53, QStringLiteral("File not found")));
        QCOMPARE(logLines(*env.fake),
                 QStringList{"14:03:22 Error 53 in Main.Load - File not found"});
        QCOMPARE(env.fake->messages.size(), 1);
        const auto &box = env.fake->messages.first();
        QCOMPARE(box.title, QStringLiteral("horavell Error 53 in Main.Load"));
        QCOMPARE(box.text, QStringLiteral("The following error has occured:\r\n[ File not found ]\r"
                                          "Please report errors to ") +
                               QString::fromUtf8(BuildConfig::SupportMail) + "\r\n");
        QCOMPARE(box.icon, MsgIcon::Critical);
        QCOMPARE(box.buttons, MsgButtons::Ok);
        QVERIFY(box.blocking);
        QCOMPARE(env.fake->pointerResets, 1);
    }

    void emptyContextBecomesUnknown()
    {
        TestEnv env;
        // A named variable rather than a literal, because ReportError writes the replacement name
        // back into the caller's string.
        QString context;
        ReportError(context, Failure(380, QStringLiteral("Invalid property value")));
        QCOMPARE(context, QStringLiteral("Unknown"));
        QVERIFY(
            logLines(*env.fake).first().endsWith(" Error 380 in Unknown - Invalid property value"));
        QCOMPARE(env.fake->messages.first().title, QStringLiteral("horavell Error 380 in Unknown"));
    }

    void zeroAndTwentyAreSilent()
    {
        TestEnv env;
        QString context = QStringLiteral("Options.cmdOK");
        ReportError(context, Failure(0, {}));
        ReportError(context, Failure(20, QStringLiteral("Resume without error")));
        QVERIFY(env.fake->messages.isEmpty());
        // Checks that the file itself is absent, since logLines cannot tell a missing log from an
        // empty one.
        QVERIFY(!QFile::exists(env.fake->appFolder + "/ErrorLog.txt"));
    }

    void logGrowsAndUnwritableLogStillShowsBox()
    {
        TestEnv env;
        QString context = QStringLiteral("Main.Load");
        ReportError(context, Failure(53, QStringLiteral("one")));
        ReportError(context, Failure(53, QStringLiteral("two")));
        QCOMPARE(logLines(*env.fake).size(), 2);

        // The parent folders do not exist, so no log can be created there. The third box must
        // still appear.
        env.fake->appFolder = env.fake->appFolder + QStringLiteral("/missing/folder");
        ReportError(context, Failure(53, QStringLiteral("three")));
        QCOMPARE(env.fake->messages.size(), 3);
    }

    void trapKinds()
    {
        TestEnv env;
        QStringList ran;
        auto fail = [] { raise(Err::TypeMismatch, QStringLiteral("Type mismatch")); };

        // Without a kind given, the trap reports every failure and still runs the steps after it,
        // so both "a" and "b" are reached.
        Trap report(QStringLiteral("Main.Load"));
        report([&] { ran << "a"; });
        report(fail);
        report(fail);
        report([&] { ran << "b"; });
        QCOMPARE(ran, (QStringList{"a", "b"}));
        QCOMPARE(env.fake->messageTitles(),
                 (QStringList{"horavell Error 13 in Main.Load", "horavell Error 13 in Main.Load"}));

        // A Network trap reports its first failure and then skips later steps: ran stays at two
        // entries while the box count goes from two to three.
        Trap network(QStringLiteral("Atomic.Winsock"), Trap::Kind::Network);
        network(fail);
        network([&] { ran << "skipped"; });
        QCOMPARE(ran.size(), 2);
        QCOMPARE(env.fake->messages.size(), 3);

        // A Silent trap swallows the failure and carries on. Neither the boxes nor the log grow,
        // so both stay at three: two from the first trap and one from the network trap.
        Trap silent(QString(), Trap::Kind::Silent);
        silent(fail);
        silent([&] { ran << "c"; });
        QCOMPARE(ran.last(), QStringLiteral("c"));
        QCOMPARE(env.fake->messages.size(), 3);
        QCOMPARE(logLines(*env.fake).size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
