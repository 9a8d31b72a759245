#pragma once
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <vector>

// Pixel work for the full-screen digits, done by hand rather than through
// QPainter: a scrolling step changes only the pixels along the digits' edges,
// and only code that knows what was shown before can find them.

// The digits at one moment: coverage (Alpha8, covering ink) and colour.
struct DigitsLook
{
    QImage mask;
    QRect ink; // window pixels
    QRgb colour = 0;
};

// What lies behind the digits: the picture where it is shown, else the plain
// colour.
struct Backdrop
{
    QImage picture; // 32 bits a pixel, opaque, as drawn; null: none shown
    QPoint at;      // its top left, window pixels
    QRgb colour = 0;
};

// A row's stretch of pixels whose look differs between two looks; relative
// to the newer look's ink. By the newer coverage: none (the backdrop shows),
// full (the digits' colour) or part (the two blended).
struct ChangeRun
{
    enum Kind : uchar { Bare, Covered, Blended };
    int y, x0, x1; // x1 past the end
    Kind kind;
    int cover = 0; // a blend's coverage, from here in ChangeRuns::cover
};

// The runs, and the coverage the blends need laid out in their order: read
// straight through rather than from the mask's rows, which a step touches
// far apart.
struct ChangeRuns
{
    std::vector<ChangeRun> runs;
    std::vector<uchar> cover;
};

// The runs that differ between two looks. A scroll repeats the same pair of
// masks at the same offset every step until the text changes, so the last
// few answers are kept.
class DigitsChanges
{
public:
    const ChangeRuns &between(const DigitsLook &was, const DigitsLook &now);
    int computed() const { return m_computed; }

private:
    struct Entry
    {
        qint64 wasKey, nowKey;
        QPoint offset;
        bool sameColour;
        ChangeRuns runs;
    };
    std::vector<Entry> m_entries; // newest last
    int m_computed = 0;
};

// Writes the digits of `now` over `behind` into target (32 bits a pixel),
// whose top left is window pixel `origin`: every pixel of now's ink within
// area. Returns the number of pixels written.
qint64 ComposeDigits(QImage &target, QPoint origin, const QRect &area, const Backdrop &behind,
                     const DigitsLook &now);

// The same for a target that holds `was` drawn over the same backdrop: only
// the pixels of either ink whose look differs are written, with the same
// values ComposeDigits gives them.
qint64 UpdateDigits(QImage &target, QPoint origin, const QRect &area, const Backdrop &behind,
                    const DigitsLook &was, const DigitsLook &now, DigitsChanges &changes);
