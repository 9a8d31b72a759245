#pragma once
#include <QByteArray>

// Qt's JPEG, BMP and GIF readers accept a cut-off file and fill the missing
// part with grey or black. A picture whose structure stops before its end is
// a broken file, not a picture; this walks the structure to tell. A PNG chunk
// that claims more bytes than the file holds is refused too: libpng would
// first allocate them.
// Formats it does not know count as complete: their reader decides.
bool PictureDataComplete(const QByteArray &data);

// Whether a JPEG's frame is progressive: libjpeg then holds the whole
// picture's coefficients in memory, whatever part of it is decoded.
bool JpegProgressive(const QByteArray &data);
