#pragma once
#include <QString>
#include <optional>

// Text-to-value conversions as the settings and theme readers need them.
// Each raises Failure (type mismatch or overflow) instead of guessing.
namespace Convert {
bool toBool(const QString &text);                 // "True"/"False" (any case) or a number
std::optional<bool> tryBool(const QString &text); // the same, nothing where it raises
qint16 toInt16(const QString &text); // decimal (fraction rounded half to even) or &H/&O
qint32 toInt32(const QString &text); // as toInt16, 32-bit
float toSingle(const QString &text); // decimal number
QString boolText(bool value);        // "True" or "False"
QString numberText(double value);    // shortest decimal form: 10, 5.5, -3.5
} // namespace Convert
