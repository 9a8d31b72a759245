#include "settings/options/AlarmPage.h"

#include "settings/options/frmOptions.h"

AlarmPage::AlarmPage(frmOptions *dialog) : OptionsPage(dialog)
{
    setObjectName(QStringLiteral("picTabbar"));
}
