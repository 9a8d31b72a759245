#pragma once
#include "support/Units.h"

#include <QList>
#include <QRect>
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

// Exact, case-sensitive: anything but the three names is Unknown.
ClockSizeKind SizeKindOf(const QString &size);
// Unknown has no sizes; callers lay nothing out for it.
const SizeSpec &SpecOf(ClockSizeKind kind);

// Border rule: whether the outline shows and its width in pixels.
bool BorderShown(ClockSizeKind kind, int border);
int BorderWidth(ClockSizeKind kind, int border);

// Alarm icon box, units: bottom-right, 2 units in from both edges.
struct IconBox
{
    double left, top, size;
};
IconBox AlarmIconBox(ClockSizeKind kind);

// Largest left and top, twips, that keep a window of the given outer size on
// the monitor (pixels). Wide enough for any desktop.
float MaxLeftOf(const QRect &screen, int windowWidthTwips);
qint32 MaxTopOf(const QRect &screen, int windowHeightTwips);

// The monitor that holds the window's centre; when none does, the one nearest
// to it (the least distance from the centre to the monitor), the earlier in
// the list, primary first, of two as near.
QRect ScreenOf(const QList<QRect> &screens, const QRect &window);
// Whether any part of the window lies on a monitor.
bool OnSomeScreen(const QList<QRect> &screens, const QRect &window);
// The window's top left moved just far enough to lie wholly on the monitor.
QPoint ClampOnto(const QRect &screen, const QRect &window);
// Snapping: the top left (pixels) of a window of the given outer size
// (twips) held inside the monitor by MaxLeftOf and MaxTopOf, in whole pixels.
QPoint SnappedOnto(const QRect &screen, QPoint topLeft, int widthTwips, int heightTwips);
