#include "fullscreen/FullScreenCover.h"

#include "fullscreen/FullScreenRules.h"
#include "fullscreen/frmFullScreen.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/Controls.h"
#include "support/Platform.h"
#include "support/Trap.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace {
QPointer<FullScreenCover> g_cover;
} // namespace

FullScreenCover::FullScreenCover(const QRect &monitor)
    : m_first(monitor.isEmpty() ? platform().screens().constFirst() : monitor)
{
    g_cover = this;
    {
        Trap trap(QStringLiteral("FullScreen.Load"));
        readAllMonitors(trap);
    }
    connect(&settings(), &Settings::changed, this, [this](const SettingKey &key) {
        if (!(key == Keys::FsAllMonitors)) return;
        auto apply = [this] {
            if (m_ended) return;
            Trap later(QStringLiteral("Settings.Read"));
            readAllMonitors(later);
            cover();
        };
        // Seen inside whatever read found the hand edit: windows open after it.
        if (SettingsStore::AnnouncingHandEdit())
            QTimer::singleShot(0, this, apply);
        else
            apply();
    });
    platform().watchScreens(this, [this] {
        if (!m_ended) cover();
    });
    cover();
}

frmFullScreen *FullScreenCover::first() const
{
    return m_windows.isEmpty() ? nullptr : m_windows.constFirst().data();
}

QList<frmFullScreen *> FullScreenCover::windows() const
{
    QList<frmFullScreen *> all;
    for (const QPointer<frmFullScreen> &w : m_windows)
        if (w) all << w;
    return all;
}

void FullScreenCover::bringForward()
{
    const QList<frmFullScreen *> all = windows();
    for (qsizetype i = all.size() - 1; i >= 1; --i) {
        all[i]->show();
        all[i]->raise();
    }
    if (!all.isEmpty()) Controls::BringForward(*all.constFirst());
}

void FullScreenCover::readAllMonitors(Trap &trap)
{
    // A value that does not convert is told; the one in use stays.
    trap([&] { m_all = settings().get(Keys::FsAllMonitors); });
}

void FullScreenCover::cover()
{
    // A report's box while a window loads lets the monitors or the setting
    // change meanwhile: they are looked at again when it has loaded.
    if (m_covering) {
        m_coverAgain = true;
        return;
    }
    m_covering = true;
    do {
        m_coverAgain = false;
        const QList<QRect> wanted =
            FullScreen::CoveredMonitors(platform().screens(), m_first, m_all);
        const frmFullScreen *firstBefore = first();
        QList<QPointer<frmFullScreen>> now, made;
        for (const QRect &monitor : wanted) {
            auto on = std::find_if(m_windows.cbegin(), m_windows.cend(),
                                   [&](const auto &w) { return w && w->Monitor() == monitor; });
            if (on != m_windows.cend()) {
                now << *on;
                continue;
            }
            // Placed on its monitor as it loads, before it is shown.
            auto *w = new frmFullScreen(monitor);
            made << w;
            now << w;
            // A click on a window already shown ended it all while this loaded.
            if (m_ended) break;
            connect(w, &frmFullScreen::ended, this, [this, w] { windowEnded(w); });
        }
        if (m_ended) {
            for (const QPointer<frmFullScreen> &w : made)
                if (w) w->close();
            break;
        }
        QList<QPointer<frmFullScreen>> gone;
        for (const QPointer<frmFullScreen> &w : std::as_const(m_windows))
            if (w && !now.contains(w)) gone << w;
        m_windows = now;
        m_first = wanted.constFirst();
        // The new ones come up, then the old ones go: the keys always have
        // a window to go to, the first one.
        for (const QPointer<frmFullScreen> &w : std::as_const(made)) {
            if (!w || w == first()) continue;
            w->setAttribute(Qt::WA_ShowWithoutActivating);
            w->show();
            w->raise();
        }
        // Where a window shown takes the keys all the same, they go back.
        if (first() && first() != firstBefore)
            Controls::BringForward(*first());
        else if (first() && !made.isEmpty())
            first()->activateWindow();
        for (const QPointer<frmFullScreen> &w : std::as_const(gone))
            if (w) w->close();
    } while (m_coverAgain && !m_ended);
    m_covering = false;
    if (m_ended) deleteLater();
}

void FullScreenCover::windowEnded(frmFullScreen *window)
{
    // The ones the cover closes itself are no longer its own.
    const bool own = std::any_of(m_windows.cbegin(), m_windows.cend(),
                                 [&](const QPointer<frmFullScreen> &w) { return w == window; });
    if (own && !m_ended) end();
}

void FullScreenCover::end()
{
    m_ended = true;
    const QList<QPointer<frmFullScreen>> windows = std::exchange(m_windows, {});
    for (const QPointer<frmFullScreen> &w : windows)
        if (w) w->close();
    // Not under a covering still on the way: a box's loop would delete it there.
    if (!m_covering) deleteLater();
}

frmFullScreen &ShowFullScreen(const QRect &screen)
{
    if (g_cover && g_cover->first()) {
        // An open one is brought forward, on the monitors it covers.
        g_cover->bringForward();
        return *g_cover->first();
    }
    return *(new FullScreenCover(screen))->first();
}

frmFullScreen *FullScreenIfLoaded()
{
    return g_cover ? g_cover->first() : nullptr;
}
