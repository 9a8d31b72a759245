#pragma once
#include <QList>
#include <QRect>
#include <QString>

// The full-screen clock's arithmetic, in twips as the screen is measured
// (15 twips to the pixel, 20 to the point), and its few rules.
namespace FullScreen {
inline constexpr int TimeIntervalMs = 1000;
inline constexpr int DefaultRandomiseMs = 100;
inline constexpr int DefaultScrollMs = 50;
inline constexpr double ScrollStepTwips = 40;
// Intervals by speed list position: Slow, Medium, Fast.
inline constexpr int RandomiseMs[3] = {500, 200, 100};
inline constexpr int ScrollMs[3] = {100, 50, 20};
// The Options preview scrolls at 25 ms when Fast.
inline constexpr int PreviewScrollMs[3] = {ScrollMs[0], ScrollMs[1], 25};

// 1 switches an effect on, any other number leaves it off; a text that is no
// number raises Failure.
bool EffectOn(const QString &setting);
// Speed list index 0 (slow), 1 (medium), 2 (fast) to an interval; any other
// value gives the timer's own interval.
int RandomiseInterval(const QString &speed);
int ScrollInterval(const QString &speed);

// The label at load: one font size high, as wide as the screen, centred.
struct LabelBox
{
    double fontPoints;
    double left, top, width, height;
};
LabelBox LabelAtLoad(double screenWidthTwips, double screenHeightTwips);
// The same box when the digits, textWidthTwips wide at its font size, would
// not fit across (a monitor turned upright): the font shrinks until they fill
// 95% of the width, the box is one font size high again and centred.
LabelBox FitAcross(const LabelBox &box, double textWidthTwips, double screenHeightTwips);

// The label's next top: down one step until the top is within 700 twips of
// the bottom edge, then back above the top edge with 400 twips showing.
double NextScrollTop(double top, double labelHeight, double screenHeightTwips);

// Left or top that centres a length inside another.
double Centred(double outer, double inner);

// A colour 0x00BBGGRR from three draws in [0, 1): each channel 0 to 254.
quint32 RandomColour(double r1, double r2, double r3);

// The monitors the full-screen clock covers, its first window's first: the
// one it was opened on (the primary when empty) or, where that one is gone,
// the one that shows most of it, else the nearest; with all, every other
// one after it, each once.
QList<QRect> CoveredMonitors(const QList<QRect> &screens, const QRect &first, bool all);

// Keys that close the window: those that type a character, Enter and Escape
// included; not arrows, function keys, Delete or modifiers alone.
bool ClosesOnKey(int key, const QString &text);
} // namespace FullScreen
