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
    enum class Wm { None, Openbox, IceWM };

    static QString name(Wm wm)
    {
        switch (wm) {
        case Wm::Openbox:
            return QStringLiteral("openbox");
        case Wm::IceWM:
            return QStringLiteral("icewm");
        case Wm::None:
            break;
        }
        return {};
    }

    static bool available(Wm wm)
    {
        for (const char *tool : {"Xvfb", "xdotool", "xprop", "xwininfo", "xrandr"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return false;
        return wm == Wm::None || !QStandardPaths::findExecutable(name(wm)).isEmpty();
    }
    static bool available(bool withWindowManager)
    {
        return available(withWindowManager ? Wm::Openbox : Wm::None);
    }

    XSession(const QString &screen, bool withWindowManager)
        : XSession(screen, withWindowManager ? Wm::Openbox : Wm::None)
    {
    }
    XSession(const QString &screen, Wm wm) : wm(wm)
    {
        m_server.setProgram("Xvfb");
        m_server.setArguments(
            {"-displayfd", "1", "-screen", "0", screen + "x24", "-nolisten", "tcp"});
        m_server.start();
        QElapsedTimer t;
        t.start();
        while (!m_server.canReadLine() && t.elapsed() < 10000)
            m_server.waitForReadyRead(100);
        display = u':' + QString::fromLatin1(m_server.readLine().trimmed());
        if (wm != Wm::None) {
            QProcessEnvironment env = environment();
            // icewm's own settings folder: none of the user's, and its defaults.
            QDir().mkpath(m_home.filePath("icewm"));
            env.insert("ICEWM_PRIVCFG", m_home.filePath("icewm"));
            m_wm.setProcessEnvironment(env);
            m_wm.setStandardOutputFile(QProcess::nullDevice());
            m_wm.setStandardErrorFile(QProcess::nullDevice());
            m_wm.start(name(wm), {});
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
            if (!p->waitForFinished(3000)) p->kill();
        }
    }

    QString display;
    const Wm wm;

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
        QFile::setPermissions(m_home.filePath("runtime"), QFileDevice::ReadOwner |
                                                              QFileDevice::WriteOwner |
                                                              QFileDevice::ExeOwner);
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
        if (m_clock.state() == QProcess::NotRunning) return;
        m_clock.terminate();
        if (!m_clock.waitForFinished(10000)) m_clock.kill();
    }
    // Ends the clock as a logout does (SIGTERM): its exit status, or -1 when
    // it crashed or had not ended within 10 s.
    int terminateClock()
    {
        m_clock.terminate();
        if (!m_clock.waitForFinished(10000)) {
            m_clock.kill();
            m_clock.waitForFinished();
            return -1;
        }
        return m_clock.exitStatus() == QProcess::NormalExit ? m_clock.exitCode() : -1;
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
        return run("xdotool", {"search", "--all", "--pid", QString::number(m_clock.processId()),
                               "--name", title})
            .split(u'\n', Qt::SkipEmptyParts);
    }
    // The clock window: the program's mapped window titled "Horavell".
    QString clockWindow() const
    {
        for (const QString &w : windows("^Horavell$"))
            if (run("xwininfo", {"-id", w}).contains("IsViewable")) return w;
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
    QSize size(const QString &window) const
    {
        const QString info = run("xwininfo", {"-id", window});
        auto number = [&](const char *label) {
            const qsizetype at = info.indexOf(QLatin1String(label));
            return info.mid(at + qstrlen(label)).section(u'\n', 0, 0).trimmed().toInt();
        };
        return {number("Width:"), number("Height:")};
    }
    bool viewable(const QString &window) const
    {
        return run("xwininfo", {"-id", window}).contains("IsViewable");
    }
    // The top-level windows, the topmost first.
    QStringList stacking() const
    {
        QStringList ids;
        for (const QString &line : run("xwininfo", {"-root", "-children"}).split(u'\n'))
            if (line.startsWith(QLatin1String("     0x")))
                ids << QString::number(line.trimmed().section(u' ', 0, 0).toUInt(nullptr, 16));
        return ids;
    }

    // A command of the clock's menu as a user picks it with the keys: the
    // right button on the picture, then the item's path of Down presses,
    // a Right into each submenu.
    void menuCommand(QPoint onClock, const QList<int> &downs) const
    {
        xdotool(QStringLiteral("mousemove %1 %2 click 3").arg(onClock.x()).arg(onClock.y()));
        QTest::qWait(400);
        for (qsizetype i = 0; i < downs.size(); ++i) {
            QStringList keys(downs[i], QStringLiteral("Down"));
            if (i + 1 < downs.size()) keys << QStringLiteral("Right");
            if (keys.isEmpty()) continue;
            xdotool(QStringLiteral("key ") + keys.join(u' '));
            QTest::qWait(200);
        }
        xdotool(QStringLiteral("key Return"));
        QTest::qWait(300);
    }

    // Press, moves in steps and release, as a hand on a mouse does.
    void drag(QPoint from, QPoint by, int steps = 10) const
    {
        press(from);
        moveInSteps(from, from + by, steps);
        QTest::qWait(150);
        release();
    }
    void press(QPoint at) const
    {
        xdotool(QStringLiteral("mousemove %1 %2 mousedown 1").arg(at.x()).arg(at.y()));
    }
    void moveInSteps(QPoint from, QPoint to, int steps = 10) const
    {
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            xdotool(QStringLiteral("mousemove %1 %2").arg(at.x()).arg(at.y()));
            QTest::qWait(40);
        }
    }
    void release() const { xdotool(QStringLiteral("mouseup 1")); }

    // Polls a condition on the other processes for up to 15 s.
    template <class F> static bool waitFor(F &&done)
    {
        QElapsedTimer t;
        t.start();
        while (!done()) {
            if (t.elapsed() > 15000) return false;
            QThread::msleep(50);
        }
        return true;
    }

private:
    QProcess m_server, m_wm, m_clock;
    QTemporaryDir m_home;
};
