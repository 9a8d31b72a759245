#pragma once
#include "TestEnv.h"
#include "app/frmMain.h"
#include "themes/ClockFace.h"

#include <QPointer>

// A clock window over the test's platform and the bundled data, closed and
// deleted at the end of the test.
struct ClockFixture
{
    TestEnv env;
    QPointer<frmMain> w = new frmMain;

    ClockFixture() { env.copyBundledData(); }
    ~ClockFixture()
    {
        if (w) {
            w->close();
            delete w;
        }
    }
    ClockLabel *label() const { return w->findChild<ClockLabel *>("lblCurrent"); }
};
