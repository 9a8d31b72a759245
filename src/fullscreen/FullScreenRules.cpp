/*
 * Works out sizes, positions, intervals, colours and the choice of monitors from the arguments
 * alone, keeping no state between calls. LabelAtLoad gives the label's starting box, FitAcross
 * shrinks it if the text is too wide, and NextScrollTop then moves its top step by step. An
 * unusable speed text falls back to a default, while EffectOn raises an error.
 */
#include "fullscreen/FullScreenRules.h"

#include "support/Conversions.h"
#include "support/Failure.h"

#include <Qt>

namespace FullScreen {
namespace {
// The stored text as a number, compared as a number compares ("1", " 1", "1.0").
bool numberIs(const QString &text, double value)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v == value;
}

// A speed of " 2.0" picks table[2]; "1.5", "3" or an empty text matches no index and gives the
// fallback.
int bySpeed(const QString &speed, const int (&table)[3], int fallback)
{
    for (int i = 0; i < 3; ++i)
        if (numberIs(speed, i)) return table[i];
    return fallback;
}
} // namespace

bool EffectOn(const QString &setting)
{
    // Compared as a number compares: a text that is no number cannot be.
    const QString t = setting.trimmed();
    if (t.startsWith(u'&')) return Convert::toInt32(t) == 1;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        raise(Err::TypeMismatch, QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Type mismatch")));
    return v == 1;
}

int RandomiseInterval(const QString &speed)
{
    return bySpeed(speed, RandomiseMs, DefaultRandomiseMs);
}

int ScrollInterval(const QString &speed)
{
    return bySpeed(speed, ScrollMs, DefaultScrollMs);
}

LabelBox LabelAtLoad(double screenWidthTwips, double screenHeightTwips)
{
    LabelBox b{};
    b.fontPoints = screenHeightTwips / 96;
    b.width = screenWidthTwips;
    b.height = b.fontPoints * 20;
    b.left = Centred(screenWidthTwips, b.width);
    b.top = Centred(screenHeightTwips, b.height);
    return b;
}

LabelBox FitAcross(const LabelBox &box, double textWidthTwips, double screenHeightTwips)
{
    if (textWidthTwips <= box.width) return box;
    LabelBox b = box;
    // Text width grows in step with font size, so one ratio is enough: 300 points with 30000 twips
    // of text in a box 16200 wide give 153.9 points.
    b.fontPoints = box.fontPoints * box.width * 0.95 / textWidthTwips;
    b.height = b.fontPoints * 20;
    b.top = Centred(screenHeightTwips, b.height);
    return b;
}

double NextScrollTop(double top, double labelHeight, double screenHeightTwips)
{
    // On a screen 16200 high the limit is 15500: a top of 15480 goes to 15520, and from there a
    // label 3375 high jumps to -2975.
    if (screenHeightTwips - 700 > top) return top + ScrollStepTwips;
    return 400 - labelHeight;
}

double Centred(double outer, double inner)
{
    return outer / 2 - inner / 2;
}

quint32 RandomColour(double r1, double r2, double r3)
{
    auto channel = [](double r) { return quint32(int(r * 255)) & 0xFF; };
    return channel(r1) | channel(r2) << 8 | channel(r3) << 16;
}

QList<QRect> CoveredMonitors(const QList<QRect> &screens, const QRect &first, bool all)
{
    if (screens.isEmpty()) return {first};
    QRect lead = screens.constFirst();
    if (!first.isEmpty() && !screens.contains(first)) {
        auto shared = [&](const QRect &s) {
            const QRect r = s & first;
            return qint64(r.width()) * r.height();
        };
        auto distance = [&](const QRect &s) {
            return (s.center() - first.center()).manhattanLength();
        };
        // Strict comparisons keep the earlier screen on a tie. Distance counts only while the lead
        // shares no pixel with first, so any overlap beats nearness.
        for (const QRect &s : screens)
            if (shared(s) > shared(lead) || (shared(lead) == 0 && distance(s) < distance(lead)))
                lead = s;
    } else if (!first.isEmpty()) {
        lead = first;
    }
    QList<QRect> covered{lead};
    if (all)
        for (const QRect &s : screens)
            if (!covered.contains(s)) covered << s;
    return covered;
}

bool ClosesOnKey(int key, const QString &text)
{
    // The empty test comes first because front() needs a character. Enter and Escape carry control
    // characters as their text and so reach the final true.
    if (text.isEmpty() || key == Qt::Key_Delete) return false;
    const char16_t c = text.front().unicode();
    // Delete, and the private-use codes some systems give function keys.
    if (c == 0x7F || (c >= 0xF700 && c <= 0xF8FF)) return false;
    return true;
}
} // namespace FullScreen
