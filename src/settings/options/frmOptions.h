#pragma once
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class OptionsPage;
class PeriodicTimer;

// The Options dialog: five tab pages (Theme, Clock, General, Alarm,
// Fullscreen) and Reset, OK and Cancel. Opening fills every page from the
// store and the program's state; OK writes them back and applies them to the
// running clock; Cancel closes without writing; Reset erases every setting
// and ends the program. Modeless; constructing it loads it, closing it
// unloads it and it deletes itself.
class frmOptions : public QWidget
{
    Q_OBJECT
public:
    enum Tab { ThemeTab, ClockTab, GeneralTab, AlarmTab, FullscreenTab };

    // Loads on startTab.
    explicit frmOptions(int startTab);
    ~frmOptions() override;

    std::array<QLabel *, 5> cmdTab{};
    std::array<OptionsPage *, 5> picTabbar{};
    QPushButton *cmdReset = nullptr, *cmdOK = nullptr, *cmdCancel = nullptr;
    // The Fullscreen page's two preview effects; made with the dialog.
    PeriodicTimer *tmrOptions1 = nullptr;
    PeriodicTimer *tmrOptions2 = nullptr;

    int SelectedTab() const { return m_selected; }
    // Loads a theme pack into the Theme tab, as "Load Theme..." does.
    void LoadPack(const QString &path);
    void cmdTab_Click(int index);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdReset_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildFrame();
    void Load(int startTab);
    void Unload();
    void hover(int tab);
    // The next tab's page (step 1) or the previous one's (-1), round.
    void turnPage(int step);

    int m_selected = -1;
    bool m_loaded = false;
};

// Opens the dialog on startTab, or brings the open one forward as it is: the
// start tab is applied only when the dialog loads.
frmOptions &ShowOptions(int startTab);
// The dialog while it is loaded, else null.
frmOptions *OptionsIfLoaded();
