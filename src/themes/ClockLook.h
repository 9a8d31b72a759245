#pragma once
#include "themes/ThemePicture.h"

#include <QtGlobal>

// What the clock shows now, as the Options dialog's Clock tab copies it. The
// clock window that support's ClockWindow installs is this too, so a room
// above themes reaches it from TheClock() without naming the clock's class.
class ClockLook
{
public:
    // The picture and the text colour (0x00BBGGRR) the clock shows now.
    virtual ThemeImage CurrentPicture() const = 0;
    virtual quint32 CurrentColour() const = 0;

protected:
    ~ClockLook() = default;
};
