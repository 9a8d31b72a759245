#pragma once
#include <QString>

// The one table of every stored setting: one entry per key (section, name,
// type and the default most readers pass), and beside it each reading rule
// that differs (another default, a range, or a text its caller converts).
// Readers name an entry and never spell a key or a default themselves.
enum class Form { Text, Boolean, CheckState, ListIndex, Whole, Decimal, Colour, Path, TimeText };

// Defaults that name a folder of this desktop rather than a text: the
// user's home folder, where the classic program started at "c:\", and the
// desktop's sound folder (the freedesktop "sounds" folder) when it exists,
// else home, where it started at the Windows Media folder.
enum class DefaultFolder { None, Home, SoundsElseHome };

struct SettingKey
{
    const char *section;
    const char *key;
    Form form;
    const char *defaultText = "";
    bool appRelative = false; // the default names a file of the application folder
    DefaultFolder folder = DefaultFolder::None;

    // Whether (section, key), as a notification or the file spells them, is this key.
    bool is(const QString &section, const QString &key) const;
    bool operator==(const SettingKey &other) const { return is(other.section, other.key); }
};

// A key and the type its value reads as: bool, qint16 (whole numbers, check
// states, list positions), float, QString or quint32 (a colour, 0x00BBGGRR).
template <class T> struct Key : SettingKey
{
    using Value = T;
};

namespace Keys {
inline constexpr Key<QString> ClockSize{{"Clock", "Size", Form::Text, "Normal"}};
inline constexpr Key<float> ClockFontSize{{"Clock", "FontSize", Form::Decimal, "22"}};
inline constexpr Key<float> ClockFontLeft{{"Clock", "FontLeft", Form::Decimal, "7"}};
inline constexpr Key<float> ClockFontTop{{"Clock", "FontTop", Form::Decimal, "5"}};
inline constexpr Key<qint16> ClockBorder{{"Clock", "Border", Form::Whole, "1"}};
inline constexpr Key<qint16> ClockScrollLeft{{"Clock", "ScrollLeft", Form::Whole, "83"}};
inline constexpr Key<qint16> ClockScrollTop{{"Clock", "ScrollTop", Form::Whole, "20"}};
inline constexpr Key<float> LeftPos{{"Options", "LeftPos", Form::Decimal, "100"}};
inline constexpr Key<float> TopPos{{"Options", "TopPos", Form::Decimal, "100"}};
inline constexpr Key<bool> OnTop{{"Options", "OnTop", Form::Boolean, "True"}};
inline constexpr Key<QString> PreviousPath{
    {"Options", "PreviousPath", Form::Path, "", false, DefaultFolder::Home}};
inline constexpr Key<QString> PreviousPathFS{
    {"Options", "PreviousPathFS", Form::Path, "", false, DefaultFolder::Home}};
inline constexpr Key<bool> CustomTheme{{"Themes", "CustomTheme", Form::Boolean, "False"}};
inline constexpr Key<QString> CurrentTheme{
    {"Themes", "CurrentTheme", Form::Path, "\\Themes\\default.dcp", true}};
inline constexpr Key<QString> ThemesPreviousPath{
    {"Themes", "PreviousPath", Form::Path, "\\Themes", true}};
inline constexpr Key<QString> TimeFormat{{"General", "TimeFormat", Form::Text, "hh:mm:ss"}};
inline constexpr Key<bool> Snap{{"General", "Snap", Form::Boolean, "True"}};
inline constexpr Key<bool> Blink{{"General", "Blink", Form::Boolean, "False"}};
// Compared with 1 and 0, as start-up and the Options dialog compare it.
inline constexpr Key<float> Startup{{"General", "Startup", Form::Decimal, "0"}};
// A check box state: 0 off, 1 on, 2 neither; only 1 starts a sync.
inline constexpr Key<qint16> AutoSync{{"General", "AutoSync", Form::CheckState, "0"}};
// How the clock lives with the other windows.
inline constexpr Key<bool> AllDesktops{{"General", "AllDesktops", Form::Boolean, "True"}};
inline constexpr Key<qint16> Opacity{{"General", "Opacity", Form::Whole, "100"}};
inline constexpr Key<bool> ClickThrough{{"General", "ClickThrough", Form::Boolean, "False"}};
inline constexpr Key<bool> TrayIcon{{"General", "TrayIcon", Form::Boolean, "False"}};
inline constexpr Key<qint16> HoverFade{{"General", "HoverFade", Form::Whole, "0"}};
inline constexpr Key<bool> OnDesktop{{"General", "OnDesktop", Form::Boolean, "False"}};
inline constexpr Key<bool> HideUnderFullScreen{
    {"General", "HideUnderFullScreen", Form::Boolean, "True"}};
inline constexpr Key<QString> AlarmTime{{"Alarm", "Time", Form::TimeText, ""}};
inline constexpr Key<bool> AlarmEnabled{{"Alarm", "Enabled", Form::Boolean, "False"}};
inline constexpr Key<QString> AlarmSound{{"Alarm", "Sound", Form::Path, ""}};
inline constexpr Key<QString> AlarmMessage{{"Alarm", "Message", Form::Text, ""}};
// How long a ringing alarm's sound repeats (0: it plays once), and how long a
// snooze lasts, in minutes; whether alarms are told in desktop notifications;
// when the program last ran (UTC, "yyyy-MM-ddTHH:mm:ssZ"), for missed alarms.
inline constexpr Key<qint16> AlarmRingMinutes{{"Alarm", "RingMinutes", Form::Whole, "0"}};
inline constexpr Key<qint16> AlarmSnoozeMinutes{{"Alarm", "SnoozeMinutes", Form::Whole, "10"}};
inline constexpr Key<bool> AlarmNotify{{"Alarm", "Notify", Form::Boolean, "True"}};
inline constexpr Key<QString> AlarmLastSeen{{"Alarm", "LastSeen", Form::Text, ""}};
// Empty: every day; "Once"; or a comma list of Mon to Sun.
inline constexpr Key<QString> AlarmDays{{"Alarm", "Days", Form::Text, ""}};
inline constexpr Key<QString> AlarmPreviousPath{
    {"Alarm", "PreviousPath", Form::Path, "", false, DefaultFolder::SoundsElseHome}};
// The full-screen clock's colours default to the label's and window's own.
inline constexpr Key<quint32> FsTextCol{{"Fullscreen", "TextCol", Form::Colour, "16777215"}};
inline constexpr Key<quint32> FsBackCol{{"Fullscreen", "BackCol", Form::Colour, "0"}};
inline constexpr Key<qint16> FsRandomise{{"Fullscreen", "Randomise", Form::CheckState, "0"}};
inline constexpr Key<qint16> FsRandomiseSpeed{
    {"Fullscreen", "RandomiseSpeed", Form::ListIndex, "1"}};
inline constexpr Key<qint16> FsScroll{{"Fullscreen", "Scroll", Form::CheckState, "0"}};
inline constexpr Key<qint16> FsScrollSpeed{{"Fullscreen", "ScrollSpeed", Form::ListIndex, "1"}};
inline constexpr Key<QString> FsBackImage{{"Fullscreen", "BackImage", Form::Path, ""}};
inline constexpr Key<bool> FsAllMonitors{{"Fullscreen", "AllMonitors", Form::Boolean, "False"}};
inline constexpr Key<qint16> AtsServer{{"ATS", "Server", Form::Whole, "0"}};
inline constexpr Key<qint16> AtsMaxAutoStep{{"ATS", "MaxAutoStepSeconds", Form::Whole, "1000"}};
} // namespace Keys

// Every key, so a notification spelled as text finds its entry.
inline constexpr const SettingKey *AllKeys[] = {&Keys::ClockSize,
                                                &Keys::ClockFontSize,
                                                &Keys::ClockFontLeft,
                                                &Keys::ClockFontTop,
                                                &Keys::ClockBorder,
                                                &Keys::ClockScrollLeft,
                                                &Keys::ClockScrollTop,
                                                &Keys::LeftPos,
                                                &Keys::TopPos,
                                                &Keys::OnTop,
                                                &Keys::PreviousPath,
                                                &Keys::PreviousPathFS,
                                                &Keys::CustomTheme,
                                                &Keys::CurrentTheme,
                                                &Keys::ThemesPreviousPath,
                                                &Keys::TimeFormat,
                                                &Keys::Snap,
                                                &Keys::Blink,
                                                &Keys::Startup,
                                                &Keys::AutoSync,
                                                &Keys::AllDesktops,
                                                &Keys::Opacity,
                                                &Keys::ClickThrough,
                                                &Keys::TrayIcon,
                                                &Keys::HoverFade,
                                                &Keys::OnDesktop,
                                                &Keys::HideUnderFullScreen,
                                                &Keys::AlarmTime,
                                                &Keys::AlarmEnabled,
                                                &Keys::AlarmSound,
                                                &Keys::AlarmMessage,
                                                &Keys::AlarmDays,
                                                &Keys::AlarmPreviousPath,
                                                &Keys::AlarmRingMinutes,
                                                &Keys::AlarmSnoozeMinutes,
                                                &Keys::AlarmNotify,
                                                &Keys::AlarmLastSeen,
                                                &Keys::FsTextCol,
                                                &Keys::FsBackCol,
                                                &Keys::FsRandomise,
                                                &Keys::FsRandomiseSpeed,
                                                &Keys::FsScroll,
                                                &Keys::FsScrollSpeed,
                                                &Keys::FsBackImage,
                                                &Keys::FsAllMonitors,
                                                &Keys::AtsServer,
                                                &Keys::AtsMaxAutoStep};

// Sections, in the order Reset erases them.
inline constexpr const char *AllSections[] = {
    "General", "Clock",  "Options", "Alarm",  "ATS",    "Fullscreen", "Main",   "Themes",
    "Alarm2",  "Alarm3", "Alarm4",  "Alarm5", "Alarm6", "Alarm7",     "Alarm8", "Alarm9"};

// A reading rule: a key and the default text it passes (the key's own
// unless said). text() is the stored text, or the default.
struct Reader
{
    SettingKey key;
    const char *defaultText;
    bool appRelative;
    DefaultFolder folder;

    constexpr Reader(const SettingKey &k)
        : key(k), defaultText(k.defaultText), appRelative(k.appRelative), folder(k.folder)
    {
    }
    constexpr Reader(const SettingKey &k, const char *otherDefault)
        : key(k), defaultText(otherDefault), appRelative(false), folder(DefaultFolder::None)
    {
    }

    QString text() const;
    // Whether a change notification (section, key) is about this key.
    bool is(const QString &section, const QString &name) const { return key.is(section, name); }
};

// Typed rules: read() converts the text and, where the rule knows a range,
// applies it. A text that does not convert, or lies outside a range that
// fails, raises Failure, so the caller's trap reports it and the target
// keeps its previous value.
struct TextReader : Reader
{
    using Reader::Reader;
    QString read() const { return text(); }
};
struct BoolReader : Reader
{
    using Reader::Reader;
    bool read() const; // "True"/"False" or a number
};
enum class Range { Any, Fails, Nearest };
struct WholeReader : Reader
{
    qint16 lo = -32768, hi = 32767;
    Range range = Range::Any;
    constexpr WholeReader(const Reader &r, qint16 low = -32768, qint16 high = 32767,
                          Range rule = Range::Any)
        : Reader(r), lo(low), hi(high), range(rule)
    {
    }
    qint16 read() const; // 16 bits; fractions round half to even
};
struct DecimalReader : Reader
{
    using Reader::Reader;
    float read() const;
};
struct ColourReader : Reader
{
    using Reader::Reader;
    quint32 read() const; // 32 bits, as 0x00BBGGRR
};

// The rule a key is read by where no other is named below.
template <class T> struct RuleOf;
template <> struct RuleOf<bool>
{
    using type = BoolReader;
};
template <> struct RuleOf<qint16>
{
    using type = WholeReader;
};
template <> struct RuleOf<float>
{
    using type = DecimalReader;
};
template <> struct RuleOf<QString>
{
    using type = TextReader;
};
template <> struct RuleOf<quint32>
{
    using type = ColourReader;
};

// The reading rules that differ from the key's own, each beside its key.
namespace Read {
// Clock/Size, Clock/FontSize, FontLeft, FontTop: the layout keeps the texts
// and converts them where it uses them.
inline constexpr TextReader LayoutFontSize{Keys::ClockFontSize};
inline constexpr TextReader LayoutFontLeft{Keys::ClockFontLeft};
inline constexpr TextReader LayoutFontTop{Keys::ClockFontTop};
// Outside 0 to 9 a hand-edited border counts as the nearer end.
inline constexpr WholeReader ClockBorder{Keys::ClockBorder, 0, 9, Range::Nearest};
inline constexpr WholeReader OptionsScrollLeft{Keys::ClockScrollLeft, 0, 165, Range::Fails};
// General/AutoSync: the Options dialog takes only a check box state.
inline constexpr WholeReader OptionsAutoSync{Keys::AutoSync, 0, 2, Range::Fails};
// A hand-edited opacity or fade outside its range counts as the nearer end.
inline constexpr WholeReader Opacity{Keys::Opacity, 20, 100, Range::Nearest};
inline constexpr WholeReader HoverFade{Keys::HoverFade, 0, 100, Range::Nearest};
// Alarm/Time and Alarm/Message: the Options dialog shows a time and a text
// where the clock finds none.
inline constexpr TextReader OptionsAlarmTime{Keys::AlarmTime, "00:00:00"};
inline constexpr TextReader OptionsAlarmMessage{Keys::AlarmMessage, "Horavell Alarm!"};
// Kept as the text read: the alarm tests it for true at every tick.
inline constexpr TextReader AlarmEnabledText{Keys::AlarmEnabled};
// A hand-edited ring or snooze outside its range counts as the nearer end.
inline constexpr WholeReader AlarmRingMinutes{Keys::AlarmRingMinutes, 0, 60, Range::Nearest};
inline constexpr WholeReader AlarmSnoozeMinutes{Keys::AlarmSnoozeMinutes, 1, 60, Range::Nearest};
// The full-screen clock reads its effects as texts; the Options dialog takes
// only a check box state and a list position (-1 selects nothing).
inline constexpr TextReader FsRandomiseText{Keys::FsRandomise};
inline constexpr TextReader FsRandomiseSpeedText{Keys::FsRandomiseSpeed};
inline constexpr TextReader FsScrollText{Keys::FsScroll};
inline constexpr TextReader FsScrollSpeedText{Keys::FsScrollSpeed};
inline constexpr WholeReader OptionsFsRandomise{Keys::FsRandomise, 0, 2, Range::Fails};
inline constexpr WholeReader OptionsFsRandomiseSpeed{Keys::FsRandomiseSpeed, -1, 2, Range::Fails};
inline constexpr WholeReader OptionsFsScroll{Keys::FsScroll, 0, 2, Range::Fails};
inline constexpr WholeReader OptionsFsScrollSpeed{Keys::FsScrollSpeed, -1, 2, Range::Fails};
// Sync window: an index of its server list, or -1 for none.
inline constexpr WholeReader AtsServer{Keys::AtsServer, -1, 4, Range::Fails};
// A negative limit counts as none: every automatic step is asked first.
inline constexpr WholeReader AtsMaxAutoStep{Keys::AtsMaxAutoStep, 0, 32767, Range::Nearest};
} // namespace Read

// The stored text, or the rule's default.
inline QString ReadSetting(const Reader &reader)
{
    return reader.text();
}
// Writes a text as it stands, whatever the key's type: for what the file
// holds as it was written (tests, hand edits). The program sets values
// through Settings.
void WriteSetting(const SettingKey &key, const QString &text);
