#include "support/ClockFormat.h"

#include <QLocale>

namespace {
QString two(int n) { return QString::number(n).rightJustified(2, u'0'); }
} // namespace

QString FormatClockTime(const QTime &time, const QString &format)
{
    if (format.isEmpty()) {
        // The system's long time form, without the zone name some locales add.
        QString f = QLocale::system().timeFormat(QLocale::LongFormat);
        f.remove(u't').replace(QStringLiteral("  "), QStringLiteral(" "));
        return QLocale::system().toString(time, f.trimmed());
    }
    const bool twelve = format.contains(QStringLiteral("AMPM"));
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size();) {
        const QStringView rest = QStringView(format).mid(i);
        if (rest.startsWith(u"hh")) {
            int h = time.hour();
            if (twelve)
                h = h % 12 == 0 ? 12 : h % 12;
            out += two(h);
            i += 2;
        } else if (rest.startsWith(u"mm")) {
            out += two(time.minute());
            i += 2;
        } else if (rest.startsWith(u"ss")) {
            out += two(time.second());
            i += 2;
        } else if (rest.startsWith(u"AMPM")) {
            out += time.hour() < 12 ? QLocale::system().amText() : QLocale::system().pmText();
            i += 4;
        } else {
            out += format[i];
            ++i;
        }
    }
    return out;
}

QString DisplayTime(const QTime &time, const QString &format)
{
    return FormatClockTime(time, format).left(8);
}

QString PeriodTimeText(const QTime &time)
{
    return two(time.hour()) + u':' + two(time.minute()) + u':' + two(time.second());
}

Period PeriodOf(const QString &t)
{
    if (t > u"06:00:00" && t <= u"10:30:00")
        return Period::Morning;
    if (t > u"10:30:00" && t <= u"17:00:00")
        return Period::Daytime;
    if (t > u"17:00:00" && t <= u"19:30:00")
        return Period::Evening;
    return Period::Night;
}
