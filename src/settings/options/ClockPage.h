#pragma once
#include "settings/options/OptionsPage.h"

class frmOptions;
class ThemePage;

// The Clock tab of the Options dialog.
class ClockPage : public OptionsPage
{
    Q_OBJECT
public:
    // It takes the clock text's size and place from the Theme page's first preview.
    ClockPage(frmOptions *dialog, const ThemePage *theme);

    // The preview takes the clock window's picture and text colour of the moment.
    void TakeClockLook();

private:
    const ThemePage *m_theme;
};
