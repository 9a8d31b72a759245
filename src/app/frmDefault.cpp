#include "app/frmDefault.h"

#include "support/ProgramState.h"
#include "app/Windows.h"
#include "app/ClockMenu.h"
#include "app/frmMain.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeMenu.h"

#include <QCloseEvent>
#include <QTimer>

frmDefault::frmDefault()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDefault"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Horavell"));
    setFixedSize(200, 60);
    setWindowState(Qt::WindowMinimized);
    State().DefaultLoaded = true;
    Windows::DefaultLoaded(this);
    if (frmMain *clock = Windows::Main()) {
        ClockMenu &m = clock->Menu();
        FillThemesMenu(m.mnuThemes, m.mnuThemesTheme0, m.mnuThemesLine, Theme().ThemeFiles,
                       QStringLiteral("Default.Load"));
    }
}

frmDefault::~frmDefault()
{
    State().DefaultLoaded = false;
    Windows::DefaultUnloaded(this);
}

void frmDefault::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Activating the taskbar entry brings the clock forward; the proxy itself
    // never keeps the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        QTimer::singleShot(0, this, [this] {
            setWindowState(Qt::WindowMinimized);
            if (frmMain *clock = Windows::Main()) {
                clock->raise();
                clock->activateWindow();
            }
        });
    }
}

void frmDefault::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (frmMain *clock = Windows::Main())
        clock->Exit();
}
