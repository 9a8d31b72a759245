#include "settings/options/GeneralPage.h"

#include "settings/options/frmOptions.h"

GeneralPage::GeneralPage(frmOptions *dialog) : OptionsPage(dialog)
{
    setObjectName(QStringLiteral("picTabbar"));
}

void GeneralPage::PageLoadTimeFormat(Trap &) {}
