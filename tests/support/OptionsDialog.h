#pragma once
#include "TestEnv.h"
#include "app/frmMain.h"
#include "settings/options/OptionsPage.h"
#include "settings/options/frmOptions.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

// The Options dialog over a running clock, both closed at the end of the
// test. Settings written before open() are what the clock starts with.
struct OptionsDialog
{
    TestEnv env;
    QPointer<frmMain> clock;

    OptionsDialog() { env.copyBundledData(); }
    ~OptionsDialog()
    {
        if (frmOptions *w = OptionsIfLoaded()) {
            w->close();
            delete w;
        }
        if (clock) {
            clock->close();
            delete clock;
        }
    }
    frmOptions *open(int tab)
    {
        if (!clock) {
            clock = new frmMain;
            if (!clock->Load()) return nullptr;
        }
        return &ShowOptions(tab);
    }
    template <class Page> static Page *page(frmOptions *w, int tab)
    {
        return static_cast<Page *>(w->picTabbar[size_t(tab)]);
    }
    void tickAt(QTime t)
    {
        env.fake->setTime(t);
        clock->tmrClock_Timer();
    }
};

// A control's caption or contents as the user reads it.
inline QString TextOf(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text();
    if (auto *l = qobject_cast<const QLabel *>(w)) return l->text();
    if (auto *e = qobject_cast<const QLineEdit *>(w)) return e->text();
    if (auto *t = qobject_cast<const QPlainTextEdit *>(w)) return t->toPlainText();
    if (auto *c = qobject_cast<const QComboBox *>(w)) {
        QStringList items;
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
        return items.join(u',');
    }
    return {};
}

// "x,y,w,h", or "x,y" for a label that fits its text.
inline QString PlaceOf(const QWidget *w, bool withSize)
{
    const QRect g = w->geometry();
    QString s = QStringLiteral("%1,%2").arg(g.x()).arg(g.y());
    if (withSize) s += QStringLiteral(",%1,%2").arg(g.width()).arg(g.height());
    return s;
}

// Each control of a page against its table: caption, place and tooltip;
// buttons and check boxes in the page colour.
inline void CompareControls(const QWidget *page, const QList<QStringList> &table)
{
    for (const QStringList &row : table) {
        const auto *w = page->findChild<QWidget *>(row[0]);
        QVERIFY2(w, qPrintable(row[0]));
        const bool sized = row[2].count(u',') == 3;
        QCOMPARE(QStringList({row[0], TextOf(w), PlaceOf(w, sized), w->toolTip()}),
                 QStringList({row[0], row[1], row[2], row.value(3)}));
        if (qobject_cast<const QAbstractButton *>(w))
            QCOMPARE(w->palette().color(QPalette::Button), OptionsPage::PageColour);
    }
}
