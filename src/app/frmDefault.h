#pragma once
#include "themes/ThemeSlots.h"

#include <QStringList>
#include <QWidget>

// The taskbar proxy: hidden and minimised, it gives the borderless clock a
// taskbar entry while the clock is not kept on top, and it holds the theme
// the clock shows.
class frmDefault : public QWidget
{
    Q_OBJECT
public:
    frmDefault();
    ~frmDefault() override;

    ThemeSlots Slots;
    // Theme pack files listed in the Themes menu, in menu order.
    QStringList ThemeFiles;

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
