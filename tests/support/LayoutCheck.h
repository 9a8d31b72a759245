#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QWidget;

// The layout of a window as the user sees it, at whatever scale the test runs:
// every text fits its control in the control's own font, no two sibling
// controls overlap unless the window means them to, and every control lies
// inside its parent. Only visible controls are looked at: bring the window
// into each state worth checking (a hidden label shown, the widest text put
// in, another page selected) and check again.
namespace LayoutCheck {

// What the window means to have, by objectName. A name may hold the
// wildcards * and ? to stand for an indexed family ("picTabbar(*)").
class Allowed
{
public:
    // a and b may overlap, whichever lies in front.
    Allowed &overlap(const QString &a, const QString &b);
    // Any sibling may overlap this one: a picture behind the others, a page
    // over a tab strip.
    Allowed &overlapsAny(const QString &name);
    // Its box may reach past its parent's edge; its text must still show whole.
    Allowed &outsideParent(const QString &name);

    bool overlaps(const QWidget *a, const QWidget *b) const;
    bool outside(const QWidget *w) const;

private:
    QList<std::pair<QString, QString>> m_pairs;
    QStringList m_any;
    QStringList m_outside;
};

// What the Options dialog means: the pages lie over the tabs' feet; the
// previews' pictures, digits and outlines over each other; the Clock tab's
// bars meet at a corner, as the pages' tables place them. The digits' boxes
// may reach past their faces (centred at their least height); their digits
// may not.
extern const Allowed OptionsAllowed;
// What the sync window means: "Synchronized!" may lie over a wide new time.
extern const Allowed SyncAllowed;

// One line per fault, naming the controls and the sizes; empty when the
// window is sound.
QStringList Faults(const QWidget *window, const Allowed &allowed = {});

// The scale the window is shown at, for the test log: device pixel ratio,
// logical DPI and the pixels of the window's font.
QString ScaleLine(const QWidget *window);
} // namespace LayoutCheck

// Fails the test with every fault found, one a line, after the scale.
#define LAYOUT_VERIFY(window, allowed)                                                             \
    do {                                                                                           \
        const QStringList layoutFaults_ = LayoutCheck::Faults(window, allowed);                    \
        QVERIFY2(layoutFaults_.isEmpty(),                                                          \
                 qPrintable(LayoutCheck::ScaleLine(window) + QStringLiteral("\n  ") +              \
                            layoutFaults_.join(QStringLiteral("\n  "))));                          \
    } while (false)
