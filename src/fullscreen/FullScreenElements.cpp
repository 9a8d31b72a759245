/*
 * Holds the place and look of the digits and the picture in twips and gives them out as pixel
 * boxes. A setter stores its values before it emits changed, because a listener reads them back
 * from the object; values set together give one signal. Text, colour, top, picture and visibility
 * stay silent when set to what they already are.
 */
#include "fullscreen/FullScreenElements.h"

#include "support/Units.h"
#include "themes/ClockFace.h"

#include <algorithm>
#include <cmath>

QFont FullScreenFont(double points)
{
    QFont f = DigitsFace();
    // 54 points give 72 pixels; the floor of 1 is there because Qt refuses a pixel size of zero or
    // less.
    f.setPixelSize(std::max(1, int(std::lround(points * 96 / 72))));
    return f;
}

FullScreenLabel::FullScreenLabel(QObject *parent) : QObject(parent)
{
}

void FullScreenLabel::setText(const QString &text)
{
    if (text == m_text) return;
    m_text = text;
    emit changed();
}

void FullScreenLabel::setColor(const QColor &color)
{
    if (color == m_color) return;
    m_color = color;
    emit changed();
}

void FullScreenLabel::setFontSize(double points)
{
    m_points = points;
    m_font = FullScreenFont(points);
    emit changed();
}

void FullScreenLabel::setGeometryTwips(double left, double top, double width, double height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    emit changed();
}

void FullScreenLabel::setTop(double top)
{
    if (top == m_top) return;
    m_top = top;
    emit changed();
}

QRect FullScreenLabel::boxPixels() const
{
    return QRect(ToPixels(m_left), ToPixels(m_top), ToPixels(m_width), ToPixels(m_height));
}

FullScreenPicture::FullScreenPicture(QObject *parent) : QObject(parent)
{
}

void FullScreenPicture::setPicture(Picture picture)
{
    // The size has to be read before picture is moved from.
    const QSize whole = picture ? picture->size() : QSize();
    setPicture(PicturePart{std::move(picture), whole, QPoint()});
}

void FullScreenPicture::setPicture(const PicturePart &part)
{
    if (part.image == m_picture) return;
    m_picture = part.image;
    const bool held = m_picture && !m_picture->isNull();
    m_whole = held ? part.whole : QSize();
    m_partAt = held ? part.at : QPoint();
    emit changed();
}

void FullScreenPicture::setVisible(bool visible)
{
    if (visible == m_visible) return;
    m_visible = visible;
    emit changed();
}

double FullScreenPicture::Width() const
{
    return m_whole.width() * double(TwipsPerPixel);
}
double FullScreenPicture::Height() const
{
    return m_whole.height() * double(TwipsPerPixel);
}

void FullScreenPicture::moveTwips(double left, double top)
{
    m_left = left;
    m_top = top;
    emit changed();
}

// A whole picture 4000 pixels wide, centred on a 1920 screen, has its left at -1040; a part held
// from x 1040 on then starts at window x 0. With nothing held the rectangle is empty.
QRect FullScreenPicture::boxPixels() const
{
    const QSize held = m_picture && !m_picture->isNull() ? m_picture->size() : QSize();
    return QRect(QPoint(ToPixels(m_left), ToPixels(m_top)) + m_partAt, held);
}
