#pragma once
#include "themes/ThemePack.h"

// The two custom themes the theme writer saves in turn, 0 and 1.
inline ThemePack WriterTheme(int which)
{
    ThemePack t;
    for (int i = 0; i < 4; ++i) {
        t.Backgrounds[size_t(i)] =
            QStringLiteral("/pictures/%1/period%2.jpg").arg(which ? "evening" : "morning").arg(i);
        t.Colours[size_t(i)] = QString::number(which ? 255 * (i + 1) : 65536 * (i + 1));
    }
    return t;
}
