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
    raise(Err::InvalidPicture, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Invalid picture")));
}

// The file's bytes, whole and checked for a cut-off end.
QByteArray pictureData(const QString &path)
{
    const QString file = ThemeFilePath(path);
    const QFileInfo info(file);
    if (!info.exists())
        raise(Err::FileNotFound, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "File not found")));
    // A folder, a pipe or a device is no picture, and reading a pipe would block.
    if (!info.isFile())
        raise(Err::PathFileAccess,
              QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Path/File access error")));
    if (info.size() > PictureLimits::MaxFileBytes) invalidPicture();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        raise(Err::PermissionDenied,
              QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Permission denied")));
    const auto data = SafeFile::ReadAll(in, PictureLimits::MaxFileBytes);
    if (!data && in.error() != QFileDevice::NoError)
        raise(Err::PathFileAccess,
              QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Path/File access error")));
    if (!data || !PictureDataComplete(*data)) invalidPicture();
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
    if (t & QImageIOHandler::TransformationMirror) toShown *= QTransform(-1, 0, 0, 1, w, 0);
    if (t & QImageIOHandler::TransformationFlip) toShown *= QTransform(1, 0, 0, -1, 0, h);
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

// The part of a picture of size whole that an area shows, centred; null when
// it shows all of it.
QRect partShown(const QSize &whole, const QSize &area)
{
    int x, y, width, height;
    centredSpan(whole.width(), area.width(), &x, &width);
    centredSpan(whole.height(), area.height(), &y, &height);
    return QSize(width, height) == whole ? QRect() : QRect(x, y, width, height);
}

constexpr qint64 DecodedLimitBytes = qint64(PictureLimits::MaxDecodedMegabytes) * 1024 * 1024;

// libjpeg sets up a progressive or many-scan picture's memory before Qt
// looks at the decoding limit, so a file of a few bytes could claim
// gigabytes: the size its header gives is checked first. A JPEG whose size
// Qt cannot read is none it could decode either.
void checkJpegSize(const QImageReader &reader, const QSize &stored, bool partOnly)
{
    if (!stored.isValid()) invalidPicture();
    const qint64 pixels = qint64(stored.width()) * stored.height();
    if (partOnly) {
        if (pixels > PictureLimits::MaxPartPixels) invalidPicture();
        return;
    }
    const qint64 bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    if (pixels * qMax<qint64>(bits, 8) / 8 > DecodedLimitBytes) invalidPicture();
}

// Decodes the picture, or only the part of it an area shows, or (a JPEG)
// all of it at a smaller size, which libjpeg decodes at a fraction of the
// work and memory.
PicturePart decode(QByteArray data, const QSize *area, Shrink shrink = {})
{
    QImageReader::setAllocationLimit(PictureLimits::MaxDecodedMegabytes);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = SniffedFormat(data);
    QImageReader reader(&buffer, format);
    // With a format and auto-detection on, Qt loads every image plugin to ask
    // which reads it; off, only that format's reader loads.
    if (!format.isEmpty()) reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);

    // A format that decodes a part (a sequential JPEG; a progressive one
    // needs memory for all of it all the same) is asked for it, by the size
    // its header gives; every other is decoded whole and cut by the size it has.
    QRect part; // of the picture as shown; null: all of it
    QSize whole;
    const QSize stored = reader.size();
    const bool clips = area && stored.isValid() &&
                       reader.supportsOption(QImageIOHandler::ClipRect) &&
                       !(format == "jpeg" && JpegProgressive(data));
    if (format == "jpeg") checkJpegSize(reader, stored, clips);
    if (clips) {
        const auto turn = reader.transformation();
        whole = turn & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
        part = partShown(whole, *area);
        if (!part.isNull()) reader.setClipRect(storedRect(part, stored, turn));
    } else if (!area && format == "jpeg") {
        // Only libjpeg decodes smaller by itself, and only a JPEG's header
        // size is surely the size it decodes to; others are decoded whole.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shown = turned ? stored.transposed() : stored;
        const QSize to = shrink.eighth ? QSize(qMax(1, (shown.width() + 7) / 8),
                                               qMax(1, (shown.height() + 7) / 8))
                                       : shrink.to;
        if (to.isValid() && to != shown && to.width() <= shown.width() &&
            to.height() <= shown.height()) {
            // The reader scales before it turns the picture.
            reader.setScaledSize(turned ? to.transposed() : to);
            whole = shown;
        }
    }
    QImage image;
    // Qt's BMP reader leaves the pixels an RLE picture skips as its memory
    // held; a picture read into this one shows them in its first colour.
    if (stored.isValid() && format == "bmp" &&
        qint64(stored.width()) * stored.height() * 4 <= DecodedLimitBytes) {
        image = QImage(stored, reader.imageFormat());
        image.fill(0);
    }
    if (!reader.read(&image) || image.isNull()) invalidPicture();
    if (clips) {
        // Decoded whole after all: cut here. Of any other size: not the picture asked for.
        if (!part.isNull() && image.size() == whole)
            image = image.copy(part);
        else if (image.size() != (part.isNull() ? whole : part.size()))
            invalidPicture();
    } else if (whole.isEmpty()) { // not shrunk
        whole = image.size();
        if (area) part = partShown(whole, *area);
        if (!part.isNull()) image = image.copy(part);
    }
    return {std::make_shared<const QImage>(std::move(image)), whole, part.topLeft()};
}
} // namespace

QByteArray SniffedFormat(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8")) // as Qt tells a JPEG
        return "jpeg";
    if (data.startsWith("BM")) return "bmp";
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return "gif";
    if (data.startsWith("\x89PNG\r\n\x1A\n")) return "png";
    return {};
}

ThemeImage LoadThemeImage(const QString &path)
{
    if (path.isEmpty()) return nullptr;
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
    if (!m_image.isNull() || m_data.isEmpty()) return m_image;
    try {
        return *decode(m_data, nullptr, {size}).image;
    } catch (const Failure &) {
        return {}; // checked when loaded: the bytes have not changed since
    }
}

Picture LoadPicture(const QString &path)
{
    if (path.isEmpty()) return nullptr;
    return decode(pictureData(path), nullptr).image;
}

PicturePart LoadPicturePart(const QString &path, const QSize &area)
{
    if (path.isEmpty()) return {};
    return decode(pictureData(path), &area);
}
