#include "timesync/SntpClient.h"

#include <QTimer>

SntpClient::SntpClient(QObject *parent) : QObject(parent)
{
}

SntpClient::~SntpClient() = default;

// Not built yet: every query fails.
void SntpClient::query(const QString &)
{
    close();
    m_open = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_open) return;
        m_open = false;
        emit failed(QStringLiteral("SNTP is not available yet."));
    });
}

void SntpClient::close()
{
    m_open = false;
}
