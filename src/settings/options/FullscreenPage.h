#pragma once
#include "settings/options/OptionsPage.h"

class frmOptions;

// The Fullscreen tab of the Options dialog.
class FullscreenPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit FullscreenPage(frmOptions *dialog);

signals:
    // Each repaint of the page: the Clock tab's preview follows the clock.
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;
};
