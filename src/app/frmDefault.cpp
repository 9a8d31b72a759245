#include "app/frmDefault.h"

#include "support/Platform.h"

#include <QCloseEvent>
#include <QTimer>

frmDefault::frmDefault(std::function<const ProxyClock *()> clock)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("frmDefault"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Horavell"));
    setFixedSize(200, 60);
    setWindowState(Qt::WindowMinimized);
    // It minimises itself again each time it is restored.
    platform().allowMinimise(this);
    if (const ProxyClock *c = m_clock()) c->listThemes();
}

frmDefault::~frmDefault()
{
}

void frmDefault::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Activating the taskbar entry brings the clock forward; the proxy itself
    // never keeps the focus, nor shows as a window. A window manager may give
    // it the focus before it says that it restored it (icewm), or restore it
    // without the focus: either one sends it back.
    const bool activated = event->type() == QEvent::ActivationChange && isActiveWindow();
    const bool restored =
        event->type() == QEvent::WindowStateChange && isVisible() && !isMinimized();
    if (activated || restored) QTimer::singleShot(0, this, &frmDefault::minimiseAgain);
}

void frmDefault::minimiseAgain()
{
    if (!isVisible()) return;
    // Nothing where Qt still takes it for minimised: the restore, when it is
    // told, comes back here.
    setWindowState(Qt::WindowMinimized);
    if (const ProxyClock *c = m_clock()) {
        c->window->raise();
        c->window->activateWindow();
    }
}

void frmDefault::closeEvent(QCloseEvent *event)
{
    // Ends the program; an end that waits for a handler keeps the proxy until
    // the shut-down closes it.
    const ProxyClock *c = m_clock();
    event->setAccepted(!c || c->exit());
}
