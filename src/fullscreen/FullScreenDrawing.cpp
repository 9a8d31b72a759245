#include "fullscreen/FullScreenDrawing.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

FullScreenDrawing::FullScreenDrawing(QWidget *window) : m_window(window)
{
}

void FullScreenDrawing::setBackColor(const QColor &colour)
{
    if (colour == m_backColor) return;
    m_backColor = colour;
    invalidate(m_window->rect());
}

void FullScreenDrawing::setPicture(const Picture &picture, QPoint at, bool shown)
{
    const QRect before = pictureRect();
    const bool newPicture = picture != m_source;
    if (newPicture) {
        m_source = picture;
        m_picture = QPixmap();
        if (picture && !picture->isNull()) {
            // Converted once to the screen's format, so each paint only copies.
            m_picture = QPixmap::fromImage(*picture);
            ++m_pixmapsMade;
        }
        m_pictureOpaque = !m_picture.hasAlphaChannel() || !picture->hasAlphaChannel();
    }
    m_pictureRect = QRect(at, m_picture.size());
    m_pictureShown = shown && !m_picture.isNull();
    const QRect after = pictureRect();
    if (newPicture || before != after) invalidate(QRegion(before) | after);
}

void FullScreenDrawing::setDigits(const QString &text, const QFont &font, const QColor &colour,
                                  const QRect &box)
{
    const QRect before = digitsRect();
    const QList<FullScreenDigits::Cell> cells = m_digits.cells();
    const QPoint from = m_box.topLeft();
    const bool newFace = font != m_font;
    const bool reshaped = m_digits.setText(text, font, box.size());
    const bool recoloured = m_digits.setColour(colour);
    m_font = font;
    m_box = box;
    const QRect after = digitsRect();
    if (!reshaped && !recoloured) {
        if (box.topLeft() != from) moveDigits(before, after);
        return;
    }
    if (box.topLeft() != from || newFace || recoloured) {
        invalidate(QRegion(before) | after);
        return;
    }
    // A new time in the same place: mostly one digit changes.
    const QList<FullScreenDigits::Cell> &now = m_digits.cells();
    QRegion changed;
    for (qsizetype i = 0; i < std::max(cells.size(), now.size()); ++i) {
        const FullScreenDigits::Cell was = i < cells.size() ? cells[i] : FullScreenDigits::Cell{};
        const FullScreenDigits::Cell is = i < now.size() ? now[i] : FullScreenDigits::Cell{};
        if (was != is) changed += (was.ink | is.ink).translated(from);
    }
    invalidate(changed);
}

void FullScreenDrawing::moveDigits(const QRect &before, const QRect &after)
{
    if (before.isEmpty() && after.isEmpty()) return;
    const QRect area = before | after;
    const bool overPicture = pictureRect().intersects(area);
    if (!m_pending && !overPicture && before.intersects(after) && before.x() == after.x()) {
        ++m_scrolls;
        m_window->scroll(0, after.y() - before.y(), area);
        return;
    }
    // Over the picture what lies behind the digits stays where it is, so the
    // whole area is painted afresh: one rectangle costs less than the few
    // pixels that change along the digits' edges in many.
    invalidate(before.intersects(after) ? QRegion(area) : QRegion(before) | after);
}

void FullScreenDrawing::invalidate(const QRegion &area)
{
    if (area.isEmpty()) return;
    m_pending = true;
    // At once rather than on a later pass of the event loop: at fifty steps a
    // second that pass is a good part of what a step costs.
    m_window->repaint(area);
}

void FullScreenDrawing::paint(QPainter &p, const QRegion &region)
{
    m_pending = false;
    if (region.rectCount() <= 1) {
        paintArea(p, region.boundingRect());
        return;
    }
    // One rectangle at a time, each its own clip: against a clip of many
    // rectangles Qt draws span by span, several times slower.
    for (const QRect &r : region) {
        p.setClipRect(r);
        paintArea(p, r);
    }
}

void FullScreenDrawing::paintArea(QPainter &p, const QRect &area) const
{
    const QRect picture = pictureRect() & area;
    // Under a picture with alpha the colour shows through.
    if (!picture.isEmpty() && m_pictureOpaque) {
        for (const QRect &bare : QRegion(area) - picture)
            p.fillRect(bare, m_backColor);
    } else {
        p.fillRect(area, m_backColor);
    }
    if (!picture.isEmpty())
        p.drawPixmap(picture.topLeft(), m_picture, picture.translated(-m_pictureRect.topLeft()));
    const QRect digits = digitsRect();
    const QRect shown = digits & area;
    if (!shown.isEmpty())
        p.drawPixmap(shown.topLeft(), m_digits.pixmap(), shown.translated(-digits.topLeft()));
}
