#pragma once
#include <QString>

// What plays the alarm: in a module of its own, loaded at the first sound,
// so a clock that never rings maps no audio libraries.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Starts the file and returns at once; a sound still playing is cut off.
    // repeat: played over and over until stopped.
    virtual void play(const QString &file, bool repeat) = 0;
    virtual void stop() = 0;
};

// The module's one entry point, looked up by name.
using MakeSoundPlayer = SoundPlayer *(*)();
inline constexpr const char *MakeSoundPlayerSymbol = "horavell_make_sound_player";
