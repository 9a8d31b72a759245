#pragma once
#include "themes/ThemePicture.h"

#include <QByteArray>
#include <QImage>
#include <array>
#include <memory>

// Decoded pixels. Its identity is the object; an empty picture is a null pointer.
using Picture = std::shared_ptr<const QImage>;

// The theme the clock shows: one picture and one text colour (0x00BBGGRR) per
// period, indexed by Period.
struct ThemeSlots
{
    std::array<ThemeImage, 4> pictures{};
    std::array<quint32, 4> colours{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
};
