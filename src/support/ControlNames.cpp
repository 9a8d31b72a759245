#include "support/ControlNames.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAccessible>
#include <QLabel>
#include <QWidget>
#include <limits>

namespace Controls {
namespace {
// A scroll area's own bars and views are named and reached through the area.
bool insideScrollArea(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(p)) return true;
    return false;
}

bool hasLetters(const QString &text)
{
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

bool isBuddy(const QWidget *w)
{
    for (const QLabel *l : w->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == w) return true;
    return false;
}

// The label a user reads as the control's caption: the nearest one ending on
// its left in its row, or else the one just above it, aligned closest.
QLabel *labelBeside(const QWidget *w)
{
    const QRect c = w->geometry();
    QLabel *left = nullptr, *above = nullptr;
    int leftGap = std::numeric_limits<int>::max(), aboveKey = leftGap;
    for (QLabel *l : w->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (l->isHidden() || l->buddy() || !hasLetters(l->text())) continue;
        const QRect r = l->geometry();
        const bool sameRow = r.center().y() >= c.top() && r.center().y() <= c.bottom();
        if (sameRow && r.right() <= c.left() + 2) {
            const int gap = c.left() - r.right();
            if (gap < 80 && gap < leftGap) left = l, leftGap = gap;
        } else if (r.bottom() <= c.top() + 2 && c.top() - r.bottom() <= 12 &&
                   r.left() < c.right() && r.right() > c.left()) {
            const int key = qAbs(r.left() - c.left());
            if (key < aboveKey) above = l, aboveKey = key;
        }
    }
    return left ? left : above;
}

QString captionOf(const QLabel *l)
{
    QString text = l->text();
    text.remove(u'&');
    text = text.trimmed();
    if (text.endsWith(u':')) text.chop(1);
    return text;
}
} // namespace

void NameControls(QWidget &window)
{
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (w->isWindow() || w->window() != &window || insideScrollArea(w, &window)) continue;
        auto *bar = qobject_cast<QAbstractSlider *>(w);
        if (bar && bar->focusPolicy() == Qt::NoFocus) bar->setFocusPolicy(Qt::TabFocus);
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->accessibleName().isEmpty()) continue;
        const bool button = qobject_cast<QAbstractButton *>(w);
        // A list or a box is named by its label; the label's buddy it is
        // also reached and related through.
        if (!button && !isBuddy(w)) {
            if (QLabel *l = labelBeside(w)) {
                l->setBuddy(w);
                if (w->accessibleName().isEmpty()) w->setAccessibleName(captionOf(l));
                continue;
            }
        }
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        if (a && !a->text(QAccessible::Name).isEmpty()) continue; // its caption, or its buddy's
        if (!w->toolTip().isEmpty()) {
            w->setAccessibleName(w->toolTip());
        } else if (button) {
            if (QLabel *l = labelBeside(w)) w->setAccessibleName(captionOf(l));
        }
    }
}
} // namespace Controls
