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

// Defaults that name a folder of this desktop rather than a text: the
// user's home folder, where the classic program started at "c:\", and the
// desktop's sound folder (the freedesktop "sounds" folder) when it exists,
// else home, where it started at the Windows Media folder.
enum class DefaultFolder { None, Home, SoundsElseHome };

// A place that reads a key: the key and the default text it passes.
// text() is the stored text, or the default.
struct Reader
{
    SettingKey key;
    const char *defaultText;
    bool appRelative = false;
    DefaultFolder folder = DefaultFolder::None;

    QString text() const;
    // Whether a change notification (section, key) is about this key.
    bool is(const QString &section, const QString &key) const;
};

// Typed readers: read() converts the text and, where the reader knows a
// range, applies it. A text that does not convert, or lies outside a range
// that fails, raises Failure, so the caller's trap reports it and the target
// keeps its previous value.
struct TextReader : Reader
{
    QString read() const { return text(); }
};
struct BoolReader : Reader
{
    bool read() const; // "True"/"False" or a number
};
enum class Range { Any, Fails, Nearest };
struct WholeReader : Reader
{
    qint16 lo = -32768, hi = 32767;
    Range range = Range::Any;
    qint16 read() const; // 16 bits; fractions round half to even
};
struct DecimalReader : Reader
{
    float read() const;
};
struct ColourReader : Reader
{
    quint32 read() const; // 32 bits, as 0x00BBGGRR
};

namespace Read {
// Start-up of the clock window
inline constexpr TextReader StartupClockSize{{Keys::ClockSize, "Normal"}};
inline constexpr DecimalReader StartupLeftPos{{Keys::LeftPos, "100"}};
inline constexpr DecimalReader StartupTopPos{{Keys::TopPos, "100"}};
inline constexpr BoolReader StartupCustomTheme{{Keys::CustomTheme, "False"}};
inline constexpr TextReader StartupCurrentTheme{
    {Keys::CurrentTheme, "\\Themes\\default.dcp", true}};
inline constexpr BoolReader StartupSnap{{Keys::Snap, "True"}};
inline constexpr BoolReader StartupBlink{{Keys::Blink, "False"}};
inline constexpr TextReader StartupAlarmTime{{Keys::AlarmTime, ""}};
// Kept as the text read: the alarm tests it for true at every tick.
inline constexpr TextReader StartupAlarmEnabled{{Keys::AlarmEnabled, "False"}};
inline constexpr TextReader StartupAlarmSound{{Keys::AlarmSound, ""}};
inline constexpr TextReader StartupAlarmMessage{{Keys::AlarmMessage, ""}};
inline constexpr DecimalReader StartupStartup{{Keys::Startup, "0"}};
inline constexpr WholeReader StartupAutoSync{{Keys::AutoSync, "0"}};
// Layout of the clock (every SetSize)
inline constexpr TextReader LayoutFontSize{{Keys::ClockFontSize, "22"}};
inline constexpr TextReader LayoutFontLeft{{Keys::ClockFontLeft, "7"}};
inline constexpr TextReader LayoutFontTop{{Keys::ClockFontTop, "5"}};
// Outside 0 to 9 a hand-edited border counts as the nearer end.
inline constexpr WholeReader LayoutBorder{{Keys::ClockBorder, "1"}, 0, 9, Range::Nearest};
// Display and stacking
inline constexpr TextReader FormatTimeFormat{{Keys::TimeFormat, "hh:mm:ss"}};
inline constexpr TextReader MainTopOnTop{{Keys::OnTop, "True"}};
// Full-screen clock (its colours default to the label's and window's own)
inline constexpr ColourReader FsTextCol{{Keys::FsTextCol, "16777215"}};
inline constexpr ColourReader FsBackCol{{Keys::FsBackCol, "0"}};
inline constexpr TextReader FsRandomise{{Keys::FsRandomise, "0"}};
inline constexpr TextReader FsRandomiseSpeed{{Keys::FsRandomiseSpeed, "1"}};
inline constexpr TextReader FsScroll{{Keys::FsScroll, "0"}};
inline constexpr TextReader FsScrollSpeed{{Keys::FsScrollSpeed, "1"}};
inline constexpr TextReader FsBackImage{{Keys::FsBackImage, ""}};
inline constexpr TextReader FsTimeFormat{{Keys::TimeFormat, "hh:mm:ss"}};
// Options, Theme tab
inline constexpr BoolReader OptionsCustomTheme{{Keys::CustomTheme, "False"}};
inline constexpr TextReader OptionsCurrentTheme{
    {Keys::CurrentTheme, "\\Themes\\default.dcp", true}};
inline constexpr TextReader ThemesPreviousPath{{Keys::ThemesPreviousPath, "\\Themes", true}};
inline constexpr TextReader ImagePreviousPath{{Keys::PreviousPath, "", false, DefaultFolder::Home}};
inline constexpr DecimalReader PreviewFontSize{{Keys::ClockFontSize, "22"}};
inline constexpr DecimalReader PreviewFontLeft{{Keys::ClockFontLeft, "7"}};
inline constexpr DecimalReader PreviewFontTop{{Keys::ClockFontTop, "5"}};
// Options, Clock tab
inline constexpr WholeReader OptionsScrollLeft{{Keys::ClockScrollLeft, "83"}, 0, 165, Range::Fails};
inline constexpr WholeReader OptionsScrollTop{{Keys::ClockScrollTop, "20"}};
inline constexpr WholeReader OptionsBorder{{Keys::ClockBorder, "1"}, 0, 9, Range::Nearest};
inline constexpr TextReader OptionsClockSize{{Keys::ClockSize, "Normal"}};
// Options dialog, General page
inline constexpr TextReader OptionsTimeFormat{{Keys::TimeFormat, "hh:mm:ss"}};
inline constexpr BoolReader OptionsOnTop{{Keys::OnTop, "True"}};
// Compared with 1 and 0, as start-up compares it.
inline constexpr DecimalReader OptionsStartup{{Keys::Startup, "0"}};
// A check box state: 0 off, 1 on, 2 neither.
inline constexpr WholeReader OptionsAutoSync{{Keys::AutoSync, "0"}, 0, 2, Range::Fails};
// Options dialog, Alarm page
inline constexpr TextReader OptionsAlarmTime{{Keys::AlarmTime, "00:00:00"}};
inline constexpr TextReader OptionsAlarmSound{{Keys::AlarmSound, ""}};
inline constexpr TextReader OptionsAlarmMessage{{Keys::AlarmMessage, "Horavell Alarm!"}};
inline constexpr TextReader AlarmPreviousPath{
    {Keys::AlarmPreviousPath, "", false, DefaultFolder::SoundsElseHome}};
// Options dialog, Fullscreen page. A list position of -1 selects nothing.
inline constexpr ColourReader OptionsFsTextCol{{Keys::FsTextCol, "16777215"}};
inline constexpr ColourReader OptionsFsBackCol{{Keys::FsBackCol, "0"}};
inline constexpr WholeReader OptionsFsRandomise{{Keys::FsRandomise, "0"}, 0, 2, Range::Fails};
inline constexpr WholeReader OptionsFsRandomiseSpeed{
    {Keys::FsRandomiseSpeed, "1"}, -1, 2, Range::Fails};
inline constexpr WholeReader OptionsFsScroll{{Keys::FsScroll, "0"}, 0, 2, Range::Fails};
inline constexpr WholeReader OptionsFsScrollSpeed{{Keys::FsScrollSpeed, "1"}, -1, 2, Range::Fails};
inline constexpr TextReader OptionsFsBackImage{{Keys::FsBackImage, ""}};
// The digits' colour once the randomiser is switched off: the stored one.
inline constexpr ColourReader OptionsFsRandomiseOff{{Keys::FsTextCol, "16777215"}};
inline constexpr TextReader OptionsPreviousPathFS{
    {Keys::PreviousPathFS, "", false, DefaultFolder::Home}};
// Sync window: an index of its server list, or -1 for none.
inline constexpr WholeReader AtsServer{{Keys::AtsServer, "0"}, -1, 2, Range::Fails};
} // namespace Read

// The stored text, or the reader's default.
inline QString ReadSetting(const Reader &reader)
{
    return reader.text();
}
void WriteSetting(const SettingKey &key, const QString &text);
