#pragma once
#include "settings/options/OptionsPage.h"

class frmOptions;

// The Theme tab of the Options dialog.
class ThemePage : public OptionsPage
{
    Q_OBJECT
public:
    explicit ThemePage(frmOptions *dialog);

    // The pack at path into the tab; the custom flag stays as it was.
    void LoadPack(const QString &path);
};
