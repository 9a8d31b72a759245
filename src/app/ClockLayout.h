#pragma once
#include <QString>

// The clock's three sizes as fixed numbers. Positions and sizes of the
// children are in the units of the size's logical grid; outer sizes in twips.
enum class ClockSizeKind { Half, Normal, Double, Unknown };

struct SizeSpec
{
    int outerWidth, outerHeight; // twips
    int gridWidth, gridHeight;   // units
    int pictureWidth, pictureHeight;
    double fontFactor, topFactor, leftFactor, iconFactor;
};

inline constexpr int TwipsPerPixel = 15;

// Exact, case-sensitive: anything but the three names is Unknown.
ClockSizeKind SizeKindOf(const QString &size);
// Unknown has no sizes; callers lay nothing out for it.
const SizeSpec &SpecOf(ClockSizeKind kind);

// A stored border setting outside 0 to 9 (a hand edit) as the nearer of the two.
int BorderSetting(int stored);
// Border rule: whether the outline shows and its width in pixels.
bool BorderShown(ClockSizeKind kind, int border);
int BorderWidth(ClockSizeKind kind, int border);

// Alarm icon box, units: bottom-right, 2 units in from both edges.
struct IconBox
{
    double left, top, size;
};
IconBox AlarmIconBox(ClockSizeKind kind);

// Largest left and top that keep a window of the given outer size on the screen.
float MaxLeftOf(int screenWidthPx, int windowWidthTwips);
qint16 MaxTopOf(int screenHeightPx, int windowHeightTwips);
