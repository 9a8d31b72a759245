#pragma once
#include "themes/ThemeSlots.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>

// A picture stretched to its box. The scaled copy is made once per picture
// and size, from the full-size source, at the screen's pixel ratio.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // Same object: nothing happens, the face is not redrawn.
    void setPicture(Picture picture);
    const Picture &picture() const { return m_picture; }
    // Scaled copies made so far; one per picture and size.
    int scaleCount() const { return m_scales; }

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *) override;

private:
    Picture m_picture;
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
    QString m_text;
};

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
Picture AlarmIconPicture();
