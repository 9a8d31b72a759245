/*
 * Holds the state behind the full-screen settings and their moving preview. The page's calls and
 * the ticks of two borrowed timers change it, and changed() follows so that the page can redraw.
 * The randomiser's ticks overwrite m_text, the scrolling's move m_top. AttachTimers() belongs
 * before Load(): the setters skip an absent timer, and attaching one later neither starts it nor
 * sets its interval.
 */
#include "settings/options/FullscreenModel.h"

#include "fullscreen/FullScreenRules.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/ClockWindow.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"
#include "themes/ThemePictures.h"

#include <QRandomGenerator>

FullscreenModel::FullscreenModel(QObject *owner, QObject *parent)
    : QObject(parent), random([] { return QRandomGenerator::global()->generateDouble(); }),
      m_owner(owner)
{
}

void FullscreenModel::AttachTimers(PeriodicTimer *randomiser, PeriodicTimer *scrolling)
{
    m_randomiser = randomiser;
    m_scrolling = scrolling;
    // UniqueConnection keeps a repeated call with the same timer from doubling its ticks.
    if (randomiser)
        connect(randomiser, &PeriodicTimer::Timer, this, &FullscreenModel::RandomiseTick,
                Qt::UniqueConnection);
    if (scrolling)
        connect(scrolling, &PeriodicTimer::Timer, this, &FullscreenModel::ScrollTick,
                Qt::UniqueConnection);
}

void FullscreenModel::Load(Trap &trap)
{
    trap([&] { m_text = settings().get(Keys::FsTextCol); });
    trap([&] { m_back = settings().get(Keys::FsBackCol); });
    trap([&] { SetRandomise(Read::OptionsFsRandomise.read()); });
    trap([&] { SetRandomiseSpeed(Read::OptionsFsRandomiseSpeed.read()); });
    trap([&] { SetScroll(Read::OptionsFsScroll.read()); });
    trap([&] { SetScrollSpeed(Read::OptionsFsScrollSpeed.read()); });
    // Read after the effects, because switching one on runs removePicture() and would clear a path
    // read earlier.
    trap([&] { m_image = settings().get(Keys::FsBackImage); });
    // A picture that cannot be read is reported; the preview stays without one.
    trap([&] { m_picture = LoadThemeImage(m_image); });
    emit changed();
}

void FullscreenModel::Save(Trap &trap) const
{
    trap([&] { settings().set(Keys::FsTextCol, m_text); });
    trap([&] { settings().set(Keys::FsBackCol, m_back); });
    trap([&] { settings().set(Keys::FsRandomise, m_randomise); });
    trap([&] { settings().set(Keys::FsRandomiseSpeed, m_randomiseSpeed); });
    trap([&] { settings().set(Keys::FsScroll, m_scroll); });
    trap([&] { settings().set(Keys::FsScrollSpeed, m_scrollSpeed); });
    trap([&] { settings().set(Keys::FsBackImage, m_image); });
}

// Path and picture go together, so that Save() stores an empty path once the preview has no
// picture. The callers emit changed().
void FullscreenModel::removePicture()
{
    m_picture = nullptr;
    m_image.clear();
}

void FullscreenModel::SetRandomise(int state)
{
    if (state == m_randomise) return;
    m_randomise = state;
    // State 2 is stored without touching the timer or the picture.
    if (state == 0) {
        if (m_randomiser) m_randomiser->setEnabled(false);
        // The stored colour, not one chosen since the dialog opened.
        m_text = settings().get(Keys::FsTextCol);
    } else if (state == 1) {
        removePicture();
        if (m_randomiser) m_randomiser->setEnabled(true);
    }
    emit changed();
}

void FullscreenModel::SetScroll(int state)
{
    if (state == m_scroll) return;
    m_scroll = state;
    if (state == 0) {
        if (m_scrolling) m_scrolling->setEnabled(false);
        m_top = DigitsTop;
    } else if (state == 1) {
        removePicture();
        if (m_scrolling) m_scrolling->setEnabled(true);
    }
    emit changed();
}

void FullscreenModel::SetRandomiseSpeed(int position)
{
    m_randomiseSpeed = position;
    // Other positions, such as -1, are kept for Save() but must not index the table.
    if (position >= 0 && position < 3 && m_randomiser)
        m_randomiser->setInterval(FullScreen::RandomiseMs[position]);
    emit changed();
}

void FullscreenModel::SetScrollSpeed(int position)
{
    m_scrollSpeed = position;
    if (position >= 0 && position < 3 && m_scrolling)
        m_scrolling->setInterval(FullScreen::PreviewScrollMs[position]);
    emit changed();
}

void FullscreenModel::ChooseBackColour()
{
    const std::optional<quint32> chosen = ChooseColor(m_owner);
    if (!chosen) return;
    m_back = *chosen;
    emit changed();
}

void FullscreenModel::ChooseTextColour()
{
    // With the randomiser on, the choice lasts until the next tick that draws another colour.
    const std::optional<quint32> chosen = ChooseColor(m_owner);
    if (!chosen) return;
    m_text = *chosen;
    emit changed();
}

void FullscreenModel::ChooseImage()
{
    // A chooser: failures are skipped without a word.
    Trap trap(QString(), Trap::Kind::Silent);
    QString start;
    trap([&] { start = settings().get(Keys::PreviousPathFS); });
    ClockWindow *clock = TheClock();
    const QString chosen = ShowOpenDialog(start, clock ? clock->Window() : m_owner,
                                          tr("Select Background Image (Cancel for none)..."),
                                          PictureFilterText, PicturePatterns);
    if (chosen.isEmpty()) {
        removePicture();
        emit changed();
        return;
    }
    ThemeImage picture;
    // Caught here and not by the silent trap, so that the user is told. The members are assigned
    // after this block, which leaves the old path and picture paired when loading fails.
    try {
        picture = LoadThemeImage(chosen);
    } catch (const Failure &f) {
        // Any file can be typed in; one that is no picture changes nothing.
        platform().messageBox(m_owner,
                              tr("Horavell cannot show this file as a picture:\r\n") + chosen +
                                  QStringLiteral("\r\n\r\n") + f.description,
                              tr("Horavell Image Error"), MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    m_image = chosen;
    m_picture = std::move(picture);
    // The new picture is in place first, because these calls can emit changed() themselves. Going
    // to state 0 keeps the picture but reads the stored text colour again. Scrolling has its own
    // step, so that a failed read here does not keep it switched on.
    trap([&] { SetRandomise(0); });
    trap([&] { SetScroll(0); });
    // Stored at once, without waiting for Save(); the whole file path is the next chooser's start.
    trap([&] { settings().set(Keys::PreviousPathFS, chosen); });
    emit changed();
}

void FullscreenModel::RandomiseTick()
{
    // Drawn one after another here, since the order in which function arguments are evaluated is
    // unspecified.
    const double r1 = random(), r2 = random(), r3 = random();
    const quint32 colour = FullScreen::RandomColour(r1, r2, r3);
    if (colour == m_text) return;
    m_text = colour;
    emit changed();
}

void FullscreenModel::ScrollTick()
{
    // The limit is 150 - 22 = 128: from 67 the digits step down to 128, and the next tick puts
    // them at 3.
    if (PreviewHeight - 22 > m_top)
        ++m_top;
    else
        m_top = 3;
    emit changed();
}
