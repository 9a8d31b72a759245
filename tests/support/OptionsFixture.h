#pragma once
#include "OptionsDialog.h"

// The same with the clock started at once, so a test can change it before
// the dialog opens.
struct OptionsFixture : OptionsDialog
{
    OptionsFixture()
    {
        clock = new frmMain;
        if (!clock->Load()) qFatal("the clock would not start");
    }
    frmOptions *open(int tab = frmOptions::ThemeTab) { return OptionsDialog::open(tab); }
    QString app(const QString &rel) const { return env.fake->appFolder + u'/' + rel; }
};
