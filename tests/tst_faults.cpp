// Faults of the machine under the program: a read-only application folder,
// settings that cannot be saved, a full disk while Theme.dat and the settings
// are saved, and a copy killed while it writes Theme.dat. As root no
// permission stops a write, so folders are made read-only or full with mounts
// of this process's own, in a mount namespace nothing else sees; a file size
// limit stands in for a full disk where no mount can be made.
#include "OptionsDialog.h"
#include "PrivateMounts.h"
#include "TestFiles.h"
#include "ThemeWriter.h"
#include "settings/SettingsTable.h"
#include "settings/options/ThemeModel.h"
#include "settings/options/ThemePage.h"
#include "support/ErrorReport.h"
#include "support/SafeFile.h"
#include "support/linux/DesktopPlatform.h"
#include "themes/ThemeLoading.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Why this process has no mounts of its own; empty when it has. Settled in
// main(), before any thread starts.
QString g_noMounts = QStringLiteral("not settled");

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.horavell-tmp")}, QDir::Files | QDir::Hidden);
}

// A folder that takes no new file: read-only, on a full disk, or past the
// process's file size limit (a full disk without mounts). Made in two steps:
// prepare() before the folder's files are put in, engage() after; lift()
// and the end of the fault put things back.
class Fault
{
public:
    enum Kind { ReadOnly, FullDisk, SizeLimit };

    explicit Fault(Kind kind) : m_kind(kind) {}
    ~Fault()
    {
        lift();
        for (const QString &at : std::as_const(m_mounts))
            ::umount2(QFile::encodeName(at).constData(), MNT_DETACH);
    }
    // Empty when the machine can do it, else why not.
    static QString unavailable(Kind kind) { return kind == SizeLimit ? QString() : g_noMounts; }
    // The reason the system gives for such a refusal.
    QString reason() const
    {
        return QString::fromLocal8Bit(std::strerror(m_kind == ReadOnly   ? EROFS
                                                    : m_kind == FullDisk ? ENOSPC
                                                                         : EFBIG));
    }

    bool prepare(const QString &folder)
    {
        if (m_kind != FullDisk) return true;
        // Small, so that filling it is quick.
        return mount("tmpfs", folder, "tmpfs", 0, "size=1m");
    }
    bool engage(const QString &folder)
    {
        switch (m_kind) {
        case ReadOnly:
            return mount(folder, folder, nullptr, MS_BIND, nullptr) &&
                   mount(QString(), folder, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
        case FullDisk: {
            QFile filler(folder + QStringLiteral("/filler"));
            if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
            const QByteArray block(4096, 'f');
            while (filler.write(block) == block.size()) {
            }
            m_fillers << filler.fileName();
            return true;
        }
        case SizeLimit:
            if (!m_limited) {
                ::getrlimit(RLIMIT_FSIZE, &m_limit);
                const rlimit small{16, m_limit.rlim_max};
                // A write past the limit fails with EFBIG instead of ending the process.
                ::signal(SIGXFSZ, SIG_IGN);
                m_limited = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
            }
            return m_limited;
        }
        return false;
    }
    void lift()
    {
        for (const QString &filler : std::as_const(m_fillers))
            QFile::remove(filler);
        m_fillers.clear();
        if (m_limited) ::setrlimit(RLIMIT_FSIZE, &m_limit);
        m_limited = false;
        if (m_kind == ReadOnly)
            while (!m_mounts.isEmpty())
                ::umount2(QFile::encodeName(m_mounts.takeLast()).constData(), MNT_DETACH);
    }

private:
    bool mount(const QString &what, const QString &at, const char *type, unsigned long flags,
               const char *options)
    {
        if (!g_noMounts.isEmpty()) return false; // never on the system's own mounts
        const QByteArray source = QFile::encodeName(what), target = QFile::encodeName(at);
        if (::mount(what.isNull() ? nullptr : source.constData(), target.constData(), type, flags,
                    options) != 0) {
            qWarning("mount on %s: %s", target.constData(), std::strerror(errno));
            return false;
        }
        if (!(flags & MS_REMOUNT)) m_mounts << at;
        return true;
    }

    Kind m_kind;
    QStringList m_mounts;
    QStringList m_fillers;
    rlimit m_limit{};
    bool m_limited = false;
};

#define SKIP_UNLESS_POSSIBLE(kind)                                                                 \
    do {                                                                                           \
        if (const QString why = Fault::unavailable(kind); !why.isEmpty()) QSKIP(qPrintable(why));  \
    } while (false)

// The Options dialog over a running clock, whose application folder and
// settings folder are the test's own, fresh and empty, so that a fault can
// be prepared on them before anything is put in.
struct Fixture : OptionsDialog
{
    QTemporaryDir app;
    QString settings = env.configPath() + QStringLiteral("/Horavell");

    Fixture()
    {
        env.fake->appFolder = app.path();
        env.fake->exePath = app.path() + QStringLiteral("/horavell");
        QDir().mkpath(settings);
    }
    void putFiles()
    {
        TestEnv::copyBundledData(app.path());
        SettingsStore::Reopen();
    }
    QString theme() const { return app.path() + QStringLiteral("/Theme.dat"); }
    QString conf() const { return settings + QStringLiteral("/Horavell.conf"); }
    ThemePage *themePage(frmOptions *w) const { return page<ThemePage>(w, frmOptions::ThemeTab); }
    // Morning's picture changed on the Theme tab, then OK.
    void editAndSave(const QString &picture)
    {
        frmOptions *w = open(frmOptions::ThemeTab);
        env.fake->fileAnswers = {picture};
        QTest::mouseClick(themePage(w)->cmdImage[0], Qt::LeftButton);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
    }
    QStringList titles() const
    {
        QStringList t = env.fake->messageTitles();
        t.sort();
        return t;
    }
};

bool desktopSaysWritable(const QString &folder)
{
    struct At : DesktopPlatform
    {
        QString folder;
        QString applicationFolder() const override { return folder; }
    } at;
    at.folder = folder;
    return at.applicationFolderWritable();
}
} // namespace

class TestFaults : public QObject
{
    Q_OBJECT
private slots:
    // An installed program's folder: Theme.dat and the log go to the user's
    // data folder, are read back from there, and nothing is reported.
    void readOnlyApplicationFolder()
    {
        SKIP_UNLESS_POSSIBLE(Fault::ReadOnly);
        Fixture f;
        Fault fault(Fault::ReadOnly);
        f.putFiles();
        QVERIFY(desktopSaysWritable(f.app.path()));
        QVERIFY(fault.engage(f.app.path()));
        QVERIFY(!desktopSaysWritable(f.app.path())); // what the kernel says, root included
        f.env.fake->appFolderWritable = false;

        const QString picture = f.app.path() + QStringLiteral("/Themes/default3.jpg");
        f.editAndSave(picture);
        QVERIFY2(f.env.fake->messages.isEmpty(), qPrintable(f.titles().join(u',')));
        const QString own = f.env.dataPath() + QStringLiteral("/Horavell");
        ThemePack saved;
        LoadThemePack(saved, own + QStringLiteral("/Theme.dat"), true);
        QCOMPARE(saved.Backgrounds[0], picture);
        QCOMPARE(ReadSetting(Keys::CustomTheme), QStringLiteral("True"));
        QVERIFY(!QFileInfo::exists(f.theme()));
        // The dialog and a new start read the user's copy.
        QCOMPARE(f.themePage(f.open(frmOptions::ThemeTab))->model().EditedTheme.Backgrounds[0],
                 picture);
        QCOMPARE(ReadCurrentTheme().Backgrounds[0], picture);

        QString context = QStringLiteral("Main.Load");
        ReportError(context, Failure(Err::FileNotFound, QStringLiteral("File not found")));
        QVERIFY(bytesOf(own + QStringLiteral("/ErrorLog.txt"))
                    .endsWith(" Error 53 in Main.Load - File not found\r\n"));
        QCOMPARE(QDir(f.app.path()).entryList(QDir::Files), QStringList{"dcicon.ico"});
    }

    // Settings that cannot reach the disk: one report for the run, the file
    // as it was, the program going on; once the disk takes them again they
    // are written without a word.
    void settingsThatCannotBeSavedAreToldOnce_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("read-only folder") << int(Fault::ReadOnly);
        QTest::newRow("full disk") << int(Fault::FullDisk);
        QTest::newRow("file size limit") << int(Fault::SizeLimit);
    }
    void settingsThatCannotBeSavedAreToldOnce()
    {
        QFETCH(int, kind);
        SKIP_UNLESS_POSSIBLE(Fault::Kind(kind));
        Fixture f;
        Fault fault{Fault::Kind(kind)};
        QVERIFY(fault.prepare(f.settings));
        f.putFiles();
        const QByteArray stored = "[General]\nBlink=True\n[Options]\nLeftPos=3000\nTopPos=1500\n";
        QVERIFY(TryWriteFile(f.conf(), stored));
        QVERIFY(fault.engage(f.settings));

        // Options OK writes every page; the menu writes at once; the clock's
        // end writes its place.
        frmOptions *w = f.open(frmOptions::GeneralTab);
        QTest::mouseClick(w->cmdOK, Qt::LeftButton);
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        f.clock->close();
        QCOMPARE(f.titles(), QStringList{"horavell Error 75 in Settings.Write"});
        const FakePlatform::Message &m = f.env.fake->messages.first();
        QVERIFY2(m.text.contains(QDir::toNativeSeparators(f.conf())) &&
                     m.text.contains(fault.reason()),
                 qPrintable(m.text));
        QCOMPARE(bytesOf(f.conf()), stored);
        QCOMPARE(temporariesIn(f.settings), QStringList());
        QCOMPARE(ReadSetting(Keys::Blink), QStringLiteral("True"));

        fault.lift();
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        QCOMPARE(ReadSetting(Keys::TimeFormat), QStringLiteral("hh:mm:ss AMPM"));
        QVERIFY(bytesOf(f.conf()).contains("Blink=True"));
        QCOMPARE(f.env.fake->messages.size(), 1);
    }

    // A full disk under Options OK with the custom theme in use: Theme.dat
    // and the settings stay as they were, each failure is told, and the next
    // start shows the theme saved last.
    void fullDiskWhileSaving_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("full disk") << int(Fault::FullDisk);
        QTest::newRow("file size limit") << int(Fault::SizeLimit);
    }
    void fullDiskWhileSaving()
    {
        QFETCH(int, kind);
        SKIP_UNLESS_POSSIBLE(Fault::Kind(kind));
        Fixture f;
        Fault fault{Fault::Kind(kind)};
        QVERIFY(fault.prepare(f.app.path()));
        QVERIFY(fault.prepare(f.settings));
        f.putFiles();
        ThemePack before;
        LoadThemePack(before, f.app.path() + QStringLiteral("/Themes/Plain.dcp"), false);
        SaveCustomTheme(before, f.theme());
        WriteSetting(Keys::CustomTheme, QStringLiteral("True"));
        const QByteArray theme = bytesOf(f.theme()), conf = bytesOf(f.conf());
        QVERIFY(fault.engage(f.app.path()));
        QVERIFY(fault.engage(f.settings));

        const QString picture = f.app.path() + QStringLiteral("/Themes/default3.jpg");
        f.editAndSave(picture);
        QCOMPARE(f.titles(), QStringList({"horavell Error 75 in Options.cmdOK",
                                          "horavell Error 75 in Settings.Write"}));
        QCOMPARE(bytesOf(f.theme()), theme);
        QCOMPARE(bytesOf(f.conf()), conf);
        QCOMPARE(temporariesIn(f.app.path()), QStringList());
        QCOMPARE(temporariesIn(f.settings), QStringList());
        QCOMPARE(ReadCurrentTheme().Backgrounds[0], before.Backgrounds[0]);

        fault.lift();
        f.editAndSave(picture);
        QCOMPARE(f.env.fake->messages.size(), 2);
        QCOMPARE(ReadCurrentTheme().Backgrounds[0], picture);
    }

    // A copy killed inside a write of Theme.dat, after none, one or two
    // whole writes, at three points of the write: the file is the one saved
    // last, whole, and the next write leaves no temporary behind.
    void killedWhileWritingThemeDat_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("first piece in the temporary") << 0;
        QTest::newRow("half of it in the temporary") << 50;
        QTest::newRow("all of it in, not yet renamed") << 100;
    }
    void killedWhileWritingThemeDat()
    {
        QFETCH(int, percent);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Theme.dat"));
        // Lines of the user's own, which every write keeps: the file takes
        // several pieces, so a write can be stopped between two.
        QByteArray kept;
        for (int i = 0; kept.size() < 512 * 1024; ++i)
            kept += "; kept line " + QByteArray::number(i) + " of the user's own notes\r\n";
        QVERIFY(TryWriteFile(path, kept));
        SaveCustomTheme(WriterTheme(0), path);
        const QByteArray first = bytesOf(path);
        SaveCustomTheme(WriterTheme(1), path);
        const QByteArray second = bytesOf(path);
        SaveCustomTheme(WriterTheme(0), path);
        QCOMPARE(bytesOf(path), first);
        QVERIFY(first.startsWith(kept) && second.startsWith(kept) && first != second);
        QVERIFY(first.size() > 4 * SafeFile::Testing::PieceBytes);

        // Killed on purpose: nothing for LeakSanitizer to look at.
        QProcessEnvironment writerEnv = QProcessEnvironment::systemEnvironment();
        writerEnv.insert(QStringLiteral("ASAN_OPTIONS"),
                         writerEnv.value(QStringLiteral("ASAN_OPTIONS")) +
                             QStringLiteral(":detect_leaks=0"));
        for (int whole = 0; whole < 3; ++whole) {
            // The writer saves the second theme first, then the first, in turn.
            const QByteArray saved = whole % 2 ? second : first;
            const QByteArray writing = whole % 2 ? first : second;
            QProcess writer;
            writer.setProcessEnvironment(writerEnv);
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QStringLiteral(THEME_WRITER),
                         {path, QString::number(whole), QString::number(percent)});
            QVERIFY(writer.waitForStarted());
            const QDeadlineTimer patience(30000);
            while (!writer.canReadLine() && writer.state() == QProcess::Running &&
                   !patience.hasExpired())
                writer.waitForReadyRead(int(patience.remainingTime()));
            const QList<QByteArray> held = writer.readLine().trimmed().split(' ');
            QVERIFY2(held.size() == 3 && held[0] == "held",
                     qPrintable(QStringLiteral("after %1 whole writes: exit %2")
                                    .arg(whole)
                                    .arg(writer.exitCode())));
            const QString own = SafeFile::TemporaryPath(path, writer.processId());
            QCOMPARE(QFile::decodeName(held[1]), own);
            // Stopped where asked: that much of the new file is in its temporary.
            const qint64 written = held[2].toLongLong();
            QVERIFY2(percent == 100 ? written == writing.size()
                                    : written > 0 && written < writing.size(),
                     qPrintable(QStringLiteral("%1 of %2 bytes").arg(written).arg(writing.size())));
            if (percent == 0) QCOMPARE(written, SafeFile::Testing::PieceBytes);
            QCOMPARE(bytesOf(own), writing.left(written));
            QCOMPARE(bytesOf(path), saved);

            writer.kill();
            QVERIFY(writer.waitForFinished());
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
            QCOMPARE(bytesOf(path), saved);
            // The dead copy's own only: each write cleared those before it.
            QCOMPARE(temporariesIn(dir.path()), QStringList{QFileInfo(own).fileName()});
        }

        SaveCustomTheme(WriterTheme(1), path);
        QCOMPARE(bytesOf(path), second);
        QCOMPARE(temporariesIn(dir.path()), QStringList());
    }
};

int main(int argc, char **argv)
{
    g_noMounts = privateMounts(); // before any thread: unshare needs the process alone
    QApplication app(argc, argv);
    TestFaults test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_faults.moc"
