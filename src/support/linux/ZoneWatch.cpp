#include "support/linux/ZoneWatch.h"

#include <QDBusConnection>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

#include <ctime>
#include <sys/stat.h>

namespace {
// Both signs of one zone change (the file's rename, the service's
// announcement) fall within this, and it is well inside a second.
constexpr int ZoneSettleMs = 100;
} // namespace

ZoneWatch::ZoneWatch(QObject *parent, std::function<void()> changed, const QString &zoneFile)
    : QObject(parent), m_changed(std::move(changed)), m_zoneFile(zoneFile)
{
    m_identity = fileIdentity();
    // The folder sees the file replaced by a rename; the file (the one its
    // link leads to) sees it rewritten in place. Watched again after each
    // change, since a replaced file's watch stays with the old one.
    m_files = new QFileSystemWatcher(this);
    m_files->addPath(QFileInfo(m_zoneFile).absolutePath());
    if (QFileInfo::exists(m_zoneFile)) m_files->addPath(m_zoneFile);
    connect(m_files, &QFileSystemWatcher::directoryChanged, this, [this] { fileMayHaveChanged(); });
    connect(m_files, &QFileSystemWatcher::fileChanged, this, [this] { fileMayHaveChanged(); });
    // timedated, when it runs (it is started on demand, and may come later).
    QDBusConnection::systemBus().connect(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
        this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
}

void ZoneWatch::propertiesChanged(const QString &interface, const QVariantMap &changed,
                                  const QStringList &invalidated)
{
    const QString zone = QStringLiteral("Timezone");
    if (interface == QLatin1String("org.freedesktop.timedate1") &&
        (changed.contains(zone) || invalidated.contains(zone)))
        schedule();
}

QByteArray ZoneWatch::fileIdentity() const
{
    // The link's target and the file it leads to: a new link, a new file
    // renamed into place and a file rewritten in place each differ.
    const QByteArray path = QFile::encodeName(m_zoneFile);
    QByteArray id = QFile::encodeName(QFileInfo(m_zoneFile).symLinkTarget());
    struct stat st
    {
    };
    if (::stat(path.constData(), &st) == 0)
        id += '|' + QByteArray::number(qulonglong(st.st_dev)) + ':' +
              QByteArray::number(qulonglong(st.st_ino)) + ':' +
              QByteArray::number(qlonglong(st.st_size)) + ':' +
              QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' +
              QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
    return id;
}

void ZoneWatch::fileMayHaveChanged()
{
    const QByteArray now = fileIdentity();
    if (now == m_identity) return; // another file in the folder
    m_identity = now;
    m_files->removePath(m_zoneFile);
    if (QFileInfo::exists(m_zoneFile)) m_files->addPath(m_zoneFile);
    schedule();
}

void ZoneWatch::schedule()
{
    if (m_pending) return;
    m_pending = true;
    QTimer::singleShot(ZoneSettleMs, this, [this] {
        m_pending = false;
        m_identity = fileIdentity();
        // Qt 6.4 needs nothing more: its local time calls tzset() each time,
        // which with TZ unset reads the file again once it differs, and its
        // system zone follows the file. The call keeps that true for a Qt
        // that asks less often. With TZ set the process keeps TZ's zone.
        ::tzset();
        m_changed();
    });
}
