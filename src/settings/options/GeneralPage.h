#pragma once
#include "settings/options/GeneralModel.h"
#include "settings/options/OptionsPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The General tab of the Options dialog: shows a GeneralModel; the check
// boxes and option buttons have no handlers, their state is read at OK.
class GeneralPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit GeneralPage(QWidget *dialog);
    // The time format choice, loaded before the Alarm page; PageLoad loads the rest.
    void PageLoadTimeFormat(Trap &trap);
    void PageLoad(Trap &trap) override;
    void PageSave(Trap &trap) override;

    const GeneralModel &Model() const { return m_model; }

    QLabel *lblGnSUOps, *lblGnVOps, *lblGnTF;
    QCheckBox *chkStartup, *chkAutoSync, *chkOnTop, *chkSnap, *chkBlink;
    QRadioButton *optTF12Hr, *optTF24Hr;
    QPushButton *cmdSysTime;

private:
    void showModel();
    void takeControls();

    GeneralModel m_model;
};
