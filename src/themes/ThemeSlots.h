#pragma once
#include <QImage>
#include <array>
#include <memory>

// A loaded picture. Its identity is the object: a new theme brings new
// objects, so the clock knows to redraw; an empty picture is a null pointer.
using Picture = std::shared_ptr<const QImage>;

// The theme the clock shows: one picture and one text colour (0x00BBGGRR) per
// period, indexed by Period.
struct ThemeSlots
{
    std::array<Picture, 4> pictures{};
    std::array<quint32, 4> colours{0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
};
