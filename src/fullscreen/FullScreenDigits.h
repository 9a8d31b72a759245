#pragma once
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

// The full-screen digits as they are drawn. Glyphs this large are too big for
// Qt's glyph cache, so each character is rendered once per font and kept; a
// text is put together from them, and coloured once per text and colour.
class FullScreenDigits
{
public:
    // Where one character's ink lies, relative to the box.
    struct Cell
    {
        QChar character;
        QRect ink;
        bool operator==(const Cell &) const = default;
    };

    // The text centred across a box of the given size, and down as well: the
    // box is one font size high, and faces whose ascent exceeds that would
    // lose their feet if hung from its top. Returns whether the digits'
    // shape changed.
    bool setText(const QString &text, const QFont &font, QSize box);
    // Returns whether the colour changed.
    bool setColour(const QColor &colour);

    // The rectangle the digits cover, relative to the box; empty for none.
    QRect ink() const { return m_ink; }
    const QList<Cell> &cells() const { return m_cells; }
    // The digits in their colour over transparency, covering ink().
    const QPixmap &pixmap() const { return m_pixmap; }

private:
    struct Glyph
    {
        QImage coverage; // white, premultiplied; empty for a blank
        QPoint at;       // its top left from the pen position on the baseline
    };
    const Glyph &glyph(QChar c);
    void paint();

    QString m_text;
    QFont m_font;
    QSize m_box;
    QColor m_colour = Qt::white;
    QHash<QChar, Glyph> m_glyphs; // for m_font
    QList<Cell> m_cells;
    QRect m_ink;
    QPixmap m_pixmap;
};
