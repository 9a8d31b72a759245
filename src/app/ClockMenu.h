#pragma once
#include <QAction>
#include <QMenu>

// The clock's one context menu, in the order users know it. Every item is
// found by its objectName; the commands are connected by the clock window.
class ClockMenu : public QObject
{
    Q_OBJECT
public:
    explicit ClockMenu(QWidget *owner);
    ~ClockMenu() override;

    QMenu *mnuMain;
    QAction *mnuFullScreen, *mnuAtomic;
    QMenu *mnuThemes;
    QAction *mnuThemesTheme0; // placeholder while no pack is listed
    QAction *mnuThemesLine, *mnuThemesRefresh, *mnuThemesDownload;
    QMenu *mnuIOptions;
    QAction *mnuIOptOnTop, *mnuIOptBlink, *mnuIOpt12h, *mnuIOptSnap, *mnuIOptStartup;
    QAction *mnuIOptAllDesktops, *mnuIOptOnDesktop, *mnuIOptClickThrough, *mnuIOptTrayIcon;
    QAction *mnuIOptHideUnderFullScreen, *mnuIOptFsAllMonitors;
    QMenu *mnuSSize;
    QAction *mnuSHalf, *mnuSNormal, *mnuSDouble;
    QAction *mnuOptions;
    QAction *mnuAlarms;
    QAction *mnuDesktop;
    QMenu *mnuHelp;
    QAction *mnuHelpContents, *mnuHelpReadMe, *mnuVerCheck;
    QMenu *mnuWeb;
    QAction *mnuWebQirenta, *mnuWebDC, *mnuWebMailQirenta;
    QAction *mnuWebRegister, *mnuHelpAbout, *mnuExit;
};
