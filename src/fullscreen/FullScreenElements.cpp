#include "fullscreen/FullScreenElements.h"

#include "app/ClockLayout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <vector>

namespace {
int toPixels(double twips) { return int(std::lround(twips / TwipsPerPixel)); }

// The digits' own rectangles: one per run of columns that hold a visible
// pixel, each as high as its pixels reach. Gaps between the digits and above
// and below them are left out.
QList<QRect> inkParts(const QImage &img)
{
    const int w = img.width(), h = img.height();
    std::vector<char> used(size_t(w), 0);
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            used[size_t(x)] |= line[x] != 0;
    }
    QList<QRect> parts;
    for (int x = 0; x < w;) {
        if (!used[size_t(x)]) {
            ++x;
            continue;
        }
        const int left = x;
        while (x < w && used[size_t(x)])
            ++x;
        int top = h, bottom = -1;
        for (int y = 0; y < h; ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(img.constScanLine(y));
            for (int i = left; i < x; ++i) {
                if (line[i]) {
                    top = std::min(top, y);
                    bottom = y;
                    break;
                }
            }
        }
        parts.append(QRect(left, top, x - left, bottom - top + 1));
    }
    return parts;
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
    emit changed(before | inkPixels());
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
    emit changed(before | inkPixels());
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
    emit changed(before | inkPixels());
}

void FullScreenLabel::setTop(double top)
{
    const QRect before = inkPixels();
    const int oldY = boxPixels().y();
    m_top = top;
    const int dy = boxPixels().y() - oldY;
    if (dy == 0 || before.isEmpty())
        return;
    const QRect after = inkPixels();
    if (dy > 0 && before.intersects(after))
        emit moved(before | after, dy);
    else
        emit changed(QRegion(before) | after);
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
    m_parts.clear();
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
    m_parts = inkParts(full);
    for (const QRect &part : m_parts)
        m_ink |= part;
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
    if (!ink.intersects(area))
        return;
    // Digit by digit, so the gaps between them are not blended for nothing.
    const QPoint box = boxPixels().topLeft();
    for (const QRect &part : m_parts) {
        const QRect target = part.translated(box) & area;
        if (!target.isEmpty())
            p.drawImage(target.topLeft(), m_digits, target.translated(-ink.topLeft()));
    }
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
