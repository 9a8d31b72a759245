#pragma once
#include <QString>
#include <QTime>

// Times of day, by index: a theme has a picture and a colour for each, under these keys.
enum class Period { Morning = 0, Daytime = 1, Evening = 2, Night = 3 };

inline constexpr const char *PeriodKeys[4] = {"Morning", "Daytime", "Evening", "Night"};

namespace ClockFormat {
inline constexpr const char *H24 = "hh:mm:ss";
inline constexpr const char *H12 = "hh:mm:ss AMPM";
inline constexpr const char *H24Blink = "hh mm ss";
inline constexpr const char *H12Blink = "hh mm ss AMPM";
} // namespace ClockFormat

// Formats a time of day with the clock's tokens: hh (12-hour when the format
// holds AMPM), mm, ss, AMPM, ':' and blanks. An empty format gives the
// system's own form of the time.
QString FormatClockTime(const QTime &time, const QString &format);

// A whole number with two digits at least: 7 gives "07".
QString TwoDigits(int n);

// A QLocale time format without its zone ('t' outside quoted literals).
QString TimeFormatWithoutZone(const QString &format);
// A time of day in the system's long time format without the zone name
// (the caller says which zone it is).
QString LongTimeText(const QTime &time);

// What the clock label shows: the formatted time cut to 8 characters.
QString DisplayTime(const QTime &time, const QString &format);

// The shown time to the minute, as a screen reader tells it: what the label
// shows in format up to the seconds, the separator before them dropped.
// Updated once a minute, the seconds would be stale.
QString MinuteTime(const QTime &time, const QString &format);

// "hh:mm:ss", 24-hour, as the period and alarm checks compare it.
QString PeriodTimeText(const QTime &time);

// The period of a "hh:mm:ss" text, by text comparison with exclusive lower and
// inclusive upper bounds.
Period PeriodOf(const QString &periodTime);
