#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Reading a file without trusting its size, and replacing a file so that a
// failure or a kill at any moment leaves either the old file or the new one.
namespace SafeFile {
// The rest of an open file, allocated as it arrives; nullopt on a read error
// or when it holds more than maxBytes.
std::optional<QByteArray> ReadAll(QFile &file, qint64 maxBytes);

// A whole file of at most maxBytes: empty when there is none, nullopt when
// it exists but cannot be read (a folder, a device, unreadable, too large).
std::optional<QByteArray> ReadFile(const QString &path, qint64 maxBytes);

// Replaces path with bytes through a temporary file of ours beside it, then
// a rename. A link is followed, so the file it names is replaced; a replaced
// file keeps its permissions. False, with path untouched, when path is not a
// writable regular file or the folder takes no new file (or not all of it:
// a full disk); *error then says why.
bool WriteAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// Removes temporaries of ours for path that no running write owns: those a
// killed copy of the program left. Every other file stays.
void RemoveStaleTemporaries(const QString &path);

// The temporary a process writes path through: ".<name>.<pid>.horavell-tmp"
// in path's folder. No user file is named so by chance.
QString TemporaryPath(const QString &path, qint64 pid);

// For tests only: a write hands its temporary to the hook after each piece
// of at most PieceBytes, the last one included, so before the file is synced
// and renamed; a test stops a write there to kill it. None by default.
namespace Testing {
constexpr qint64 PieceBytes = 64 * 1024;
using PieceWritten = void (*)(const QString &temporary, qint64 written, qint64 total);
void SetPieceWrittenHook(PieceWritten hook);
} // namespace Testing
} // namespace SafeFile
