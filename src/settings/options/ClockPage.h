#pragma once
#include "settings/options/OptionsPage.h"

class BorderShape;
class ClockModel;
class DigitsBox;
class PictureBox;
class QLabel;
class QPushButton;
class QScrollBar;
class ThemeModel;

// The Clock tab: the digits' size, place and the border on a preview of the
// clock face at the Normal size. It shows its ClockModel and passes the
// scroll bars and buttons in.
class ClockPage : public OptionsPage
{
    Q_OBJECT
public:
    // It takes the clock text's size and place from the Theme page's first preview.
    ClockPage(QWidget *dialog, const ThemeModel *theme);

    ClockModel &model() const { return *m_model; }
    void PageLoad(Trap &trap) override;
    void PageSave(Trap &trap) override;
    // The preview takes the clock window's picture and text colour of the moment.
    void TakeClockLook();

    QScrollBar *scrollLeft = nullptr, *scrollTop = nullptr;
    QScrollBar *HScrollSize = nullptr, *HScrollBorder = nullptr;
    QWidget *picClockCont = nullptr;
    PictureBox *picClock = nullptr;
    DigitsBox *lblClock = nullptr;
    BorderShape *Shape1 = nullptr;
    QLabel *lblFontSize = nullptr, *lblBorder = nullptr;
    QPushButton *lblDefaultXY = nullptr, *cmdFontDef = nullptr, *cmdDefBorder = nullptr;

private:
    void show();

    const ThemeModel *m_theme;
    ClockModel *m_model;
    bool m_showing = false;
};
