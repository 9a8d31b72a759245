/*
 * Turns times into text, by scanning the clock's own tokens or through the system locale when the
 * format is empty. DisplayTime cuts what FormatClockTime builds, and MinuteTime can cut that
 * further. PeriodOf works on text, not on a time, and relies on the fixed width that
 * PeriodTimeText gives.
 */
#include "support/ClockFormat.h"

#include <QLocale>

QString TwoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString TimeFormatWithoutZone(const QString &format)
{
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // The quotes are kept, so QLocale still sees the literals; a doubled quote toggles twice
        // and changes nothing.
        if (c == u'\'') quoted = !quoted;
        if (!quoted && c == u't') continue;
        kept += c;
    }
    // Drops the blank the zone leaves: "HH:mm:ss t" becomes "HH:mm:ss".
    kept = kept.simplified();
    return kept.isEmpty() ? QStringLiteral("HH:mm:ss") : kept;
}

QString LongTimeText(const QTime &time)
{
    // The long format may name the local zone; the caller says which it is.
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    return QLocale::system().toString(time, TimeFormatWithoutZone(format));
}

QString FormatClockTime(const QTime &time, const QString &format)
{
    if (format.isEmpty()) return LongTimeText(time); // the system's own form

    const bool twelve = format.contains(QStringLiteral("AMPM"));
    QString out;
    out.reserve(format.size());
    for (qsizetype i = 0; i < format.size();) {
        const QStringView rest = QStringView(format).mid(i);
        if (rest.startsWith(u"hh")) {
            int h = time.hour();
            // Hours 0 and 12 both give 12, and 13 gives 1.
            if (twelve) h = h % 12 == 0 ? 12 : h % 12;
            out += TwoDigits(h);
            i += 2;
        } else if (rest.startsWith(u"mm")) {
            out += TwoDigits(time.minute());
            i += 2;
        } else if (rest.startsWith(u"ss")) {
            out += TwoDigits(time.second());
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

QString MinuteTime(const QTime &time, const QString &format)
{
    // hh and mm give two characters each, so the seconds stand where their
    // token does, unless a 12-hour mark comes first.
    const qsizetype seconds = format.indexOf(QStringLiteral("ss"));
    // An empty format has no ss either and takes the locale's short form.
    if (seconds < 0 || format.left(seconds).contains(QStringLiteral("AMPM")))
        return format.isEmpty() ? QLocale::system().toString(time, QLocale::ShortFormat)
                                : DisplayTime(time, format);
    // For "hh:mm:ss" the seconds start at 6: "14:05:09" is cut to "14:05:", and the loop leaves
    // "14:05".
    QString shown = DisplayTime(time, format).left(seconds);
    while (!shown.isEmpty() && !shown.back().isLetterOrNumber())
        shown.chop(1);
    return shown;
}

QString PeriodTimeText(const QTime &time)
{
    return TwoDigits(time.hour()) + u':' + TwoDigits(time.minute()) + u':' +
           TwoDigits(time.second());
}

Period PeriodOf(const QString &t)
{
    // "06:00:00" is still Night and "06:00:01" is Morning; zero-padding makes text order the order
    // of time.
    if (t > u"06:00:00" && t <= u"10:30:00") return Period::Morning;
    if (t > u"10:30:00" && t <= u"17:00:00") return Period::Daytime;
    if (t > u"17:00:00" && t <= u"19:30:00") return Period::Evening;
    // Night spans midnight, so it takes what the other ranges leave.
    return Period::Night;
}
