/*
 * Turns a size name, a border setting and monitor rectangles into the numbers that shape and place
 * a clock window. SizeKindOf reduces the name to a kind, which then picks a table row through
 * SpecOf and a case in the border functions. The placement functions take monitors in pixels and
 * outer sizes in twips, and convert where the two meet. Nothing here keeps state, so each result
 * depends on the arguments alone.
 */
#include "app/ClockLayout.h"

#include <algorithm>
#include <cmath>

namespace {
// Rows stand in the order of ClockSizeKind, because SpecOf uses the kind as index; reorder both
// together. Double doesn't scale evenly: its top factor is 2, its left factor 3.
constexpr SizeSpec Specs[3] = {
    {1252, 315, 82, 20, 83, 20, 0.5, 1.0 / 3, 1.0 / 3, 0.5},
    {2505, 630, 165, 40, 165, 40, 1, 1, 1, 1},
    {5010, 1260, 330, 80, 330, 80, 2, 2, 3, 2},
};
constexpr SizeSpec NoSpec{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
} // namespace

ClockSizeKind SizeKindOf(const QString &size)
{
    if (size == u"Half") return ClockSizeKind::Half;
    if (size == u"Normal") return ClockSizeKind::Normal;
    if (size == u"Double") return ClockSizeKind::Double;
    return ClockSizeKind::Unknown;
}

const SizeSpec &SpecOf(ClockSizeKind kind)
{
    // Unknown has the value 3, one past the last row, so it must be caught before the indexing.
    return kind == ClockSizeKind::Unknown ? NoSpec : Specs[int(kind)];
}

bool BorderShown(ClockSizeKind kind, int border)
{
    switch (kind) {
    case ClockSizeKind::Half:
        // A border of 1 would round to width 0 in BorderWidth, 2 to width 1; hence the outline
        // starts at 2.
        return border > 1;
    case ClockSizeKind::Normal:
        return border > 0;
    case ClockSizeKind::Double:
        return true; // width 1 when the setting is 0
    case ClockSizeKind::Unknown:
        break;
    }
    return false;
}

int BorderWidth(ClockSizeKind kind, int border)
{
    switch (kind) {
    case ClockSizeKind::Half:
        return int(std::nearbyint(border / 3.0)); // halves to even
    case ClockSizeKind::Normal:
        return border;
    case ClockSizeKind::Double:
        return border > 0 ? 3 * border : 1;
    case ClockSizeKind::Unknown:
        break;
    }
    return 0;
}

IconBox AlarmIconBox(ClockSizeKind kind)
{
    const SizeSpec &s = SpecOf(kind);
    const double size = 12 * s.iconFactor;
    // For Normal the size is 12, so left is 165 - 12 - 2 = 151 and top 40 - 12 - 2 = 26.
    return {s.gridWidth - size - 2, s.gridHeight - size - 2, size};
}

float MaxLeftOf(const QRect &screen, int windowWidthTwips)
{
    return float(double(screen.x() + screen.width()) * TwipsPerPixel - windowWidthTwips);
}

qint32 MaxTopOf(const QRect &screen, int windowHeightTwips)
{
    return qint32(
        std::nearbyint(double(screen.y() + screen.height()) * TwipsPerPixel - windowHeightTwips));
}

namespace {
// Squared, in pixels: no root taken to compare two.
qint64 DistanceSquared(const QRect &r, QPoint p)
{
    // Zero while the point is within the span, else the gap: for pixels 0 to 1919 and x = 2000 it
    // is 81.
    const qint64 dx = qMax(0, qMax(r.left() - p.x(), p.x() - r.right()));
    const qint64 dy = qMax(0, qMax(r.top() - p.y(), p.y() - r.bottom()));
    return dx * dx + dy * dy;
}
} // namespace

QRect ScreenOf(const QList<QRect> &screens, const QRect &window)
{
    const QPoint centre = window.center();
    QRect nearest = screens.value(0);
    qint64 best = -1;
    for (const QRect &s : screens) {
        const qint64 d = DistanceSquared(s, centre);
        // Strictly less, so the earlier of two equally near monitors stays. A monitor holding the
        // centre has distance 0 and can't be beaten.
        if (best < 0 || d < best) {
            best = d;
            nearest = s;
        }
    }
    return nearest;
}

bool OnSomeScreen(const QList<QRect> &screens, const QRect &window)
{
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QRect &s) { return s.intersects(window); });
}

QPoint ClampOnto(const QRect &screen, const QRect &window)
{
    // The outer qMax wins: a window 2000 wide on pixels 0 to 1919 gets min -80, then 0, so its
    // left edge stays visible.
    const int left = qMax(screen.left(), qMin(window.left(), screen.right() + 1 - window.width()));
    const int top = qMax(screen.top(), qMin(window.top(), screen.bottom() + 1 - window.height()));
    return {left, top};
}

QPoint SnappedOnto(const QRect &screen, QPoint topLeft, int widthTwips, int heightTwips)
{
    const float maxLeft = MaxLeftOf(screen, widthTwips);
    const qint32 maxTop = MaxTopOf(screen, heightTwips);
    int left = topLeft.x();
    int top = topLeft.y();
    // Both sides are rounded to float alike, so a window exactly at the limit isn't moved. The
    // floor keeps whole pixels on the inner side for negative coordinates too, where a plain cast
    // would round towards the edge.
    if (float(left * TwipsPerPixel) > maxLeft)
        left = int(std::floor(maxLeft / TwipsPerPixel));
    else if (left < screen.left())
        left = screen.left();
    if (float(top * TwipsPerPixel) > maxTop)
        top = int(std::floor(double(maxTop) / TwipsPerPixel));
    else if (top < screen.top())
        top = screen.top();
    return {left, top};
}
