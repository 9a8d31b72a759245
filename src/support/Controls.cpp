#include "support/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace Controls {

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

} // namespace Controls
