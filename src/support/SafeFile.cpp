#include "support/SafeFile.h"

#include "support/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {
const QLatin1StringView Suffix(".horavell-tmp");
SafeFile::Testing::PieceWritten pieceWritten = nullptr;

// Whether another process with that id runs now. The program runs one copy
// and writes from one thread, so a temporary of its own id is never in use
// when a new write starts.
bool otherProcessRuns(qint64 pid)
{
    if (pid == QCoreApplication::applicationPid()) return false;
#ifdef Q_OS_UNIX
    if (pid <= 0 || pid != qint64(pid_t(pid))) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    return false;
#endif
}

// The id in the name of a temporary of ours for target, or -1.
qint64 temporaryOwner(const QString &fileName, const QString &target)
{
    const QString prefix = u'.' + target + u'.';
    if (!fileName.startsWith(prefix) || !fileName.endsWith(Suffix)) return -1;
    const QStringView digits = QStringView(fileName).sliced(
        prefix.size(), fileName.size() - prefix.size() - Suffix.size());
    if (digits.isEmpty()) return -1;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9') return -1;
    bool ok = false;
    const qint64 pid = digits.toLongLong(&ok);
    return ok ? pid : -1;
}

// The file a write to path replaces: a link's target, so the link stays.
QString writtenFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isSymLink()) return path;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// Why the system would not let a file be written.
QString notWritable(const QString &path)
{
#ifdef Q_OS_UNIX
    if (::access(QFile::encodeName(path).constData(), W_OK) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
#endif
    return QStringLiteral("%1 cannot be written").arg(path);
}

bool renameOver(const QString &from, const QString &to)
{
    // std::rename replaces an existing file in one step on POSIX systems.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
} // namespace

namespace SafeFile {

std::optional<QByteArray> ReadAll(QFile &file, qint64 maxBytes)
{
    // The size is a hint only: the file may grow or shrink while it is read.
    const qint64 hint = qBound<qint64>(0, file.size() - file.pos(), maxBytes);
    QByteArray data(hint + 1, Qt::Uninitialized);
    qint64 got = 0;
    for (;;) {
        if (got == data.size()) {
            if (got > maxBytes) return std::nullopt;
            data.resize(qMin(qMax<qint64>(got * 2, 4096), maxBytes + 1));
        }
        const qint64 n = file.read(data.data() + got, data.size() - got);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += n;
    }
    if (got > maxBytes) return std::nullopt;
    data.truncate(got);
    return data;
}

std::optional<QByteArray> ReadFile(const QString &path, qint64 maxBytes)
{
    const QFileInfo info(path);
    if (!info.exists()) return QByteArray();
    if (!info.isFile() || info.size() > maxBytes) return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return ReadAll(f, maxBytes);
}

QString TemporaryPath(const QString &path, qint64 pid)
{
    const QFileInfo info(path);
    return info.dir().filePath(u'.' + info.fileName() + u'.' + QString::number(pid) + Suffix);
}

void RemoveStaleTemporaries(const QString &path)
{
    const QFileInfo info(writtenFile(path));
    const QString target = info.fileName();
    const QDir dir = info.dir();
    const QStringList found = AppPaths::EntriesEndingWith(
        dir.path(), QString(Suffix), QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &name : found) {
        const qint64 owner = temporaryOwner(name, target);
        if (owner >= 0 && !otherProcessRuns(owner)) QFile::remove(dir.filePath(name));
    }
}

bool WriteAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    QString why;
    const auto failed = [&](const QString &reason) {
        if (error) *error = reason;
        return false;
    };
    const QString target = writtenFile(path);
    const QFileInfo info(target);
    const bool replacing = info.exists();
    if (replacing && !info.isFile()) return failed(QStringLiteral("%1 is not a file").arg(target));
    if (replacing && !info.isWritable()) return failed(notWritable(target));
    RemoveStaleTemporaries(target);

    const QString temporary = TemporaryPath(target, QCoreApplication::applicationPid());
    QFile out(temporary);
    // Unbuffered: a write the disk refuses says why at once.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
        return failed(out.errorString());
    // A disk that fills up takes part of a write; the next part says why.
    bool ok = true;
    for (qint64 done = 0; ok && done < bytes.size();) {
        const qint64 n =
            out.write(bytes.constData() + done, qMin(bytes.size() - done, Testing::PieceBytes));
        ok = n > 0;
        done += n;
        if (ok && pieceWritten) pieceWritten(temporary, done, bytes.size());
    }
    if (ok && replacing) ok = out.setPermissions(info.permissions());
    if (!ok) why = out.errorString();
#ifdef Q_OS_UNIX
    // The new bytes are on the disk before the name points at them.
    if (ok && ::fsync(out.handle()) != 0) {
        ok = false;
        why = QString::fromLocal8Bit(std::strerror(errno));
    }
#endif
    out.close();
    if (ok && out.error() != QFileDevice::NoError) {
        ok = false;
        why = out.errorString();
    }
    if (ok && !renameOver(temporary, target)) {
        ok = false;
        why = QString::fromLocal8Bit(std::strerror(errno));
    }
    if (!ok) {
        QFile::remove(temporary);
        return failed(why);
    }
    return true;
}

void Testing::SetPieceWrittenHook(PieceWritten hook)
{
    pieceWritten = hook;
}

} // namespace SafeFile
