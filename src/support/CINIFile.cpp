#include "support/CINIFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <optional>

namespace {

// Theme files are a few hundred bytes; anything far larger is not one, and
// reading it whole on the user-interface thread would stall the clock.
constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The file's lines without their ends; nullopt when it exists but cannot be
// read (a folder, a device, unreadable, too large). A missing file has no lines.
std::optional<QStringList> readLines(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringList();
    if (!info.isFile() || info.size() > MaxFileSize)
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.read(MaxFileSize + 1);
    if (f.error() != QFileDevice::NoError || bytes.size() > MaxFileSize)
        return std::nullopt;
    QStringList lines = IniText::Decode(bytes).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line of its own
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// "[name]" opens a section.
bool sectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return false;
    const qsizetype close = t.indexOf(u']');
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

// "key = value" inside a section.
bool keyLine(const QString &line, QString *key, QString *value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return false;
    *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Index of the first line of the first section called name, or -1; *end is
// the line after its last.
qsizetype findSection(const QStringList &lines, const QString &name, qsizetype *end)
{
    qsizetype start = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString found;
        if (!sectionLine(lines[i], &found))
            continue;
        if (start >= 0) {
            *end = i;
            return start;
        }
        if (sameName(found, name))
            start = i;
    }
    *end = lines.size();
    return start;
}

qsizetype findKey(const QStringList &lines, qsizetype start, qsizetype end, const QString &key,
                  QString *value = nullptr, QString *spelling = nullptr)
{
    for (qsizetype i = start + 1; i < end; ++i) {
        QString name;
        if (keyLine(lines[i], &name, value) && sameName(name, key)) {
            if (spelling)
                *spelling = name;
            return i;
        }
    }
    return -1;
}

QString unquoted(const QString &v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// A line break inside a name or value would start a line of its own.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

bool replaceFile(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

namespace IniText {
QString Decode(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const uchar b = uchar(c);
        text += (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}
} // namespace IniText

void CINIFile::SetFile(const QString &path)
{
    m_file = path;
    m_section.clear();
}

QString CINIFile::GetValue(const QString &key, const QString &defaultValue, bool &failed) const
{
    QString found;
    bool present = false;
    if (const auto lines = readLines(m_file); lines && !key.isNull()) {
        qsizetype end = 0;
        const qsizetype start = findSection(*lines, m_section, &end);
        if (start >= 0 && findKey(*lines, start, end, key.trimmed(), &found) >= 0) {
            present = true;
            found = unquoted(found);
        }
    }
    if (!present) {
        // A missing key yields the default without its trailing blanks.
        found = defaultValue;
        while (!found.isEmpty() && found.back().isSpace())
            found.chop(1);
    }
    found.truncate(MaxValueLength);
    failed = found.isEmpty();
    return failed ? defaultValue : found;
}

bool CINIFile::Values(const QString &key, const QString &value)
{
    return write(m_section, key, value);
}

bool CINIFile::DeleteSection(const QString &section)
{
    return write(section, QString(), QString());
}

bool CINIFile::DeleteKey(const QString &key)
{
    if (key.isNull())
        return true; // a null key here would remove the whole section
    return write(m_section, key, QString());
}

bool CINIFile::write(const QString &section, const QString &key, const QString &value)
{
    const bool removing = key.isNull() || value.isNull();
    if (removing && !QFileInfo::exists(m_file))
        return true;
    auto read = readLines(m_file);
    if (!read)
        return false; // never overwrite what could not be read
    QStringList &lines = *read;
    const QString sectionName = oneLine(section).trimmed();
    qsizetype end = 0;
    const qsizetype start = findSection(lines, sectionName, &end);

    if (key.isNull()) {
        if (start < 0)
            return true;
        lines.remove(start, end - start);
        return replaceFile(m_file, lines);
    }
    const QString keyName = oneLine(key).trimmed();
    QString spelling;
    const qsizetype at = start < 0 ? -1 : findKey(lines, start, end, keyName, nullptr, &spelling);
    if (value.isNull()) {
        if (at < 0)
            return true;
        lines.removeAt(at);
        return replaceFile(m_file, lines);
    }

    const QString text = oneLine(value);
    if (start < 0) {
        lines << QLatin1Char('[') + sectionName + QLatin1Char(']') << keyName + u'=' + text;
    } else if (at >= 0) {
        lines[at] = spelling + u'=' + text;
    } else {
        // After the section's last line that holds anything, so blank lines
        // before the next section stay where they are.
        qsizetype insertAt = end;
        while (insertAt > start + 1 && lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, keyName + u'=' + text);
    }
    return replaceFile(m_file, lines);
}

CINIFile &SharedIniFile()
{
    static CINIFile shared;
    return shared;
}

QString ReadThemeValue(const QString &section, const QString &key, const QString &defaultValue)
{
    CINIFile &ini = SharedIniFile();
    ini.SetSection(section);
    bool failed = false;
    return ini.GetValue(key, defaultValue, failed);
}

bool WriteThemeValue(const QString &section, const QString &key, const QString &value)
{
    CINIFile &ini = SharedIniFile();
    ini.SetSection(section);
    return ini.Values(key, value);
}
