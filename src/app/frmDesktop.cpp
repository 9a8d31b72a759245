/*
 * Lets the user set how the clock window behaves among other windows, and stores the choices
 * together. The constructor builds the controls and ends with fill(), which puts the stored values
 * into them. Nothing is written while the user changes them: cmdOK_Click copies all controls back
 * to the settings and closes, and Cancel only closes. g_desktop holds the one open window for
 * ShowDesktop and DesktopIfLoaded.
 */
#include "app/frmDesktop.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/Controls.h"
#include "support/Platform.h"
#include "support/Trap.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>

namespace {
QPointer<frmDesktop> g_desktop;

QSpinBox *percentBox(QWidget *parent, const char *name, int low, const QRect &place)
{
    auto *box = Controls::Named(new QSpinBox(parent), name);
    // The spin box also keeps setValue within this range, so a number under low is shown as low.
    box->setRange(low, 100);
    box->setSuffix(QStringLiteral(" %"));
    // As tall as the style draws it, centred on its row.
    const int height = qMax(place.height(), box->sizeHint().height());
    // Half of the extra height goes above the row: for a row at y 156 with height 21, a style that
    // wants 27 gives y 153 and height 27.
    box->setGeometry(place.x(), place.y() - (height - place.height()) / 2, place.width(), height);
    return box;
}
} // namespace

frmDesktop::frmDesktop()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDesktop"));
    setWindowTitle(tr("Desktop"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Controls::ClassicFont());
    setFixedSize(330, 262);
    Controls::PlaceClearOfClock(*this);
    g_desktop = this;

    using Controls::CheckBox;
    m_allDesktops = CheckBox(this, "chkAllDesktops", tr("On all workspaces"), {12, 12, 306, 17});
    m_onDesktop = CheckBox(this, "chkOnDesktop", tr("On the desktop, beneath other windows"),
                           {12, 35, 306, 17}, tr("Instead of Always On Top"));
    m_hideUnderFullScreen =
        CheckBox(this, "chkHideUnderFullScreen", tr("Hide under full-screen programs"),
                 {12, 58, 306, 17}, tr("While a video, a game or a presentation fills the screen"));
    m_allMonitors = CheckBox(this, "chkAllMonitors", tr("Full-screen clock on all monitors"),
                             {12, 81, 306, 17});
    m_clickThrough =
        CheckBox(this, "chkClickThrough", tr("Click through: clicks reach the windows below"),
                 {12, 104, 306, 17});
    m_trayIcon = CheckBox(this, "chkTrayIcon", tr("Tray icon"), {12, 127, 306, 17},
                          tr("Shown also while the clock takes clicks"));

    Controls::Label(this, "lblOpacity", tr("Opacity:"), {12, 159});
    m_opacitySlider = Controls::Named(new QSlider(Qt::Horizontal, this), "sldOpacity");
    m_opacitySlider->setRange(20, 100);
    m_opacitySlider->setGeometry(110, 156, 140, 22);
    m_opacity = percentBox(this, "spnOpacity", 20, {256, 156, 62, 21});
    // Slider and box set each other without a loop, since valueChanged is emitted only on a real
    // change: the slider at 70 sets the box to 70, which sets the slider to the 70 it has. Both
    // run from 20 to 100, so neither cuts the other's value.
    connect(m_opacitySlider, &QSlider::valueChanged, m_opacity, &QSpinBox::setValue);
    connect(m_opacity, &QSpinBox::valueChanged, m_opacitySlider, &QSlider::setValue);
    Controls::Label(this, "lblHoverFade", tr("Under the pointer, fade to:"), {12, 190});
    m_hoverFade = percentBox(this, "spnHoverFade", 0, {256, 187, 62, 21});
    // Shown in place of the number at the box's minimum, which is 0 here.
    m_hoverFade->setSpecialValueText(tr("Off"));
    m_hoverFade->setToolTip(tr("Off keeps the clock's opacity under the pointer"));

    QPushButton *ok = Controls::Button(this, "cmdOK", tr("OK"), {162, 226, 75, 25});
    QPushButton *cancel = Controls::Button(this, "cmdCancel", tr("Cancel"), {243, 226, 75, 25});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmDesktop::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    // Comes after the connections, so setting the opacity box moves the slider too.
    fill();
}

// Another window may have taken the pointer between this one's close and its deletion; it is left
// alone.
frmDesktop::~frmDesktop()
{
    if (g_desktop == this) g_desktop = nullptr;
}

// Forgotten at the close already, as the deletion follows later and ShowDesktop must not find a
// closing window.
void frmDesktop::closeEvent(QCloseEvent *event)
{
    if (g_desktop == this) g_desktop = nullptr;
    event->accept();
}

void frmDesktop::fill()
{
    // A value that does not read is told, and its control shows the default.
    Trap trap(QStringLiteral("Desktop.Load"), Trap::Kind::Report, this);
    const std::pair<QCheckBox *, const Key<bool> *> checks[] = {
        {m_allDesktops, &Keys::AllDesktops},
        {m_onDesktop, &Keys::OnDesktop},
        {m_hideUnderFullScreen, &Keys::HideUnderFullScreen},
        {m_allMonitors, &Keys::FsAllMonitors},
        {m_clickThrough, &Keys::ClickThrough},
        {m_trayIcon, &Keys::TrayIcon},
    };
    for (const auto &[box, key] : checks) {
        // The default goes in first and the stored value over it, so a failed read leaves the
        // default standing. Each key has its own trap call, and the remaining boxes are still
        // filled.
        box->setChecked(QLatin1String(key->defaultText) == QLatin1String("True"));
        trap([&] { box->setChecked(settings().get(*key)); });
    }
    m_opacity->setValue(100);
    trap([&] { m_opacity->setValue(Read::Opacity.read()); });
    m_hoverFade->setValue(0);
    trap([&] { m_hoverFade->setValue(Read::HoverFade.read()); });
    // Without a tray nothing would lead back to a clock that takes no clicks.
    if (!platform().trayAvailable()) {
        m_clickThrough->setEnabled(false);
        m_clickThrough->setToolTip(
            tr("This desktop shows no tray icons: the clock would be out of reach"));
    }
}

void frmDesktop::cmdOK_Click()
{
    Trap trap(QStringLiteral("Desktop.Save"), Trap::Kind::Report, this);
    trap([&] {
        // Groups the writes below for as long as it lives, so it must stay the first thing in this
        // block; it ends with the block, before close().
        Settings::Action ok;
        Settings &s = settings();
        s.set(Keys::AllDesktops, m_allDesktops->isChecked());
        // On the desktop and on top exclude each other.
        if (m_onDesktop->isChecked()) s.set(Keys::OnTop, false);
        // Always On Top is only ever switched off here. Clearing this box later does not switch it
        // on again.
        s.set(Keys::OnDesktop, m_onDesktop->isChecked());
        s.set(Keys::HideUnderFullScreen, m_hideUnderFullScreen->isChecked());
        s.set(Keys::FsAllMonitors, m_allMonitors->isChecked());
        // Without a tray the box is disabled, and the stored choice is left as it was.
        if (m_clickThrough->isEnabled()) s.set(Keys::ClickThrough, m_clickThrough->isChecked());
        s.set(Keys::TrayIcon, m_trayIcon->isChecked());
        s.set(Keys::Opacity, m_opacity->value());
        s.set(Keys::HoverFade, m_hoverFade->value());
    });
    close();
}

frmDesktop &ShowDesktop()
{
    return Controls::ShowOne<frmDesktop>(g_desktop);
}

// Null when no such window is open; the clock's shut-down asks here so as not to create one.
frmDesktop *DesktopIfLoaded()
{
    return g_desktop;
}
