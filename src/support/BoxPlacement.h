#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the program's boxes and dialogs open. Every rectangle is a window
// with its frame; the answer is the top left of the framed window, kept on
// the monitor as far as the window fits there.
namespace BoxPlacement {
// Centred on owner.
QPoint CentredOver(const QRect &owner, const QSize &box, const QRect &monitor);
// Next to owner and clear of it: below it when the monitor has room there,
// else above it, else beside it; centred on it the other way.
QPoint Beside(const QRect &owner, const QSize &box, const QRect &monitor);
// Centred on the monitor, or beside avoid when the centre would cover it.
QPoint CentredClearOf(const QRect &avoid, const QSize &box, const QRect &monitor);
} // namespace BoxPlacement
