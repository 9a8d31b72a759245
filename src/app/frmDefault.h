#pragma once
#include <QWidget>
#include <functional>

// What the proxy asks of the clock.
struct ProxyClock
{
    QWidget *window = nullptr;        // brought forward when the entry is activated
    std::function<void()> listThemes; // lists the theme packs in the clock's Themes menu
    std::function<bool()> exit;       // the entry was closed: false while the end waits
};

// The taskbar proxy: hidden and minimised, it gives the borderless clock a
// taskbar entry while the clock is not kept on top. Its load lists the theme
// packs in the clock's Themes menu.
class frmDefault : public QWidget
{
    Q_OBJECT
public:
    // clock: the clock of the moment, or null when there is none.
    explicit frmDefault(std::function<const ProxyClock *()> clock);
    ~frmDefault() override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void minimiseAgain();

    std::function<const ProxyClock *()> m_clock;
};
