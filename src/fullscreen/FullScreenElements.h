#pragma once
#include "themes/ThemePictures.h"
#include "themes/ThemeSlots.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

// The two things the full-screen window shows, with their properties and
// geometry in twips. Neither is a child widget: the window's drawing paints
// them (FullScreenDrawing) and is told whenever one changes.

// lblClock: the digits, centred in a box as wide as the screen.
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

    // The box on the window, pixels.
    QRect boxPixels() const;

signals:
    void changed();

private:
    QString m_text;
    QColor m_color = Qt::white;
    QFont m_font;
    double m_points = 0;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

// imgBack: a picture at its own size. Only a part of it may be held, the part
// that can show: its size and place are still those of the whole picture.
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

signals:
    void changed();

private:
    Picture m_picture;
    QSize m_whole;   // of the whole picture
    QPoint m_partAt; // where the part held lies in it
    bool m_visible = true;
    double m_left = 0, m_top = 0;
};

// The clock's OCR-A face, bold, sized in pixels from points at 96 dots per
// inch so the digits fill the label whatever the screen reports.
QFont FullScreenFont(double points);
