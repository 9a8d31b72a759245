/*
 * Works out window positions from rectangles alone, moving nothing itself. CentredClearOf first
 * tries CentredOver with the monitor as owner, and turns to Beside only when that spot would
 * overlap the rectangle to avoid. The clamping to the monitor is done by keptIn, one axis at a
 * time.
 */
#include "support/BoxPlacement.h"

#include <algorithm>

namespace BoxPlacement {
namespace {
// The start of a span of length size on [low, low + room): from wanted,
// moved inside; at low when it is longer than the room.
int keptIn(int wanted, int size, int low, int room)
{
    // The outer max lets low win. With low 0 and room 1000, a size of 300 wanted at 900 moves to
    // 700; a size of 1200 gives -200 from the min and so starts at 0.
    return std::max(low, std::min(wanted, low + room - size));
}

QPoint keptOn(QPoint at, const QSize &box, const QRect &monitor)
{
    return {keptIn(at.x(), box.width(), monitor.left(), monitor.width()),
            keptIn(at.y(), box.height(), monitor.top(), monitor.height())};
}
} // namespace

QPoint CentredOver(const QRect &owner, const QSize &box, const QRect &monitor)
{
    const QPoint centre = owner.topLeft() + QPoint(owner.width() / 2, owner.height() / 2);
    return keptOn(centre - QPoint(box.width() / 2, box.height() / 2), box, monitor);
}

QPoint Beside(const QRect &owner, const QSize &box, const QRect &monitor)
{
    // Edges are summed from position and size, because QRect's bottom() and right() lie one pixel
    // short of them.
    const int below = monitor.top() + monitor.height() - (owner.top() + owner.height());
    const int above = owner.top() - monitor.top();
    const int right = monitor.left() + monitor.width() - (owner.left() + owner.width());
    const int left = owner.left() - monitor.left();
    const int acrossX = keptIn(owner.left() + (owner.width() - box.width()) / 2, box.width(),
                               monitor.left(), monitor.width());
    const int acrossY = keptIn(owner.top() + (owner.height() - box.height()) / 2, box.height(),
                               monitor.top(), monitor.height());
    // An exact fit counts: the box then touches owner without overlapping it.
    if (below >= box.height()) return {acrossX, owner.top() + owner.height()};
    if (above >= box.height()) return {acrossX, owner.top() - box.height()};
    if (right >= box.width()) return {owner.left() + owner.width(), acrossY};
    if (left >= box.width()) return {owner.left() - box.width(), acrossY};
    // Room nowhere: on the monitor, on the side with more room.
    return {acrossX,
            keptIn(below >= above ? owner.top() + owner.height() : owner.top() - box.height(),
                   box.height(), monitor.top(), monitor.height())};
}

QPoint CentredClearOf(const QRect &avoid, const QSize &box, const QRect &monitor)
{
    const QPoint centred = CentredOver(monitor, box, monitor);
    if (avoid.isEmpty() || !QRect(centred, box).intersects(avoid)) return centred;
    return Beside(avoid, box, monitor);
}
} // namespace BoxPlacement
