#pragma once
#include <QString>
#include <QTime>
#include <optional>

class QObject;

// The UTC time of day of a daytime reply: characters 17 to 25 (counted from 1),
// trimmed, read strictly as HH:MM:SS with hours 00-23 and minutes and seconds
// 00-59. Nothing when the field holds no such time.
std::optional<QTime> ParseDaytimeTime(const QString &reply);

// As ParseDaytimeTime, and shows the invalid-time message when the reply
// holds no time. True and *time set when valid.
bool FormatDateTime(const QString &reply, QTime *time, QObject *owner = nullptr);

extern const QString InvalidTimeText;
