/*
 * Shows the stored alarms as a list and opens one at a time in a dialog for editing. Values go
 * from the settings through ReadStoredAlarm into rows, and each row keeps its alarm number, which
 * is the only link back to the settings. Add and Edit hand a StoredAlarm to frmAlarmEdit, which
 * works on its own copy and writes it with SaveAlarm at OK. The list is then rebuilt, both by the
 * dialog's saved signal and by the settings notifier, which also reports changes made elsewhere.
 */
#include "app/frmAlarms.h"

#include "settings/SettingsStore.h"
#include "settings/SettingsTable.h"
#include "settings/options/AlarmModel.h"
#include "support/ControlNames.h"
#include "support/Controls.h"
#include "support/Conversions.h"
#include "support/Platform.h"
#include "support/Trap.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

namespace {
QPointer<frmAlarms> g_alarms;

// Text that does not parse is shown as stored, with a note, so the user can see what to correct. A
// full week reads "Every day" only when the alarm is not a one-time one.
QString daysShown(const QString &days)
{
    const std::optional<AlarmDays> parsed = ParseAlarmDays(days);
    if (!parsed) return frmAlarms::tr("%1 (not valid: the alarm is off)").arg(days);
    return parsed->mask == EveryDay && !parsed->once ? frmAlarms::tr("Every day")
                                                     : AlarmDaysText(*parsed);
}
} // namespace

// The alarm is copied, so nothing the user changes here reaches the settings before OK. The copy
// also carries the number under which it is saved.
frmAlarmEdit::frmAlarmEdit(const StoredAlarm &alarm, QWidget *parent)
    : QDialog(parent), m_alarm(alarm)
{
    setObjectName(QStringLiteral("frmAlarmEdit"));
    setWindowTitle(tr("Alarm %1").arg(alarm.number));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Controls::ClassicFont());
    setFixedSize(300, 204);
    m_on = Controls::CheckBox(this, "chkOn", tr("Alarm On"), {12, 12, 120, 17});
    // Only a stored text that converts to true checks the box; any other text leaves it unchecked.
    m_on->setChecked(Convert::tryBool(alarm.enabled) == true);
    Controls::Label(this, "lblTime", tr("Time:"), {12, 41});
    const char *names[3] = {"txtHours", "txtMinutes", "txtSeconds"};
    // Three boxes beside one label: each says which part of the time it holds.
    const QString parts[3] = {tr("Time: hours"), tr("Time: minutes"), tr("Time: seconds")};
    const QTime at = AlarmTimeOf(alarm.time);
    for (int b = 0; b < 3; ++b) {
        QLineEdit *box = m_boxes[b] = Controls::Entry(this, names[b], {70 + 30 * b, 38, 25, 21}, 2);
        box->setAccessibleName(parts[b]);
        // Cuts two characters at 0, 3 and 6: "07:30:15" gives 07, 30 and 15. A stored time that is
        // not valid leaves all three boxes empty.
        if (at.isValid()) box->setText(alarm.time.mid(3 * b, 2));
        // The Alarm tab's rule: a wrong entry is told and emptied.
        connect(box, &QLineEdit::textEdited, this, [this, b, box](const QString &text) {
            // textEdited comes from the user's typing and not from setText or clear, so emptying
            // the box does not call this handler again.
            if (!AcceptTimeEntry(this, b, text)) box->clear();
        });
    }
    Controls::Label(this, "lblDays", tr("Days:"), {12, 69});
    m_days = Controls::Entry(this, "txtDays", {70, 66, 218, 21});
    m_days->setText(alarm.days);
    m_days->setPlaceholderText(tr("every day"));
    Controls::Label(this, "lblDaysHint", tr("Once, or days such as Mon,Wed,Fri"), {70, 90});
    Controls::Label(this, "lblMessage", tr("Message:"), {12, 115});
    m_message = Controls::Entry(this, "txtMessage", {70, 112, 218, 21});
    m_message->setText(alarm.message);
    Controls::Label(this, "lblSound", tr("Sound:"), {12, 143});
    m_sound = Controls::Entry(this, "txtSound", {70, 140, 218, 21});
    m_sound->setText(alarm.sound);
    m_sound->setPlaceholderText(tr("the desktop's alarm"));
    QPushButton *ok = Controls::Button(this, "cmdOK", tr("OK"), {132, 170, 75, 25});
    QPushButton *cancel = Controls::Button(this, "cmdCancel", tr("Cancel"), {213, 170, 75, 25});
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &frmAlarmEdit::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Controls::NameControls(*this);
}

// The days are checked before anything is written: a wrong entry leaves the dialog open with all
// its values, and m_alarm untouched.
void frmAlarmEdit::cmdOK_Click()
{
    const QString days = m_days->text().trimmed();
    const std::optional<AlarmDays> parsed = ParseAlarmDays(days);
    if (!parsed) {
        platform().messageBox(this,
                              tr("The days value you have specified is not valid, it "
                                 "must be empty (every day), Once, or a list of Mon, "
                                 "Tue, Wed, Thu, Fri, Sat and Sun"),
                              tr("Horavell Validation Error"), MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    Trap trap(QStringLiteral("Alarms.Save"), Trap::Kind::Report, this);
    trap([&] {
        QStringList parts;
        for (QLineEdit *box : m_boxes)
            parts << TwoDigitEntry(box->text());
        // Hours, minutes and seconds are joined in the order of the boxes, giving the layout that
        // the constructor cuts up by position.
        m_alarm.time = parts.join(u':');
        // Stored in the form AlarmDaysText gives the parsed days, not as the user typed them.
        m_alarm.days = AlarmDaysText(*parsed);
        m_alarm.message = m_message->text();
        m_alarm.sound = m_sound->text();
        // The switch is passed separately; m_alarm.enabled still holds the text the dialog was
        // opened with.
        SaveAlarm(m_alarm, m_on->isChecked());
    });
    // Emitted while the dialog still exists; the list's refresh is connected to it and runs before
    // accept() closes the dialog.
    emit saved();
    accept();
}

frmAlarms::frmAlarms()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAlarms"));
    setWindowTitle(tr("Alarms"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(Controls::ClassicFont());
    setFixedSize(420, 262);
    Controls::PlaceClearOfClock(*this);
    g_alarms = this;

    m_list = Controls::Named(new QTreeWidget(this), "lstAlarms");
    m_list->setGeometry(12, 12, 396, 204);
    m_list->setRootIsDecorated(false);
    m_list->setAccessibleName(windowTitle()); // it has no label: the window's one list
    m_list->setHeaderLabels({tr("No."), tr("On"), tr("Time"), tr("Days"), tr("Message")});
    m_list->header()->resizeSection(0, 34);
    m_list->header()->resizeSection(1, 34);
    m_list->header()->resizeSection(2, 62);
    m_list->header()->resizeSection(3, 120);
    m_add = Controls::Button(this, "cmdAdd", tr("Add..."), {12, 226, 75, 25});
    m_edit = Controls::Button(this, "cmdEdit", tr("Edit..."), {93, 226, 75, 25});
    m_remove = Controls::Button(this, "cmdRemove", tr("Remove"), {174, 226, 75, 25});
    QPushButton *close = Controls::Button(this, "cmdClose", tr("Close"), {333, 226, 75, 25});
    connect(m_add, &QPushButton::clicked, this, &frmAlarms::cmdAdd_Click);
    connect(m_edit, &QPushButton::clicked, this, &frmAlarms::cmdEdit_Click);
    connect(m_remove, &QPushButton::clicked, this, &frmAlarms::cmdRemove_Click);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &frmAlarms::enableButtons);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &frmAlarms::cmdEdit_Click);
    // Whoever changes an alarm (the Alarm tab, a hand edit), the list shows it.
    connect(&SettingsStore::Notifier(), &SettingsNotifier::changed, this,
            [this](const QString &section, const QString &) {
                // Several notices in one turn of the event loop lead to one refresh: the first
                // sets the flag and the others return here.
                if (m_refreshPending || !section.startsWith(u"Alarm", Qt::CaseInsensitive)) return;
                m_refreshPending = true;
                QTimer::singleShot(0, this, [this] {
                    // Cleared before the refresh, so a change that arrives during it plans another
                    // one.
                    m_refreshPending = false;
                    refresh();
                });
            });
    // Needs the list and all the buttons, since it ends in enableButtons.
    refresh();
    if (m_list->topLevelItemCount() > 0) m_list->setCurrentItem(m_list->topLevelItem(0));
}

// The test spares a newer window: after a close the deletion comes later, and another list may
// have been opened by then.
frmAlarms::~frmAlarms()
{
    if (g_alarms == this) g_alarms = nullptr;
}

// The window is deleted only some time after its close. Letting go of it here keeps ShowAlarms
// from finding one that is about to vanish.
void frmAlarms::closeEvent(QCloseEvent *event)
{
    if (g_alarms == this) g_alarms = nullptr;
    event->accept();
}

void frmAlarms::keyPressEvent(QKeyEvent *event)
{
    // As in every dialog: Escape closes, Return presses the focused button;
    // on the list it edits the alarm, as a double click does.
    const bool taken = Controls::DialogKey(
        *this, event, [this] { close(); },
        [this] {
            if (focusWidget() == m_list) cmdEdit_Click();
        });
    if (!taken) QWidget::keyPressEvent(event);
}

// Returns the alarm's number, or 0 for no selection, which is free because numbers start at 1. The
// current item can be unselected, so both are tested.
int frmAlarms::selected() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    return item && item->isSelected() ? item->data(0, Qt::UserRole).toInt() : 0;
}

void frmAlarms::refresh()
{
    // Read before clear(), which destroys the items that hold the numbers.
    const int keep = selected();
    Trap trap(QStringLiteral("Alarms.Read"), Trap::Kind::Report, this);
    m_list->clear();
    for (int n = 1; n <= AlarmCount; ++n) {
        // Unused numbers get no row, so a row's place is not its number: with alarms 1 and 3
        // stored, the second row is alarm 3.
        if (!AlarmStored(n)) continue;
        trap([&] {
            // Read before the item is created, so an alarm that fails here leaves no half-filled
            // row. Each alarm has its own trap call, and the others are still listed.
            const StoredAlarm a = ReadStoredAlarm(n);
            auto *item = new QTreeWidgetItem(m_list);
            item->setData(0, Qt::UserRole, n);
            item->setText(0, QString::number(n));
            item->setText(1, AlarmOn(a) ? tr("On") : tr("Off"));
            item->setText(2, a.time);
            item->setText(3, daysShown(a.days));
            item->setToolTip(3, item->text(3));
            item->setText(4, a.message);
            if (n == keep) m_list->setCurrentItem(item);
        });
    }
    // Called explicitly, because a rebuild need not end in a selection change, yet the free
    // numbers may differ.
    enableButtons();
}

void frmAlarms::enableButtons()
{
    const int n = selected();
    m_add->setEnabled(FreeAlarmNumber() != 0);
    m_edit->setEnabled(n != 0);
    // Alarm 1 is the Alarm tab's: switched off there or here, never removed.
    m_remove->setEnabled(n >= 2);
}

// show() returns at once, so the result comes back through the saved signal. The dialog blocks
// this list while it is open and deletes itself when closed.
void frmAlarms::edit(const StoredAlarm &alarm)
{
    auto *editor = new frmAlarmEdit(alarm, this);
    editor->setWindowModality(Qt::WindowModal);
    connect(editor, &frmAlarmEdit::saved, this, &frmAlarms::refresh);
    editor->show();
}

// Proposes the time and message of the Alarm options for the lowest effort start; nothing is
// stored before OK, so after Cancel the number is still free.
void frmAlarms::cmdAdd_Click()
{
    const int n = FreeAlarmNumber();
    if (n == 0) return;
    StoredAlarm a;
    a.number = n;
    a.enabled = QStringLiteral("True");
    a.time = ReadSetting(Read::OptionsAlarmTime);
    a.message = ReadSetting(Read::OptionsAlarmMessage);
    edit(a);
}

void frmAlarms::cmdEdit_Click()
{
    const int n = selected();
    // A double click or Return can get here without a selection, though the button is disabled
    // then.
    if (n == 0) return;
    Trap trap(QStringLiteral("Alarms.Read"), Trap::Kind::Report, this);
    // Read afresh rather than taken from the row, which lacks the sound and shows the days
    // reworded.
    trap([&] { edit(ReadStoredAlarm(n)); });
}

void frmAlarms::cmdRemove_Click()
{
    const int n = selected();
    // Covers both no selection (0) and alarm 1, also for a caller that does not go through the
    // button.
    if (n < 2) return;
    Trap trap(QStringLiteral("Alarms.Remove"), Trap::Kind::Report, this);
    trap([&] { EraseStoredAlarm(n); });
    refresh();
}

frmAlarms &ShowAlarms()
{
    return Controls::ShowOne<frmAlarms>(g_alarms);
}

// Null when no list is open, and already from the moment its close is handled. The clock's
// shut-down uses it to close the list without creating one.
frmAlarms *AlarmsIfLoaded()
{
    return g_alarms;
}
