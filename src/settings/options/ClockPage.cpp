#include "settings/options/ClockPage.h"

#include "settings/options/frmOptions.h"

ClockPage::ClockPage(frmOptions *dialog, const ThemePage *theme)
    : OptionsPage(dialog), m_theme(theme)
{
    setObjectName(QStringLiteral("picTabbar"));
}

void ClockPage::TakeClockLook() {}
