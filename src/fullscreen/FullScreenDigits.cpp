/*
 * Lays a text out as one ink rectangle per character, then puts cached white glyph images together
 * into a single coloured pixmap. setText rebuilds the cells and paints; setColour paints again
 * over the same cells. The glyph cache holds images of one font at a time, so it is emptied on a
 * font change before anything is measured or drawn.
 */
#include "fullscreen/FullScreenDigits.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {
// The smallest rectangle holding every pixel with some coverage.
QRect InkBounds(const QImage &alpha)
{
    int top = alpha.height(), bottom = -1, left = alpha.width(), right = -1;
    for (int y = 0; y < alpha.height(); ++y) {
        const uchar *line = alpha.constScanLine(y);
        const uchar *end = line + alpha.width();
        const uchar *first = std::find_if(line, end, [](uchar a) { return a != 0; });
        if (first == end) continue;
        // The reverse search ends one past the last covered pixel: with ink in columns 3 to 6,
        // last - line is 7 and right becomes 6.
        const uchar *last =
            std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(first),
                         [](uchar a) { return a != 0; })
                .base();
        top = std::min(top, y);
        bottom = y;
        left = std::min(left, int(first - line));
        right = std::max(right, int(last - line) - 1);
    }
    return bottom < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}
} // namespace

bool FullScreenDigits::setText(const QString &text, const QFont &font, QSize box)
{
    if (text == m_text && font == m_font && box == m_box) return false;
    const bool newFont = font != m_font;
    if (newFont) m_glyphs.clear();
    m_text = text;
    m_font = font;
    m_box = box;
    const QList<Cell> before = m_cells;
    m_cells.clear();
    m_ink = QRect();
    const QFontMetricsF fm(font);
    const double left = (box.width() - fm.horizontalAdvance(text)) / 2;
    // Centres the capitals, not the line height: in a box 100 high with capitals of 70 the
    // baseline lands at 85, leaving 15 above and below.
    const int baseline = int(std::lround((box.height() + fm.capHeight()) / 2));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Whole pixels, so a character looks the same wherever it stands.
        const QPoint pen(int(std::lround(left + fm.horizontalAdvance(text.left(i)))), baseline);
        // The reference points into the hash, where a later insert may move the entries, so it is
        // used up within this pass.
        const Glyph &g = glyph(text[i]);
        const QRect ink = g.coverage.isNull() ? QRect() : QRect(pen + g.at, g.coverage.size());
        m_cells.append({text[i], ink});
        m_ink |= ink;
    }
    paint();
    // A new font counts as a change even when the ink rectangles agree, since the shapes inside
    // them may differ.
    return newFont || m_cells != before;
}

bool FullScreenDigits::setColour(const QColor &colour)
{
    if (colour == m_colour) return false;
    m_colour = colour;
    paint();
    return true;
}

const FullScreenDigits::Glyph &FullScreenDigits::glyph(QChar c)
{
    if (auto found = m_glyphs.constFind(c); found != m_glyphs.cend()) return *found;
    const QFontMetrics fm(m_font);
    // Room all round: bold and slanted faces reach past their advance.
    const int margin = fm.height();
    QImage scratch(fm.horizontalAdvance(c) + 2 * margin, fm.height() + 2 * margin,
                   QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    const QPoint pen(margin, margin + fm.ascent());
    {
        QPainter p(&scratch);
        p.setFont(m_font);
        p.setPen(Qt::white);
        p.drawText(pen, QString(c));
    }
    Glyph g;
    const QRect bounds = InkBounds(scratch.convertToFormat(QImage::Format_Alpha8));
    if (!bounds.isEmpty()) {
        g.coverage = scratch.copy(bounds);
        // With the pen at (120, 215) and ink from (126, 143), at is (6, -72): a negative y lies
        // above the baseline.
        g.at = bounds.topLeft() - pen;
    }
    return *m_glyphs.insert(c, g);
}

void FullScreenDigits::paint()
{
    m_pixmap = QPixmap();
    // No ink leaves a null pixmap; this also covers setColour called before any text is set.
    if (m_ink.isEmpty()) return;
    QImage digits(m_ink.size(), QImage::Format_ARGB32_Premultiplied);
    digits.fill(Qt::transparent);
    QPainter p(&digits);
    for (const Cell &cell : std::as_const(m_cells))
        if (!cell.ink.isEmpty())
            p.drawImage(cell.ink.topLeft() - m_ink.topLeft(), glyph(cell.character).coverage);
    // White coverage to the colour, keeping the coverage.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(digits.rect(), m_colour);
    p.end();
    m_pixmap = QPixmap::fromImage(std::move(digits));
}
