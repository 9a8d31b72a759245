#include "timesync/frmAtomic.h"

#include "support/AppPaths.h"
#include "support/Controls.h"
#include "support/HTMLHelp.h"
#include "support/Platform.h"
#include "support/ProgramState.h"
#include "support/Trap.h"
#include "timesync/DateTimeSettings.h"
#include "timesync/UtcBias.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

const QString &frmAtomic::Caption = SyncController::Caption;
const QString &frmAtomic::AutoSyncingCaption = SyncController::AutoSyncingCaption;
const QString &frmAtomic::SyncedCaption = SyncController::SyncedCaption;

namespace {
QPointer<frmAtomic> g_atomic;

const char *const UpdateTip =
    QT_TRANSLATE_NOOP("frmAtomic", "Update system clock with the retrieved time");

// The right edge of the caption column beside the values.
constexpr int CaptionRight = 94;

QFont captionFont(bool italic = false)
{
    return Controls::ClassicFont(8.25, true, italic);
}

using Controls::Button;
using Controls::Named;

// A bold caption, right-aligned against the value column; it grows to the
// left when the desktop's font is wider than the classic one.
QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *l = Named(new QLabel(text, parent), name);
    l->setFont(captionFont());
    l->setAlignment(Qt::AlignRight | Qt::AlignTop);
    const QSize hint = l->sizeHint();
    const int width = qMax(hint.width(), CaptionRight - left);
    l->setGeometry(CaptionRight - width, top, width, hint.height());
    return l;
}

// A value label; without a given width it sizes itself to its text.
QLabel *value(QWidget *parent, const char *name, const QString &text, int left, int top,
              int width = 0)
{
    auto *l = Named(new QLabel(text, parent), name);
    l->setGeometry(left, top, width > 0 ? width : l->sizeHint().width(), l->sizeHint().height());
    return l;
}

void setValueText(QLabel *l, const QString &text)
{
    l->setText(text);
    l->adjustSize();
}

// The half hours the UTC Adjust bar runs over, either side of 0.
constexpr int AdjustRange = 24;

// The window as it always was, and the status line that goes under its buttons.
constexpr QSize WindowSize(298, 200);
constexpr int StatusLeft = 8, StatusTop = 197, StatusWidth = 283;
} // namespace

frmAtomic::frmAtomic()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAtomic"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The controls need 292 x 193 pixels; the frame is the window manager's.
    setFixedSize(WindowSize);
    setFont(Controls::ClassicFont());
    const QSize screen = platform().screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    buildChildren();

    m_sync = new SyncController(this);
    connect(m_sync, &SyncController::changed, this, &frmAtomic::render);
    connect(m_sync, &SyncController::updateReady, this, [this] { cmdUpdate->setFocus(); });
    connect(m_sync, &SyncController::closeRequested, this, &QWidget::close);
    m_rendering = true;
    // Each entry says which protocol it speaks: the new ones in their text,
    // every one in its tooltip.
    lstServer->addItems(m_sync->entries());
    for (int i = 0; i < lstServer->count(); ++i)
        lstServer->setItemData(i, m_sync->entryTip(i), Qt::ToolTipRole);
    m_rendering = false;
    render();
    load();
}

frmAtomic::~frmAtomic()
{
    unload();
}

void frmAtomic::buildChildren()
{
    cmdTZone = Button(this, "cmdTZone", tr("Timezone &Info"), {6, 4, 83, 22},
                      tr("View system timezone settings"));
    cmdEditTZ = Button(this, "cmdEditTZ", tr("&Set Timezone"), {95, 4, 83, 22},
                       tr("Set this systems timezone settings"));
    cmdHelp = Button(this, "cmdHelp", tr("&Help"), {208, 4, 83, 22}, tr("Load the ATS Help"));

    lblServer = caption(this, "lblServer", tr("Server:"), 50, 39);
    lstServer = Named(new QComboBox(this), "lstServer");
    lstServer->setEditable(false);
    connect(lstServer, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_rendering) m_sync->SelectServer(index);
    });
    lstServer->setGeometry(96, 35, 192, lstServer->sizeHint().height());
    lstServer->setToolTip(tr("Selects which server ATS uses to update"));

    lblTimeRetrieved = caption(this, "lblTimeRetrieved", tr("Server Time:"), 19, 62);
    lblRetrieved = value(this, "lblRetrieved", tr("Not Retrieved"), 96, 62, 190);

    lblYourBias = caption(this, "lblYourBias", tr("UTC Bias:"), 34, 85);
    // The offset is as wide as its widest text ("+11.5"); when the desktop's
    // font needs more than the classic 24 pixels, the caption beside it moves
    // right by as much, into the bar's left end.
    lblBias = value(this, "lblBias", QStringLiteral("0"), 96, 85, 24);
    int biasWidth = lblBias->width();
    for (int half = -AdjustRange; half <= AdjustRange; ++half)
        biasWidth = qMax(biasWidth,
                         lblBias->fontMetrics().size(0, BiasLabelText(float(half) / 2.0f)).width());
    lblBias->resize(biasWidth, lblBias->height());
    lblAdjustBias = Named(new QLabel(tr("UTC Adjust:"), this), "lblAdjustBias");
    lblAdjustBias->setFont(captionFont());
    lblAdjustBias->setAutoFillBackground(true);
    lblAdjustBias->move(lblBias->x() + biasWidth + 2, 85);
    lblAdjustBias->adjustSize();

    HScroll1 = Named(new QScrollBar(Qt::Horizontal, this), "HScroll1");
    HScroll1->setRange(-AdjustRange, AdjustRange);
    HScroll1->setValue(0);
    // A click in the track moves half an hour, as the arrows do.
    HScroll1->setSingleStep(1);
    HScroll1->setPageStep(1);
    // The bar keeps its right end and gives up on the left what the caption needs.
    const int barLeft = qMax(193, lblAdjustBias->geometry().right() + 3);
    HScroll1->setGeometry(barLeft, 84, 193 + 75 - barLeft, 15);
    // Change and Scroll take the value alike.
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_rendering) m_sync->SetAdjustment(value);
    });
    cmdResetBias =
        Button(this, "cmdResetBias", tr("R"), {271, 84, 17, 15}, tr("Reset to system UTC Bias"));

    Line1 = Named(new QWidget(this), "Line1");
    Line1->setGeometry(8, 111, 283, 1);
    Line1->setAutoFillBackground(true);
    QPalette grey = Line1->palette();
    grey.setColor(QPalette::Window, QColor(128, 128, 128));
    Line1->setPalette(grey);

    lblSysTime = caption(this, "lblSysTime", tr("System Time:"), 16, 123);
    lblTime = value(this, "lblTime", QStringLiteral("00:00:00"), 96, 123);
    lblUpdated = caption(this, "lblUpdated", tr("Updated Time:"), 8, 146);
    lblNewTime = value(this, "lblNewTime", tr("Not Calculated"), 96, 146);
    lblSynced = Named(new QLabel(tr("Synchronized!"), this), "lblSynced");
    lblSynced->setFont(captionFont(true));
    lblSynced->move(174, 135);
    lblSynced->adjustSize();
    lblSynced->hide();
    // Right of the system time, whose text is always as wide as "00:00:00",
    // and clear of lblSynced below it.
    lblError = Named(new QLabel(this), "lblError");
    const int errorLeft = lblTime->geometry().right() + 1 + 8;
    const int errorHeight = lblError->fontMetrics().height();
    lblError->setGeometry(errorLeft, qMin(lblTime->y(), lblSynced->y() - errorHeight),
                          291 - errorLeft, errorHeight);
    lblError->hide();
    lblStatus = Named(new QLabel(this), "lblStatus");
    lblStatus->setWordWrap(true);
    lblStatus->setGeometry(StatusLeft, StatusTop, StatusWidth, errorHeight);
    lblStatus->hide();

    cmdRetrieve = Button(this, "cmdRetrieve", tr("Retrieve Time"), {8, 171, 83, 22},
                         tr("Download time (requires internet connection)"));
    cmdUpdate = Button(this, "cmdUpdate", tr("&Update Time"), {95, 171, 83, 22}, tr(UpdateTip));
    cmdUpdate->setEnabled(false);
    cmdExit = Button(this, "cmdExit", tr("E&xit"), {208, 170, 83, 22}, tr("Close Zazaze VodeRuzo"));

    connect(cmdTZone, &QPushButton::clicked, this, [this] { cmdTZone_Click(); });
    connect(cmdEditTZ, &QPushButton::clicked, this, &frmAtomic::cmdEditTZ_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmAtomic::cmdHelp_Click);
    connect(cmdResetBias, &QPushButton::clicked, this, [this] { ResetBias(); });
    connect(cmdRetrieve, &QPushButton::clicked, this, [this] { cmdRetrieve_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmAtomic::load()
{
    m_loaded = true;
    g_atomic = this;
    m_sync->Load();
}

void frmAtomic::unload()
{
    if (!m_loaded) return;
    m_loaded = false;
    m_sync->Unload();
    if (g_atomic == this) g_atomic = nullptr;
}

void frmAtomic::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void frmAtomic::keyPressEvent(QKeyEvent *event)
{
    // Escape closes it, as it closes any dialog, and Return presses the
    // focused button: none is the default, Update follows Retrieve.
    if (!Controls::DialogKey(*this, event, [this] { close(); })) QWidget::keyPressEvent(event);
}

void frmAtomic::render()
{
    const SyncView &v = m_sync->view();
    m_rendering = true;
    // The view's captions and marks are English; a time shows as it is.
    setWindowTitle(SyncController::tr(v.caption.toUtf8().constData()));
    lstServer->setCurrentIndex(v.server);
    lblRetrieved->setText(SyncController::tr(v.retrieved.toUtf8().constData()));
    HScroll1->setValue(v.scroll);
    lblBias->setText(v.bias);
    setValueText(lblTime, v.time);
    setValueText(lblNewTime, SyncController::tr(v.newTime.toUtf8().constData()));
    lblSynced->setVisible(v.synced);
    // The longest form of the error that fits; the whole of it as the tip.
    QString error;
    for (const QString &form : v.error) {
        error = form;
        if (lblError->fontMetrics().horizontalAdvance(form) <= lblError->width()) break;
    }
    lblError->setText(error);
    lblError->setToolTip(v.error.value(0));
    lblError->setVisible(!error.isEmpty());
    // The window grows by the status line while it has something to say.
    lblStatus->setText(v.status);
    lblStatus->setToolTip(v.statusTip);
    lblStatus->setVisible(!v.status.isEmpty());
    QSize size = WindowSize;
    if (!v.status.isEmpty()) {
        lblStatus->resize(StatusWidth, lblStatus->heightForWidth(StatusWidth));
        size.setHeight(StatusTop + lblStatus->height() + 4);
    }
    if (this->size() != size) setFixedSize(size);
    cmdRetrieve->setEnabled(v.retrieveEnabled);
    cmdUpdate->setEnabled(v.updateEnabled);
    cmdUpdate->setToolTip(v.updateTip.isEmpty() ? tr(UpdateTip) : v.updateTip);
    if (v.busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    m_rendering = false;
}

void frmAtomic::cmdEditTZ_Click()
{
    // Nothing installed, or it would not start: nothing to say.
    StartDateTimeSettings();
}

void frmAtomic::cmdHelp_Click()
{
    // Whatever fails, the window goes on; the viewer's own checks speak for it.
    Trap trap(QString(), Trap::Kind::Silent);
    trap([] {
        HTMLHelp &help = SharedHelpViewer();
        help.CHMFile = AppPaths::AppFile(QStringLiteral("\\Horavell.chm"));
        help.HHWindow = QStringLiteral("Test");
        help.HHTopicURL = QStringLiteral("ats_index.htm");
        help.HHDisplayTopicURL();
    });
}

frmAtomic &ShowAtomic()
{
    return Controls::ShowOne<frmAtomic>(g_atomic);
}

frmAtomic *AtomicIfLoaded()
{
    return g_atomic;
}

void StartAutoSync()
{
    State().OnStartup = true;
    ShowAtomic().setCaption(frmAtomic::AutoSyncingCaption);
}
