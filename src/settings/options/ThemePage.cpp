#include "settings/options/ThemePage.h"

#include "settings/options/frmOptions.h"

ThemePage::ThemePage(frmOptions *dialog) : OptionsPage(dialog)
{
    setObjectName(QStringLiteral("picTabbar"));
}

void ThemePage::LoadPack(const QString &) {}
