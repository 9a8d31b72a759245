/*
 * Measures a window's controls and returns one string for each fault: text that does not fit, a
 * control that sticks out of its parent, or two siblings that overlap. Faults polishes the window
 * and hands it to walk, which checks the children of one parent and then goes down into them.
 * textFault chooses the measure by the kind of control; for single-line text this means working
 * out the box the style draws in and leaving the comparison to lineFault. Allowed holds name
 * patterns that excuse an overlap or a place outside the parent, but not a text fault. Throughout,
 * an empty string means no fault. Sizes are taken as they stand, so the window needs its final
 * size and layout before the call.
 */
#include "LayoutCheck.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>
#include <QtMath>

namespace LayoutCheck {
namespace {
// The pattern must cover the whole name, and its brackets are literal: "cmdTab(*)" matches
// "cmdTab(3)" but not "cmdTab". A widget without a name matches nothing, not even "*", so it
// cannot be excused.
bool matches(const QString &pattern, const QWidget *w)
{
    const QString name = w->objectName();
    return !name.isEmpty() &&
           QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch();
}

// Builds a path from the window down, such as "frmMain/<QWidget>/lblCurrent", with the class name
// standing in where an object has no name. If window is not an ancestor, the path starts at the
// topmost parent.
QString nameOf(const QWidget *w, const QWidget *window)
{
    QStringList path;
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        path.prepend(p->objectName().isEmpty()
                         ? QStringLiteral("<%1>").arg(p->metaObject()->className())
                         : p->objectName());
        if (p == window) break;
    }
    return path.join(u'/');
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString fontText(const QFont &font)
{
    // QFontInfo tells which font was really found, which may differ from the family asked for and
    // so explain a text that came out too wide.
    const QFontInfo info(font);
    QString s = QStringLiteral("%1 %2 pt").arg(info.family()).arg(font.pointSizeF());
    // A font sized in pixels reports a point size of -1, so its pixel size is given instead.
    if (font.pointSizeF() <= 0)
        s = QStringLiteral("%1 %2 px").arg(info.family()).arg(font.pixelSize());
    if (info.bold()) s += QStringLiteral(" bold");
    if (info.italic()) s += QStringLiteral(" italic");
    return s + QStringLiteral(", %1 px high").arg(QFontMetrics(font).height());
}

// How far, and on which sides, inner sticks out of outer.
QString overshoot(const QRect &inner, const QRect &outer)
{
    // Both rectangles must be in the same coordinates. With inner 10,0 100x20 and outer 0,0
    // 100x20, the right edges are 109 and 99, giving "10 px at the right". Nothing sticking out
    // gives an empty string.
    QStringList sides;
    if (inner.left() < outer.left())
        sides << QStringLiteral("%1 px at the left").arg(outer.left() - inner.left());
    if (inner.right() > outer.right())
        sides << QStringLiteral("%1 px at the right").arg(inner.right() - outer.right());
    if (inner.top() < outer.top())
        sides << QStringLiteral("%1 px at the top").arg(outer.top() - inner.top());
    if (inner.bottom() > outer.bottom())
        sides << QStringLiteral("%1 px at the bottom").arg(inner.bottom() - outer.bottom());
    return sides.join(QStringLiteral(", "));
}

QString withoutMnemonic(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skips the marker and keeps the character after it: "Save &As" becomes "Save As" and
        // "R&&D" becomes "R&D". A lone ampersand at the very end stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// The part of w that shows: its own box cut by every parent up to the window.
QRect shownPart(const QWidget *w)
{
    QRect shown = w->rect();
    for (const QWidget *p = w->isWindow() ? nullptr : w->parentWidget(); p; p = p->parentWidget()) {
        // Brings the parent's box into w's coordinates. A 30 px wide control at x 90 in a 100 px
        // wide parent sees that parent as -90 to 9, so 10 px of it show. The result is empty when
        // nothing shows.
        shown &= p->rect().translated(-w->mapTo(p, QPoint(0, 0)));
        if (p->isWindow()) break;
    }
    return shown;
}

// A text drawn as the styles draw one (QStyle::drawItemText): aligned in
// area, clipped to area when its line box does not fit there, and always to
// what shows of the control. Its advance must fit across (half a pixel of
// rounding aside); none of its glyphs' pixels may be cut.
QString lineFault(const QWidget *w, const QString &what, const QString &text, const QFont &font,
                  const QRect &area, int flags)
{
    const QFontMetrics fm(font);
    const bool mnemonic = flags & Qt::TextShowMnemonic;
    const QSize block = fm.size(flags & Qt::TextShowMnemonic, text);
    // Swaps left and right for right-to-left layouts. The result comes back marked as absolute, so
    // alignedRect does not mirror it a second time.
    const auto align = QStyle::visualAlignment(
        w->layoutDirection(),
        Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
    const QRect placed = QStyle::alignedRect(w->layoutDirection(), align, block, area);
    const QString shown = mnemonic ? withoutMnemonic(text) : text;
    const bool oneLine = !shown.contains(u'\n');
    // The fractional advance avoids a false fault from rounding each glyph; several lines use the
    // width of their common block.
    const double across = oneLine ? QFontMetricsF(font).horizontalAdvance(shown) : block.width();
    // One line: the glyphs' own pixels; more lines: their line boxes.
    const QRect ink =
        oneLine ? fm.tightBoundingRect(shown).translated(placed.left(), placed.top() + fm.ascent())
                : placed;
    // A line box that fits the area leaves glyphs free to reach past it, up to the control's own
    // edge. One that does not fit is cut at the area. Either way, parents may cut off more.
    const QRect clip = (area.contains(placed) ? w->rect() : area) & shownPart(w);
    const QString head = QStringLiteral("%1: %2\"%3\" (%4)")
                             .arg(nameOf(w, w->window()), what, shown, fontText(font));
    // Tested before the glyphs, as the plainer message. In an area 60 px wide, an advance of 60.4
    // passes, while 60.6 is a fault reported as 61.
    if (across > area.width() + 0.5)
        return head + QStringLiteral(" needs %1 px across, has %2 (text box %3 in %4x%5)")
                          .arg(qCeil(across))
                          .arg(area.width())
                          .arg(rectText(area))
                          .arg(w->width())
                          .arg(w->height());
    // Compares drawn pixels, not the line box, so a line box too high for its area still passes if
    // just its blank rows are lost. Text made of spaces has no ink and cannot be cut.
    if (!ink.isEmpty() && !clip.contains(ink))
        return head + QStringLiteral(" is cut off by %1: its glyphs cover %2, it shows %3")
                          .arg(overshoot(ink, clip), rectText(ink), rectText(clip));
    return {};
}

// Width of the widest word: what a wrapping text needs at the least.
int widestWord(const QString &text, const QFont &font, bool rich)
{
    QTextDocument doc;
    doc.setDefaultFont(font);
    // The document's default margin would otherwise be added to the width of the word.
    doc.setDocumentMargin(0);
    if (rich)
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    // At 1 px across, the text breaks wherever it may, so the ideal width left is that of the
    // widest piece that cannot be broken.
    doc.setTextWidth(1);
    return qCeil(doc.idealWidth());
}

QString labelFault(const QLabel *l)
{
    const QString text = l->text();
    if (text.isEmpty()) return {}; // a picture, or nothing yet
    const QFont font = l->font();
    const QFontMetrics fm(font);
    int indent = l->indent();
    // QLabel's own rule for an indent left unset: half the width of an "x" when the label has a
    // frame, otherwise none.
    if (indent < 0) indent = l->frameWidth() > 0 ? fm.horizontalAdvance(u'x') / 2 : 0;
    const int m = l->margin();
    QRect area = l->contentsRect().adjusted(m, m, -m, -m);
    // The indent belongs to the edge where the text is really drawn, which in a right-to-left
    // layout is the opposite one.
    const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
    // Indents only the edges the text is aligned to, so centred text loses no room. With an indent
    // of 4, left-aligned text in a 100 px area has 96 px.
    if (indent > 0) {
        if (align & Qt::AlignLeft) area.setLeft(area.left() + indent);
        if (align & Qt::AlignRight) area.setRight(area.right() - indent);
        if (align & Qt::AlignTop) area.setTop(area.top() + indent);
        if (align & Qt::AlignBottom) area.setBottom(area.bottom() - indent);
    }
    // Automatic format is settled by the same test of the text that QLabel uses, so tags are not
    // measured as if they were shown.
    const bool rich = l->textFormat() == Qt::RichText ||
                      (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    const QString head =
        QStringLiteral("%1: \"%2\" (%3)").arg(nameOf(l, l->window()), text, fontText(font));
    if (l->wordWrap()) {
        // A word wider than the box cannot be helped by wrapping, so it is looked for before the
        // height.
        const int word = widestWord(text, font, rich);
        // heightForWidth counts margins and frame, so it is given the full width and compared with
        // the full height, not with area.
        const int high = l->heightForWidth(l->width());
        if (word > area.width())
            return head + QStringLiteral(" has a word %1 px wide in a text box %2 px wide")
                              .arg(word)
                              .arg(area.width());
        if (high > l->height())
            return head + QStringLiteral(" wraps to %1 px high at %2 px across, has %3")
                              .arg(high)
                              .arg(l->width())
                              .arg(l->height());
        return {};
    }
    // Font metrics would count the tags as text, so unwrapped rich text is judged by the size the
    // label asks for.
    if (rich) {
        const QSize hint = l->sizeHint();
        if (hint.width() > l->width() || hint.height() > l->height())
            return head + QStringLiteral(" needs %1x%2 px, has %3x%4")
                              .arg(hint.width())
                              .arg(hint.height())
                              .arg(l->width())
                              .arg(l->height());
        return {};
    }
    // Without a buddy, a label draws an ampersand as it stands, and it then takes up width like
    // any other character.
    const int flags = int(l->alignment()) | (l->buddy() ? Qt::TextShowMnemonic : 0);
    return lineFault(l, QString(), text, font, area, flags);
}

// Fills in the option from the button's public state, because the button's own initStyleOption is
// protected. The style works out the contents box from these features, so one left out could give
// a box of the wrong size.
QStyleOptionButton buttonOption(const QAbstractButton *b)
{
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    if (auto *p = qobject_cast<const QPushButton *>(b)) {
        if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
        if (p->menu()) opt.features |= QStyleOptionButton::HasMenu;
        if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
        if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    }
    return opt;
}

QString buttonFault(const QAbstractButton *b)
{
    // A button showing just an icon has no text to check.
    if (b->text().isEmpty()) return {};
    const QStyle *style = b->style();
    const QStyleOptionButton opt = buttonOption(b);
    QStyle::SubElement contents;
    // The alignment for check boxes and radio buttons, whose text follows the indicator; push
    // buttons replace it with centred.
    int align = Qt::AlignLeft | Qt::AlignVCenter;
    if (qobject_cast<const QPushButton *>(b)) {
        contents = QStyle::SE_PushButtonContents;
        align = Qt::AlignCenter;
    } else if (qobject_cast<const QCheckBox *>(b)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<const QRadioButton *>(b)) {
        contents = QStyle::SE_RadioButtonContents;
    } else {
        // Tool buttons and others: what they ask for themselves.
        const QSize hint = b->sizeHint();
        if (hint.width() > b->width() || hint.height() > b->height())
            return QStringLiteral("%1: \"%2\" needs %3x%4 px, has %5x%6")
                .arg(nameOf(b, b->window()), b->text())
                .arg(hint.width())
                .arg(hint.height())
                .arg(b->width())
                .arg(b->height());
        return {};
    }
    QRect area = style->subElementRect(contents, &opt, b);
    // The menu arrow is drawn inside the contents box, so its width is not available to the text.
    if (opt.features & QStyleOptionButton::HasMenu)
        area.setRight(area.right() - style->pixelMetric(QStyle::PM_MenuButtonIndicator, &opt, b));
    // The icon and a 4 px gap come before the text: a 16 px icon takes 20 px off the area.
    if (!opt.icon.isNull()) area.setLeft(area.left() + opt.iconSize.width() + 4);
    return lineFault(b, QString(), b->text(), b->font(), area, align | Qt::TextShowMnemonic);
}

QString comboFault(const QComboBox *c)
{
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = c->isEditable();
    opt.frame = c->hasFrame();
    opt.iconSize = c->iconSize();
    opt.currentText = c->currentText();
    opt.subControls = QStyle::SC_All;
    // The part left for text once the style has taken out the frame and the arrow.
    const QRect field =
        c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
    // Every item, as it shows once chosen.
    for (int i = 0; i < c->count(); ++i) {
        // Keeps 1 px clear at either side of the field. Items are measured without the mnemonic
        // flag, so an ampersand counts as a character.
        QRect area = field.adjusted(1, 0, -1, 0);
        if (!c->itemIcon(i).isNull()) area.setLeft(area.left() + c->iconSize().width() + 4);
        const QString fault = lineFault(c, QStringLiteral("item %1 ").arg(i), c->itemText(i),
                                        c->font(), area, Qt::AlignLeft | Qt::AlignVCenter);
        // Stops at the first item that does not fit, so a combo box gives at most one fault even
        // when several items are too long.
        if (!fault.isEmpty()) return fault;
    }
    return {};
}

QString lineEditFault(const QLineEdit *e)
{
    // The text as displayed, so a password field is measured by its mask characters. A text that
    // could be scrolled with the cursor still counts as a fault when it does not fit.
    QString text = e->displayText();
    const bool placeholder = text.isEmpty();
    // An empty field shows its placeholder, which then has to fit just the same.
    if (placeholder) text = e->placeholderText();
    if (text.isEmpty()) return {};
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->contentsRect();
    // The style takes the frame off the contents box by this width, so a frameless field must pass
    // 0 or it would seem narrower than it is.
    opt.lineWidth =
        e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    const QRect r = e->style()
                        ->subElementRect(QStyle::SE_LineEditContents, &opt, e)
                        .marginsRemoved(e->textMargins());
    // The line edit keeps 2 px clear at either side and 1 above and below.
    return lineFault(e, placeholder ? QStringLiteral("placeholder ") : QString(), text, e->font(),
                     r.adjusted(2, 1, -2, -1), int(e->alignment()));
}

// Text views: a text that needs scrolling where no scroll bar may show.
QString scrollAreaFault(const QAbstractScrollArea *a)
{
    QStringList cut;
    // A bar that is switched off still keeps its range, and a maximum above 0 means that contents
    // lie beyond the view. Where the policy lets a bar appear, the user can reach them, so that is
    // no fault.
    if (a->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
        a->verticalScrollBar()->maximum() > 0)
        cut << QStringLiteral("%1 px down").arg(a->verticalScrollBar()->maximum());
    if (a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
        a->horizontalScrollBar()->maximum() > 0)
        cut << QStringLiteral("%1 px across").arg(a->horizontalScrollBar()->maximum());
    if (cut.isEmpty()) return {};
    return QStringLiteral("%1: its contents reach %2 beyond its %3x%4 view, with no scroll bar")
        .arg(nameOf(a, a->window()), cut.join(QStringLiteral(" and ")))
        .arg(a->viewport()->width())
        .arg(a->viewport()->height());
}

QString groupBoxFault(const QGroupBox *g)
{
    if (g->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The check box takes room before the title, so the style must know of it to place the label.
    if (g->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (g->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    opt.lineWidth = 1;
    const QRect label =
        g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    // Compared with the whole group box, since the title sits on or above the frame, not inside
    // the contents.
    if (g->rect().contains(label)) return {};
    return QStringLiteral("%1: title \"%2\" (%3) sticks out by %4")
        .arg(nameOf(g, g->window()), g->title(), fontText(g->font()), overshoot(label, g->rect()));
}

// A control of the program's own that shows a text property: it must be at
// least as large as it asks to be, and its text, drawn from its top left
// unless it says otherwise, must show whole.
QString customFault(const QWidget *w)
{
    // Read through the property system, so a control's class need not be known here.
    const QString text = w->property("text").toString();
    if (text.isEmpty()) return {};
    const QSize hint = w->sizeHint();
    // A control that gives no size hint returns an invalid one, and goes straight on to the text
    // check.
    if (hint.isValid() && (hint.width() > w->width() || hint.height() > w->height()))
        return QStringLiteral("%1: \"%2\" (%3) needs %4x%5 px, has %6x%7")
            .arg(nameOf(w, w->window()), text, fontText(w->font()))
            .arg(hint.width())
            .arg(hint.height())
            .arg(w->width())
            .arg(w->height());
    const QVariant align = w->property("alignment");
    // Without an alignment property the text is taken to start at the top left. No mnemonic flag
    // is added, so ampersands count as drawn.
    const int flags = align.isValid() ? align.toInt() : int(Qt::AlignLeft | Qt::AlignTop);
    return lineFault(w, QString(), text, w->font(), w->rect(), flags);
}

QString textFault(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w)) return labelFault(l);
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) return buttonFault(b);
    if (auto *c = qobject_cast<const QComboBox *>(w)) return comboFault(c);
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return lineEditFault(e);
    if (auto *a = qobject_cast<const QAbstractScrollArea *>(w)) return scrollAreaFault(a);
    if (auto *g = qobject_cast<const QGroupBox *>(w)) return groupBoxFault(g);
    // Has to come last: labels, buttons and line edits also have a text property and would
    // otherwise be measured by this rougher rule. Widgets that match nothing give no fault.
    if (w->metaObject()->indexOfProperty("text") >= 0) return customFault(w);
    return {};
}

// Controls whose children are their own workings, not the window's.
bool composite(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSlider *>(w) ||
           qobject_cast<const QTabBar *>(w) || qobject_cast<const QAbstractScrollArea *>(w) ||
           qobject_cast<const QProgressBar *>(w);
}

void walk(const QWidget *parent, const QWidget *window, const Allowed &allowed, QStringList &faults)
{
    QList<const QWidget *> kids;
    for (const QObject *o : parent->children()) {
        auto *w = qobject_cast<const QWidget *>(o);
        // Child windows have a layout of their own and are left out. isVisibleTo asks whether the
        // control would show if the window did, so hidden pages are skipped and the window itself
        // need not be on screen.
        if (w && !w->isWindow() && w->isVisibleTo(window)) kids << w;
    }
    for (const QWidget *w : kids) {
        // Fonts and style sheets take effect when a widget is polished, which may not have
        // happened before it is first shown. Measuring earlier could use the wrong font.
        w->ensurePolished();
        if (const QString f = textFault(w); !f.isEmpty()) faults << f;
        // geometry() is in the parent's coordinates, so it compares directly with the parent's own
        // rectangle.
        if (!parent->rect().contains(w->geometry()) && !allowed.outside(w))
            faults << QStringLiteral("%1 (%2) lies outside %3 (%4x%5) by %6")
                          .arg(nameOf(w, window), rectText(w->geometry()), nameOf(parent, window))
                          .arg(parent->width())
                          .arg(parent->height())
                          .arg(overshoot(w->geometry(), parent->rect()));
    }
    // Takes each pair of siblings once. Controls under different parents are not compared with
    // each other; they come up only through their parents' rectangles.
    for (qsizetype i = 0; i < kids.size(); ++i)
        for (qsizetype j = i + 1; j < kids.size(); ++j) {
            const QRect both = kids[i]->geometry() & kids[j]->geometry();
            // Controls that merely touch share no pixel: x 0 to 49 beside x 50 to 99 gives an
            // empty intersection.
            if (both.isEmpty() || allowed.overlaps(kids[i], kids[j])) continue;
            faults << QStringLiteral("%1 (%2) and %3 (%4) overlap in %5")
                          .arg(nameOf(kids[i], window), rectText(kids[i]->geometry()),
                               nameOf(kids[j], window), rectText(kids[j]->geometry()),
                               rectText(both));
        }
    for (const QWidget *w : kids) {
        // Tested before composite(), which also matches scroll areas and would end the descent.
        // The scrolled widget may be larger than the view, so the walk starts from its children
        // without checking the widget against the view.
        if (auto *s = qobject_cast<const QScrollArea *>(w); s && s->widget())
            walk(s->widget(), window, allowed, faults); // its contents scroll
        else if (!composite(w))
            walk(w, window, allowed, faults);
    }
}
} // namespace

Allowed &Allowed::overlap(const QString &a, const QString &b)
{
    // Stored in the order given; overlaps() tries both orders, so callers need not know which
    // sibling was created first. Returning the object lets exceptions be chained in one
    // expression.
    m_pairs.append({a, b});
    return *this;
}

Allowed &Allowed::overlapsAny(const QString &name)
{
    m_any << name;
    return *this;
}

Allowed &Allowed::outsideParent(const QString &name)
{
    // Excuses the position alone. A control listed here can still be reported for overlapping a
    // sibling.
    m_outside << name;
    return *this;
}

bool Allowed::overlaps(const QWidget *a, const QWidget *b) const
{
    // One matching name is enough here, whichever of the two controls bears it.
    for (const QString &name : m_any)
        if (matches(name, a) || matches(name, b)) return true;
    for (const auto &[x, y] : m_pairs)
        if ((matches(x, a) && matches(y, b)) || (matches(x, b) && matches(y, a))) return true;
    return false;
}

// Goes by the name alone, so the exception holds under whatever parent the control is found.
bool Allowed::outside(const QWidget *w) const
{
    for (const QString &name : m_outside)
        if (matches(name, w)) return true;
    return false;
}

QStringList Faults(const QWidget *window, const Allowed &allowed)
{
    QStringList faults;
    // Done before the walk, so the children inherit the window's final font and style. The
    // window's own text and place are not checked, just what it contains.
    window->ensurePolished();
    walk(window, window, allowed, faults);
    return faults;
}

QString ScaleLine(const QWidget *window)
{
    // Gives the scale and font behind the measurements, since the same layout can pass at one
    // scale and fail at another. A 12 px font at a device pixel ratio of 1.5 is reported as 18
    // device px.
    const QFont font = window->font();
    const qreal dpr = window->devicePixelRatioF();
    return QStringLiteral("%1: device pixel ratio %2, logical DPI %3x%4; font %5, %6 px = %7 "
                          "device px")
        .arg(nameOf(window, window))
        .arg(dpr)
        .arg(window->logicalDpiX())
        .arg(window->logicalDpiY())
        .arg(fontText(font))
        .arg(QFontInfo(font).pixelSize())
        .arg(QFontInfo(font).pixelSize() * dpr);
}
// Patterns ending in "(*)" cover a whole numbered set of controls. scrollLeft and scrollTop are
// excused just with each other, so either one lying over some other control is still a fault.
// lblClock is listed twice because overlap and position outside the parent are excused separately.
const Allowed OptionsAllowed =
    Allowed()
        .overlapsAny(QStringLiteral("cmdTab(*)"))
        .overlapsAny(QStringLiteral("picTabbar(*)"))
        .overlapsAny(QStringLiteral("imgPreview(*)"))
        .overlapsAny(QStringLiteral("lblPreview(*)"))
        .overlapsAny(QStringLiteral("picClock"))
        .overlapsAny(QStringLiteral("lblClock"))
        .overlapsAny(QStringLiteral("Shape2"))
        .overlap(QStringLiteral("scrollLeft"), QStringLiteral("scrollTop"))
        .overlapsAny(QStringLiteral("shpFSBackColor"))
        .overlapsAny(QStringLiteral("imgFSImage"))
        .outsideParent(QStringLiteral("lblClock"));
// Excuses this one pair; either label overlapping another control is still reported.
const Allowed SyncAllowed =
    Allowed().overlap(QStringLiteral("lblSynced"), QStringLiteral("lblNewTime"));
} // namespace LayoutCheck
