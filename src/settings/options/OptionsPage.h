#pragma once
#include <QWidget>

class Trap;

// One tab page of the Options dialog (picTabbar(i)): 367 x 278 pixels at 6, 24
// in the page colour, its controls placed as its table says. The frame runs
// the loads and saves in their fixed order; every statement of one runs
// under the trap it is given, so a failure is reported and the next runs.
class OptionsPage : public QWidget
{
    Q_OBJECT
public:
    // 0xFFCACA as 0x00BBGGRR: a pale lavender blue.
    static const QColor PageColour;

    explicit OptionsPage(QWidget *parent);

    virtual void PageLoad(Trap &trap);
    virtual void PageSave(Trap &trap);
};
