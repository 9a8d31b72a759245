/*
 * Gives the tab pages a shared place and colour, with loads and saves that do nothing unless
 * overridden.
 */
#include "settings/options/OptionsPage.h"

#include "support/Colours.h"

const QColor OptionsPage::PageColour = ToQColor(0xFFCACA);

OptionsPage::OptionsPage(QWidget *parent) : QWidget(parent)
{
    setGeometry(6, 24, 367, 278);
    // Without this the Window colour set below would not be painted.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, PageColour);
    pal.setColor(QPalette::Button, PageColour);
    setPalette(pal);
    // Moves over the page clear the tabs' hover look.
    setMouseTracking(true);
}

void OptionsPage::PageLoad(Trap &)
{
}
void OptionsPage::PageSave(Trap &)
{
}
