/*
 * Builds the widgets of fixed-geometry windows and puts those windows on screen. The factory
 * functions create a child of the given parent, name it through Named and position it in pixels,
 * with no layout involved. Placement runs from PlaceClearOfClock, which picks a monitor and
 * measures the window, to MoveFrameTo, and both lean on FrameGuess for a border that the window
 * system has not reported yet. The remaining functions translate stored check values and handle
 * dialog keys.
 */
#include "support/Controls.h"

#include "support/BoxPlacement.h"
#include "support/ClockWindow.h"
#include "support/ControlNames.h"
#include "support/Platform.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QWidget>
#include <QWindow>

namespace Controls {
namespace {
// Sized to its text, and as wide as its glyphs reach: a bold face's last
// letter may stand past its advance.
void fitText(QLabel *l)
{
    l->adjustSize();
    // right() is the index of the last inked pixel, so the label must be at least one wider: ink
    // ending at 40 in a label 40 wide makes it 41.
    const int inkRight = l->fontMetrics().tightBoundingRect(l->text()).right();
    if (inkRight >= l->width()) l->resize(inkRight + 1, l->height());
}

class FlatButton : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        const QColor face = palette().color(QPalette::Button);
        // A checked button is drawn like one held down.
        const bool down = opt.state & (QStyle::State_Sunken | QStyle::State_On);
        const bool focused = opt.state & QStyle::State_HasFocus;
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(focused ? palette().color(QPalette::Highlight) : face.darker(165));
        p.setBrush(down ? face.darker(115) : face);
        // Moved in by half a pixel on each side, the one-pixel outline falls on whole pixels
        // instead of being smeared over two or cut off at the widget's edge.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        p.restore();
        // From here the style draws the label in its own contents rectangle, so only the face and
        // the outline differ from an ordinary button.
        opt.rect = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this);
        p.drawControl(QStyle::CE_PushButtonLabel, opt);
    }
};
} // namespace

void BringForward(QWidget &w)
{
    // The window manager maps it again; the active window request alone
    // leaves it iconic under some.
    if (w.isMinimized()) w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    NameControls(w);
    w.show();
    w.raise();
    w.activateWindow();
}

QMargins FrameGuess(const QWidget *besides)
{
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w == besides || !w->isVisible() || w->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        // Equal rectangles mean that this window has no known frame, so the search goes on to the
        // next one.
        const QRect f = w->frameGeometry(), g = w->geometry();
        if (f != g)
            return {g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                    f.bottom() - g.bottom()};
    }
    // What the window system says before the window is shown, where it knows.
    if (besides && besides->windowHandle() && !besides->windowHandle()->frameMargins().isNull())
        return besides->windowHandle()->frameMargins();
    // No window shows one yet: a title bar and a thin border, on the large
    // side (icewm's are 25 and 5), so what is placed beside a window stays clear of it.
    return {4, 28, 4, 6};
}

void MoveFrameTo(QWidget &w, QPoint at)
{
    const QWindow *native = w.windowHandle();
    // Without known margins the point is shifted by the guessed left and top, so that the frame's
    // corner should end up at the point asked for. With the fallback guess, (100, 100) becomes
    // (104, 128).
    if (!native || native->frameMargins().isNull()) {
        const QMargins frame = FrameGuess(&w);
        at += QPoint(frame.left(), frame.top());
    }
    w.move(at);
}

void PlaceClearOfClock(QWidget &w)
{
    // The list must not be empty, as its first monitor is the fallback when no clock is visible or
    // the clock's centre lies on none of them. The clock rectangle stays null when there is no
    // visible clock.
    const QList<QRect> monitors = platform().screens();
    QRect clock, monitor = monitors.constFirst();
    if (ClockWindow *c = TheClock()) {
        if (auto *cw = qobject_cast<QWidget *>(c->Window()); cw && cw->isVisible()) {
            clock = cw->frameGeometry();
            for (const QRect &m : monitors)
                if (m.contains(clock.center())) monitor = m;
        }
    }
    // Asking for the id creates the native window, so FrameGuess and MoveFrameTo find a
    // windowHandle to question.
    w.winId(); // its frame, where the window system knows it before the window is shown
    // The window's size must be settled before this call, because the framed size decides where
    // the middle is and whether it meets the clock.
    const QSize framed = w.size().grownBy(FrameGuess(&w));
    MoveFrameTo(w, BoxPlacement::CentredClearOf(clock, framed, monitor));
}

QFont ClassicFont(double points, bool bold, bool italic)
{
    QFont f;
    f.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans Condensed")});
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QRect &place,
                    const QString &tip)
{
    auto *b = Named(new QPushButton(text, parent), name);
    b->setGeometry(place);
    b->setToolTip(tip);
    // In a dialog a push button is auto-default unless told otherwise, and Return could then press
    // one that does not have the focus.
    b->setAutoDefault(false);
    return b;
}

QPushButton *FaceButton(QWidget *parent, const char *name, const QString &text, const QRect &place,
                        const QString &tip)
{
    auto *b = Named(new FlatButton(text, parent), name);
    b->setGeometry(place);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QLabel *Label(QWidget *parent, const char *name, const QString &text, const QPoint &at)
{
    auto *l = Named(new QLabel(text, parent), name);
    l->move(at);
    l->adjustSize();
    return l;
}

QLabel *Label(QWidget *parent, const char *name, const QString &text, const QRect &place)
{
    auto *l = Named(new QLabel(text, parent), name);
    l->setGeometry(place);
    return l;
}

QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &text, const QRect &place,
                    const QString &tip)
{
    auto *c = Named(new QCheckBox(text, parent), name);
    c->setGeometry(place);
    c->setToolTip(tip);
    return c;
}

QLabel *Heading(QWidget *parent, const char *name, const QString &text, const QPoint &at)
{
    auto *l = Named(new QLabel(text, parent), name);
    // Set before fitText, which measures the text in the label's current font.
    l->setFont(ClassicFont(8.25, true));
    l->move(at);
    fitText(l);
    return l;
}

QRadioButton *OptionButton(QWidget *parent, const char *name, const QString &text,
                           const QRect &place, const QString &tip)
{
    auto *o = Named(new QRadioButton(text, parent), name);
    o->setGeometry(place);
    o->setToolTip(tip);
    return o;
}

QLineEdit *Entry(QWidget *parent, const char *name, const QRect &place, int maxLength)
{
    auto *e = Named(new QLineEdit(parent), name);
    e->setGeometry(place);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QComboBox *DropDown(QWidget *parent, const char *name, const QStringList &items, const QRect &place,
                    const QString &tip)
{
    auto *c = Named(new QComboBox(parent), name);
    c->addItems(items);
    // Adding items to an empty box selects the first one, so the choice can only be cleared
    // afterwards.
    c->setCurrentIndex(-1);
    c->setGeometry(place);
    c->setToolTip(tip);
    return c;
}

Qt::CheckState CheckStateOf(int value)
{
    // A cast would not do: Qt numbers PartiallyChecked 1 and Checked 2, the reverse of the stored
    // values. Anything but 1 or 2 reads as unchecked, so a stored 7 would come back from
    // CheckValueOf as 0.
    return value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

int CheckValueOf(Qt::CheckState state)
{
    return state == Qt::Checked ? 1 : state == Qt::PartiallyChecked ? 2 : 0;
}

bool DialogKey(QWidget &window, const QKeyEvent *event, const std::function<void()> &escape,
               const std::function<void()> &enter)
{
    // Enter on the numeric keypad carries KeypadModifier, so that one is let through; Ctrl+Return
    // or Shift+Escape is left to the caller.
    if (event->modifiers() & ~Qt::KeypadModifier) return false;
    if (event->key() == Qt::Key_Escape) {
        escape();
        return true;
    }
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    // Only a focused push button is clicked. With the focus in an entry or on a check box, the key
    // goes to enter, and without an enter function it is reported as not taken.
    if (auto *button = qobject_cast<QPushButton *>(window.focusWidget()))
        button->click();
    else if (enter)
        enter();
    else
        return false;
    return true;
}
} // namespace Controls
