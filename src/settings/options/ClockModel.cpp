#include "settings/options/ClockModel.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/ClockWindow.h"
#include "support/Conversions.h"
#include "support/Failure.h"
#include "support/Trap.h"
#include "themes/ClockFace.h"
#include "themes/ClockLook.h"

#include <QImage>
#include <cmath>

namespace {
// Halves to the even whole number.
int even(double v)
{
    return int(std::nearbyint(v));
}

void outOfRange()
{
    raise(Err::InvalidProperty,
          QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Invalid property value")));
}
} // namespace

QSizeF ClockModel::boxSize() const
{
    return DigitsBoxSize(points);
}

void ClockModel::SetSize(int n)
{
    if (n < 10 || n > 30) outOfRange();
    if (n == size) return;
    size = n;
    sizeHandling();
    emit changed();
}

void ClockModel::sizeHandling()
{
    // The box is placed with a provisional height first; the next vertical
    // move places it with the true one.
    const double provisional = size * 1.5 + 1;
    box.setY(top - provisional / 2);
    points = size;
    setTopRange();
}

void ClockModel::setTopRange()
{
    const double h = boxSize().height();
    topMin = even(h / 2 / 1.5);
    topMax = even(40 - h / 2 / 1.5);
    // A value outside the new range is moved into it, which is a change.
    const int clamped = qBound(topMin, top, topMax);
    if (clamped != top) {
        top = clamped;
        box.setY(top - h / 2);
    }
}

void ClockModel::SetLeft(int x)
{
    if (x < 0 || x > 165) outOfRange();
    if (x == left) return;
    left = x;
    box.setX(x - boxSize().width() / 2);
    emit changed();
}

void ClockModel::SetTop(int y)
{
    if (y < topMin || y > topMax) outOfRange();
    if (y == top) return;
    top = y;
    box.setY(y - boxSize().height() / 2);
    emit changed();
}

void ClockModel::SetBorder(int b)
{
    if (b < 0 || b > 9) outOfRange();
    if (b == border) return;
    border = b;
    borderShown = b != 0;
    emit changed();
}

void ClockModel::ResetPosition()
{
    // The digits go back to the centre whatever the size, also where a bar
    // already stands at its default and so would run no handling of its own.
    SetTop(20);
    SetLeft(83);
    box = QPointF(left - boxSize().width() / 2, top - boxSize().height() / 2);
    emit changed();
}

void ClockModel::ResetFont()
{
    SetSize(22);
}
void ClockModel::ResetBorder()
{
    SetBorder(1);
}

void ClockModel::TakeClockLook()
{
    if (const auto *clock = dynamic_cast<const ClockLook *>(TheClock())) {
        picture = clock->CurrentPicture();
        colour = clock->CurrentColour();
        emit changed();
    }
}

void ClockModel::Load(Trap &trap, double previewPoints, const QPointF &previewAt)
{
    trap([&] { points = previewPoints; });
    trap([&] { SetSize(even(previewPoints)); });
    trap([&] { box = previewAt; });
    trap([&] { SetLeft(Read::OptionsScrollLeft.read()); });
    trap([&] { SetTop(settings().get(Keys::ClockScrollTop)); });
    trap([&] { TakeClockLook(); });
    trap([&] { SetBorder(Read::ClockBorder.read()); });
    emit changed();
}

void ClockModel::Save(Trap &trap)
{
    // The clock lays itself out again once OK has set it all.
    trap([&] { settings().set(Keys::ClockFontSize, points); });
    trap([&] { settings().set(Keys::ClockFontLeft, box.x()); });
    trap([&] { settings().set(Keys::ClockFontTop, box.y()); });
    trap([&] { settings().set(Keys::ClockScrollLeft, left); });
    trap([&] { settings().set(Keys::ClockScrollTop, top); });
    trap([&] { settings().set(Keys::ClockBorder, border); });
}
