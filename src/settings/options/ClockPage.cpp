/*
 * Builds a small preview of the clock face with four scroll bars and three reset buttons, and
 * keeps it in step with a ClockModel. A bar's move calls the matching setter of the model;
 * changed() then brings show(), which writes the model back into bars, labels and preview.
 * m_showing keeps those writes from being taken for moves. The constructor does not call show(),
 * so its literal starting values have to agree with the model's initial ones.
 */
#include "settings/options/ClockPage.h"

#include "settings/options/ClockModel.h"
#include "settings/options/ThemeModel.h"
#include "support/Colours.h"
#include "support/Controls.h"
#include "support/Trap.h"
#include "themes/ClockFace.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include <functional>

namespace {
QScrollBar *scrollBar(QWidget *parent, const char *name, Qt::Orientation o, const QRect &place,
                      int lo, int hi, int value, int page = 1)
{
    auto *s = Controls::Named(new QScrollBar(o, parent), name);
    s->setGeometry(place);
    // The range comes before the value: a new QScrollBar runs from 0 to 99 and would clamp a
    // larger value.
    s->setRange(lo, hi);
    s->setValue(value);
    s->setPageStep(page);
    return s;
}
} // namespace

ClockPage::ClockPage(QWidget *dialog, const ThemeModel *theme)
    : OptionsPage(dialog), m_theme(theme), m_model(new ClockModel(this))
{
    using namespace Controls;
    Controls::Heading(this, "lblClclpos", tr("Clock Position"), {11, 7});
    scrollLeft = scrollBar(this, "scrollLeft", Qt::Horizontal, {26, 27, 193, 17}, 0, 165, 82, 5);
    // 0 to 40 is provisional: show() replaces it with topMin and topMax, which depend on the
    // digits' height.
    scrollTop = scrollBar(this, "scrollTop", Qt::Vertical, {11, 42, 17, 67}, 0, 40, 0);
    // Both bars lie under the one heading.
    scrollLeft->setAccessibleName(tr("Clock Position: across"));
    scrollTop->setAccessibleName(tr("Clock Position: down"));

    // A frame line around the face, and the face: picture, digits, border.
    auto *frameLine = new BorderShape(this);
    frameLine->setObjectName(QStringLiteral("Shape2"));
    frameLine->setGeometry(39, 54, 167, 42);
    picClockCont = new QWidget(this);
    picClockCont->setObjectName(QStringLiteral("picClockCont"));
    picClockCont->setGeometry(40, 55, 165, 40);
    picClockCont->setAutoFillBackground(true);
    QPalette face = picClockCont->palette();
    face.setColor(QPalette::Window, palette().color(QPalette::Base));
    picClockCont->setPalette(face);
    // Siblings stack in order of creation, so the digits lie over the picture and the border over
    // both.
    picClock = new PictureBox(picClockCont);
    picClock->setObjectName(QStringLiteral("picClock"));
    picClock->setGeometry(0, 0, 165, 40);
    lblClock = new DigitsBox(QStringLiteral("00:00:00"), 22, picClockCont);
    lblClock->setObjectName(QStringLiteral("lblClock"));
    lblClock->setTopLeft({7, 5});
    Shape1 = new BorderShape(picClockCont);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(0, 0, 165, 40);

    lblDefaultXY = FaceButton(this, "lblDefaultXY", tr("Reset to Defaults"), {40, 99, 121, 20},
                              tr("Reset colock text position to default central state"));
    Controls::Heading(this, "lblFontS", tr("Font Size"), {10, 132});
    lblFontSize =
        Label(this, "lblFontSize", ClockModel::tr("%1 Pixels").arg(22), QRect(84, 132, 61, 13));
    lblFontSize->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HScrollSize = scrollBar(this, "HScrollSize", Qt::Horizontal, {11, 152, 134, 16}, 10, 30, 22);
    cmdFontDef = FaceButton(this, "cmdFontDef", tr("Reset to Default"), {11, 173, 134, 20},
                            tr("Reset font size to default"));
    Controls::Heading(this, "lblClBS", tr("Border Size"), {178, 132});
    // A border of 1 reads as 2, as in borderText(); ClockModel's context gives both the same
    // translation.
    lblBorder =
        Label(this, "lblBorder", ClockModel::tr("%1 Pixels").arg(2), QRect(251, 132, 61, 13));
    lblBorder->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    HScrollBorder = scrollBar(this, "HScrollBorder", Qt::Horizontal, {178, 152, 134, 16}, 0, 9, 1);
    cmdDefBorder = FaceButton(this, "cmdDefBorder", tr("Reset to Default"), {178, 173, 134, 20},
                              tr("Reset border size to default"));

    // A user's move and the program's run the same handling. Called through
    // std::invoke: GCC 12 miscompiles "(m_model->*set)(v)" in this lambda
    // under -fsanitize=undefined.
    const std::pair<QScrollBar *, void (ClockModel::*)(int)> bars[] = {
        {scrollLeft, &ClockModel::SetLeft},
        {scrollTop, &ClockModel::SetTop},
        {HScrollSize, &ClockModel::SetSize},
        {HScrollBorder, &ClockModel::SetBorder}};
    // The bars' ranges keep a move within what the setters accept; beyond that they raise a
    // failure. The init-capture is there because C++17 cannot capture a structured binding
    // directly.
    for (const auto &[bar, set] : bars)
        connect(bar, &QScrollBar::valueChanged, this, [this, set = set](int v) {
            if (!m_showing) std::invoke(set, m_model, v);
        });
    connect(lblDefaultXY, &QPushButton::clicked, m_model, &ClockModel::ResetPosition);
    connect(cmdFontDef, &QPushButton::clicked, m_model, &ClockModel::ResetFont);
    connect(cmdDefBorder, &QPushButton::clicked, m_model, &ClockModel::ResetBorder);
    // This show() refreshes the preview. It hides QWidget::show(), which is not virtual and still
    // makes the page visible when called through a QWidget pointer.
    connect(m_model, &ClockModel::changed, this, &ClockPage::show);
}

void ClockPage::show()
{
    const ClockModel &m = *m_model;
    m_showing = true;
    // The range goes first, since setValue() clamps to the range in force. Narrowing it can itself
    // move the bar and fire valueChanged, which m_showing holds back.
    scrollTop->setRange(m.topMin, m.topMax);
    scrollTop->setValue(m.top);
    scrollLeft->setValue(m.left);
    HScrollSize->setValue(m.size);
    HScrollBorder->setValue(m.border);
    m_showing = false;
    lblFontSize->setText(m.fontSizeText());
    lblBorder->setText(m.borderText());
    // points can differ from size: a first preview of 21.75 points rounds to 22, and if size is 22
    // already, SetSize() returns early and 21.75 stays while the label reads 22 Pixels.
    lblClock->setPoints(m.points);
    lblClock->setTopLeft(m.box);
    lblClock->setColour(ToQColor(m.colour));
    picClock->setPicture(m.picture);
    Shape1->setVisible(m.borderShown);
    Shape1->setBorderWidth(m.border);
}

void ClockPage::PageLoad(Trap &trap)
{
    // The theme model's first preview must be ready by now, as its values are read here. Load()
    // ends with changed(), so show() needs no call of its own.
    m_model->Load(trap, m_theme->previewPoints, m_theme->previewAt);
}

void ClockPage::PageSave(Trap &trap)
{
    m_model->Save(trap);
}

void ClockPage::TakeClockLook()
{
    m_model->TakeClockLook();
}
