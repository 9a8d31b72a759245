#pragma once
#include "FakePlatform.h"
#include "settings/SettingsStore.h"
#include "support/HTMLHelp.h"
#include "support/ProgramState.h"
#include "themes/CurrentTheme.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>

// Each test gets a fresh settings store under a temporary XDG_CONFIG_HOME,
// a temporary XDG_DATA_HOME, fresh program state and a fresh FakePlatform.
class TestEnv
{
public:
    TestEnv()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_data.path().toLocal8Bit());
        SettingsStore::Reopen();
        ResetState();
        ResetHelpViewer();
        ResetTheme();
        fake = &InstallFakePlatform();
    }
    ~TestEnv() { SettingsStore::Reopen(); }

    QString configPath() const { return m_config.path(); }
    // The settings file of the store in that folder.
    QString storePath() const { return configPath() + QStringLiteral("/Horavell/Horavell.conf"); }
    QString dataPath() const { return m_data.path(); }

#ifdef HORAVELL_APP_DIR
    // The bundled themes and icon of the build, copied into the test's own
    // application folder so a test may change or break them.
    void copyBundledData() const
    {
        copyBundledData(fake->appFolder);
    }
    static void copyBundledData(const QString &appFolder)
    {
        const QDir from(QStringLiteral(HORAVELL_APP_DIR));
        QDirIterator it(from.filePath(QStringLiteral("Themes")), QDir::Files,
                        QDirIterator::Subdirectories);
        QStringList files{from.filePath(QStringLiteral("dcicon.ico"))};
        while (it.hasNext())
            files << it.next();
        for (const QString &file : files) {
            const QString to = appFolder + u'/' + from.relativeFilePath(file);
            QDir().mkpath(QFileInfo(to).path());
            QVERIFY(QFile::copy(file, to));
        }
    }
#endif
    FakePlatform *fake = nullptr;

private:
    QTemporaryDir m_config;
    QTemporaryDir m_data;
};
