#include "fullscreen/frmFullScreen.h"

#include "fullscreen/FullScreenElements.h"
#include "fullscreen/FullScreenRules.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "support/ClockFormat.h"
#include "support/Colours.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"
#include "support/Units.h"
#include "themes/ThemePictures.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

namespace {
QColor StoredColour(const ColourReader &reader)
{
    return ToQColor(reader.read() & 0xFFFFFF);
}

// The widest text the label shows at that size: its first words or a time.
double WidestDigitsTwips(double points)
{
    const QFontMetricsF fm(FullScreenFont(points));
    double digit = 0;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        digit = qMax(digit, fm.horizontalAdvance(QChar(c)));
    const double time = 6 * digit + 2 * fm.horizontalAdvance(u':');
    return qMax(time, fm.horizontalAdvance(QStringLiteral("Horavell"))) * TwipsPerPixel;
}

PeriodicTimer *makeTimer(const char *name, int ms, bool on, QObject *owner)
{
    auto *t = new PeriodicTimer(ms, on, owner);
    t->setObjectName(QLatin1String(name));
    return t;
}
} // namespace

frmFullScreen::frmFullScreen(const QRect &screen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_target(screen.isEmpty() ? platform().screens().constFirst() : screen)
{
    setObjectName(QStringLiteral("frmFullScreen"));
    setWindowTitle(QStringLiteral("Horavell"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Every pixel is painted here, from the background colour up.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::StrongFocus);

    // Back to front: picture, then digits.
    imgBack = new FullScreenPicture(this);
    imgBack->setObjectName(QStringLiteral("imgBack"));
    lblClock = new FullScreenLabel(this);
    lblClock->setObjectName(QStringLiteral("lblClock"));
    connect(imgBack, &FullScreenPicture::changed, this, &frmFullScreen::pictureChanged);
    connect(lblClock, &FullScreenLabel::changed, this, &frmFullScreen::digitsChanged);
    lblClock->setText(QStringLiteral("Horavell"));
    setBackColor(Qt::black);

    platform().keepOffTaskbar(this);
    // The window manager's own full-screen state: only that puts the window
    // over a panel that it keeps above the others (icewm's taskbar).
    platform().requestFullScreen(this);
    Load();
}

frmFullScreen::~frmFullScreen()
{
    if (m_loaded) Unload();
}

void frmFullScreen::Load()
{
    Trap trap(QStringLiteral("FullScreen.Load"), Trap::Kind::Report, this);
    // What the window shows follows the settings while it is open: Options
    // OK, the clock's 12-hour toggle and hand edits of the file show at once.
    connect(&settings(), &Settings::changed, this, [this](const SettingKey &key) {
        auto apply = [this, key = &key] {
            if (!m_loaded) return; // closing: its timers are gone
            // A hand-edited value that does not convert is told; the one in use stays.
            Trap later(QStringLiteral("Settings.Read"), Trap::Kind::Report, this);
            readSettings(later, key);
        };
        // A hand edit is seen inside whatever read finds it, maybe the clock's
        // tick: its report waits until that has returned.
        if (SettingsStore::AnnouncingHandEdit())
            QTimer::singleShot(0, this, apply);
        else
            apply();
    });
    trap([&] { m_loaded = true; });
    trap([&] {
        using namespace FullScreen;
        tmrFullscreen1 = makeTimer("tmrFullscreen1", TimeIntervalMs, true, this);
        // Each new second shows as it begins, as on the clock.
        tmrFullscreen1->alignToWallClock();
        connect(tmrFullscreen1, &PeriodicTimer::Timer, this, &frmFullScreen::tmrFullscreen1_Timer);
        tmrFullscreen2 = makeTimer("tmrFullscreen2", DefaultRandomiseMs, false, this);
        connect(tmrFullscreen2, &PeriodicTimer::Timer, this, &frmFullScreen::tmrFullscreen2_Timer);
        tmrFullscreen3 = makeTimer("tmrFullscreen3", DefaultScrollMs, false, this);
        connect(tmrFullscreen3, &PeriodicTimer::Timer, this, &frmFullScreen::tmrFullscreen3_Timer);
    });
    trap([&] {
        m_screenWidth = double(m_target.width()) * TwipsPerPixel;
        m_screenHeight = double(m_target.height()) * TwipsPerPixel;
        // At the monitor's top left corner, which is not always the origin.
        setGeometry(m_target);
    });
    FullScreen::LabelBox box = FullScreen::LabelAtLoad(m_screenWidth, m_screenHeight);
    trap([&] {
        box = FullScreen::FitAcross(box, WidestDigitsTwips(box.fontPoints), m_screenHeight);
    });
    trap([&] { lblClock->setFontSize(box.fontPoints); });
    trap([&] { lblClock->setGeometryTwips(box.left, box.top, box.width, box.height); });
    readSettings(trap, nullptr);
    trap([&] { SetWindowZOrder(this, ZOrder::Topmost); });
}

void frmFullScreen::readSettings(Trap &trap, const SettingKey *changed)
{
    const bool load = !changed;
    // A report's box lets the window close meanwhile: its timers are gone then.
    auto closed = [this] { return !m_loaded || !tmrFullscreen2 || !tmrFullscreen3; };
    auto read = [&](const SettingKey &key) { return load || *changed == key; };
    // The time format is read again at the next tick, not at every one.
    if (read(Keys::TimeFormat)) m_timeFormat.reset();
    if (read(Keys::FsTextCol)) trap([&] { lblClock->setColor(StoredColour(Keys::FsTextCol)); });
    if (read(Keys::FsBackCol)) trap([&] { setBackColor(StoredColour(Keys::FsBackCol)); });
    if (read(Keys::FsRandomise))
        trap([&] {
            if (closed()) return;
            const bool on = FullScreen::EffectOn(ReadSetting(Read::FsRandomiseText));
            if (on) tmrFullscreen2->setEnabled(true);
            // Switched off while shown: the digits take the stored colour again.
            if (!on && !load && tmrFullscreen2->enabled()) {
                tmrFullscreen2->setEnabled(false);
                lblClock->setColor(StoredColour(Keys::FsTextCol));
            }
        });
    if (read(Keys::FsRandomiseSpeed))
        trap([&] {
            if (closed()) return;
            tmrFullscreen2->setInterval(
                FullScreen::RandomiseInterval(ReadSetting(Read::FsRandomiseSpeedText)));
        });
    if (read(Keys::FsScroll))
        trap([&] {
            if (closed()) return;
            const bool on = FullScreen::EffectOn(ReadSetting(Read::FsScrollText));
            if (on || !load) tmrFullscreen3->setEnabled(on);
        });
    if (read(Keys::FsScrollSpeed))
        trap([&] {
            if (closed()) return;
            tmrFullscreen3->setInterval(
                FullScreen::ScrollInterval(ReadSetting(Read::FsScrollSpeedText)));
        });
    if (!read(Keys::FsBackImage)) return;
    trap([&] {
        // Shown at its own size, centred: only what the screen can show is decoded.
        imgBack->setPicture(LoadPicturePart(ReadSetting(Keys::FsBackImage), m_target.size()));
    });
    trap([&] {
        if (!imgBack->picture())
            imgBack->setVisible(false);
        else if (!load)
            imgBack->setVisible(true);
    });
    trap([&] {
        imgBack->moveTwips(FullScreen::Centred(m_screenWidth, imgBack->Width()),
                           FullScreen::Centred(m_screenHeight, imgBack->Height()));
    });
}

void frmFullScreen::Unload()
{
    // Releasing the timers is what guarantees that no tick arrives afterwards.
    delete tmrFullscreen1;
    delete tmrFullscreen2;
    delete tmrFullscreen3;
    tmrFullscreen1 = tmrFullscreen2 = tmrFullscreen3 = nullptr;
    m_loaded = false;
    emit ended();
}

void frmFullScreen::setBackColor(const QColor &color)
{
    m_backColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    m_drawing.setBackColor(color);
}

void frmFullScreen::digitsChanged()
{
    m_drawing.setDigits(lblClock->text(), lblClock->font(), lblClock->color(),
                        lblClock->boxPixels());
}

void frmFullScreen::pictureChanged()
{
    m_drawing.setPicture(imgBack->picture(), imgBack->boxPixels().topLeft(), imgBack->isVisible());
}

void frmFullScreen::tmrFullscreen1_Timer()
{
    Trap trap(QString(), Trap::Kind::Silent);
    trap([&] {
        if (!m_timeFormat) m_timeFormat = ReadSetting(Keys::TimeFormat);
        lblClock->setText(DisplayTime(platform().now().time(), *m_timeFormat));
    });
}

void frmFullScreen::tmrFullscreen2_Timer()
{
    QRandomGenerator &random = *QRandomGenerator::global();
    const double r1 = random.generateDouble();
    const double r2 = random.generateDouble();
    const double r3 = random.generateDouble();
    lblClock->setColor(ToQColor(FullScreen::RandomColour(r1, r2, r3)));
}

void frmFullScreen::tmrFullscreen3_Timer()
{
    lblClock->setTop(
        FullScreen::NextScrollTop(lblClock->Top(), lblClock->Height(), m_screenHeight));
}

void frmFullScreen::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    m_drawing.paint(p, event->region());
}

void frmFullScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) m_pressed = true;
}

void frmFullScreen::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and release here: the release of the double-click
    // that opened the window must not close it again.
    if (event->button() == Qt::LeftButton && m_pressed) close();
}

void frmFullScreen::keyPressEvent(QKeyEvent *event)
{
    if (FullScreen::ClosesOnKey(event->key(), event->text())) close();
}

void frmFullScreen::closeEvent(QCloseEvent *event)
{
    if (m_loaded) Unload();
    event->accept();
}
