#include "fullscreen/FullScreenElements.h"

#include "app/ClockLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace {
int toPixels(double twips) { return int(std::lround(twips / TwipsPerPixel)); }

// The smallest rectangle holding every pixel that is not fully transparent.
QRect opaqueBounds(const QImage &img)
{
    int top = img.height(), bottom = -1, left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(img.constScanLine(y));
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x) {
            if (line[x]) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (first < 0)
            continue;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    if (bottom < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

QFont FullScreenFont(double points)
{
    QFont f;
    f.setFamilies({QStringLiteral("OCR A Extended"), QStringLiteral("OCRA"),
                   QStringLiteral("OCR A"), QStringLiteral("Monospace")});
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    f.setPixelSize(std::max(1, int(std::lround(points * 96 / 72))));
    return f;
}

FullScreenLabel::FullScreenLabel(QObject *parent) : QObject(parent) {}

void FullScreenLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    const QRect before = inkPixels();
    m_text = text;
    render();
    emit changed(QRegion(before) | inkPixels());
}

void FullScreenLabel::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    recolour();
    emit changed(inkPixels());
}

void FullScreenLabel::setFontSize(double points)
{
    const QRect before = inkPixels();
    m_points = points;
    m_font = FullScreenFont(points);
    render();
    emit changed(QRegion(before) | inkPixels());
}

void FullScreenLabel::setGeometryTwips(double left, double top, double width, double height)
{
    const QRect before = inkPixels();
    const QSize oldSize = boxPixels().size();
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (boxPixels().size() != oldSize)
        render();
    emit changed(QRegion(before) | inkPixels());
}

void FullScreenLabel::setTop(double top)
{
    const QRect before = inkPixels();
    const int oldY = boxPixels().y();
    m_top = top;
    if (boxPixels().y() == oldY)
        return;
    emit changed(QRegion(before) | inkPixels());
}

QRect FullScreenLabel::boxPixels() const
{
    return QRect(toPixels(m_left), toPixels(m_top), toPixels(m_width), toPixels(m_height));
}

QRect FullScreenLabel::inkPixels() const
{
    if (m_ink.isEmpty())
        return {};
    return m_ink.translated(boxPixels().topLeft());
}

void FullScreenLabel::render()
{
    // Drawing glyphs this large is slow (they are too big for the glyph cache),
    // so it happens once per text; moves and colours reuse the result.
    m_ink = QRect();
    m_mask = QImage();
    m_digits = QImage();
    const QSize box = boxPixels().size();
    if (m_text.isEmpty() || box.isEmpty())
        return;
    QImage full(box, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        QPainter p(&full);
        p.setFont(m_font);
        p.setPen(Qt::white);
        // Centred across like the label's text. Down, the digits are centred
        // in the box rather than hung from its top: the box is one font size
        // high, and faces whose ascent exceeds that would lose their feet.
        const QFontMetricsF fm(m_font);
        const double x = (box.width() - fm.horizontalAdvance(m_text)) / 2;
        const double baseline = (box.height() + fm.capHeight()) / 2;
        p.drawText(QPointF(x, std::round(baseline)), m_text);
    }
    m_ink = opaqueBounds(full);
    if (m_ink.isEmpty())
        return;
    m_mask = full.copy(m_ink);
    recolour();
}

void FullScreenLabel::recolour()
{
    if (m_mask.isNull())
        return;
    m_digits = QImage(m_mask.size(), QImage::Format_ARGB32_Premultiplied);
    m_digits.fill(m_color);
    QPainter p(&m_digits);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, m_mask);
}

void FullScreenLabel::paint(QPainter &p, const QRect &area) const
{
    const QRect ink = inkPixels();
    const QRect target = ink & area;
    if (target.isEmpty())
        return;
    p.drawImage(target.topLeft(), m_digits, target.translated(-ink.topLeft()));
}

FullScreenPicture::FullScreenPicture(QObject *parent) : QObject(parent) {}

void FullScreenPicture::setPicture(Picture picture)
{
    if (picture == m_picture)
        return;
    const QRect before = m_visible ? boxPixels() : QRect();
    m_picture = std::move(picture);
    m_pixmap = QPixmap();
    if (m_picture && !m_picture->isNull()) {
        m_pixmap = QPixmap::fromImage(*m_picture);
        ++m_made;
    }
    emit changed(QRegion(before) | (m_visible ? boxPixels() : QRect()));
}

void FullScreenPicture::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit changed(boxPixels());
}

double FullScreenPicture::Width() const { return m_pixmap.width() * double(TwipsPerPixel); }
double FullScreenPicture::Height() const { return m_pixmap.height() * double(TwipsPerPixel); }

void FullScreenPicture::moveTwips(double left, double top)
{
    const QRect before = boxPixels();
    m_left = left;
    m_top = top;
    if (m_visible)
        emit changed(QRegion(before) | boxPixels());
}

QRect FullScreenPicture::boxPixels() const
{
    return QRect(QPoint(toPixels(m_left), toPixels(m_top)), m_pixmap.size());
}

void FullScreenPicture::paint(QPainter &p, const QRect &area) const
{
    if (!m_visible || m_pixmap.isNull())
        return;
    const QRect box = boxPixels();
    const QRect target = box & area;
    if (target.isEmpty())
        return;
    p.drawPixmap(target.topLeft(), m_pixmap, target.translated(-box.topLeft()));
}
