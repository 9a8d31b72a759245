#pragma once
#include "themes/ThemeSlots.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>

class Trap;

// The Clock tab without its window: the digits' size, the place of their
// box's centre on the 165 x 40 face, the border, and the clock's picture
// and colour of the moment. Each value is a scroll bar's: setting one runs
// its handling when it changes, as a user's move does.
class ClockModel : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Scroll bar values
    int size = 22; // HScrollSize, 10 to 30
    int left = 82; // scrollLeft, 0 to 165
    int top = 0;   // scrollTop, topMin to topMax
    int topMin = 0, topMax = 40;
    int border = 1; // HScrollBorder, 0 to 9
    // The digits: their size in points and their box's top left on the face.
    double points = 22;
    QPointF box{7, 5};
    QSizeF boxSize() const;
    // Border line: shown, and its width in pixels.
    bool borderShown = true;
    ThemeImage picture;
    quint32 colour = 0;

    QString fontSizeText() const { return tr("%1 Pixels").arg(size); }
    // The number shown is b + 1: "2 Pixels" for a border of 1.
    QString borderText() const { return tr("%1 Pixels").arg(border + 1); }

    void SetSize(int n);
    void SetLeft(int x);
    void SetTop(int y);
    void SetBorder(int b);
    void ResetPosition(); // "Reset to Defaults": the centre at 83, 20
    void ResetFont();     // 22
    void ResetBorder();   // 1
    void TakeClockLook();

    // Opening, from the Theme tab's first preview; OK. Under the dialog's trap.
    void Load(Trap &trap, double previewPoints, const QPointF &previewAt);
    void Save(Trap &trap);

signals:
    void changed();

private:
    void sizeHandling();
    void setTopRange();
};
