/*
 * Builds the full-screen tab's controls and preview and passes the user's actions to a
 * FullscreenModel. The handlers go through act(), which runs the step under a reporting Trap; the
 * model's changed() brings showModel(), which copies the state back into the controls. Timer ticks
 * that change the preview take the same path, so showModel() runs often. m_showing lets act() drop
 * the signals that these writes cause.
 */
#include "settings/options/FullscreenPage.h"

#include "settings/options/FullscreenPreview.h"
#include "support/Colours.h"
#include "support/Controls.h"
#include "support/Trap.h"
#include "themes/ClockFace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {
// The position in this list is the speed the model stores and uses as an index for the timer
// intervals, so the order matters. The words are translated in speeds() and not here, since a
// constant is fixed before a translator is installed.
constexpr const char *Speeds[3] = {QT_TRANSLATE_NOOP("FullscreenPage", "Slow"),
                                   QT_TRANSLATE_NOOP("FullscreenPage", "Medium"),
                                   QT_TRANSLATE_NOOP("FullscreenPage", "Fast")};
QStringList speeds()
{
    QStringList items;
    for (const char *speed : Speeds)
        items << FullscreenPage::tr(speed);
    return items;
}
constexpr int DigitsLeft = 88;

// The desktop's OCR-A is wider than the classic face: condensed as far as
// "00:00:00" needs to stand inside its box with a little room, as it did.
QFont previewFont(int boxWidth)
{
    QFont f = DigitsFace();
    f.setPointSizeF(26.25);
    const int room = boxWidth - 12;
    const int advance = QFontMetrics(f).horizontalAdvance(QStringLiteral("00:00:00"));
    // In a box 187 wide the room is 175. An advance of 200 gives 100 * 175 / 200 = 87 percent;
    // multiplying first keeps the integer division from ending at 0. The face is not condensed
    // below 50 percent.
    if (advance > room) f.setStretch(qMax(50, 100 * room / advance));
    return f;
}
} // namespace

FullscreenPage::FullscreenPage(QWidget *dialog)
    : OptionsPage(dialog), m_dialog(dialog), m_model(dialog)
{
    using namespace Controls;
    setObjectName(QStringLiteral("picTabbar"));
    // Back to front: the rectangle, the picture over it, the digits over both.
    shpFSBackColor = Named(new FilledShape(this), "shpFSBackColor");
    // The height repeats FullscreenModel::PreviewHeight, which bounds the scrolling; the two have
    // to change together.
    shpFSBackColor->setGeometry(56, 11, 250, 150);
    imgFSImage = Named(new PictureBox(this), "imgFSImage");
    imgFSImage->setGeometry(59, 14, 244, 145);
    lblPreview = Label(this, "lblPreview", QStringLiteral("00:00:00"),
                       QRect(DigitsLeft, FullscreenModel::DigitsTop, 187, 38));
    lblPreview->setProperty("index", 4);
    lblPreview->setAlignment(Qt::AlignCenter);
    // This follows the label's geometry, since the font is fitted to its width.
    lblPreview->setFont(previewFont(lblPreview->width()));

    cmdFSBackColor = FaceButton(this, "cmdFSBackColor", tr("Back Color"), {56, 164, 73, 21},
                                tr("Set the background color"));
    cmdFSImage = FaceButton(this, "cmdFSImage", tr("Set Image..."), {144, 164, 73, 21},
                            tr("Set the background image"));
    cmdFSColor = FaceButton(this, "cmdFSColor", tr("Text Color"), {233, 164, 73, 21},
                            tr("Set the clock text color"));
    // Wider than the classic 113: the desktop's face needs a few pixels more
    // for its caption, and the speed's label leaves room up to 185.
    chkFSRandom = CheckBox(this, "chkFSRandom", tr("Colour Randomizer"), {56, 197, 120, 16},
                           tr("Repeatedly randomizes the clock text color"));
    lblSpeed1 = Label(this, "lblSpeed1", tr("Speed:"), QRect(185, 197, 41, 16));
    lblSpeed1->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lstColRand = DropDown(this, "lstColRand", speeds(), {231, 195, 75, 21},
                          tr("Set the color randomizing speed"));
    chkFSScroll = CheckBox(this, "chkFSScroll", tr("Scrolling Time"), {56, 230, 90, 16},
                           tr("Scrolls the clock text from top to bottom repeatedly"));
    lblFSspd = Label(this, "lblFSspd", tr("Speed:"), QRect(185, 230, 41, 16));
    lblFSspd->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lstScrollTime = DropDown(this, "lstScrollTime", speeds(), {231, 226, 75, 21},
                             tr("Set the clock text scrolling speed"));

    connect(&m_model, &FullscreenModel::changed, this, &FullscreenPage::showModel);
    connect(cmdFSBackColor, &QPushButton::clicked, this,
            [this] { act("cmdFSBackColor", [this] { m_model.ChooseBackColour(); }); });
    connect(cmdFSColor, &QPushButton::clicked, this,
            [this] { act("cmdFSColor", [this] { m_model.ChooseTextColour(); }); });
    connect(cmdFSImage, &QPushButton::clicked, this,
            [this] { act("cmdFSImage", [this] { m_model.ChooseImage(); }); });
    // stateChanged and not toggled, as the model tells three states apart. Its 1 means on while
    // Qt::Checked is 2, hence the conversion here and back in showModel().
    connect(chkFSRandom, &QCheckBox::stateChanged, this, [this](int state) {
        act("chkFSRandom", [&] { m_model.SetRandomise(CheckValueOf(Qt::CheckState(state))); });
    });
    connect(chkFSScroll, &QCheckBox::stateChanged, this, [this](int state) {
        act("chkFSScroll", [&] { m_model.SetScroll(CheckValueOf(Qt::CheckState(state))); });
    });
    connect(lstColRand, &QComboBox::currentIndexChanged, this, [this](int position) {
        act("lstColRand", [&] { m_model.SetRandomiseSpeed(position); });
    });
    connect(lstScrollTime, &QComboBox::currentIndexChanged, this, [this](int position) {
        act("lstScrollTime", [&] { m_model.SetScrollSpeed(position); });
    });
    showModel();
}

template <class Step> void FullscreenPage::act(const char *handler, Step step)
{
    if (m_showing) return;
    Trap trap(QStringLiteral("Options.") + QLatin1String(handler), Trap::Kind::Report, m_dialog);
    // A step can fail halfway: SetRandomise(0) has already stored its state when reading the
    // stored colour fails, and changed() is then not emitted. The trap also keeps the exception
    // out of Qt's signal delivery, which does not support one passing through.
    trap(step);
    // Whatever the step left, the controls show it.
    if (trap.failures()) showModel();
}

void FullscreenPage::PageLoad(Trap &trap)
{
    m_model.Load(trap);
    showModel();
}

void FullscreenPage::PageSave(Trap &trap)
{
    m_model.Save(trap);
}

void FullscreenPage::showModel()
{
    m_showing = true;
    shpFSBackColor->setColour(m_model.backColour());
    imgFSImage->setPicture(m_model.picture());
    QPalette pal = lblPreview->palette();
    const QColor text = ToQColor(m_model.textColour());
    // setPalette() brings a change event and a repaint, so a scrolling tick with the same colour
    // skips it.
    if (pal.color(QPalette::WindowText) != text) {
        pal.setColor(QPalette::WindowText, text);
        lblPreview->setPalette(pal);
    }
    // The left edge is fixed; scrolling moves the digits in height alone.
    lblPreview->move(DigitsLeft, m_model.digitsTop());
    chkFSRandom->setCheckState(Controls::CheckStateOf(m_model.randomise()));
    chkFSScroll->setCheckState(Controls::CheckStateOf(m_model.scroll()));
    // A position of -1 leaves the list without a selection.
    lstColRand->setCurrentIndex(m_model.randomiseSpeed());
    lstScrollTime->setCurrentIndex(m_model.scrollSpeed());
    m_showing = false;
}

// painted() is emitted inside the paint event, after the base has drawn; a receiver that calls
// repaint() on this page would recurse.
void FullscreenPage::paintEvent(QPaintEvent *event)
{
    OptionsPage::paintEvent(event);
    emit painted();
}
