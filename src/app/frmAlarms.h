#pragma once
#include "app/AlarmList.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// One alarm's values: the switch, the three time boxes with the Alarm
// tab's validation, the days, the message and the sound. OK saves it.
class frmAlarmEdit : public QDialog
{
    Q_OBJECT
public:
    frmAlarmEdit(const StoredAlarm &alarm, QWidget *parent);
    void cmdOK_Click();

signals:
    void saved();

private:
    StoredAlarm m_alarm;
    QCheckBox *m_on;
    QLineEdit *m_boxes[3];
    QLineEdit *m_days, *m_message, *m_sound;
};

// "Alarms": the list of alarms (alarm 1 is the Alarm tab's), with Add, Edit
// and Remove. Modeless, one at a time; each edit is saved at its OK.
class frmAlarms : public QWidget
{
    Q_OBJECT
public:
    frmAlarms();
    ~frmAlarms() override;

    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    // The list read again from the settings, the selection kept.
    void refresh();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int selected() const;
    void edit(const StoredAlarm &alarm);
    void enableButtons();

    QTreeWidget *m_list;
    QPushButton *m_add, *m_edit, *m_remove;
    bool m_refreshPending = false;
};

frmAlarms &ShowAlarms();
frmAlarms *AlarmsIfLoaded();
