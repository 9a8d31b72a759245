#pragma once
#include <QString>

class IniDocument;

// The settings file's own rules on top of the INI handling: how a value is
// written so that it reads back unchanged, and the one-time take-over of a
// file in the form the earlier versions wrote through QSettings.
namespace SettingsFile {
// The text to put after "key=": quoted when blanks or quotation marks at
// either end would otherwise be lost on reading. Line breaks become blanks.
QString ValueText(const QString &text);
// What a value written as ValueText(text), or by hand, stands for: the text
// after '=' without outer blanks and without one pair of enclosing quotes.
QString ValueOf(const QString &written);

// A file as QSettings wrote it: its General section is headed "[%General]".
bool IsQSettingsFile(const IniDocument &doc);
// Rewrites such a file in place so that every value reads as QSettings read
// it: "[%General]" becomes "[General]", values whose escapes, quoting or
// '@' prefix matter are written afresh, every other line stays as it was.
void TakeOverQSettingsFile(IniDocument &doc);
// A value as QSettings wrote it (the text after '=') to the text it stood
// for; a list (unquoted commas) is joined with ", ". absent is set for
// "@Invalid()", which QSettings read as no value.
QString QSettingsValue(const QString &written, bool *absent = nullptr);
} // namespace SettingsFile
