#pragma once
#include <QWidget>

class QCheckBox;
class QSlider;
class QSpinBox;

// "Desktop": how the clock lives with the other windows (every workspace,
// the desktop layer, full-screen programs, click-through and the tray icon,
// opacity and the fade under the pointer). Filled at its opening; OK writes
// every value in one action, which the clock applies. One at a time.
class frmDesktop : public QWidget
{
    Q_OBJECT
public:
    frmDesktop();
    ~frmDesktop() override;

    void cmdOK_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void fill();

    QCheckBox *m_allDesktops, *m_onDesktop, *m_hideUnderFullScreen, *m_allMonitors;
    QCheckBox *m_clickThrough, *m_trayIcon;
    QSlider *m_opacitySlider;
    QSpinBox *m_opacity, *m_hoverFade;
};

frmDesktop &ShowDesktop();
frmDesktop *DesktopIfLoaded();
