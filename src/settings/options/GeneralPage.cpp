/*
 * Keeps the tab's check boxes and option buttons in step with a GeneralModel by copying the whole
 * state one way or the other. showModel fills the controls from the model after construction and
 * after each load; takeControls reads them back just before a save. In between, a click changes
 * only the control, so the model stays as last loaded.
 */
#include "settings/options/GeneralPage.h"

#include "support/Controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

GeneralPage::GeneralPage(QWidget *dialog) : OptionsPage(dialog)
{
    using namespace Controls;
    setObjectName(QStringLiteral("picTabbar"));
    lblGnSUOps = Heading(this, "lblGnSUOps", tr("Startup Options"), {10, 10});
    chkStartup = CheckBox(this, "chkStartup", tr("Start Horavell at Login"), {10, 28, 171, 16},
                          tr("Starts Horavell when you log in"));
    chkAutoSync =
        CheckBox(this, "chkAutoSync", tr("Zazaze VodeRuzo on Horavell startup"), {10, 50, 213, 16},
                 tr("Performs an auto Zazaze VodeRuzo on program startup"));
    lblGnVOps = Heading(this, "lblGnVOps", tr("Visual Options"), {10, 84});
    chkOnTop = CheckBox(this, "chkOnTop", tr("Always On Top"), {10, 103, 97, 16},
                        tr("Sets Horavell to stay on top of screen"));
    chkSnap = CheckBox(this, "chkSnap", tr("Snap to Screen"), {10, 126, 103, 16},
                       tr("Sets Horavell to keep within screen boundaries"));
    chkBlink = CheckBox(this, "chkBlink", tr("Blinking Colons"), {10, 150, 103, 16},
                        tr("Makes the colons on the clock blink"));
    lblGnTF = Heading(this, "lblGnTF", tr("Time Format"), {10, 183});
    optTF12Hr = OptionButton(this, "optTF12Hr", tr("12 Hour"), {10, 202, 67, 15},
                             tr("Sets 12 hour clock mode"));
    optTF24Hr = OptionButton(this, "optTF24Hr", tr("24 Hour"), {10, 224, 67, 15},
                             tr("Sets 24 hour clock mode"));
    cmdSysTime = FaceButton(this, "cmdSysTime", tr("Set System Time..."), {248, 232, 107, 23},
                            tr("Set this systems time"));
    connect(cmdSysTime, &QPushButton::clicked, this, [] { GeneralModel::SetSystemTime(); });
    showModel();
}

void GeneralPage::PageLoadTimeFormat(Trap &trap)
{
    m_model.LoadTimeFormat(trap);
    // The whole model is shown, not just the format: if PageLoad has not run yet, the other
    // controls show the model's starting values.
    showModel();
}

void GeneralPage::PageLoad(Trap &trap)
{
    m_model.Load(trap);
    showModel();
}

void GeneralPage::PageSave(Trap &trap)
{
    // Must come first: Save writes the model, which would otherwise still hold the loaded values
    // and drop the user's choices.
    takeControls();
    m_model.Save(trap);
}

void GeneralPage::showModel()
{
    chkStartup->setChecked(m_model.startup);
    // Three states, not two: 2 (neither) has to survive a load and a save, which setChecked would
    // lose.
    chkAutoSync->setCheckState(Controls::CheckStateOf(m_model.autoSync));
    chkOnTop->setChecked(m_model.onTop);
    chkSnap->setChecked(m_model.snap);
    chkBlink->setChecked(m_model.blink);
    (m_model.twelveHour ? optTF12Hr : optTF24Hr)->setChecked(true);
}

void GeneralPage::takeControls()
{
    m_model.startup = chkStartup->isChecked();
    m_model.autoSync = Controls::CheckValueOf(chkAutoSync->checkState());
    m_model.onTop = chkOnTop->isChecked();
    m_model.snap = chkSnap->isChecked();
    m_model.blink = chkBlink->isChecked();
    // One button answers for both: 12 Hour unchecked means 24 hour.
    m_model.twelveHour = optTF12Hr->isChecked();
}
