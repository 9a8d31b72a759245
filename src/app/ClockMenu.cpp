#include "app/ClockMenu.h"

namespace {
QAction *item(QMenu *menu, const char *name, const QString &caption, bool checkable = false,
              bool checked = false)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

QMenu *submenu(QMenu *menu, const char *name, const QString &caption)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

void separator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}
} // namespace

ClockMenu::ClockMenu(QWidget *owner) : QObject(owner)
{
    mnuMain = new QMenu(owner);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    mnuFullScreen = item(mnuMain, "mnuFullScreen", QStringLiteral("FullScreen Mode"));
    mnuAtomic = item(mnuMain, "mnuAtomic", QStringLiteral("Zazaze VodeRuzo..."));
    separator(mnuMain, "mnuLine3");

    mnuThemes = submenu(mnuMain, "mnuThemes", QStringLiteral("Themes"));
    mnuThemesTheme0 = item(mnuThemes, "mnuThemesTheme", QStringLiteral("Themes"));
    mnuThemesLine = mnuThemes->addSeparator();
    mnuThemesLine->setObjectName(QStringLiteral("mnuThemesLine"));
    mnuThemesRefresh = item(mnuThemes, "mnuThemesRefresh", QStringLiteral("Refresh List"));
    mnuThemesDownload = item(mnuThemes, "mnuThemesDownload", QStringLiteral("Download Themes"));

    mnuIOptions = submenu(mnuMain, "mnuIOptions", QStringLiteral("Toggles"));
    mnuIOptOnTop = item(mnuIOptions, "mnuIOptOnTop", QStringLiteral("Always On Top"), true, true);
    mnuIOptBlink = item(mnuIOptions, "mnuIOptBlink", QStringLiteral("Blinking Colons"), true);
    mnuIOpt12h = item(mnuIOptions, "mnuIOpt12h", QStringLiteral("12 Hour Clock"), true);
    mnuIOptSnap = item(mnuIOptions, "mnuIOptSnap", QStringLiteral("Snap to Screen"), true, true);
    mnuIOptStartup = item(mnuIOptions, "mnuIOptStartup", QStringLiteral("Start at Login"), true);
    mnuIOptAllDesktops =
        item(mnuIOptions, "mnuIOptAllDesktops", tr("On All Workspaces"), true, true);
    mnuIOptOnDesktop = item(mnuIOptions, "mnuIOptOnDesktop", tr("On the Desktop"), true);
    mnuIOptClickThrough = item(mnuIOptions, "mnuIOptClickThrough", tr("Click Through"), true);
    mnuIOptTrayIcon = item(mnuIOptions, "mnuIOptTrayIcon", tr("Tray Icon"), true);
    mnuIOptHideUnderFullScreen = item(mnuIOptions, "mnuIOptHideUnderFullScreen",
                                      tr("Hide Under Full-Screen Programs"), true, true);
    mnuIOptFsAllMonitors =
        item(mnuIOptions, "mnuIOptFsAllMonitors", tr("Full Screen on All Monitors"), true);

    mnuSSize = submenu(mnuMain, "mnuSSize", QStringLiteral("Set Size"));
    mnuSHalf = item(mnuSSize, "mnuSHalf", QStringLiteral("Half Size"), true);
    mnuSNormal = item(mnuSSize, "mnuSNormal", QStringLiteral("Normal Size"), true);
    mnuSDouble = item(mnuSSize, "mnuSDouble", QStringLiteral("Double Size"), true);

    mnuOptions = item(mnuMain, "mnuOptions", QStringLiteral("Options..."));
    mnuAlarms = item(mnuMain, "mnuAlarms", QStringLiteral("Alarms..."));
    mnuDesktop = item(mnuMain, "mnuDesktop", tr("Desktop..."));
    separator(mnuMain, "mnuLine1");

    mnuHelp = submenu(mnuMain, "mnuHelp", QStringLiteral("Help"));
    mnuHelpContents = item(mnuHelp, "mnuHelpContents", QStringLiteral("Contents..."));
    mnuHelpReadMe = item(mnuHelp, "mnuHelpReadMe", QStringLiteral("Read Me..."));
    separator(mnuHelp, "mnuHelpLine");
    mnuVerCheck = item(mnuHelp, "mnuVerCheck", QStringLiteral("Check for Update"));
    mnuWeb = submenu(mnuHelp, "mnuWeb", QStringLiteral("Qirenta on the Web"));
    mnuWebQirenta = item(mnuWeb, "mnuWebQirenta", QStringLiteral("Qirenta Website"));
    mnuWebDC = item(mnuWeb, "mnuWebDC", QStringLiteral("Qirenta Forum"));
    mnuWebMailQirenta = item(mnuWeb, "mnuWebMailQirenta", QStringLiteral("E-mail Qirenta"));
    separator(mnuHelp, "mnuHelpLine2");
    mnuWebRegister = item(mnuHelp, "mnuWebRegister", QStringLiteral("Donate!"));
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", QStringLiteral("About..."));
    separator(mnuMain, "mnuLine4");
    mnuExit = item(mnuMain, "mnuExit", QStringLiteral("E&xit"));
}

ClockMenu::~ClockMenu() = default;
