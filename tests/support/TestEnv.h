#pragma once
#include "FakePlatform.h"
#include "app/ProgramState.h"
#include "settings/SettingsStore.h"

#include <QTemporaryDir>
#include <QtTest>

// Each test gets a fresh settings store under a temporary XDG_CONFIG_HOME,
// fresh program state and a fresh FakePlatform.
class TestEnv
{
public:
    TestEnv()
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
        SettingsStore::Reopen();
        ResetState();
        fake = &InstallFakePlatform();
    }
    ~TestEnv() { SettingsStore::Reopen(); }

    QString configPath() const { return m_config.path(); }
    FakePlatform *fake = nullptr;

private:
    QTemporaryDir m_config;
};
