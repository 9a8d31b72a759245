#pragma once
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <memory>

// A theme's picture as the clock keeps it: read and checked when the theme
// loads, held as the file's compressed bytes, and decoded only when it is
// drawn, by whoever draws it, at the size it is drawn. A drawn picture (the
// alarm's bell) holds its pixels. Defined beside the loader
// (ThemePictures.cpp), whose decoder it shares.
class ThemePicture
{
public:
    static std::shared_ptr<const ThemePicture> FromFile(QByteArray data, QByteArray format,
                                                        QSize size);
    static std::shared_ptr<const ThemePicture> FromImage(QImage image);

    QSize size() const { return m_size; }
    // The whole picture's pixels, or, for a JPEG, shrunk to a size smaller
    // than the picture's (libjpeg decodes straight to it); a null image when
    // the bytes will not decode. Any other size is the caller's to scale to.
    QImage decoded(QSize shrunkTo = {}) const;

private:
    QByteArray m_data;
    QByteArray m_format;
    QSize m_size;
    QImage m_image;
};

// Its identity is the object: a new theme brings new objects, so the clock
// knows to redraw; an empty picture is a null pointer.
using ThemeImage = std::shared_ptr<const ThemePicture>;
