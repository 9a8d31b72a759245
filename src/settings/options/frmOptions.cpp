#include "settings/options/frmOptions.h"

#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/options/AlarmPage.h"
#include "settings/options/ClockPage.h"
#include "settings/options/FullscreenPage.h"
#include "settings/options/GeneralPage.h"
#include "settings/options/ThemePage.h"
#include "support/ClockWindow.h"
#include "support/Colours.h"
#include "support/Controls.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/Trap.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {
QPointer<frmOptions> g_options;

const QColor Unselected = ToQColor(0xE4E4E4);
constexpr const char *TabCaptions[5] = {
    QT_TRANSLATE_NOOP("frmOptions", "Theme"), QT_TRANSLATE_NOOP("frmOptions", "Clock"),
    QT_TRANSLATE_NOOP("frmOptions", "General"), QT_TRANSLATE_NOOP("frmOptions", "Alarm"),
    QT_TRANSLATE_NOOP("frmOptions", "Fullscreen")};

template <class Page> Page *page(const frmOptions *w, int tab)
{
    return static_cast<Page *>(w->picTabbar[size_t(tab)]);
}
} // namespace

frmOptions::frmOptions(int startTab)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmOptions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Options"));
    setFont(Controls::ClassicFont());
    // Fixed geometry in pixels, as the pages' tables place their controls.
    setFixedSize(378, 339);
    // Where the clock, perhaps kept on top, does not cover it.
    Controls::PlaceClearOfClock(*this);
    setMouseTracking(true);
    buildFrame();
    g_options = this;
    Load(startTab);
}

frmOptions::~frmOptions()
{
    if (m_loaded) Unload();
}

void frmOptions::buildFrame()
{
    using namespace Controls;
    for (int i = 0; i < 5; ++i) {
        auto *tab = new QLabel(tr(TabCaptions[i]), this);
        tab->setObjectName(QStringLiteral("cmdTab(%1)").arg(i));
        tab->setProperty("index", i);
        tab->setFrameShape(QFrame::Box);
        tab->setLineWidth(1);
        tab->setAlignment(Qt::AlignCenter);
        tab->setAutoFillBackground(true);
        tab->setMouseTracking(true);
        tab->installEventFilter(this);
        tab->setGeometry(6 + 71 * i, 7, 72, 23);
        cmdTab[size_t(i)] = tab;
    }
    // The pages lie over the lower part of the tabs.
    picTabbar = {new ThemePage(this), nullptr, new GeneralPage(this), new AlarmPage(this),
                 new FullscreenPage(this)};
    picTabbar[ClockTab] = new ClockPage(this, &page<ThemePage>(this, ThemeTab)->model());
    for (int i = 0; i < 5; ++i) {
        OptionsPage *p = picTabbar[size_t(i)];
        p->setObjectName(QStringLiteral("picTabbar(%1)").arg(i));
        p->installEventFilter(this);
        p->hide();
        // A screen reader names the group of controls by its tab.
        p->setAccessibleName(cmdTab[size_t(i)]->text());
    }
    // The tabs are labels, out of the Tab key's reach: the keys of a tab
    // widget turn the pages.
    const std::pair<QKeySequence, int> turns[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto &[keys, step] : turns)
        connect(new QShortcut(keys, this), &QShortcut::activated, this,
                [this, step = step] { turnPage(step); });
    cmdReset = Button(this, "cmdReset", tr("Reset"), {6, 308, 75, 23},
                      tr("Resets all of Horavell's options"));
    cmdOK = Button(this, "cmdOK", tr("OK"), {218, 308, 75, 23},
                   tr("Save these options and exit options screen"));
    cmdCancel = Button(this, "cmdCancel", tr("Cancel"), {298, 308, 75, 23},
                       tr("Cancel options selections and close options screen"));
    connect(cmdReset, &QPushButton::clicked, this, &frmOptions::cmdReset_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    // The Clock tab shows the clock's picture of the moment whenever the
    // Fullscreen page is painted.
    connect(page<FullscreenPage>(this, FullscreenTab), &FullscreenPage::painted,
            page<ClockPage>(this, ClockTab), &ClockPage::TakeClockLook);
}

void frmOptions::Load(int startTab)
{
    Trap trap(QStringLiteral("Options.Load"), Trap::Kind::Report, this);
    trap([&] { m_loaded = true; });
    trap([&] {
        tmrOptions1 = new PeriodicTimer(100, false, this);
        tmrOptions1->setObjectName(QStringLiteral("tmrOptions1"));
        tmrOptions2 = new PeriodicTimer(50, false, this);
        tmrOptions2->setObjectName(QStringLiteral("tmrOptions2"));
    });
    trap([&] { cmdTab_Click(startTab); });
    page<ThemePage>(this, ThemeTab)->PageLoad(trap);
    page<FullscreenPage>(this, FullscreenTab)->AttachTimers(tmrOptions1, tmrOptions2);
    page<FullscreenPage>(this, FullscreenTab)->PageLoad(trap);
    page<GeneralPage>(this, GeneralTab)->PageLoadTimeFormat(trap);
    page<AlarmPage>(this, AlarmTab)->PageLoad(trap);
    page<GeneralPage>(this, GeneralTab)->PageLoad(trap);
    // After the Theme page: it copies the clock text from the first preview.
    page<ClockPage>(this, ClockTab)->PageLoad(trap);
}

void frmOptions::Unload()
{
    m_loaded = false;
    delete tmrOptions1;
    delete tmrOptions2;
    tmrOptions1 = tmrOptions2 = nullptr;
    if (g_options == this) g_options = nullptr;
}

void frmOptions::cmdTab_Click(int index)
{
    if (index < 0 || index > 4)
        ::raise(Err::InvalidProperty,
                QStringLiteral(QT_TRANSLATE_NOOP("Failure", "Invalid property value")));
    for (int j = 0; j < 5; ++j) {
        QLabel *tab = cmdTab[size_t(j)];
        const bool selected = j == index;
        QFont f = tab->font();
        f.setBold(selected);
        f.setItalic(false);
        tab->setFont(f);
        tab->move(tab->x(), selected ? 4 : 7);
        QPalette pal = tab->palette();
        pal.setColor(QPalette::Window, selected ? OptionsPage::PageColour : Unselected);
        tab->setPalette(pal);
        picTabbar[size_t(j)]->setVisible(selected);
    }
    m_selected = index;
}

void frmOptions::turnPage(int step)
{
    cmdTab_Click((m_selected + step + 5) % 5);
    // The focus goes to the new page's first control.
    OptionsPage *page = picTabbar[size_t(m_selected)];
    for (QWidget *w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void frmOptions::hover(int tab)
{
    for (int j = 0; j < 5; ++j) {
        QLabel *label = cmdTab[size_t(j)];
        QFont f = label->font();
        // The selected tab, bold, never turns italic.
        const bool italic = j == tab && !f.bold();
        if (f.italic() != italic) {
            f.setItalic(italic);
            label->setFont(f);
        }
    }
}

bool frmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter) {
        const QVariant index = watched->property("index");
        hover(index.isValid() ? index.toInt() : -1);
    } else if (event->type() == QEvent::Leave && watched->property("index").isValid()) {
        // Italic only while the pointer is over the tab, wherever it goes
        // next: a button, another window.
        hover(-1);
    } else if (event->type() == QEvent::MouseButtonPress && watched->property("index").isValid()) {
        Trap trap(QString(), Trap::Kind::Silent);
        trap([&] { cmdTab_Click(watched->property("index").toInt()); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void frmOptions::cmdOK_Click()
{
    Trap trap(QStringLiteral("Options.cmdOK"), Trap::Kind::Report, this);
    {
        // One write of the file for the whole of OK; the clock then applies
        // every value OK set, changed or not.
        Settings::Action ok(Settings::Action::Announce::AllSet);
        page<ThemePage>(this, ThemeTab)->PageSave(trap);
        page<FullscreenPage>(this, FullscreenTab)->PageSave(trap);
        page<AlarmPage>(this, AlarmTab)->PageSave(trap);
        page<GeneralPage>(this, GeneralTab)->PageSave(trap);
        page<ClockPage>(this, ClockTab)->PageSave(trap);
    }
    if (trap.alive()) close();
}

void frmOptions::cmdCancel_Click()
{
    close();
}

void frmOptions::LoadPack(const QString &path)
{
    page<ThemePage>(this, ThemeTab)->LoadPack(path);
}

void frmOptions::cmdReset_Click()
{
    Platform &p = platform();
    const QPointer<frmOptions> alive(this);
    if (p.messageBox(this,
                     tr("Do you want to reset all options, images and colours (this "
                        "action cannot be undone)?"),
                     tr("Please confirm action"), MsgIcon::None,
                     MsgButtons::OkCancel) != MsgAnswer::Ok)
        return;
    Trap trap(QString(), Trap::Kind::Silent);
    {
        // Erased in one write; nothing the clock shows changes before the restart.
        Settings::Unheard quiet;
        Settings::Action reset;
        for (const char *section : AllSections)
            trap([&] { SettingsStore::EraseSection(QString::fromLatin1(section)); });
    }
    p.messageBox(alive,
                 tr("All registry settings for Horavell have been erased. "
                    "Please restart Horavell for these changes to take effect"),
                 tr("Settings erased..."), MsgIcon::Information, MsgButtons::Ok);
    // Ended as Exit ends it: the clock closes every window, this one too.
    trap([&] {
        if (ClockWindow *clock = TheClock())
            clock->Exit();
        else if (alive)
            close();
    });
}

void frmOptions::keyPressEvent(QKeyEvent *event)
{
    // As in every dialog: Escape cancels, Return presses the focused button, else OK.
    if (!Controls::DialogKey(
            *this, event, [this] { cmdCancel_Click(); }, [this] { cmdOK_Click(); }))
        QWidget::keyPressEvent(event);
}

// The window's own background, between and around the tabs and buttons;
// moves the tabs pass on to their parent are theirs.
void frmOptions::mouseMoveEvent(QMouseEvent *event)
{
    if (!childAt(event->position().toPoint())) hover(-1);
    QWidget::mouseMoveEvent(event);
}

void frmOptions::closeEvent(QCloseEvent *event)
{
    if (m_loaded) Unload();
    event->accept();
}

frmOptions &ShowOptions(int startTab)
{
    return Controls::ShowOne<frmOptions>(g_options, startTab);
}

frmOptions *OptionsIfLoaded()
{
    return g_options;
}
