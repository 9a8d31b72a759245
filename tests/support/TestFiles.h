#pragma once
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtTest>

// Writes bytes as the whole of path, making its folder first; false when the
// file cannot be written (a test of faults expects that).
inline bool TryWriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The same where the test needs the file: a file not written fails the test.
inline void WriteFile(const QString &path, const QByteArray &bytes)
{
    QVERIFY2(TryWriteFile(path, bytes), qPrintable(path));
}

// The whole of a file, or nothing when it cannot be read.
inline QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
