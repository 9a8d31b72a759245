#pragma once
#include "TestEnv.h"
#include "app/frmMain.h"
#include "settings/options/frmOptions.h"

#include <QPointer>

// A started clock on the test double, with the bundled themes, and the
// Options dialog it opens; both closed at the end of the test.
struct OptionsFixture
{
    TestEnv env;
    QPointer<frmMain> clock = new frmMain;

    OptionsFixture()
    {
        env.copyBundledData();
        if (!clock->Load())
            qFatal("the clock would not start");
    }
    ~OptionsFixture()
    {
        if (frmOptions *w = OptionsIfLoaded()) {
            w->close();
            delete w;
        }
        if (clock) {
            clock->close();
            delete clock;
        }
    }
    frmOptions *open(int tab = frmOptions::ThemeTab) { return &ShowOptions(tab); }
    QString app(const QString &rel) const { return env.fake->appFolder + u'/' + rel; }
};
