#pragma once
#include "settings/options/FullscreenModel.h"
#include "settings/options/OptionsPage.h"

class FilledShape;
class PictureBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class PeriodicTimer;

// The Fullscreen tab of the Options dialog: shows a FullscreenModel in a
// small preview of the full-screen clock, whose effects run on the dialog's
// two preview timers.
class FullscreenPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit FullscreenPage(QWidget *dialog);

    // The dialog's preview timers (the randomiser's, the scrolling's), made
    // before the pages load; given before PageLoad.
    void AttachTimers(PeriodicTimer *randomiser, PeriodicTimer *scrolling)
    {
        m_model.AttachTimers(randomiser, scrolling);
    }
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

    QWidget *m_dialog;
    FullscreenModel m_model;
    bool m_showing = false;
};
