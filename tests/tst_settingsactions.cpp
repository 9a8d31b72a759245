// The settings store's actions: what one user action writes is saved as one
// write of the file, and announced after it.
#include "TestEnv.h"
#include "TestFiles.h"

#include "support/SafeFile.h"
#include "support/Trap.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QSignalSpy>

#include <cstdio>
#include <unistd.h>

using SettingsStore::Action;

namespace {
// Whole writes of files made through SafeFile since the last reset.
int g_writes = 0;
void countWrite(const QString &, qint64 written, qint64 total)
{
    if (written == total) ++g_writes;
}

// Each announcement with the file as it was on the disk then, and whether it
// was told as a hand edit.
struct Heard
{
    QStringList keys;
    QList<QByteArray> onDisk;
    QList<bool> handEdit;
};

// The writer a kill test stops: the position as the clock saves it at exit,
// two keys in one action, held in the middle of its write of the file.
constexpr char WriterVariable[] = "HORAVELL_ACTION_WRITER";

void holdInWrite(const QString &temporary, qint64 written, qint64)
{
    std::printf("held %s %lld\n", QFile::encodeName(temporary).constData(),
                static_cast<long long>(written));
    std::fflush(stdout);
    char c;
    while (::read(STDIN_FILENO, &c, 1) > 0) {
    }
    ::_exit(1); // no rename, no exit handlers
}

int runWriter(bool hold)
{
    if (hold) SafeFile::Testing::SetPieceWrittenHook(holdInWrite);
    {
        Action position;
        SettingsStore::WriteSetting(QStringLiteral("Options"), QStringLiteral("LeftPos"),
                                    QStringLiteral("3000"));
        SettingsStore::WriteSetting(QStringLiteral("Options"), QStringLiteral("TopPos"),
                                    QStringLiteral("1500"));
    }
    return hold ? 3 : 0; // 3: held in no write
}
} // namespace

class TestSettingsActions : public QObject
{
    Q_OBJECT
    Heard m_heard;

    void listen()
    {
        m_heard = {};
        connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this,
                [this](const QString &section, const QString &key) {
                    m_heard.keys << section + u'/' + key;
                    m_heard.onDisk << ReadBytes(SettingsStore::FileName());
                    m_heard.handEdit << SettingsStore::AnnouncingHandEdit();
                });
    }

private slots:
    void init()
    {
        g_writes = 0;
        SafeFile::Testing::SetPieceWrittenHook(countWrite);
    }
    void cleanup()
    {
        SafeFile::Testing::SetPieceWrittenHook(nullptr);
        disconnect(&SettingsStore::Notifier(), nullptr, this, nullptr);
    }

    // Read back at once, on the disk only at the outermost end, in one write,
    // and announced after it.
    void writesAreSavedOnceWhenTheOutermostActionEnds()
    {
        TestEnv env;
        const QString path = env.storePath();
        const QByteArray before = "[Options]\nLeftPos=100\nTopPos=200\n";
        WriteFile(path, before);
        listen();
        {
            Action outer;
            SettingsStore::WriteSetting("Options", "LeftPos", "3000");
            SettingsStore::WriteSetting("Options", "TopPos", "1500");
            QCOMPARE(SettingsStore::ReadSetting("Options", "LeftPos", {}), QStringLiteral("3000"));
            QCOMPARE(SettingsStore::ReadSetting("options", "toppos", {}), QStringLiteral("1500"));
            {
                Action inner;
                SettingsStore::WriteSetting("General", "Blink", "True");
                QVERIFY(SettingsStore::Contains("General", "Blink"));
            }
            SettingsStore::WriteSetting("Options", "LeftPos", "3100");
            QCOMPARE(ReadBytes(path), before);
            QCOMPARE(g_writes, 0);
            QCOMPARE(m_heard.keys, QStringList());
        }
        const QByteArray after = "[Options]\nLeftPos=3100\nTopPos=1500\n\n[General]\nBlink=True\n";
        QCOMPARE(ReadBytes(path), after);
        QCOMPARE(g_writes, 1);
        QCOMPARE(m_heard.keys, QStringList({"Options/LeftPos", "Options/TopPos", "General/Blink"}));
        QCOMPARE(m_heard.onDisk, QList<QByteArray>(3, after));
        QCOMPARE(m_heard.handEdit, QList<bool>(3, false));
        SettingsStore::Reopen();
        QCOMPARE(SettingsStore::ReadSetting("Options", "LeftPos", {}), QStringLiteral("3100"));

        // Outside an action each write saves at once, as before.
        SettingsStore::WriteSetting("Options", "TopPos", "1600");
        QCOMPARE(g_writes, 2);
        QVERIFY(ReadBytes(path).contains("TopPos=1600"));
    }

    // Told once per key the action left with another value than it had, a
    // key the action added included; the file untouched when nothing changed.
    void onlyWhatTheActionChangedIsAnnounced()
    {
        TestEnv env;
        const QString path = env.storePath();
        const QByteArray before = "[Clock]\nSize=Half\n[Options]\nLeftPos=100\nTopPos=200\n";
        WriteFile(path, before);
        listen();
        {
            Action same;
            SettingsStore::WriteSetting("Clock", "Size", "Double");
            SettingsStore::WriteSetting("Options", "TopPos", "200");
            SettingsStore::WriteSetting("clock", "size", "Half"); // back as it was
        }
        QCOMPARE(g_writes, 0);
        QCOMPARE(m_heard.keys, QStringList());
        {
            Action some;
            SettingsStore::WriteSetting("Options", "TopPos", "200");
            SettingsStore::WriteSetting("Options", "LeftPos", "3000");
            SettingsStore::WriteSetting("Alarm", "Time", "07:30:00");
            SettingsStore::WriteSetting("options", "leftpos", "3001");
            SettingsStore::WriteSetting("Alarm", "Message", "");
        }
        QCOMPARE(g_writes, 1);
        QCOMPARE(m_heard.keys, QStringList({"Options/LeftPos", "Alarm/Time", "Alarm/Message"}));
        QCOMPARE(ReadBytes(path), QByteArray("[Clock]\nSize=Half\n[Options]\nLeftPos=3001\n"
                                             "TopPos=200\n\n[Alarm]\nTime=07:30:00\nMessage=\n"));
    }

    // A failure in the handler unwinds the action: what was set before it is
    // saved and told all the same, and the handler's next step goes on.
    void actionEndedByAFailureStillSaves()
    {
        TestEnv env;
        const QString path = env.storePath();
        WriteFile(path, "[Options]\nLeftPos=100\nTopPos=200\n");
        listen();
        Trap trap(QStringLiteral("Options.cmdOK"));
        const bool ran = trap([&] {
            Action ok;
            SettingsStore::WriteSetting("Options", "LeftPos", "3000");
            SettingsStore::WriteSetting("Options", "TopPos", "1500");
            raise(Err::InvalidProperty, QStringLiteral("Invalid property value"));
        });
        QVERIFY(!ran);
        QCOMPARE(ReadBytes(path), QByteArray("[Options]\nLeftPos=3000\nTopPos=1500\n"));
        QCOMPARE(g_writes, 1);
        QCOMPARE(m_heard.keys, QStringList({"Options/LeftPos", "Options/TopPos"}));
        QCOMPARE(env.fake->messageTitles(), QStringList{"horavell Error 380 in Options.cmdOK"});

        // A listener failing on the announcement of one key, while the
        // handler unwinds: reported, and the other keys still told.
        m_heard = {};
        connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this,
                [](const QString &, const QString &key) {
                    if (key == QStringLiteral("LeftPos")) raise(Err::TypeMismatch, "Type mismatch");
                });
        trap([&] {
            Action ok;
            SettingsStore::WriteSetting("Options", "LeftPos", "10");
            SettingsStore::WriteSetting("Options", "TopPos", "20");
            raise(Err::InvalidProperty, QStringLiteral("Invalid property value"));
        });
        QCOMPARE(ReadBytes(path), QByteArray("[Options]\nLeftPos=10\nTopPos=20\n"));
        QCOMPARE(m_heard.keys, QStringList({"Options/LeftPos", "Options/TopPos"}));
        QCOMPARE(env.fake->messageTitles(), QStringList({"horavell Error 380 in Options.cmdOK",
                                                         "horavell Error 13 in Settings.Changed",
                                                         "horavell Error 380 in Options.cmdOK"}));
    }

    void eraseInsideAnAction()
    {
        TestEnv env;
        const QString path = env.storePath();
        const QByteArray before = "[Alarm]\nTime=07:30:00\nMessage=Tea\n[alarm]\nSound=x\n"
                                  "[Clock]\nSize=Half\n";
        WriteFile(path, before);
        listen();
        {
            Action reset;
            SettingsStore::EraseSection("Alarm");
            QVERIFY(!SettingsStore::Contains("Alarm", "Message"));
            QVERIFY(!SettingsStore::Contains("Alarm", "Sound")); // the second one went too
            SettingsStore::WriteSetting("Alarm", "Time", "08:00:00");
            SettingsStore::WriteSetting("Mine", "New", "1");
            SettingsStore::EraseSection("mine"); // added and gone: nothing to tell
            SettingsStore::WriteSetting("Clock", "Size", "Double");
            SettingsStore::EraseSection("NoSuchSection");
            QCOMPARE(SettingsStore::ReadSetting("Alarm", "Time", {}), QStringLiteral("08:00:00"));
            QCOMPARE(ReadBytes(path), before);
        }
        QCOMPARE(g_writes, 1);
        // The blank line before the section added and gone stays, as outside an action.
        QCOMPARE(ReadBytes(path), QByteArray("[Clock]\nSize=Double\n\n[Alarm]\nTime=08:00:00\n\n"));
        QCOMPARE(m_heard.keys, QStringList({"Alarm/Message", "Alarm/Time", "Clock/Size"}));
    }

    // Another program's edit made while an action is open: taken in at its
    // end and told as a hand edit, with the action's changes over it.
    void handEditMeanwhileIsKeptUnderTheAction()
    {
        TestEnv env;
        const QString path = env.storePath();
        WriteFile(path, "[General]\nBlink=False\n[Options]\nLeftPos=100\nTopPos=200\n");
        listen();
        {
            Action position;
            SettingsStore::WriteSetting("Options", "LeftPos", "3000");
            WriteFile(path, "[General]\nBlink=True\n[Options]\nLeftPos=50\nTopPos=200\n");
            // The action's view stays whole until it ends.
            QCOMPARE(SettingsStore::ReadSetting("General", "Blink", {}), QStringLiteral("False"));
            SettingsStore::WriteSetting("Options", "TopPos", "1500");
        }
        QCOMPARE(ReadBytes(path),
                 QByteArray("[General]\nBlink=True\n[Options]\nLeftPos=3000\nTopPos=1500\n"));
        QCOMPARE(g_writes, 1);
        QCOMPARE(m_heard.keys, QStringList({"General/Blink", "Options/LeftPos", "Options/LeftPos",
                                            "Options/TopPos"}));
        QCOMPARE(m_heard.handEdit, QList<bool>({true, true, false, false}));
    }

    // A file that cannot be read when the action ends is never written over.
    void fileUnreadableAtTheEndIsKept()
    {
        TestEnv env;
        const QString path = env.storePath();
        WriteFile(path, "[Options]\nLeftPos=100\n");
        const QByteArray huge = "[Options]\nLeftPos=7\n" + QByteArray(5 * 1024 * 1024, ' ');
        listen();
        {
            Action position;
            SettingsStore::WriteSetting("Options", "LeftPos", "3000");
            WriteFile(path, huge);
        }
        QCOMPARE(ReadBytes(path), huge);
        QCOMPARE(g_writes, 0);
        QCOMPARE(m_heard.keys, QStringList());
        QCOMPARE(env.fake->messageTitles(), QStringList{"horavell Error 75 in Settings.Write"});
        QVERIFY(env.fake->messages.first().text.contains("could not be read"));
    }

    // A copy killed inside the write of its action, and one let run: the
    // file holds both old values or both new ones, never one of each.
    void killedWhileSavingTheActionLeavesAllOrNothing()
    {
        TestEnv env;
        const QString path = env.storePath();
        const QByteArray old = "[Options]\nLeftPos=100\nTopPos=200\n";
        const QByteArray saved = "[Options]\nLeftPos=3000\nTopPos=1500\n";
        WriteFile(path, old);
        QProcessEnvironment writerEnv = QProcessEnvironment::systemEnvironment();
        writerEnv.insert(QStringLiteral("XDG_CONFIG_HOME"), env.configPath());
        // Killed on purpose: nothing for LeakSanitizer to look at.
        writerEnv.insert(QStringLiteral("ASAN_OPTIONS"),
                         writerEnv.value(QStringLiteral("ASAN_OPTIONS")) +
                             QStringLiteral(":detect_leaks=0"));
        auto start = [&](QProcess &writer, const char *how) {
            writerEnv.insert(QString::fromLatin1(WriterVariable), QString::fromLatin1(how));
            writer.setProcessEnvironment(writerEnv);
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(), {});
            return writer.waitForStarted();
        };

        QProcess held;
        QVERIFY(start(held, "hold"));
        const QDeadlineTimer patience(30000);
        while (!held.canReadLine() && held.state() == QProcess::Running && !patience.hasExpired())
            held.waitForReadyRead(int(patience.remainingTime()));
        const QList<QByteArray> line = held.readLine().trimmed().split(' ');
        QVERIFY2(line.size() == 3 && line[0] == "held",
                 qPrintable(QStringLiteral("exit %1").arg(held.exitCode())));
        // Its first write already holds the whole action.
        QCOMPARE(ReadBytes(QFile::decodeName(line[1])), saved);
        QCOMPARE(ReadBytes(path), old);
        held.kill();
        QVERIFY(held.waitForFinished());
        QCOMPARE(held.exitStatus(), QProcess::CrashExit);
        QCOMPARE(ReadBytes(path), old);

        QProcess whole;
        QVERIFY(start(whole, "run"));
        QVERIFY(whole.waitForFinished());
        QCOMPARE(whole.exitCode(), 0);
        QCOMPARE(ReadBytes(path), saved);
        // The next write clears the dead copy's temporary.
        SettingsStore::Reopen();
        SettingsStore::WriteSetting("Options", "TopPos", "1600");
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Horavell.conf"});
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray writer = qgetenv(WriterVariable);
    if (!writer.isEmpty()) return runWriter(writer == "hold");
    TestSettingsActions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingsactions.moc"
