#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class QFileSystemWatcher;

// Watches the system's time zone: timedated's announcement that its Timezone
// changed, on the system bus, and the zone file replaced (or rewritten) in its
// folder, whichever comes first; changed is called once per change, a moment
// later, after the C library has read the zone again. The file is
// /etc/localtime unless a test names another.
class ZoneWatch : public QObject
{
    Q_OBJECT
public:
    ZoneWatch(QObject *parent, std::function<void()> changed,
              const QString &zoneFile = QStringLiteral("/etc/localtime"));

private slots:
    void propertiesChanged(const QString &interface, const QVariantMap &changed,
                           const QStringList &invalidated);

private:
    QByteArray fileIdentity() const;
    void fileMayHaveChanged();
    void schedule();

    std::function<void()> m_changed;
    QString m_zoneFile;
    QFileSystemWatcher *m_files;
    QByteArray m_identity;
    bool m_pending = false;
};
