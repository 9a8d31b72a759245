// Every window as it shows at the scale the test runs (CTest runs it at 1x and
// at 2x): each text fits its control in the control's font, controls overlap
// only where the window puts them over each other, and each lies inside its
// parent. The texts the fonts are measured with are the widest each state shows.
#include "ClockFixture.h"
#include "DaytimeServer.h"
#include "LayoutCheck.h"
#include "OptionsFixture.h"
#include "TestEnv.h"
#include "about/frmAbout.h"
#include "app/Windows.h"
#include "app/frmDefault.h"
#include "app/frmMain.h"
#include "fullscreen/FullScreenElements.h"
#include "fullscreen/frmFullScreen.h"
#include "settings/SettingsTable.h"
#include "themes/ClockFace.h"
#include "timesync/SyncConfig.h"
#include "timesync/frmAtomic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

namespace {
using LayoutCheck::Allowed;
using LayoutCheck::OptionsAllowed;
using LayoutCheck::SyncAllowed;

double AskedScale()
{
    bool ok = false;
    const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

// Rows of the image that hold something other than the first pixel's colour.
int InkRows(const QImage &img)
{
    const QRgb ground = img.pixel(0, 0);
    int first = -1, last = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != ground) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

using Clock = ClockFixture;

// A sync window listing the real servers, or, to retrieve, the test's own.
struct SyncWindow
{
    TestEnv env;
    DaytimeServer server;

    explicit SyncWindow(bool local)
    {
        Sync() = DefaultSyncConfig();
        if (local)
            Sync().servers = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                              QStringLiteral("127.0.0.1")};
        Sync().port = server.port();
        Sync().timeoutMs = 3000;
    }
    ~SyncWindow()
    {
        if (QPointer<frmAtomic> w = AtomicIfLoaded()) {
            w->close();
            delete w;
        }
        Sync() = DefaultSyncConfig();
    }
};

// Everything lies over the picture and inside the outline. At Half the
// picture is one unit wider than the window. The label's box may reach past
// the window's edge, where only the empty foot of its line falls; its digits
// may not.
const Allowed ClockAllowed = Allowed()
                                 .overlapsAny(QStringLiteral("imgCurrent"))
                                 .overlapsAny(QStringLiteral("Shape1"))
                                 .outsideParent(QStringLiteral("imgCurrent"))
                                 .outsideParent(QStringLiteral("lblCurrent"));
} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        QTRY_VERIFY(Windows::DefaultIfLoaded() == nullptr);
        QVERIFY(Windows::Main() == nullptr);
        QVERIFY(AtomicIfLoaded() == nullptr);
        QVERIFY(FullScreenIfLoaded() == nullptr);
        QVERIFY(OptionsIfLoaded() == nullptr);
        QVERIFY(AboutIfLoaded() == nullptr);
    }

    // The run is at the scale CTest asked for, and text is drawn with that
    // many device pixels per pixel, not merely stretched coordinates.
    void runsAtTheScaleAskedFor()
    {
        QWidget w;
        auto *l = new QLabel(QStringLiteral("Horavell 00:00"), &w);
        QFont f = l->font();
        f.setPointSize(20);
        l->setFont(f);
        l->adjustSize();
        w.resize(l->size());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        qInfo().noquote() << LayoutCheck::ScaleLine(&w);
        const qreal dpr = w.devicePixelRatioF();
        QVERIFY2(dpr >= AskedScale() - 0.01, qPrintable(LayoutCheck::ScaleLine(&w)));
        const QImage shot = l->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), dpr);
        const int logical = QFontMetrics(f).tightBoundingRect(l->text()).height();
        const int device = InkRows(shot);
        QVERIFY2(qAbs(device - logical * dpr) <= 2 * dpr,
                 qPrintable(QStringLiteral("ink %1 device px for %2 px").arg(device).arg(logical)));
    }

    // A window with one fault of each kind, and as many sound controls beside
    // them: the check names every fault and nothing else.
    void theCheckFindsEachKindOfFault()
    {
        QWidget w;
        w.setObjectName(QStringLiteral("frmFixture"));
        w.resize(300, 300);
        auto place = [&w](QWidget *c, const char *name, QRect r, QWidget *parent = nullptr) {
            c->setParent(parent ? parent : &w);
            c->setObjectName(QString::fromLatin1(name));
            c->setGeometry(r);
            return c;
        };
        auto *fits = new QLabel(QStringLiteral("Updated Time:"));
        place(fits, "lblFits", {0, 0, fits->sizeHint().width(), fits->sizeHint().height()});
        place(new QLabel(QStringLiteral("Updated Time:")), "lblNarrow", {0, 20, 30, 20});
        place(new QLabel(QStringLiteral("Updated Time:")), "lblShort", {0, 40, 120, 5});
        auto *wrapped = new QLabel(QStringLiteral("A message that takes three lines or more"));
        wrapped->setWordWrap(true);
        place(wrapped, "lblWrapped", {0, 50, 80, 20});
        auto *word = new QLabel(QStringLiteral("Synchronized"));
        word->setWordWrap(true);
        place(word, "lblLongWord", {200, 0, 30, 60});
        place(new QPushButton(QStringLiteral("Retrieve Time")), "cmdNarrow", {0, 80, 40, 22});
        place(new QPushButton(QStringLiteral("R")), "cmdSmall", {50, 80, 17, 15});
        place(new QCheckBox(QStringLiteral("Enable alarm")), "chkNarrow", {0, 110, 40, 20});
        auto *list = new QComboBox;
        list->addItems({QStringLiteral("a"), QStringLiteral("utcnist.colorado.edu")});
        place(list, "lstNarrow", {0, 140, 70, 24});
        place(new QLineEdit(QStringLiteral("a long line of text")), "txtNarrow", {80, 140, 40, 24});
        place(new QLabel(QStringLiteral("A")), "lblA", {0, 170, 20, 14});
        place(new QLabel(QStringLiteral("B")), "lblB", {10, 175, 20, 14});
        place(new QLabel(QStringLiteral("C")), "lblC", {40, 170, 20, 14});
        place(new QLabel(QStringLiteral("D")), "lblD", {50, 175, 20, 14});
        place(new QLabel(QStringLiteral("E")), "lblOutside", {290, 200, 20, 14});
        auto *digits = new ClockLabel(QStringLiteral("00:00:00"));
        place(digits, "lblDigits", {0, 200, digits->width() - 4, digits->height()});
        QWidget *page = place(new QWidget, "picPage", {0, 230, 300, 60});
        place(new QLabel(QStringLiteral("Updated Time:")), "lblInner", {0, 0, 30, 20}, page);
        place(new QLabel(QStringLiteral("Updated Time:")), "lblHidden", {0, 30, 30, 20}, page)
            ->hide();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const QStringList faults = LayoutCheck::Faults(
            &w, Allowed().overlap(QStringLiteral("lbl?"), QStringLiteral("lblD")));
        QStringList named;
        static const QRegularExpression first(QStringLiteral("^frmFixture/(\\S+?)[: ]"));
        for (const QString &f : faults)
            named << first.match(f).captured(1);
        named.sort();
        QCOMPARE(named, QStringList({"chkNarrow", "cmdNarrow", "lblA", "lblDigits", "lblLongWord",
                                     "lblNarrow", "lblOutside", "lblShort", "lblWrapped",
                                     "lstNarrow", "picPage/lblInner", "txtNarrow"}));
        // What the report says is what needs fixing.
        const QString narrow = faults.filter(QStringLiteral("/lblNarrow:")).value(0);
        QVERIFY2(narrow.contains(QStringLiteral("\"Updated Time:\"")) &&
                     narrow.contains(QStringLiteral("has 30")),
                 qPrintable(narrow));
        QVERIFY2(faults.filter(QStringLiteral("lstNarrow"))
                     .value(0)
                     .contains(QStringLiteral("utcnist.colorado.edu")),
                 qPrintable(faults.join(u'\n')));
    }

    void clockWindow_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("format");
        for (const char *size : {"Half", "Normal", "Double"})
            for (const char *format : {"hh:mm:ss", "hh:mm:ss AMPM"})
                QTest::addRow("%s %s", size, format) << size << format;
    }
    void clockWindow()
    {
        QFETCH(QString, size);
        QFETCH(QString, format);
        Clock c;
        WriteSetting(Keys::ClockSize, size);
        WriteSetting(Keys::TimeFormat, format);
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:30:00"));
        WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
        c.env.fake->setTime(QTime(23, 58, 58));
        QVERIFY(c.w->Load());
        QVERIFY(QTest::qWaitForWindowExposed(c.w));
        QVERIFY(c.w->findChild<QWidget *>("imgAlarm")->isVisible());
        QVERIFY(!c.w->findChild<ClockLabel *>("lblCurrent")->text().isEmpty());
        LAYOUT_VERIFY(c.w, ClockAllowed);
    }

    void proxy()
    {
        Clock c;
        QVERIFY(c.w->Load());
        frmDefault &proxy = Windows::Default();
        proxy.show();
        LAYOUT_VERIFY(&proxy, Allowed());
    }

    void syncWindow_data()
    {
        QTest::addColumn<QString>("state");
        for (const char *state : {"opened", "bias +11.5", "bias -11.5", "retrieved", "synced",
                                  "kept by the system", "step held back"})
            QTest::newRow(state) << state;
    }
    void syncWindow()
    {
        QFETCH(QString, state);
        const bool retrieves = state == "retrieved" || state == "synced";
        const bool kept = state == "kept by the system", held = state == "step held back";
        SyncWindow s(retrieves || kept || held);
        // Not yet synchronised: the longest note. The server's time is 40
        // minutes off the fake clock: more than an automatic sync makes.
        if (kept) s.env.fake->service = {true, false};
        State().OnStartup = held;
        frmAtomic &w = ShowAtomic();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *bar = w.findChild<QScrollBar *>("HScroll1");
        auto *update = w.findChild<QPushButton *>("cmdUpdate");
        if (state == "bias +11.5") bar->setValue(23);
        if (state == "bias -11.5") bar->setValue(-23);
        if (retrieves || kept) w.cmdRetrieve_Click();
        if (retrieves || held) QTRY_VERIFY(update->isEnabled());
        if (retrieves || kept || held) QTRY_VERIFY(w.findChild<QLabel *>("lblError")->isVisible());
        if (kept || held) QVERIFY(w.findChild<QLabel *>("lblStatus")->isVisible());
        if (state == "synced") {
            w.cmdUpdate_Click();
            QTRY_VERIFY(w.findChild<QLabel *>("lblSynced")->isVisible());
        }
        LAYOUT_VERIFY(&w, SyncAllowed);
    }

    // Every page of the Options dialog in the states that change its texts:
    // each tab's caption bold when selected and italic under the pointer,
    // the alarm page with its controls on and off and its OFF texts, the
    // widest numbers of the Clock tab.
    void optionsPages_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("filled");
        const char *names[5] = {"Theme", "Clock", "General", "Alarm", "Fullscreen"};
        for (int tab = 0; tab < 5; ++tab)
            for (bool filled : {false, true})
                QTest::addRow("%s %s", names[tab], filled ? "set" : "empty store") << tab << filled;
    }
    void optionsPages()
    {
        QFETCH(int, tab);
        QFETCH(bool, filled);
        OptionsFixture d;
        if (filled) {
            WriteSetting(Keys::AlarmEnabled, QStringLiteral("True"));
            WriteSetting(Keys::AlarmTime, QStringLiteral("23:59:58"));
            WriteSetting(Keys::AlarmSound,
                         d.app(QStringLiteral("Sounds/The alarm of a morning.wav")));
            WriteSetting(Keys::AlarmMessage, QString()); // "Message is OFF"
            WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
            WriteSetting(Keys::FsRandomise, QStringLiteral("1"));
            WriteSetting(Keys::FsScroll, QStringLiteral("1"));
            WriteSetting(Keys::FsRandomiseSpeed, QStringLiteral("2"));
            WriteSetting(Keys::ClockBorder, QStringLiteral("9"));
        }
        frmOptions *w = d.open(tab);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->SelectedTab(), tab);
        LAYOUT_VERIFY(w, OptionsAllowed);
        // Italic captions are wider: each unselected tab under the pointer.
        for (int j = 0; j < 5; ++j) {
            if (j == tab) continue;
            QMouseEvent move(QEvent::MouseMove, QPointF(5, 5),
                             w->cmdTab[size_t(j)]->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                             Qt::NoButton, {});
            QCoreApplication::sendEvent(w->cmdTab[size_t(j)], &move);
            QVERIFY(w->cmdTab[size_t(j)]->font().italic());
            LAYOUT_VERIFY(w, OptionsAllowed);
        }
    }

    void aboutBox()
    {
        Clock c;
        QVERIFY(c.w->Load());
        const struct Closer
        {
            ~Closer() { delete AboutIfLoaded(); }
        } closer;
        frmAbout &w = ShowAbout();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        LAYOUT_VERIFY(&w, Allowed());
    }

    // The full-screen clock draws its digits itself, cut to the label's box:
    // centred across, they fit when their advance does; down, their pixels
    // stay clear of the box's edges. The box lies on the window.
    void fullScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("text");
        const QSize screens[] = {{1024, 768},  {800, 600},   {1280, 1024},
                                 {1920, 1080}, {1080, 1920}, {768, 1024}};
        for (const QSize &screen : screens)
            for (const char *text : {"Horavell", "00:00:00"})
                QTest::addRow("%dx%d %s", screen.width(), screen.height(), text) << screen << text;
    }
    void fullScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, text);
        TestEnv env;
        env.fake->screen = screen;
        const struct Closer
        {
            ~Closer() { delete FullScreenIfLoaded(); }
        } closer;
        frmFullScreen &w = ShowFullScreen();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        FullScreenLabel *label = w.lblClock;
        label->setText(text);
        LAYOUT_VERIFY(&w, Allowed());
        const QRect box = label->boxPixels();
        const QRect ink = w.drawing().digitsRect();
        const QFontMetricsF fm(label->font());
        const QString where =
            QStringLiteral("digits \"%1\" %2 px across (%3 px font) at %4,%5 %6x%7 in their "
                           "box %8x%9 on %10x%11")
                .arg(text)
                .arg(fm.horizontalAdvance(text))
                .arg(label->font().pixelSize())
                .arg(ink.x())
                .arg(ink.y())
                .arg(ink.width())
                .arg(ink.height())
                .arg(box.width())
                .arg(box.height())
                .arg(w.width())
                .arg(w.height());
        QVERIFY2(!ink.isEmpty(), qPrintable(where));
        QVERIFY2(fm.horizontalAdvance(text) <= box.width(), qPrintable(where));
        QVERIFY2(fm.tightBoundingRect(text).width() <= box.width() - 2, qPrintable(where));
        QVERIFY2(ink.top() > box.top() && ink.bottom() < box.bottom(), qPrintable(where));
        QVERIFY2(w.rect().contains(box), qPrintable(where));
    }
};

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
