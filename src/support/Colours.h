#pragma once
#include <QColor>

// Stored colours are 0x00BBGGRR (red in the low byte). The one place where
// they meet Qt's colours.
inline QColor ToQColor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline quint32 FromQColor(const QColor &c)
{
    return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16;
}
