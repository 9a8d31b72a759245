/*
 * Builds the clock's whole context menu in one go, in the constructor. Entries are appended as
 * they are created, so the order of the statements is the order on screen. Three small helpers
 * create an entry, name it and set its first state, and the members keep plain pointers for other
 * code to connect to. Ownership runs through Qt's parents: the owner widget holds the main menu,
 * and each menu holds its own entries and submenus.
 */
#include "app/ClockMenu.h"

namespace {
// The caption arrives already translated: lupdate collects literals written inside tr(), so
// calling tr() on a variable here would give it nothing to extract.
QAction *item(QMenu *menu, const char *name, const QString &caption, bool checkable = false,
              bool checked = false)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    // Checkable goes first, since a tick has meaning just for a checkable action. Nobody has
    // connected to the new action yet, so setting its first state triggers no command.
    a->setCheckable(checkable);
    a->setChecked(checked);
    return a;
}

QMenu *submenu(QMenu *menu, const char *name, const QString &caption)
{
    QMenu *m = menu->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    // A submenu is two objects, the QMenu and the QAction that shows it in the parent menu. Both
    // get the name, so a search by either type finds it.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

void separator(QMenu *menu, const char *name)
{
    menu->addSeparator()->setObjectName(QString::fromLatin1(name));
}
} // namespace

// The captions are translated once, here, so a translator must be installed before the menu is
// built to have an effect on them.
ClockMenu::ClockMenu(QWidget *owner) : QObject(owner)
{
    // The parent is the owner, not this object: the menu lives until the owner goes, even if this
    // object is deleted earlier.
    mnuMain = new QMenu(owner);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    mnuFullScreen = item(mnuMain, "mnuFullScreen", tr("FullScreen Mode"));
    mnuAtomic = item(mnuMain, "mnuAtomic", tr("Zazaze VodeRuzo..."));
    separator(mnuMain, "mnuLine3");

    mnuThemes = submenu(mnuMain, "mnuThemes", tr("Themes"));
    // The object name has no 0 at the end, unlike the member; a search by name must use the
    // shorter form.
    mnuThemesTheme0 = item(mnuThemes, "mnuThemesTheme", tr("Themes"));
    // Made directly, not through separator(), because that helper returns nothing and this line's
    // action is kept in a member.
    mnuThemesLine = mnuThemes->addSeparator();
    mnuThemesLine->setObjectName(QStringLiteral("mnuThemesLine"));
    mnuThemesRefresh = item(mnuThemes, "mnuThemesRefresh", tr("Refresh List"));
    mnuThemesDownload = item(mnuThemes, "mnuThemesDownload", tr("Download Themes"));

    mnuIOptions = submenu(mnuMain, "mnuIOptions", tr("Toggles"));
    // The second true is the starting tick. On top, snap, all workspaces and hiding under
    // full-screen programs start on, the other toggles off; these are first states, not read from
    // any setting here.
    mnuIOptOnTop = item(mnuIOptions, "mnuIOptOnTop", tr("Always On Top"), true, true);
    mnuIOptBlink = item(mnuIOptions, "mnuIOptBlink", tr("Blinking Colons"), true);
    mnuIOpt12h = item(mnuIOptions, "mnuIOpt12h", tr("12 Hour Clock"), true);
    mnuIOptSnap = item(mnuIOptions, "mnuIOptSnap", tr("Snap to Screen"), true, true);
    mnuIOptStartup = item(mnuIOptions, "mnuIOptStartup", tr("Start at Login"), true);
    mnuIOptAllDesktops =
        item(mnuIOptions, "mnuIOptAllDesktops", tr("On All Workspaces"), true, true);
    mnuIOptOnDesktop = item(mnuIOptions, "mnuIOptOnDesktop", tr("On the Desktop"), true);
    mnuIOptClickThrough = item(mnuIOptions, "mnuIOptClickThrough", tr("Click Through"), true);
    mnuIOptTrayIcon = item(mnuIOptions, "mnuIOptTrayIcon", tr("Tray Icon"), true);
    mnuIOptHideUnderFullScreen = item(mnuIOptions, "mnuIOptHideUnderFullScreen",
                                      tr("Hide Under Full-Screen Programs"), true, true);
    mnuIOptFsAllMonitors =
        item(mnuIOptions, "mnuIOptFsAllMonitors", tr("Full Screen on All Monitors"), true);

    mnuSSize = submenu(mnuMain, "mnuSSize", tr("Set Size"));
    // No action group joins the three sizes, and none starts ticked. Ticking one leaves the other
    // two as they are, so code that changes the size has to set all three.
    mnuSHalf = item(mnuSSize, "mnuSHalf", tr("Half Size"), true);
    mnuSNormal = item(mnuSSize, "mnuSNormal", tr("Normal Size"), true);
    mnuSDouble = item(mnuSSize, "mnuSDouble", tr("Double Size"), true);

    mnuOptions = item(mnuMain, "mnuOptions", tr("Options..."));
    mnuAlarms = item(mnuMain, "mnuAlarms", tr("Alarms..."));
    mnuDesktop = item(mnuMain, "mnuDesktop", tr("Desktop..."));
    separator(mnuMain, "mnuLine1");

    mnuHelp = submenu(mnuMain, "mnuHelp", tr("Help"));
    mnuHelpContents = item(mnuHelp, "mnuHelpContents", tr("Contents..."));
    mnuHelpReadMe = item(mnuHelp, "mnuHelpReadMe", tr("Read Me..."));
    separator(mnuHelp, "mnuHelpLine");
    mnuVerCheck = item(mnuHelp, "mnuVerCheck", tr("Check for Update"));
    mnuWeb = submenu(mnuHelp, "mnuWeb", tr("Qirenta on the Web"));
    mnuWebQirenta = item(mnuWeb, "mnuWebQirenta", tr("Qirenta Website"));
    mnuWebDC = item(mnuWeb, "mnuWebDC", tr("Qirenta Forum"));
    mnuWebMailQirenta = item(mnuWeb, "mnuWebMailQirenta", tr("E-mail Qirenta"));
    separator(mnuHelp, "mnuHelpLine2");
    mnuWebRegister = item(mnuHelp, "mnuWebRegister", tr("Donate!"));
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", tr("About..."));
    separator(mnuMain, "mnuLine4");
    // The & makes x the keyboard mnemonic; a literal ampersand in a caption has to be written
    // twice.
    mnuExit = item(mnuMain, "mnuExit", tr("E&xit"));
}

ClockMenu::~ClockMenu() = default;
