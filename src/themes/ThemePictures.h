#pragma once
#include "themes/ThemeSlots.h"

#include <QString>

// Loads a theme picture (bmp, jpg, gif, and whatever else Qt reads) as a new
// picture object. The empty path gives the empty picture. A missing file, a
// folder, a cut-off or unreadable file, or a picture too large to decode
// raises Failure; nothing is ever shown half-read.
Picture LoadPicture(const QString &path);

namespace PictureLimits {
// Theme pictures are a few hundred kilobytes; this keeps a stray huge file
// from stalling the clock.
inline constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
// Decoded size, in megabytes, Qt's readers may allocate.
inline constexpr int MaxDecodedMegabytes = 64;
} // namespace PictureLimits
