#include "themes/ThemePictures.h"

#include "support/AppPaths.h"
#include "support/Failure.h"
#include "support/SafeFile.h"
#include "themes/PictureCheck.h"
#include "themes/ThemePack.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

namespace {

[[noreturn]] void invalidPicture()
{
    raise(Err::InvalidPicture, QStringLiteral("Invalid picture"));
}

// The file's bytes, whole and checked for a cut-off end.
QByteArray pictureData(const QString &path)
{
    const QString file = ThemeFilePath(path);
    const QFileInfo info(file);
    if (!info.exists())
        raise(Err::FileNotFound, QStringLiteral("File not found"));
    // A folder, a pipe or a device is no picture, and reading a pipe would block.
    if (!info.isFile())
        raise(Err::PathFileAccess, QStringLiteral("Path/File access error"));
    if (info.size() > PictureLimits::MaxFileBytes)
        invalidPicture();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        raise(Err::PermissionDenied, QStringLiteral("Permission denied"));
    const auto data = SafeFile::ReadAll(in, PictureLimits::MaxFileBytes);
    if (!data && in.error() != QFileDevice::NoError)
        raise(Err::PathFileAccess, QStringLiteral("Path/File access error"));
    if (!data || !PictureDataComplete(*data))
        invalidPicture();
    return *data;
}

// The span of length part centred in whole, with a pixel to spare each side.
void centredSpan(int whole, int shown, int *start, int *length)
{
    *length = qMin(whole, shown + 2);
    *start = (whole - *length) / 2;
}

// A rectangle of the picture as shown to the same pixels as stored: the
// reader takes its clip there, and turns the picture after.
QRect storedRect(const QRect &shown, const QSize &stored, QImageIOHandler::Transformations t)
{
    const qreal w = stored.width(), h = stored.height();
    QTransform toShown;
    if (t & QImageIOHandler::TransformationMirror)
        toShown *= QTransform(-1, 0, 0, 1, w, 0);
    if (t & QImageIOHandler::TransformationFlip)
        toShown *= QTransform(1, 0, 0, -1, 0, h);
    if (t & QImageIOHandler::TransformationRotate90)
        toShown *= QTransform(0, 1, -1, 0, h, 0); // a quarter turn clockwise
    return toShown.inverted().mapRect(QRectF(shown)).toAlignedRect();
}

// A smaller size to decode at: given (as shown), or an eighth of the picture.
struct Shrink
{
    QSize to;
    bool eighth = false;
};

// Decodes the picture, or only the part of it an area shows, or all of it
// at a smaller size: a JPEG then decodes at a fraction of its size, and no
// full-size pixels are ever held.
PicturePart decode(QByteArray data, const QSize *area, Shrink shrink = {})
{
    QImageReader::setAllocationLimit(PictureLimits::MaxDecodedMegabytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = SniffedFormat(data);
    QImageReader reader(&buffer, format);
    // With a format and auto-detection on, Qt loads every image plugin to ask
    // which reads it; off, only that format's reader loads.
    if (!format.isEmpty())
        reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);

    QRect part; // of the picture as shown; null: all of it
    QSize whole;
    const QSize stored = reader.size();
    if (stored.isValid()) {
        const auto turn = reader.transformation();
        const bool turned = turn & QImageIOHandler::TransformationRotate90;
        whole = turned ? stored.transposed() : stored;
        if (area) {
            int x, y, width, height;
            centredSpan(whole.width(), area->width(), &x, &width);
            centredSpan(whole.height(), area->height(), &y, &height);
            if (QSize(width, height) != whole) {
                part = QRect(x, y, width, height);
                if (reader.supportsOption(QImageIOHandler::ClipRect))
                    reader.setClipRect(storedRect(part, stored, turn));
            }
        } else if (const QSize to = shrink.eighth ? QSize(qMax(1, (whole.width() + 7) / 8),
                                                         qMax(1, (whole.height() + 7) / 8))
                                                  : shrink.to;
                   to.isValid() && to != whole && to.width() <= whole.width()
                   && to.height() <= whole.height()) {
            // The reader scales before it turns the picture.
            reader.setScaledSize(turned ? to.transposed() : to);
        }
    }
    QImage image;
    if (!reader.read(&image) || image.isNull())
        invalidPicture();
    if (!part.isNull() && image.size() != part.size())
        image = image.copy(part); // read whole: the format decodes no part
    if (whole.isEmpty())
        whole = image.size();
    return {std::make_shared<const QImage>(std::move(image)), whole, part.topLeft()};
}
} // namespace

QByteArray SniffedFormat(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (data.startsWith("BM"))
        return "bmp";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return "gif";
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    return {};
}

ThemeImage LoadThemeImage(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    QByteArray data = pictureData(path);
    // Decoded once to be sure it decodes, at an eighth of its size: every
    // byte is still read, but a JPEG needs no full-size pixels for it, and a
    // clock started with a 1320 x 320 theme keeps no megabytes of heap it
    // used once. The pixels go again at once.
    const QSize size = decode(data, nullptr, {{}, true}).whole;
    const QByteArray format = SniffedFormat(data);
    return ThemePicture::FromFile(std::move(data), format, size);
}

std::shared_ptr<const ThemePicture> ThemePicture::FromFile(QByteArray data, QByteArray format,
                                                           QSize size)
{
    auto p = std::make_shared<ThemePicture>();
    p->m_data = std::move(data);
    p->m_format = std::move(format);
    p->m_size = size;
    return p;
}

std::shared_ptr<const ThemePicture> ThemePicture::FromImage(QImage image)
{
    auto p = std::make_shared<ThemePicture>();
    p->m_size = image.size();
    p->m_image = std::move(image);
    return p;
}

QImage ThemePicture::decoded(QSize size) const
{
    if (!m_image.isNull() || m_data.isEmpty())
        return m_image;
    try {
        return *decode(m_data, nullptr, {size}).image;
    } catch (const Failure &) {
        return {}; // checked when loaded: the bytes have not changed since
    }
}

Picture LoadPicture(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    return decode(pictureData(path), nullptr).image;
}

PicturePart LoadPicturePart(const QString &path, const QSize &area)
{
    if (path.isEmpty())
        return {};
    return decode(pictureData(path), &area);
}
