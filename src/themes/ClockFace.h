#pragma once
#include "themes/ThemeSlots.h"

#include <QFont>
#include <QPixmap>
#include <QTextLayout>
#include <QWidget>

// A picture stretched to its box. The scaled copy is made once per picture
// and size, from the picture decoded for the moment, at the screen's pixel
// ratio: only the scaled copy stays.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Same object: nothing happens, the face is not redrawn.
    void setPicture(ThemeImage picture);
    const ThemeImage &picture() const { return m_picture; }
    // Scaled copies made so far; one per picture and size.
    int scaleCount() const { return m_scales; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    ThemeImage m_picture;
    QPixmap m_scaled;
    int m_scales = 0;
};

// The time label: draws its text over whatever lies beneath and sizes itself
// to it. A new text repaints only the characters that changed, so a tick
// that moves the seconds redraws one or two digits.
class ClockLabel : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    explicit ClockLabel(const QString &text, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    // The text is shaped once per change, here; measuring and painting read
    // the one layout. The clock changes it every second, all day.
    void layOut();

    QString m_text;
    QTextLayout m_layout;
    int m_ascent = 0;
    int m_margin = 0;
};

// The digits over a picture as the Options dialog's previews show them: the
// text centred in the box the classic face gives it at its size (see
// DigitsBoxSize), placed by the box's top left, which may lie between pixels.
class DigitsBox : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text)
    Q_PROPERTY(Qt::Alignment alignment READ alignment)
public:
    Qt::Alignment alignment() const { return Qt::AlignCenter; }
    DigitsBox(const QString &text, double points, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    double points() const { return m_points; }
    void setPoints(double points);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    QPointF topLeft() const { return m_at; }
    void setTopLeft(const QPointF &at);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void place();

    QString m_text;
    double m_points;
    QColor m_colour = Qt::black;
    QPointF m_at;
};

// The box "00:00:00" takes at a size in points in the classic face the
// clock's layouts were made for: 152 x 30 pixels at 22 points, so the
// default text at 7, 5 stands centred at 83, 20 on the 165 x 40 face.
QSizeF DigitsBoxSize(double points);

// The clock's outline: drawn inside its box, never in the way of the mouse.
class BorderShape : public QWidget
{
    Q_OBJECT
public:
    explicit BorderShape(QWidget *parent = nullptr);
    void setBorderWidth(int px);
    int borderWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_width = 1;
};

// The face of the digits, clock and full screen alike: "OCR A Extended" where
// it is installed, else the desktop's OCR-A; bold, size left to the caller.
QFont DigitsFace();

// The clock's digits at a size in points: the digits' face condensed to
// 0.6 em a digit, the width the clock's sizes leave them.
QFont ClockFont(double points);

// The small bell shown while an alarm is set.
ThemeImage AlarmIconPicture();
