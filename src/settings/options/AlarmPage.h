#pragma once
#include "settings/options/OptionsPage.h"

class frmOptions;

// The Alarm tab of the Options dialog.
class AlarmPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit AlarmPage(frmOptions *dialog);
};
