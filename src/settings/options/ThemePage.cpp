/*
 * Builds a two by two grid of period previews over a ThemeModel and keeps the two in step. Clicks
 * go into the model; its changed signal comes back to show(), which refills the previews and pack
 * labels. Loading and saving go straight to the model under the caller's trap. Choosing a text
 * colour takes two steps: cmdColor_Click notes the period in ColourTarget and opens one shared
 * menu, whose items then act on that period. The arrays here and in the model share one period
 * index, 0 to 3 from Morning to Night.
 */
#include "settings/options/ThemePage.h"

#include "settings/options/ThemeModel.h"
#include "support/ClockFormat.h"
#include "support/Colours.h"
#include "support/Controls.h"
#include "support/Trap.h"
#include "themes/ClockFace.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

namespace {
const QColor ButtonColour = ToQColor(0xFFD5D5);
constexpr const char *SampleTimes[4] = {"06:00:00", "10:30:00", "17:00:00", "19:30:00"};
// Only marked for translation here; tr() looks the text up when the page is built, so the context
// must stay the class name, ThemePage.
constexpr const char *Headings[4] = {QT_TRANSLATE_NOOP("ThemePage", "Morning Settings"),
                                     QT_TRANSLATE_NOOP("ThemePage", "Daytime Settings"),
                                     QT_TRANSLATE_NOOP("ThemePage", "Evening Settings"),
                                     QT_TRANSLATE_NOOP("ThemePage", "Night Settings")};
constexpr const char *HeadingNames[4] = {"lblMorning", "lblDaytime", "lblEvening", "lblNight"};
constexpr const char *ColourItems[4] = {QT_TRANSLATE_NOOP("ThemePage", "Morning Color"),
                                        QT_TRANSLATE_NOOP("ThemePage", "Daytime Color"),
                                        QT_TRANSLATE_NOOP("ThemePage", "Evening Color"),
                                        QT_TRANSLATE_NOOP("ThemePage", "Night Color")};

QString indexed(const char *name, int i)
{
    // The first arg fills %1 and the second %2: "picCont" and 2 give picCont(2).
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

// Changes the Button colour alone and hands the same button back, so that it can wrap the call
// that creates one.
QPushButton *coloured(QPushButton *b)
{
    QPalette pal = b->palette();
    pal.setColor(QPalette::Button, ButtonColour);
    b->setPalette(pal);
    return b;
}
} // namespace

// The dialog, not the page, is the model's QObject parent, and so also the owner of the choosers
// and message boxes it opens.
ThemePage::ThemePage(QWidget *dialog)
    : OptionsPage(dialog), m_model(new ThemeModel(dialog)), m_dialog(dialog)
{
    using namespace Controls;
    const QPoint frames[4] = {{8, 55}, {190, 55}, {8, 150}, {190, 150}};
    for (int i = 0; i < 4; ++i) {
        // Odd periods go right, the first two on top: period 2 gets column 8 and row 131, its
        // frame at 150 and its buttons at 194. A right-hand heading ends at 236 + 121 = 357, the
        // right edge of its frame (190 + 167).
        const bool right = i % 2 == 1;
        const int column = right ? 190 : 8;
        const int row = i < 2 ? 36 : 131;
        QLabel *heading =
            Label(this, HeadingNames[i], tr(Headings[i]), QRect(right ? 236 : 8, row, 121, 17));
        QFont arial(QStringLiteral("Arial"));
        arial.setPointSizeF(9.75);
        arial.setBold(true);
        heading->setFont(arial);
        heading->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);

        auto *frame = new QWidget(this);
        frame->setObjectName(indexed("picCont", i));
        frame->setGeometry(QRect(frames[i], QSize(167, 41)));
        picCont[size_t(i)] = frame;
        // Siblings stack in the order they are made: picture, then outline, then digits. Another
        // order would let the picture cover the other two.
        auto *picture = new PictureBox(frame);
        picture->setObjectName(indexed("imgPreview", i));
        picture->setGeometry(0, 0, 167, 41);
        imgPreview[size_t(i)] = picture;
        auto *outline = new BorderShape(frame); // the picture's thin border
        outline->setObjectName(indexed("imgPreview", i) + QStringLiteral("Border"));
        outline->setGeometry(0, 0, 167, 41);
        // The size here and the place below equal the model's starting values, so the preview
        // looks the same before the first changed signal.
        auto *digits = new DigitsBox(QString::fromLatin1(SampleTimes[i]), 21.75, frame);
        digits->setObjectName(indexed("lblPreview", i));
        digits->setTopLeft({7, 5});
        lblPreview[size_t(i)] = digits;

        const int buttons = i < 2 ? 99 : 194;
        cmdImage[size_t(i)] =
            coloured(FaceButton(this, "cmdImage", tr("Set Image..."), {column, buttons, 76, 21},
                                tr("Set the background image")));
        // Sets the four buttons' names apart, as in cmdImage(2).
        cmdImage[size_t(i)]->setObjectName(indexed("cmdImage", i));
        cmdColor[size_t(i)] =
            coloured(FaceButton(this, "cmdColor", tr("Text Color"), {column + 91, buttons, 76, 21},
                                tr("Set the clock text color")));
        cmdColor[size_t(i)]->setObjectName(indexed("cmdColor", i));
        connect(cmdImage[size_t(i)], &QPushButton::clicked, this,
                [this, i] { m_model->SetImage(i); });
        connect(cmdColor[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdColor_Click(i); });
    }
    // The order is what PackSelect expects: 0 opens the chooser, 1 and 2 load the Default and
    // Plain packs.
    const std::pair<const char *, const char *> packs[3] = {
        {QT_TR_NOOP("Load Theme..."), QT_TR_NOOP("Load a Horavell Background Pack")},
        {QT_TR_NOOP("Default Theme"), QT_TR_NOOP("Load the default theme")},
        {QT_TR_NOOP("Plain Theme"), QT_TR_NOOP("Load the plain theme")}};
    const int packLeft[3] = {8, 129, 249};
    for (int i = 0; i < 3; ++i) {
        auto *b = coloured(FaceButton(this, "cmdPackSelect", tr(packs[i].first),
                                      {packLeft[i], 8, 108, 21}, tr(packs[i].second)));
        b->setObjectName(indexed("cmdPackSelect", i));
        connect(b, &QPushButton::clicked, this, [this, i] { m_model->PackSelect(i); });
        cmdPackSelect[size_t(i)] = b;
    }
    // The pack buttons stand above the periods' and come first to the Tab
    // key. Each is put straight after them, the last first: Qt 6.4 leaves a
    // chain of setTabOrder calls forward from there as it was.
    for (int i = 3; i >= 0; --i) {
        // Each pass puts the colour button after the last pack button, then the image button
        // between them. Ending with period 0 gives image 0, colour 0, image 1, colour 1 and so on.
        setTabOrder(cmdPackSelect[2], cmdColor[size_t(i)]);
        setTabOrder(cmdPackSelect[2], cmdImage[size_t(i)]);
    }
    lblPackName = Label(this, "lblPackName", tr("Name:"), QRect(8, 223, 169, 13));
    lblPackName->setToolTip(tr("Name of current themepack"));
    lblPackAuthor = Label(this, "lblPackAuthor", tr("Author:"), QRect(192, 224, 165, 13));
    lblPackAuthor->setToolTip(tr("Creator of current themepack"));
    lblPackComments = Label(this, "lblPackComments", tr("Comments:"), QRect(8, 240, 349, 33));
    lblPackComments->setToolTip(tr("Any comments made by the themepack author"));
    lblPackComments->setWordWrap(true);
    lblPackComments->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    mnuTextColor = new QMenu(this);
    mnuTextColor->setObjectName(QStringLiteral("mnuTextColor"));
    mnuColPalette = mnuTextColor->addAction(tr("From Palette..."));
    mnuColPalette->setObjectName(QStringLiteral("mnuColPalette"));
    mnuTextColor->addSeparator()->setObjectName(QStringLiteral("mnuLine1"));
    connect(mnuColPalette, &QAction::triggered, m_model, &ThemeModel::ColourFromPalette);
    for (int j = 0; j < 4; ++j) {
        QAction *a = mnuTextColor->addAction(tr(ColourItems[j]));
        a->setObjectName(indexed("mnuTextCol", j));
        connect(a, &QAction::triggered, m_model, [this, j] { m_model->CopyColour(j); });
        mnuTextCol[size_t(j)] = a;
    }
    // Connected last, when the controls that show() writes to exist. The page does not fill itself
    // here; the labels keep their bare captions until the model first signals.
    connect(m_model, &ThemeModel::changed, this, &ThemePage::show);
}

// Hides QWidget::show() in this class: inside it, a plain show() refreshes the controls and does
// not make the page visible.
void ThemePage::show()
{
    const ThemeModel &m = *m_model;
    for (size_t i = 0; i < 4; ++i) {
        imgPreview[i]->setPicture(m.pictures[i]);
        lblPreview[i]->setColour(ToQColor(m.colours[i]));
        lblPreview[i]->setPoints(m.previewPoints);
        lblPreview[i]->setTopLeft(m.previewAt);
    }
    lblPackName->setText(m.nameText());
    lblPackAuthor->setText(m.authorText());
    lblPackComments->setText(m.commentsText());
}

void ThemePage::PageLoad(Trap &trap)
{
    m_model->Open(trap);
}
void ThemePage::PageSave(Trap &trap)
{
    m_model->Save(trap);
}
void ThemePage::LoadPack(const QString &path)
{
    // Unlike PageLoad this takes no trap: the model reports a failure under one of its own.
    m_model->LoadPack(path);
}

void ThemePage::cmdColor_Click(int period)
{
    // Set before the menu opens, since popup returns at once and the item chosen later reads the
    // period from here.
    m_model->ColourTarget = period;
    // A period is never offered its own colour.
    for (int j = 0; j < 4; ++j)
        mnuTextCol[size_t(j)]->setVisible(j != period);
    // One pixel right of the button's left edge and one below its bottom, in
    // the dialog's pixels (the page starts at 6, 24).
    const QPushButton *b = cmdColor[size_t(period)];
    // 7 is 6 + 1 and 25 is 24 + 1. For period 1 the button stands at 281, 99 and is 21 high, so
    // the menu opens at 288, 145.
    const QPoint at(b->x() + 7, b->y() + b->height() + 25);
    mnuTextColor->popup(m_dialog->mapToGlobal(at));
}
