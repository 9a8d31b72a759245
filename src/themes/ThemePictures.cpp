#include "themes/ThemePictures.h"

#include "support/AppPaths.h"
#include "support/Failure.h"
#include "themes/ThemePack.h"
#include "themes/PictureCheck.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace {
constexpr qint32 PathFileAccessError = 75;

[[noreturn]] void invalidPicture()
{
    raise(Err::InvalidPicture, QStringLiteral("Invalid picture"));
}
} // namespace

Picture LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    const QString file = ThemeFilePath(path);
    const QFileInfo info(file);
    if (!info.exists())
        raise(Err::FileNotFound, QStringLiteral("File not found"));
    // A folder, a pipe or a device is no picture, and reading a pipe would block.
    if (!info.isFile())
        raise(PathFileAccessError, QStringLiteral("Path/File access error"));
    if (info.size() > PictureLimits::MaxFileBytes)
        invalidPicture();

    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        raise(Err::PermissionDenied, QStringLiteral("Permission denied"));
    QByteArray data = in.read(PictureLimits::MaxFileBytes + 1);
    if (in.error() != QFileDevice::NoError)
        raise(PathFileAccessError, QStringLiteral("Path/File access error"));
    if (data.size() > PictureLimits::MaxFileBytes || !PictureDataComplete(data))
        invalidPicture();

    QImageReader::setAllocationLimit(PictureLimits::MaxDecodedMegabytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        invalidPicture();
    return std::make_shared<const QImage>(std::move(image));
}
