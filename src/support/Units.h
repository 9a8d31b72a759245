#pragma once
#include <cmath>

// Window positions and the stored position are twips: 1440 to the inch, 15
// to the pixel at 96 dots per inch. Points are 20 twips.
inline constexpr int TwipsPerPixel = 15;
inline constexpr int TwipsPerPoint = 20;

inline int ToPixels(double twips)
{
    return int(std::lround(twips / TwipsPerPixel));
}
