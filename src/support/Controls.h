#pragma once
#include <QFont>
#include <QRect>
#include <QString>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// Controls of the program's fixed-geometry windows, placed in pixels as
// their tables say and found by objectName.
namespace Controls {
// The classic window face, "MS Sans Serif" 8.25 points, or the nearest
// narrow face the desktop has.
QFont ClassicFont(double points = 8.25, bool bold = false, bool italic = false);

template <class W> W *Named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton *Button(QWidget *parent, const char *name, const QString &text, const QRect &place,
                    const QString &tip = {});
// A label sized to its text at its top left, or given its box.
QLabel *Label(QWidget *parent, const char *name, const QString &text, const QPoint &at);
QLabel *Label(QWidget *parent, const char *name, const QString &text, const QRect &place);
QCheckBox *CheckBox(QWidget *parent, const char *name, const QString &text, const QRect &place,
                    const QString &tip = {});
} // namespace Controls
