#pragma once
#include "fullscreen/FullScreenDigits.h"
#include "themes/ThemeSlots.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QRegion>

class QPainter;
class QWidget;

// What the full-screen window shows, back to front: the plain colour, the
// picture at its own size, the digits. Told what changed, it asks the window
// to repaint only what that alters; and where the digits move over the plain
// colour alone it has the window scroll them, so the pixels are moved where
// they are shown and only the strip they uncover is painted.
class FullScreenDrawing
{
public:
    explicit FullScreenDrawing(QWidget *window);

    void setBackColor(const QColor &colour);
    // The picture held (perhaps a part of a larger one) and the window pixels
    // it covers; null, or not shown: none.
    void setPicture(const Picture &picture, QPoint at, bool shown);
    // The digits' text, face and colour, centred in a box of window pixels.
    void setDigits(const QString &text, const QFont &font, const QColor &colour, const QRect &box);

    // Window pixels the digits cover.
    QRect digitsRect() const { return m_digits.ink().translated(m_box.topLeft()); }
    // Window pixels the picture covers; empty when none is shown.
    QRect pictureRect() const { return m_pictureShown ? m_pictureRect : QRect(); }
    int pixmapsMade() const { return m_pixmapsMade; }
    int scrolls() const { return m_scrolls; }

    // Paints every pixel of the region.
    void paint(QPainter &p, const QRegion &region);

private:
    void paintArea(QPainter &p, const QRect &area) const;
    void moveDigits(const QRect &before, const QRect &after);
    void invalidate(const QRegion &area);

    QWidget *m_window;
    QColor m_backColor = Qt::black;
    Picture m_source;
    QPixmap m_picture; // in the screen's format, made once per picture
    QRect m_pictureRect;
    bool m_pictureShown = false;
    bool m_pictureOpaque = true;
    FullScreenDigits m_digits;
    QFont m_font;
    QRect m_box;
    bool m_pending = false; // a repaint asked for and not yet done
    int m_pixmapsMade = 0;
    int m_scrolls = 0;
};
