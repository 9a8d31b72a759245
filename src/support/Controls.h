#pragma once
#include <QFont>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Controls of the program's fixed-geometry windows, placed in pixels as
// their tables say and found by objectName.
namespace Controls {
// The classic window face, "MS Sans Serif" 8.25 points, or the nearest
// narrow face the desktop has.
QFont ClassicFont(double points = 8.25, bool bold = false, bool italic = false);

// Shows w on top and active; back from the taskbar when it was minimised.
// Its controls are named for assistive technology first (NameControls).
void BringForward(QWidget &w);

// The one window of a kind: made from args (which loads it) when none is
// open, then shown and brought forward.
template <class W, class... Args> W &ShowOne(W *open, Args &&...args)
{
    W &w = open ? *open : *new W(std::forward<Args>(args)...);
    BringForward(w);
    return w;
}

// The frame the window manager draws around a window of the program: the one
// of a framed window already shown, else a common one.
QMargins FrameGuess(const QWidget *besides = nullptr);
// Moves a window's frame to at, its first show included, where the window
// system knows no frame yet and places the window itself there.
void MoveFrameTo(QWidget &w, QPoint at);
// Moves a window not yet shown to the middle of the clock's monitor, or next
// to the clock when the middle would lie under it: the clock may be kept on top.
void PlaceClearOfClock(QWidget &w);

template <class W> W *Named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QRect &place,
                    const QString &tip = {});
// A button painted flat in its palette's button colour, as the classic
// coloured buttons were, where the style would shade it.
QPushButton *FaceButton(QWidget *parent, const char *name, const QString &text, const QRect &place,
                        const QString &tip = {});
// A label sized to its text at its top left, or given its box.
QLabel *Label(QWidget *parent, const char *name, const QString &text, const QPoint &at);
QLabel *Label(QWidget *parent, const char *name, const QString &text, const QRect &place);
QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &text, const QRect &place,
                    const QString &tip = {});

// A bold label sized to its text, glyphs and all, at its top left.
QLabel *Heading(QWidget *parent, const char *name, const QString &text, const QPoint &at);
// Option buttons on one parent form one group.
QRadioButton *OptionButton(QWidget *parent, const char *name, const QString &text,
                           const QRect &place, const QString &tip = {});
// An entry box; maxLength 0 leaves its length free.
QLineEdit *Entry(QWidget *parent, const char *name, const QRect &place, int maxLength = 0);
// A drop-down list the user chooses from and cannot type into; nothing chosen at first.
QComboBox *DropDown(QWidget *parent, const char *name, const QStringList &items, const QRect &place,
                    const QString &tip = {});
// The keys of every dialog, without modifiers: Escape calls escape; Return
// (or Enter) presses the focused button, else calls enter where there is
// one. True when the key was one of them, taken.
bool DialogKey(QWidget &window, const QKeyEvent *event, const std::function<void()> &escape,
               const std::function<void()> &enter = {});
// Check box states as stored: 0 off, 1 on, 2 neither (shown part-checked).
Qt::CheckState CheckStateOf(int value);
int CheckValueOf(Qt::CheckState state);
} // namespace Controls
