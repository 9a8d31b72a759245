#pragma once
#include <QWidget>

// The taskbar proxy: hidden and minimised, it gives the borderless clock a
// taskbar entry while the clock is not kept on top. Its load lists the theme
// packs in the clock's Themes menu.
class frmDefault : public QWidget
{
    Q_OBJECT
public:
    frmDefault();
    ~frmDefault() override;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void minimiseAgain();
};
