#pragma once
#include <QString>

// The one table of every stored setting: section, key and value form, and for
// each place that reads a key, the default it passes. Readers name an entry of
// Read:: and never spell a key or a default themselves.
enum class Form { Text, Boolean, CheckState, ListIndex, Whole, Decimal, Colour, Path, TimeText };

struct SettingKey
{
    const char *section;
    const char *key;
    Form form;
};

namespace Keys {
inline constexpr SettingKey ClockSize{"Clock", "Size", Form::Text};
inline constexpr SettingKey ClockFontSize{"Clock", "FontSize", Form::Decimal};
inline constexpr SettingKey ClockFontLeft{"Clock", "FontLeft", Form::Decimal};
inline constexpr SettingKey ClockFontTop{"Clock", "FontTop", Form::Decimal};
inline constexpr SettingKey ClockBorder{"Clock", "Border", Form::Whole};
inline constexpr SettingKey ClockScrollLeft{"Clock", "ScrollLeft", Form::Whole};
inline constexpr SettingKey ClockScrollTop{"Clock", "ScrollTop", Form::Whole};
inline constexpr SettingKey LeftPos{"Options", "LeftPos", Form::Decimal};
inline constexpr SettingKey TopPos{"Options", "TopPos", Form::Decimal};
inline constexpr SettingKey OnTop{"Options", "OnTop", Form::Boolean};
inline constexpr SettingKey PreviousPath{"Options", "PreviousPath", Form::Path};
inline constexpr SettingKey PreviousPathFS{"Options", "PreviousPathFS", Form::Path};
inline constexpr SettingKey CustomTheme{"Themes", "CustomTheme", Form::Boolean};
inline constexpr SettingKey CurrentTheme{"Themes", "CurrentTheme", Form::Path};
inline constexpr SettingKey ThemesPreviousPath{"Themes", "PreviousPath", Form::Path};
inline constexpr SettingKey TimeFormat{"General", "TimeFormat", Form::Text};
inline constexpr SettingKey Snap{"General", "Snap", Form::Boolean};
inline constexpr SettingKey Blink{"General", "Blink", Form::Boolean};
inline constexpr SettingKey Startup{"General", "Startup", Form::CheckState};
inline constexpr SettingKey AutoSync{"General", "AutoSync", Form::CheckState};
inline constexpr SettingKey AlarmTime{"Alarm", "Time", Form::TimeText};
inline constexpr SettingKey AlarmEnabled{"Alarm", "Enabled", Form::Boolean};
inline constexpr SettingKey AlarmSound{"Alarm", "Sound", Form::Path};
inline constexpr SettingKey AlarmMessage{"Alarm", "Message", Form::Text};
inline constexpr SettingKey AlarmPreviousPath{"Alarm", "PreviousPath", Form::Path};
inline constexpr SettingKey FsTextCol{"Fullscreen", "TextCol", Form::Colour};
inline constexpr SettingKey FsBackCol{"Fullscreen", "BackCol", Form::Colour};
inline constexpr SettingKey FsRandomise{"Fullscreen", "Randomise", Form::CheckState};
inline constexpr SettingKey FsRandomiseSpeed{"Fullscreen", "RandomiseSpeed", Form::ListIndex};
inline constexpr SettingKey FsScroll{"Fullscreen", "Scroll", Form::CheckState};
inline constexpr SettingKey FsScrollSpeed{"Fullscreen", "ScrollSpeed", Form::ListIndex};
inline constexpr SettingKey FsBackImage{"Fullscreen", "BackImage", Form::Path};
inline constexpr SettingKey AtsServer{"ATS", "Server", Form::Whole};
} // namespace Keys

// Sections, in the order Reset erases them.
inline constexpr const char *AllSections[] = {"General", "Clock",      "Options", "Alarm",
                                              "ATS",     "Fullscreen", "Main",    "Themes"};

// A reader: the key and the default text it passes. appRelative defaults are
// a path below the application folder, written with backslashes as stored.
struct Reader
{
    SettingKey key;
    const char *defaultText;
    bool appRelative = false;
};

namespace Read {
// Start-up of the clock window
inline constexpr Reader StartupClockSize{Keys::ClockSize, "Normal"};
inline constexpr Reader StartupLeftPos{Keys::LeftPos, "100"};
inline constexpr Reader StartupTopPos{Keys::TopPos, "100"};
inline constexpr Reader StartupCustomTheme{Keys::CustomTheme, "False"};
inline constexpr Reader StartupCurrentTheme{Keys::CurrentTheme, "\\Themes\\default.dcp", true};
inline constexpr Reader StartupSnap{Keys::Snap, "True"};
inline constexpr Reader StartupBlink{Keys::Blink, "False"};
inline constexpr Reader StartupAlarmTime{Keys::AlarmTime, ""};
inline constexpr Reader StartupAlarmEnabled{Keys::AlarmEnabled, "False"};
inline constexpr Reader StartupAlarmSound{Keys::AlarmSound, ""};
inline constexpr Reader StartupAlarmMessage{Keys::AlarmMessage, ""};
inline constexpr Reader StartupStartup{Keys::Startup, "0"};
inline constexpr Reader StartupAutoSync{Keys::AutoSync, "0"};
// Layout of the clock (every SetSize)
inline constexpr Reader LayoutFontSize{Keys::ClockFontSize, "22"};
inline constexpr Reader LayoutFontLeft{Keys::ClockFontLeft, "7"};
inline constexpr Reader LayoutFontTop{Keys::ClockFontTop, "5"};
inline constexpr Reader LayoutBorder{Keys::ClockBorder, "1"};
// Display and stacking
inline constexpr Reader FormatTimeFormat{Keys::TimeFormat, "hh:mm:ss"};
inline constexpr Reader MainTopOnTop{Keys::OnTop, "True"};
// Full-screen clock (its colours default to the label's and window's own)
inline constexpr Reader FsTextCol{Keys::FsTextCol, "16777215"};
inline constexpr Reader FsBackCol{Keys::FsBackCol, "0"};
inline constexpr Reader FsRandomise{Keys::FsRandomise, "0"};
inline constexpr Reader FsRandomiseSpeed{Keys::FsRandomiseSpeed, "1"};
inline constexpr Reader FsScroll{Keys::FsScroll, "0"};
inline constexpr Reader FsScrollSpeed{Keys::FsScrollSpeed, "1"};
inline constexpr Reader FsBackImage{Keys::FsBackImage, ""};
inline constexpr Reader FsTimeFormat{Keys::TimeFormat, "hh:mm:ss"};
// Sync window
inline constexpr Reader AtsServer{Keys::AtsServer, "0"};
} // namespace Read

// Reads through the table; appRelative defaults are joined to the application folder.
QString ReadSetting(const Reader &reader);
void WriteSetting(const SettingKey &key, const QString &text);

// Typed readers: raise Failure when the stored text does not convert, so the
// caller's trap reports it and the target keeps its previous value.
bool ReadBool(const Reader &reader);
qint16 ReadInt16(const Reader &reader);
qint32 ReadInt32(const Reader &reader);
float ReadSingle(const Reader &reader);
