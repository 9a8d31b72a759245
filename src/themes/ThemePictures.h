#pragma once
#include "themes/ThemeSlots.h"

#include <QPoint>
#include <QSize>
#include <QString>

// The picture choosers' filter: what it says and the names it lets through.
inline const QString PictureFilterText =
    QStringLiteral("All Images (*.bmp;*.jpg;*.gif;*.wmf;*.emf)");
inline const QString PicturePatterns = QStringLiteral("*.bmp;*.jpg;*.gif;*.wmf;*.emf");

// Loads a theme picture (bmp, jpg, gif, and whatever else Qt reads) as a new
// picture object. The empty path gives the empty picture. A missing file, a
// folder, a cut-off or unreadable file, or a picture too large to decode
// raises Failure; nothing is ever shown half-read.
Picture LoadPicture(const QString &path);

// The same checks for a theme's picture, which is then kept compressed:
// it is decoded when it is drawn, a JPEG at the size drawn, and its check
// decodes a JPEG at an eighth of its size.
ThemeImage LoadThemeImage(const QString &path);

// The format a picture's first bytes name ("jpeg", "bmp", "gif", "png"), so
// only that format's reader is loaded; empty when they name none of these.
QByteArray SniffedFormat(const QByteArray &data);

// Part of a picture: the pixels decoded, the size of the whole picture, and
// where the part lies in it.
struct PicturePart
{
    Picture image;
    QSize whole;
    QPoint at;
};

// The same loader for a picture shown at its own size, centred on an area
// of the given size in pixels: only what the area can show is decoded, with
// a pixel to spare on each side for rounding. A camera photo far larger than
// the screen so stays within the decoding limit where the format can decode
// a part (JPEG); other formats are decoded whole, within the limit, and cut.
PicturePart LoadPicturePart(const QString &path, const QSize &area);

namespace PictureLimits {
// Theme pictures are a few hundred kilobytes; this keeps a stray huge file
// from stalling the clock.
inline constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
// Decoded size, in megabytes, Qt's readers may allocate.
inline constexpr int MaxDecodedMegabytes = 64;
// The largest picture a part is decoded from.
inline constexpr qint64 MaxPartPixels = qint64(1) << 27;
} // namespace PictureLimits
