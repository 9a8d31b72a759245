#pragma once
#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QCheckBox;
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

// The one window of a kind: made (which loads it) when none is open, then
// shown and brought forward.
template <class W> W &ShowOne(W *open)
{
    W &w = open ? *open : *new W;
    w.show();
    w.raise();
    w.activateWindow();
    return w;
}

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
// Check box states as stored: 0 off, 1 on, 2 neither (shown part-checked).
Qt::CheckState CheckStateOf(int value);
int CheckValueOf(Qt::CheckState state);
} // namespace Controls
