#pragma once
#include "settings/options/FullscreenModel.h"
#include "settings/options/OptionsPage.h"

class FilledShape;
class PictureBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class frmOptions;

// The Fullscreen tab of the Options dialog: shows a FullscreenModel in a
// small preview of the full-screen clock, whose effects run on the dialog's
// two preview timers.
class FullscreenPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit FullscreenPage(frmOptions *dialog);

    void PageLoad(Trap &trap) override;
    void PageSave(Trap &trap) override;

    FullscreenModel &Model() { return m_model; }

    FilledShape *shpFSBackColor;
    PictureBox *imgFSImage;
    QLabel *lblPreview; // lblPreview(4)
    QPushButton *cmdFSBackColor, *cmdFSImage, *cmdFSColor;
    QCheckBox *chkFSRandom, *chkFSScroll;
    QLabel *lblSpeed1, *lblFSspd;
    QComboBox *lstColRand, *lstScrollTime;

signals:
    // Each repaint of the page: the Clock tab's preview follows the clock.
    void painted();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showModel();
    // A user's action, reported under its handler's name when it fails.
    template <class Step> void act(const char *handler, Step step);

    frmOptions *m_dialog;
    FullscreenModel m_model;
    bool m_showing = false;
};
