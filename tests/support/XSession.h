#pragma once
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

// A private X server (Xvfb on a free display) with an optional window
// manager, and the real clock running on it with settings of its own. Driven
// from outside like a user: xdotool for the pointer, xprop and xwininfo to look.
class XSession
{
public:
    static bool available(bool withWindowManager)
    {
        for (const char *tool : {"Xvfb", "xdotool", "xprop", "xwininfo", "xrandr"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return false;
        return !withWindowManager || !QStandardPaths::findExecutable("openbox").isEmpty();
    }

    XSession(const QString &screen, bool withWindowManager)
    {
        m_server.setProgram("Xvfb");
        m_server.setArguments({"-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp"});
        m_server.start();
        QElapsedTimer t;
        t.start();
        while (!m_server.canReadLine() && t.elapsed() < 10000)
            m_server.waitForReadyRead(100);
        display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
        if (withWindowManager) {
            m_wm.setProcessEnvironment(environment());
            m_wm.setStandardOutputFile(QProcess::nullDevice());
            m_wm.setStandardErrorFile(QProcess::nullDevice());
            m_wm.start("openbox", {});
            waitFor([&] {
                return run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window");
            });
            // It announces itself before it takes in windows.
            QThread::msleep(1000);
        }
    }
    ~XSession()
    {
        stopClock();
        for (QProcess *p : {&m_wm, &m_server}) {
            p->terminate();
            if (!p->waitForFinished(3000))
                p->kill();
        }
    }

    QString display;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display);
        return env;
    }

    // A command on this display; its standard output.
    QString run(const QString &program, const QStringList &arguments) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(program, arguments);
        p.waitForFinished(10000);
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }
    void xdotool(const QString &commands) const
    {
        run("xdotool", QProcess::splitCommand(commands));
    }

    // The clock with an empty store, or the settings text given; the build's
    // copy unless another program is named.
    void startClock(const QByteArray &settings = {},
                    const QString &program = QStringLiteral(HORAVELL_APP_DIR "/horavell"))
    {
        QDir().mkpath(m_home.filePath("config/Horavell"));
        QDir().mkpath(m_home.filePath("runtime"));
        QFile::setPermissions(m_home.filePath("runtime"), QFileDevice::ReadOwner
                                                               | QFileDevice::WriteOwner
                                                               | QFileDevice::ExeOwner);
        if (!settings.isEmpty()) {
            QFile f(settingsFile());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(settings);
        }
        QProcessEnvironment env = environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", m_home.filePath("runtime"));
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        m_clock.setProcessEnvironment(env);
        m_clock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_clock.start(program, {});
        QVERIFY(m_clock.waitForStarted());
        QVERIFY2(waitFor([&] { return !clockWindow().isEmpty(); }),
                 qPrintable(run("xwininfo", {"-root", "-tree"})));
    }
    void stopClock()
    {
        if (m_clock.state() == QProcess::NotRunning)
            return;
        m_clock.terminate();
        if (!m_clock.waitForFinished(10000))
            m_clock.kill();
    }
    QString home() const { return m_home.path(); }
    QString settingsFile() const { return m_home.filePath("config/Horavell/Horavell.conf"); }
    QString setting(const QString &key) const
    {
        QSettings s(settingsFile(), QSettings::IniFormat);
        return s.value(key).toString();
    }

    // Windows of the clock's process by their title.
    QStringList windows(const QString &title) const
    {
        return run("xdotool", {"search", "--all", "--pid", QString::number(m_clock.processId()), "--name", title})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    // The clock window: the program's mapped window titled "Horavell".
    QString clockWindow() const
    {
        for (const QString &w : windows("^Horavell$"))
            if (run("xwininfo", {"-id", w}).contains("IsViewable"))
                return w;
        return {};
    }
    QPoint position(const QString &window) const
    {
        const QString info = run("xwininfo", {"-id", window});
        auto number = [&](const char *label) {
            const qsizetype at = info.indexOf(QLatin1String(label));
            return info.mid(at + qstrlen(label)).section(u'\n', 0, 0).trimmed().toInt();
        };
        return {number("Absolute upper-left X:"), number("Absolute upper-left Y:")};
    }
    QString netWmState(const QString &window) const
    {
        return run("xprop", {"-id", window, "_NET_WM_STATE"});
    }

    // Press, moves in steps and release, as a hand on a mouse does.
    void drag(QPoint from, QPoint by, int steps = 10) const
    {
        xdotool(QStringLiteral("mousemove %1 %2 mousedown 1").arg(from.x()).arg(from.y()));
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + by * i / steps;
            xdotool(QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()));
            QTest::qWait(40);
        }
        QTest::qWait(150);
        xdotool(QStringLiteral("mouseup 1"));
    }

    // Polls a condition on the other processes for up to 15 s.
    template <class F> static bool waitFor(F &&done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 15000)
                return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    QProcess m_server, m_wm, m_clock;
    QTemporaryDir m_home;
};
