#include "fullscreen/FullScreenElements.h"

#include "themes/ClockFace.h"
#include "support/Units.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <algorithm>
#include <cstdlib>
#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#endif

namespace {

// The smallest rectangle holding every pixel with some coverage.
QRect InkBounds(const QImage &img)
{
    const int w = img.width(), h = img.height();
    int top = h, bottom = -1, left = w, right = -1;
    for (int y = 0; y < h; ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(img.constScanLine(y));
        int first = 0;
        while (first < w && !line[first])
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        while (!line[last])
            --last;
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, first);
        right = std::max(right, last);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// An image for the picture's pixels, on huge pages where the system offers
// them: a scrolling step reads a few pixels from each of a hundred rows or
// more, and on small pages each row costs a page-table walk of its own.
QImage LargePageImage(QSize size)
{
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    constexpr size_t Huge = size_t(2) << 20;
    const qsizetype stride = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(stride) * size_t(size.height());
    const size_t rounded = (bytes + Huge - 1) / Huge * Huge;
    if (void *data = std::aligned_alloc(Huge, rounded)) {
        madvise(data, rounded, MADV_HUGEPAGE);
        return QImage(static_cast<uchar *>(data), size.width(), size.height(), stride,
                      QImage::Format_ARGB32_Premultiplied, std::free, data);
    }
#endif
    return QImage(size, QImage::Format_ARGB32_Premultiplied);
}
} // namespace

QFont FullScreenFont(double points)
{
    QFont f = DigitsFace();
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
    return QRect(ToPixels(m_left), ToPixels(m_top), ToPixels(m_width), ToPixels(m_height));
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
    const QSize box = boxPixels().size();
    if (m_text.isEmpty() || box.isEmpty())
        return;
    // The scratch image is kept: a new one a second would be fresh pages to
    // fault in each time.
    if (m_scratch.size() != box)
        m_scratch = QImage(box, QImage::Format_ARGB32_Premultiplied);
    m_scratch.fill(Qt::transparent);
    {
        QPainter p(&m_scratch);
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
    m_ink = InkBounds(m_scratch);
    if (m_ink.isEmpty())
        return;
    // A new image each time, never written over: the window keeps the last
    // one it drew to find what a change alters.
    m_mask = QImage(m_ink.size(), QImage::Format_Alpha8);
    for (int y = 0; y < m_ink.height(); ++y) {
        const auto *from = reinterpret_cast<const quint32 *>(m_scratch.constScanLine(m_ink.top() + y))
                           + m_ink.left();
        uchar *to = m_mask.scanLine(y);
        for (int x = 0; x < m_ink.width(); ++x)
            to[x] = uchar(qAlpha(from[x]));
    }
}

FullScreenPicture::FullScreenPicture(QObject *parent) : QObject(parent) {}

void FullScreenPicture::setPicture(Picture picture)
{
    const QSize whole = picture ? picture->size() : QSize();
    setPicture(PicturePart{std::move(picture), whole, QPoint()});
}

void FullScreenPicture::setPicture(const PicturePart &part)
{
    if (part.image == m_picture)
        return;
    const QRect before = m_visible ? boxPixels() : QRect();
    m_picture = part.image;
    m_pixmap = QPixmap();
    m_flat = QImage();
    m_whole = QSize();
    m_partAt = QPoint();
    if (m_picture && !m_picture->isNull()) {
        m_pixmap = QPixmap::fromImage(*m_picture);
        m_whole = part.whole;
        m_partAt = part.at;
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

double FullScreenPicture::Width() const { return m_whole.width() * double(TwipsPerPixel); }
double FullScreenPicture::Height() const { return m_whole.height() * double(TwipsPerPixel); }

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
    return QRect(QPoint(ToPixels(m_left), ToPixels(m_top)) + m_partAt, m_pixmap.size());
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

Backdrop FullScreenPicture::backdrop(QRgb plain) const
{
    Backdrop b;
    b.colour = plain;
    if (!m_visible || m_pixmap.isNull())
        return b;
    // Exactly what drawPixmap leaves over the plain colour, alpha 255: the
    // pixmap's own pixels when it is opaque, else it drawn over that colour.
    if (m_flat.isNull() || (m_pixmap.hasAlphaChannel() && m_flatOver != plain)) {
        m_flat = LargePageImage(m_pixmap.size());
        if (m_pixmap.hasAlphaChannel())
            m_flat.fill(QColor::fromRgb(plain));
        QPainter p(&m_flat);
        if (!m_pixmap.hasAlphaChannel())
            p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawPixmap(0, 0, m_pixmap);
        m_flatOver = plain;
    }
    b.picture = m_flat;
    b.at = boxPixels().topLeft();
    return b;
}
