#include "themes/PictureCheck.h"

namespace {

using Bytes = const QByteArray &;

uint byteAt(Bytes d, qsizetype i)
{
    return uchar(d[i]);
}
quint32 le16(Bytes d, qsizetype i)
{
    return byteAt(d, i) | byteAt(d, i + 1) << 8;
}
quint32 le32(Bytes d, qsizetype i)
{
    return le16(d, i) | le16(d, i + 2) << 16;
}
quint32 be16(Bytes d, qsizetype i)
{
    return byteAt(d, i) << 8 | byteAt(d, i + 1);
}
quint32 be32(Bytes d, qsizetype i)
{
    return be16(d, i) << 16 | be16(d, i + 2);
}

// Segments up to the end-of-image marker; entropy-coded data after each
// start-of-scan runs to the next marker that is not a stuffed byte or a restart.
bool jpegComplete(Bytes d)
{
    const qsizetype n = d.size();
    qsizetype pos = 2;
    for (;;) {
        // Stray bytes before a marker are skipped, as libjpeg does.
        pos = pos < n ? d.indexOf(char(0xFF), pos) : -1;
        if (pos < 0) return false;
        while (pos < n && byteAt(d, pos) == 0xFF)
            ++pos;
        if (pos >= n) return false;
        const uint marker = byteAt(d, pos++);
        if (marker == 0xD9) return true;
        // FF 00 outside a scan is stray bytes to libjpeg, as are these markers
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (pos + 2 > n) return false;
        const qsizetype length = be16(d, pos);
        if (length < 2 || pos + length > n) return false;
        pos += length;
        if (marker != 0xDA) continue;
        for (;;) {
            pos = d.indexOf(char(0xFF), pos);
            if (pos < 0 || pos + 1 >= n) return false;
            const uint next = byteAt(d, pos + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                pos += 2;
            else if (next == 0xFF)
                ++pos;
            else
                break;
        }
    }
}

// RLE codes from start on reach the end-of-bitmap escape or the end of the
// last row before the file ends; Qt's reader stops quietly at the end of the
// file and shows the rest as whatever its memory held. The walk follows the
// reader's own steps, which cut a run at the end of the picture's memory and
// then read only the bytes of what is left of it.
bool rleComplete(Bytes d, qsizetype pos, qint64 width, qint64 height, bool fourBits)
{
    const qsizetype n = d.size();
    const qint64 rowBytes = (width + 3) / 4 * 4; // of the 8-bit picture it decodes into
    qint64 x = 0, y = 0;
    auto clamped = [&](qint64 run) { return qMin(run, width + y * rowBytes - x); };
    while (y < height) {
        if (pos + 2 > n) return false;
        const uint count = byteAt(d, pos), code = byteAt(d, pos + 1);
        pos += 2;
        if (count != 0) {
            x += clamped(count); // a run of the value in the code byte
        } else if (code == 0) {
            x = 0; // end of line
            ++y;
        } else if (code == 1) {
            return true; // end of bitmap
        } else if (code == 2) {
            if (pos + 2 > n) return false;
            x += byteAt(d, pos);
            y += byteAt(d, pos + 1);
            pos += 2;
            if (x >= width) x = width - 1;
            if (y >= height) y = height - 1;
        } else {
            // pixels given one by one, padded to a 16-bit boundary
            const qint64 run = clamped(code);
            const qint64 bytes = fourBits ? (run + 1) / 2 : run;
            pos += bytes + (bytes & 1);
            if (pos > n) return false;
            x += run;
        }
    }
    return true;
}

// The pixel array must lie wholly inside the file. It starts where the header
// says, but never before the end of the header, its masks and its colour
// table: Qt reads on from there when the offset is smaller. Qt reads the
// headers of 40, 64, 108 and 124 bytes in full, any other as the 12-byte one.
bool bmpComplete(Bytes d)
{
    const qsizetype n = d.size();
    if (n < 26) return false;
    const qint64 offset = qint32(le32(d, 10)); // Qt ignores one below 0
    const quint32 headerSize = le32(d, 14);
    const bool full =
        headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124;
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0, colours = 0;
    if (!full) {
        width = qint16(le16(d, 18));
        height = qint16(le16(d, 20));
        bits = le16(d, 24);
    } else {
        if (n < 54) return false;
        width = qint32(le32(d, 18));
        height = qint32(le32(d, 22));
        bits = le16(d, 28);
        compression = le32(d, 30);
        imageSize = le32(d, 34);
        colours = le32(d, 46);
    }
    // Where Qt's reader has read to before the pixels: the whole header as
    // its size gives it (a version 4 or 5 header holds its masks), the masks
    // after a smaller one, the colour table.
    qint64 read = 14 + qint64(headerSize);
    if (headerSize < 108 && compression == 3 && (bits == 16 || bits == 32)) read += 12;
    if (bits <= 8) read += (colours ? colours : qint64(1) << bits) * (headerSize == 12 ? 3 : 4);
    const qint64 start = qMax(offset, read);
    // RLE pictures are stored bottom up: a top-down one is no valid file, and
    // Qt would leave unfilled what its codes skip.
    if ((compression == 1 || compression == 2) && height < 0) return false;
    height = qAbs(height);
    if (start > n || width < 0) return false;
    if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 row = (width * bits + 31) / 32 * 4;
        return row == 0 || height <= (n - start) / row; // no product that could overflow
    }
    if (compression == 1 || compression == 2)
        return rleComplete(d, start, width, height, compression == 2);
    return n - start >= imageSize;
}

// Blocks up to the trailer.
bool gifComplete(Bytes d)
{
    const qsizetype n = d.size();
    if (n < 13) return false;
    qsizetype pos = 13;
    const uint flags = byteAt(d, 10);
    if (flags & 0x80) pos += 3 * (qsizetype(1) << ((flags & 7) + 1));
    auto skipSubBlocks = [&]() {
        for (;;) {
            if (pos >= n) return false;
            const uint size = byteAt(d, pos++);
            if (size == 0) return true;
            pos += size;
        }
    };
    for (;;) {
        if (pos >= n) return false;
        const uint block = byteAt(d, pos++);
        if (block == 0x3B) return true;
        if (block == 0x21) {
            ++pos; // label
        } else if (block == 0x2C) {
            if (pos + 9 > n) return false;
            const uint local = byteAt(d, pos + 8);
            pos += 9;
            if (local & 0x80) pos += 3 * (qsizetype(1) << ((local & 7) + 1));
            ++pos; // LZW code size
        } else {
            return false;
        }
        if (!skipSubBlocks()) return false;
    }
}

// Chunks up to IEND, each wholly inside the file: libpng allocates what a
// chunk's length claims before it finds the file too short.
bool pngComplete(Bytes d)
{
    const qsizetype n = d.size();
    qsizetype pos = 8;
    for (;;) {
        if (pos + 12 > n) return false;
        const qint64 length = be32(d, pos);
        const bool end = d.mid(pos + 4, 4) == "IEND";
        pos += 12 + length; // length, type, data, check sum
        if (pos > n) return false;
        if (end) return true;
    }
}

} // namespace

bool JpegProgressive(const QByteArray &d)
{
    const qsizetype n = d.size();
    qsizetype pos = 2;
    while (pos + 4 <= n) {
        if (byteAt(d, pos) != 0xFF) {
            ++pos; // stray bytes, as libjpeg skips them
            continue;
        }
        const uint marker = byteAt(d, pos + 1);
        if (marker == 0xFF || marker == 0x00 || marker == 0x01 ||
            (marker >= 0xD0 && marker <= 0xD8)) {
            pos += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
        pos += 2 + be16(d, pos + 2);
    }
    return false;
}

bool PictureDataComplete(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8")) return jpegComplete(data);
    if (data.startsWith("BM")) return bmpComplete(data);
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) return gifComplete(data);
    if (data.startsWith("\x89PNG\r\n\x1A\n")) return pngComplete(data);
    return true;
}
