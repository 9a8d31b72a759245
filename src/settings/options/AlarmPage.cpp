/*
 * Lays out the alarm tab's controls and keeps them in step with the AlarmModel that holds the
 * state. A user's edit goes to a setter of the model; the model answers with changed(), and
 * showModel() then writes the state back into the controls. Those writes fire the same Qt signals
 * as a user's edits, so m_showing marks them and the handlers drop them.
 */
#include "settings/options/AlarmPage.h"

#include "support/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
// The classic "Small Fonts" 6.75 points, or the nearest the desktop has.
QFont smallFont()
{
    QFont f = Controls::ClassicFont(6.75);
    // Qt tries the families in order, so the classic face's own families stay behind as the
    // fallback.
    f.setFamilies(QStringList{QStringLiteral("Small Fonts")} + f.families());
    return f;
}
} // namespace

namespace {
// The model's OFF marks in the user's language; a path or message as it is.
QString offShown(const QString &text)
{
    if (text != AlarmModel::SoundOff && text != AlarmModel::MessageOff) return text;
    // The lookup runs in AlarmModel's context at call time. The result is for display: a test for
    // OFF has to use the model's own text, which stays untranslated.
    return AlarmModel::tr(text.toUtf8().constData());
}
} // namespace

AlarmPage::AlarmPage(QWidget *dialog) : OptionsPage(dialog), m_model(dialog)
{
    using namespace Controls;
    setObjectName(QStringLiteral("picTabbar"));
    chkAlarm = CheckBox(this, "chkAlarm", tr("Enable Alarm"), {10, 8, 87, 16},
                        tr("Turn the alarm feature on"));
    lblAlTime = Label(this, "lblAlTime", tr("Alarm Time:"), QPoint(10, 31));
    txtAlHours = Entry(this, "txtAlHours", {74, 29, 20, 20}, 2);
    txtAlMins = Entry(this, "txtAlMins", {101, 29, 20, 20}, 2);
    txtAlSecs = Entry(this, "txtAlSecs", {128, 29, 20, 20}, 2);
    // The order must follow AlarmModel::Box, as the index is cast to it both in the handler below
    // and in showModel().
    m_boxes = {txtAlHours, txtAlMins, txtAlSecs};
    // Three boxes beside one label: each says which part of the time it holds.
    txtAlHours->setAccessibleName(tr("Alarm Time: hours"));
    txtAlMins->setAccessibleName(tr("Alarm Time: minutes"));
    txtAlSecs->setAccessibleName(tr("Alarm Time: seconds"));
    for (QLineEdit *box : m_boxes) {
        box->setAlignment(Qt::AlignCenter);
        // The classic box had a two-pixel inset; Qt's frame leaves no room for two digits.
        box->setTextMargins(0, 0, 0, 0);
    }
    lblAlColon = Heading(this, "lblAlColon", QStringLiteral(":"), {95, 31});
    lblAlColon2 = Heading(this, "lblAlColon2", QStringLiteral(":"), {122, 31});
    lblAlFmt = Label(this, "lblAlFmt", tr("(Use 24hr Format)"), QPoint(157, 31));

    txtSound = Entry(this, "txtSound", {10, 55, 346, 19});
    txtSound->setReadOnly(true);
    txtSound->setFont(smallFont());
    txtSound->setAccessibleName(tr("Alarm sound"));
    cmdAlSound = FaceButton(this, "cmdAlSound", tr("Alarm Sound..."), {10, 78, 79, 20},
                            tr("Sets a WAV file to play at alarm time"));
    cmdAlTest = FaceButton(this, "cmdAlTest", tr("Test Sound"), {277, 78, 79, 20},
                           tr("Tests the selected WAV file"));
    txtMessage = Named(new QPlainTextEdit(this), "txtMessage");
    txtMessage->setGeometry(10, 110, 346, 28);
    txtMessage->setReadOnly(true);
    txtMessage->setFont(smallFont());
    txtMessage->setAccessibleName(tr("Alarm message"));
    txtMessage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Qt's default margin of 4 pixels would take 8 of this box's 28 pixels of height.
    txtMessage->document()->setDocumentMargin(1);
    cmdMsgText = FaceButton(this, "cmdMsgText", tr("Message..."), {10, 143, 79, 20},
                            tr("Set a message to display at alarm time"));
    cmdMsgTest = FaceButton(this, "cmdMsgTest", tr("Test Message"), {277, 143, 79, 20},
                            tr("Test the message that displays at alarm time"));

    connect(&m_model, &AlarmModel::changed, this, &AlarmPage::showModel);
    connect(chkAlarm, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_showing) m_model.SetAlarmOn(on);
    });
    // textChanged also fires for setText(). When the model empties a refused entry, showModel()
    // writes the empty text under m_showing, so it is not validated a second time.
    for (int i = 0; i < 3; ++i)
        connect(m_boxes[size_t(i)], &QLineEdit::textChanged, this, [this, i](const QString &text) {
            if (!m_showing) m_model.SetBox(AlarmModel::Box(i), text);
        });
    // showModel() clicks no button, so these go to the model without the guard.
    connect(cmdAlSound, &QPushButton::clicked, &m_model, &AlarmModel::ChooseSound);
    connect(cmdAlTest, &QPushButton::clicked, &m_model, &AlarmModel::TestSound);
    connect(cmdMsgText, &QPushButton::clicked, &m_model, &AlarmModel::ChooseMessage);
    connect(cmdMsgTest, &QPushButton::clicked, &m_model, &AlarmModel::TestMessage);
    showModel();
}

void AlarmPage::PageLoad(Trap &trap)
{
    m_model.Load(trap);
    // Shown here in any case, so the display does not hang on what Load() emits.
    showModel();
}

void AlarmPage::PageSave(Trap &trap)
{
    m_model.Save(trap);
}

void AlarmPage::showModel()
{
    // A plain flag, not a counter: a nested call would clear it too early. The guarded handlers
    // prevent that, as no write below reaches the model.
    m_showing = true;
    chkAlarm->setChecked(m_model.alarmOn());
    for (int i = 0; i < 3; ++i) {
        QLineEdit *box = m_boxes[size_t(i)];
        const QString &text = m_model.box(AlarmModel::Box(i));
        // setText() moves the cursor to the end and drops the undo history. An equal text is left
        // alone, so a user typing in the middle of a box keeps the place.
        if (box->text() != text) box->setText(text);
        box->setEnabled(m_model.boxesEnabled());
    }
    const QString sound = offShown(m_model.soundShown()),
                  message = offShown(m_model.messageShown());
    if (txtSound->text() != sound) txtSound->setText(sound);
    if (txtMessage->toPlainText() != message) txtMessage->setPlainText(message);
    cmdAlSound->setEnabled(m_model.chooseSoundEnabled());
    cmdAlTest->setEnabled(m_model.testSoundEnabled());
    cmdMsgText->setEnabled(m_model.chooseMessageEnabled());
    cmdMsgTest->setEnabled(m_model.testMessageEnabled());
    m_showing = false;
}
