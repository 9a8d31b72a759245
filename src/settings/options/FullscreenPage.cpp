#include "settings/options/FullscreenPage.h"

#include "settings/options/frmOptions.h"

FullscreenPage::FullscreenPage(frmOptions *dialog) : OptionsPage(dialog)
{
    setObjectName(QStringLiteral("picTabbar"));
}

void FullscreenPage::paintEvent(QPaintEvent *event)
{
    OptionsPage::paintEvent(event);
    emit painted();
}
