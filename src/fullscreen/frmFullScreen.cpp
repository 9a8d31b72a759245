#include "fullscreen/frmFullScreen.h"

#include "support/ClockFormat.h"
#include "support/Units.h"
#include "support/ProgramState.h"
#include "fullscreen/FullScreenElements.h"
#include "fullscreen/FullScreenRules.h"
#include "settings/SettingsTable.h"
#include "support/Colours.h"
#include "support/PeriodicTimer.h"
#include "support/Platform.h"
#include "support/Trap.h"
#include "themes/ThemePictures.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>

namespace {
QPointer<frmFullScreen> g_window;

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
    connect(imgBack, &FullScreenPicture::changed, this, &frmFullScreen::otherChanged);
    connect(lblClock, &FullScreenLabel::changed, this, &frmFullScreen::digitsChanged);
    connect(lblClock, &FullScreenLabel::moved, this, &frmFullScreen::digitsMoved);
    lblClock->setText(QStringLiteral("Horavell"));
    setBackColor(Qt::black);

    platform().keepOffTaskbar(this);
    g_window = this;
    Load();
}

frmFullScreen::~frmFullScreen()
{
    if (m_loaded)
        Unload();
}

void frmFullScreen::Load()
{
    Trap trap(QStringLiteral("FullScreen.Load"), Trap::Kind::Report, this);
    ProgramState &st = State();
    trap([&] {
        st.FullScreenLoaded = true;
        m_loaded = true;
    });
    trap([&] {
        using namespace FullScreen;
        tmrFullscreen1 = makeTimer("tmrFullscreen1", TimeIntervalMs, true, this);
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
    trap([&] { lblClock->setColor(StoredColour(Read::FsTextCol)); });
    trap([&] { setBackColor(StoredColour(Read::FsBackCol)); });
    trap([&] {
        if (FullScreen::EffectOn(ReadSetting(Read::FsRandomise)))
            tmrFullscreen2->setEnabled(true);
    });
    trap([&] {
        tmrFullscreen2->setInterval(
            FullScreen::RandomiseInterval(ReadSetting(Read::FsRandomiseSpeed)));
    });
    trap([&] {
        if (FullScreen::EffectOn(ReadSetting(Read::FsScroll)))
            tmrFullscreen3->setEnabled(true);
    });
    trap([&] {
        tmrFullscreen3->setInterval(FullScreen::ScrollInterval(ReadSetting(Read::FsScrollSpeed)));
    });
    trap([&] {
        // Shown at its own size, centred: only what the screen can show is decoded.
        imgBack->setPicture(
            LoadPicturePart(ReadSetting(Read::FsBackImage), m_target.size()));
    });
    trap([&] {
        if (!imgBack->picture())
            imgBack->setVisible(false);
    });
    trap([&] {
        imgBack->moveTwips(FullScreen::Centred(m_screenWidth, imgBack->Width()),
                           FullScreen::Centred(m_screenHeight, imgBack->Height()));
    });
    trap([&] { platform().setZOrder(this, ZOrder::Topmost); });
}

void frmFullScreen::Unload()
{
    // Releasing the timers is what guarantees that no tick arrives afterwards.
    delete tmrFullscreen1;
    delete tmrFullscreen2;
    delete tmrFullscreen3;
    tmrFullscreen1 = tmrFullscreen2 = tmrFullscreen3 = nullptr;
    m_loaded = false;
    State().FullScreenLoaded = false;
    if (g_window == this)
        g_window = nullptr;
}

void frmFullScreen::setBackColor(const QColor &color)
{
    m_backColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    setPalette(pal);
    otherChanged(rect());
}

void frmFullScreen::digitsChanged(const QRegion &area)
{
    m_repaintPending = true;
    m_digitsDirty += area;
    update(area);
}

void frmFullScreen::otherChanged(const QRegion &area)
{
    m_repaintPending = true;
    m_otherDirty = true;
    update(area);
}

void frmFullScreen::tmrFullscreen1_Timer()
{
    Trap trap(QString(), Trap::Kind::Silent);
    trap([&] {
        // Read at every tick: the clock's 12-hour toggle shows here at once.
        const QString format = ReadSetting(Read::FsTimeFormat);
        lblClock->setText(DisplayTime(platform().now().time(), format));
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
    lblClock->setTop(FullScreen::NextScrollTop(lblClock->Top(), lblClock->Height(), m_screenHeight));
}

void frmFullScreen::digitsMoved(const QRect &area, int dy)
{
    // Over the plain colour the digits are moved where they are drawn, and
    // only the strip they uncover is painted. Over the picture, or with a
    // repaint still to come (scrolling would carry stale pixels), the area is
    // painted afresh or, where the backing store is known, only the pixels
    // along the digits' edges are rewritten. At once rather than on a later
    // pass of the event loop: that pass costs as much as the drawing.
    const bool overPicture = imgBack->isVisible() && imgBack->boxPixels().intersects(area);
    if (overPicture || m_repaintPending) {
        m_repaintPending = true;
        m_digitsDirty += area;
        repaint(area);
        return;
    }
    scroll(0, dy, area);
    // On X11 Qt moves these pixels on the server and leaves the store's image
    // as it was: until painted afresh, the image there is not what shows.
    m_storeStale += area & rect();
    m_shownKnown = false;
}

// The backing store's image when it can take pixels written by hand: 32 bits,
// one pixel per pixel, as large as the window, still holding what was painted.
QImage *frmFullScreen::writableStore(QPaintDevice *device, const QRegion &region) const
{
    if (device->devType() != QInternal::Image || region.isEmpty())
        return nullptr;
    auto *image = static_cast<QImage *>(device);
    // X11 stores opaque windows as ARGB32_Premultiplied, where opaque pixels
    // read as in RGB32. A store with real alpha is cleared before each paint:
    // the region's first pixel, opaque as everything painted here, shows that.
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || image->devicePixelRatio() != 1.0 || image->size() != size())
        return nullptr;
    if (qAlpha(image->pixel(region.begin()->topLeft())) != 255)
        return nullptr;
    return image;
}

void frmFullScreen::paintEvent(QPaintEvent *event)
{
    const QRegion region = event->region();
    const DigitsLook now = lblClock->look();
    // Whether this paint goes to the backing store at all (not a grab()),
    // untranslated. Asked without a painter: the in-place way needs none.
    QBackingStore *backing = backingStore();
    QPaintDevice *store = backing ? backing->paintDevice() : nullptr;
    QPoint offset;
    if (!store || redirected(&offset) != store || !offset.isNull() || sharedPainter()) {
        QPainter p(this);
        paintAfresh(p, region, now); // what the store holds is not touched
        return;
    }
    m_repaintPending = false;
    const QRect screen = rect();
    const QRect changing = ((m_shownKnown ? m_shown.ink : QRect()) | now.ink) & screen;
    const bool onlyDigits = !m_otherDirty && (region - m_digitsDirty).isEmpty();
    m_digitsDirty = QRegion();
    m_otherDirty = false;

    // The pixels around the digits stay as they are: write only those whose
    // look differs between what the store shows and what is due.
    // Qt sends the whole region to the screen from the store's image, the
    // pixels not written here included, so all of it must hold what shows.
    if (m_shownKnown && onlyDigits && (QRegion(changing) - region).isEmpty()
        && !region.intersects(m_storeStale)) {
        if (QImage *image = writableStore(store, region)) {
            m_inPlacePixels += UpdateDigits(*image, QPoint(), screen,
                                            imgBack->backdrop(m_backColor.rgb()), m_shown, now,
                                            m_changes);
            ++m_inPlacePaints;
            m_shown = now;
            return;
        }
    }
    QPainter p(this);
    paintAfresh(p, region, now);
    m_storeStale -= region;
    if ((QRegion(changing) - region).isEmpty()) {
        m_shown = now;
        m_shownKnown = true;
    } else if (region.intersects(changing)) {
        m_shownKnown = false; // digits of two moments on the screen
    }
}

void frmFullScreen::paintAfresh(QPainter &p, const QRegion &region, const DigitsLook &now)
{
    const QRect area = region.boundingRect();
    // Under a picture with alpha the colour shows through, so it is filled too.
    const QRegion behind = imgBack->isVisible() && imgBack->opaque()
                               ? QRegion(imgBack->boxPixels())
                               : QRegion();
    // The painter clips to the region; the calls themselves cover its bounds.
    for (const QRect &bare : QRegion(area) - behind)
        p.fillRect(bare, m_backColor);
    imgBack->paint(p, area);
    // The digits by the same arithmetic as in place, so both give the same pixels.
    const QRect band = now.ink & area;
    if (band.isEmpty())
        return;
    QImage digits(band.size(), QImage::Format_RGB32);
    ComposeDigits(digits, band.topLeft(), band, imgBack->backdrop(m_backColor.rgb()), now);
    p.drawImage(band.topLeft(), digits);
}

void frmFullScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void frmFullScreen::mouseReleaseEvent(QMouseEvent *event)
{
    // A click is a press and release here: the release of the double-click
    // that opened the window must not close it again.
    if (event->button() == Qt::LeftButton && m_pressed)
        close();
}

void frmFullScreen::keyPressEvent(QKeyEvent *event)
{
    if (FullScreen::ClosesOnKey(event->key(), event->text()))
        close();
}

void frmFullScreen::closeEvent(QCloseEvent *event)
{
    if (m_loaded)
        Unload();
    event->accept();
}

frmFullScreen &ShowFullScreen(const QRect &screen)
{
    frmFullScreen *w = g_window;
    if (!w) {
        // A new window is shown on top of the others.
        w = new frmFullScreen(screen);
        w->show();
    } else {
        w->show();
        w->raise();
    }
    w->activateWindow();
    return *w;
}

frmFullScreen *FullScreenIfLoaded() { return g_window; }
