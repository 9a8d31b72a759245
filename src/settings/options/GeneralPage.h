#pragma once
#include "settings/options/OptionsPage.h"

class frmOptions;

// The General tab of the Options dialog.
class GeneralPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit GeneralPage(frmOptions *dialog);
    // The time format choice, loaded before the Alarm page; PageLoad loads the rest.
    void PageLoadTimeFormat(Trap &trap);
};
