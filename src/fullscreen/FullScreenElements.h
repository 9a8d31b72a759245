#pragma once
#include "fullscreen/FullScreenDrawing.h"
#include "themes/ThemePictures.h"
#include "themes/ThemeSlots.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QRegion>

class QPainter;

// The two things the full-screen window shows. Neither is a child widget:
// moving a widget repaints its whole box, and the label's box is as wide as
// the screen. The window paints them and repaints only what they report.

// lblClock: the digits. Geometry in twips; drawn from a cached coverage mask
// of the digits alone, so a change repaints only the rectangle the digits
// leave and enter. One rectangle, not one per digit: painting costs by the
// rectangle more than by the pixel.
class FullScreenLabel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QColor color READ color WRITE setColor)
public:
    explicit FullScreenLabel(QObject *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);
    double fontSize() const { return m_points; }
    void setFontSize(double points);
    const QFont &font() const { return m_font; }

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    void setGeometryTwips(double left, double top, double width, double height);
    void setTop(double top);

    // On the window, pixels: the label's box and the rectangle the digits cover.
    QRect boxPixels() const;
    QRect inkPixels() const;

    // What the window draws for the digits now.
    DigitsLook look() const { return {m_mask, inkPixels(), m_color.rgb()}; }

signals:
    // Window pixels that need repainting.
    void changed(const QRegion &area);
    // The digits moved down by dy pixels, unchanged, within area: what lies
    // behind them there may be scrolled along instead of repainted.
    void moved(const QRect &area, int dy);

private:
    void render();

    QString m_text;
    QColor m_color = Qt::white;
    QFont m_font;
    double m_points = 0;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;

    QImage m_mask;    // the digits' coverage (Alpha8), covering m_ink
    QRect m_ink;      // inside the box, pixels
    QImage m_scratch; // the box, to draw the text in; kept between texts
};

// imgBack: a picture at its own size, drawn from a pixmap made once. Only a
// part of it may be held, the part that can show: its size and place are
// still those of the whole picture.
class FullScreenPicture : public QObject
{
    Q_OBJECT
public:
    explicit FullScreenPicture(QObject *parent = nullptr);

    const Picture &picture() const { return m_picture; }
    void setPicture(Picture picture);
    void setPicture(const PicturePart &part);
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible);

    // Twips
    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const;
    double Height() const;
    void moveTwips(double left, double top);

    // On the window, pixels: the part held.
    QRect boxPixels() const;
    // Whether it hides what lies behind it.
    bool opaque() const { return !m_pixmap.hasAlphaChannel(); }
    int pixmapsMade() const { return m_made; }
    // What the window draws behind the digits, over the given plain colour.
    Backdrop backdrop(QRgb plain) const;

    void paint(QPainter &p, const QRect &area) const;

signals:
    void changed(const QRegion &area);

private:
    Picture m_picture;
    QPixmap m_pixmap;
    // The picture's pixels as drawn over m_flatOver, for the hand-drawn digits.
    mutable QImage m_flat;
    mutable QRgb m_flatOver = 0;
    QSize m_whole;   // of the whole picture
    QPoint m_partAt; // where the part held lies in it
    bool m_visible = true;
    double m_left = 0, m_top = 0;
    int m_made = 0;
};

// The clock's OCR-A face, bold, sized in pixels from points at 96 dots per
// inch so the digits fill the label whatever the screen reports.
QFont FullScreenFont(double points);
