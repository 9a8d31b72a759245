#pragma once
#include "settings/options/AlarmModel.h"
#include "settings/options/OptionsPage.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The Alarm tab of the Options dialog: shows an AlarmModel and forwards
// the user's actions to it.
class AlarmPage : public OptionsPage
{
    Q_OBJECT
public:
    explicit AlarmPage(QWidget *dialog);

    void PageLoad(Trap &trap) override;
    void PageSave(Trap &trap) override;

    AlarmModel &Model() { return m_model; }

    QCheckBox *chkAlarm;
    QLabel *lblAlTime, *lblAlColon, *lblAlColon2, *lblAlFmt;
    QLineEdit *txtAlHours, *txtAlMins, *txtAlSecs;
    QLineEdit *txtSound;
    QPlainTextEdit *txtMessage;
    QPushButton *cmdAlSound, *cmdAlTest, *cmdMsgText, *cmdMsgTest;

private:
    void showModel();

    AlarmModel m_model;
    std::array<QLineEdit *, 3> m_boxes{};
    bool m_showing = false;
};
