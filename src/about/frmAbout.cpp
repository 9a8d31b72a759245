/*
 * Builds the About box in code and follows its two links. ShowAbout hands g_about to
 * Controls::ShowOne; the constructor creates the controls and ends in load(), which records the
 * box in g_about and fills in the version. A click or key on a LinkLabel emits its index, which
 * lblHyperlink_Click turns into an address for the platform to open. Closing runs unload(), which
 * clears g_about at once, while the object itself goes later through WA_DeleteOnClose.
 */
#include "about/frmAbout.h"

#include "BuildConfig.h"
#include "support/AppPaths.h"
#include "support/Colours.h"
#include "support/Controls.h"
#include "support/Platform.h"
#include "support/WebTargets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace {
QPointer<frmAbout> g_about;

// 0x00BBGGRR: blue at rest, red while pressed.
constexpr quint32 LinkBlue = 0xFF0000;
constexpr quint32 LinkRed = 0x0000FF;

using Controls::Named;

// "E-mail:" and "Website:": right-aligned in black.
QLabel *caption(QWidget *parent, int index, const QString &text, QRect place)
{
    auto *l = Named(new QLabel(text, parent), "lblLabel");
    l->setProperty("Index", index);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(pal);
    return l;
}

} // namespace

LinkLabel::LinkLabel(int index, const QString &text, QWidget *parent)
    : QLabel(text, parent), m_index(index)
{
    setObjectName(QStringLiteral("lblHyperlink"));
    setProperty("Index", index);
    setCursor(Qt::PointingHandCursor);
    setColour(ToQColor(LinkBlue));
    // From the keyboard only: a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad's Enter carries KeypadModifier, so that one is masked out; Ctrl+Return, for
    // example, is not a click.
    if (!(event->modifiers() & ~Qt::KeypadModifier) &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit Click(m_index);
        // The event stays accepted, so the same Return does not travel on to the box and press a
        // button there.
        return;
    }
    // A plain label ignores the key, which passes it to the parent: this is how Escape on a
    // focused link still closes the box.
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QStylePainter p(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

void LinkLabel::setColour(const QColor &colour)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) setColour(ToQColor(LinkRed));
    QLabel::mousePressEvent(event);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    setColour(ToQColor(LinkBlue));
    // Qt sends the release to the label that was pressed even when the pointer has left it, so
    // dragging off before letting go cancels the click.
    if (rect().contains(event->position().toPoint())) emit Click(m_index);
}

frmAbout::frmAbout()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("About Horavell"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Controls::ClassicFont());
    // The controls fill 233 x 206 pixels; the frame is the window manager's.
    setFixedSize(233, 206);
    // Where the clock, perhaps kept on top, does not cover it.
    Controls::PlaceClearOfClock(*this);

    auto *picture = Named(new QLabel(this), "Picture1");
    picture->setGeometry(12, 8, 32, 32);
    picture->setPixmap(QIcon(AppPaths::AppFile(QStringLiteral("\\dcicon.ico"))).pixmap(32, 32));

    Controls::Label(this, "lblProductName", QStringLiteral("Qirenta Horavell"), {56, 8});
    // load() replaces the placeholder, so a translation has to keep it letter for letter.
    Controls::Label(this, "lblVersion", tr("Version <ProductVersion>"), {56, 24});
    // The captions number the other way round from the links: E-mail is caption 1 beside link 0,
    // Website caption 0 beside link 1.
    caption(this, 1, tr("E-mail:"), {24, 128, 48, 13});
    caption(this, 0, tr("Website:"), {24, 146, 48, 13});
    // The order has to match LinkTarget: 0 is the mail, 1 the website.
    const QString texts[] = {QString::fromUtf8(BuildConfig::SupportMail),
                             QString::fromUtf8(BuildConfig::Website)};
    for (int i = 0; i < 2; ++i) {
        auto *link = new LinkLabel(i, texts[i], this);
        link->move(76, i == 0 ? 128 : 146);
        link->adjustSize();
        connect(link, &LinkLabel::Click, this, &frmAbout::lblHyperlink_Click);
    }
    QPushButton *cmdRegister =
        Controls::Button(this, "cmdRegister", tr("Donate!"), {12, 172, 85, 25});
    cmdRegister->setToolTip(tr("Learn more about supporting Horavell"));
    QPushButton *cmdOK = Controls::Button(this, "cmdOK", tr("OK"), {136, 172, 85, 25});
    // The Tab key goes round Donate!, OK and the links, as they stand, from
    // Donate!: the box opens on it as before. The last link first, as Qt 6.4
    // moves nothing after the window's last widget otherwise.
    const QList<LinkLabel *> links = findChildren<LinkLabel *>();
    // Each call puts a link directly after OK and pushes back the one placed before: first OK, 1,
    // then OK, 0, 1. qsizetype is signed, so the loop can end at -1.
    for (qsizetype i = links.size() - 1; i >= 0; --i)
        setTabOrder(cmdOK, links[i]);
    connect(cmdRegister, &QPushButton::clicked, this, &frmAbout::cmdRegister_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    load();
}

frmAbout::~frmAbout()
{
    unload();
}

QString frmAbout::VersionText()
{
    // The :: reaches the free function; without it this would call itself.
    return ::VersionText();
}

QString frmAbout::LinkTarget(int index)
{
    return index == 0 ? WebTargetUrl(WebTarget::Mail) : QString::fromUtf8(BuildConfig::Website);
}

void frmAbout::load()
{
    m_loaded = true;
    g_about = this;
    auto *version = findChild<QLabel *>(QStringLiteral("lblVersion"));
    version->setText(version->text().replace(QStringLiteral("<ProductVersion>"), VersionText()));
    version->adjustSize();
}

void frmAbout::unload()
{
    // Closing gets here twice, from closeEvent and then from the destructor; the flag makes the
    // second call do nothing.
    if (!m_loaded) return;
    m_loaded = false;
    if (g_about == this) g_about = nullptr;
}

void frmAbout::keyPressEvent(QKeyEvent *event)
{
    // As in every dialog: Return presses the focused button, else OK; Escape closes.
    const auto ok = [this] { cmdOK_Click(); };
    if (!Controls::DialogKey(*this, event, ok, ok)) QWidget::keyPressEvent(event);
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void frmAbout::cmdRegister_Click()
{
    // With WA_DeleteOnClose, close() puts the deletion off to the event loop, so the button's
    // signal can finish before the box goes.
    close();
    platform().openUrl(WebTargetUrl(WebTarget::Donate));
}

// An index that belongs to no link opens nothing, as the loop finds no label for it.
void frmAbout::lblHyperlink_Click(int index)
{
    // The website link opens the text it shows; the mail link adds the subject.
    for (auto *link : findChildren<LinkLabel *>(QStringLiteral("lblHyperlink")))
        if (link->Index() == index)
            platform().openUrl(index == 1 ? link->text() : LinkTarget(index));
}

frmAbout &ShowAbout()
{
    return Controls::ShowOne<frmAbout>(g_about);
}

frmAbout *AboutIfLoaded()
{
    return g_about;
}
