#include "themes/PictureCheck.h"

namespace {

using Bytes = const QByteArray &;

uint byteAt(Bytes d, qsizetype i) { return uchar(d[i]); }
quint32 le16(Bytes d, qsizetype i) { return byteAt(d, i) | byteAt(d, i + 1) << 8; }
quint32 le32(Bytes d, qsizetype i) { return le16(d, i) | le16(d, i + 2) << 16; }
quint32 be16(Bytes d, qsizetype i) { return byteAt(d, i) << 8 | byteAt(d, i + 1); }

// Segments up to the end-of-image marker; entropy-coded data after each
// start-of-scan runs to the next marker that is not a stuffed byte or a restart.
bool jpegComplete(Bytes d)
{
    const qsizetype n = d.size();
    qsizetype pos = 2;
    for (;;) {
        // Stray bytes before a marker are skipped, as libjpeg does.
        pos = pos < n ? d.indexOf(char(0xFF), pos) : -1;
        if (pos < 0)
            return false;
        while (pos < n && byteAt(d, pos) == 0xFF)
            ++pos;
        if (pos >= n)
            return false;
        const uint marker = byteAt(d, pos++);
        if (marker == 0xD9)
            return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (pos + 2 > n)
            return false;
        const qsizetype length = be16(d, pos);
        if (length < 2 || pos + length > n)
            return false;
        pos += length;
        if (marker != 0xDA)
            continue;
        for (;;) {
            pos = d.indexOf(char(0xFF), pos);
            if (pos < 0 || pos + 1 >= n)
                return false;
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

// The header's pixel array must lie wholly inside the file.
bool bmpComplete(Bytes d)
{
    const qsizetype n = d.size();
    if (n < 26)
        return false;
    const qint64 offset = le32(d, 10);
    const quint32 headerSize = le32(d, 14);
    qint64 width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
    if (headerSize == 12) {
        width = le16(d, 18);
        height = le16(d, 20);
        bits = le16(d, 24);
    } else if (headerSize >= 40 && n >= 54) {
        width = qint32(le32(d, 18));
        height = qint32(le32(d, 22));
        bits = le16(d, 28);
        compression = le32(d, 30);
        imageSize = le32(d, 34);
    } else {
        return n >= 14 + qint64(headerSize);
    }
    width = qAbs(width);
    height = qAbs(height);
    if (offset > n)
        return false;
    if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 row = (width * bits + 31) / 32 * 4;
        return row == 0 || height <= (n - offset) / row; // no product that could overflow
    }
    return n - offset >= imageSize;
}

// Blocks up to the trailer.
bool gifComplete(Bytes d)
{
    const qsizetype n = d.size();
    if (n < 13)
        return false;
    qsizetype pos = 13;
    const uint flags = byteAt(d, 10);
    if (flags & 0x80)
        pos += 3 * (qsizetype(1) << ((flags & 7) + 1));
    auto skipSubBlocks = [&]() {
        for (;;) {
            if (pos >= n)
                return false;
            const uint size = byteAt(d, pos++);
            if (size == 0)
                return true;
            pos += size;
        }
    };
    for (;;) {
        if (pos >= n)
            return false;
        const uint block = byteAt(d, pos++);
        if (block == 0x3B)
            return true;
        if (block == 0x21) {
            ++pos; // label
        } else if (block == 0x2C) {
            if (pos + 9 > n)
                return false;
            const uint local = byteAt(d, pos + 8);
            pos += 9;
            if (local & 0x80)
                pos += 3 * (qsizetype(1) << ((local & 7) + 1));
            ++pos; // LZW code size
        } else {
            return false;
        }
        if (!skipSubBlocks())
            return false;
    }
}

} // namespace

bool PictureDataComplete(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8"))
        return jpegComplete(data);
    if (data.startsWith("BM"))
        return bmpComplete(data);
    if (data.startsWith("GIF87a") || data.startsWith("GIF89a"))
        return gifComplete(data);
    return true;
}
