/*
 * A widget of one flat colour; setting a different colour schedules its repaint.
 */
#include "settings/options/FullscreenPreview.h"

#include "support/Colours.h"

#include <QPaintEvent>
#include <QPainter>

FilledShape::FilledShape(QWidget *parent) : QWidget(parent)
{
    // paintEvent covers the exposed area itself, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FilledShape::setColour(quint32 colour)
{
    if (colour == m_colour) return;
    m_colour = colour;
    update();
}

void FilledShape::paintEvent(QPaintEvent *event)
{
    QPainter(this).fillRect(event->rect(), ToQColor(m_colour));
}
