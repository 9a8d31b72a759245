/*
 * Splits an INI file into lines that keep their original bytes, edits single lines, and joins
 * everything again. The constructor settles the encoding first, because splitting and decoding
 * depend on it. Lookups and edits work on the decoded text, while bytes() writes only the raw
 * bytes and line ends, so a change must update both. Spans and line numbers are plain indexes into
 * the line list and go stale once lines are inserted or removed before their end.
 */
#include "support/IniDocument.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80 to 0x9F.
constexpr char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Serves for a whole file and for one line; empty and plain ASCII input count as valid.
bool validUtf8(const QByteArray &bytes)
{
    // Stateless: a sequence cut off at the end is an error, not a wait for more.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // decode() returns a proxy that does its work when converted to a QString; without this
    // variable hasError() would have nothing to report.
    [[maybe_unused]] const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

bool ascii(const QByteArray &bytes)
{
    // Where char is signed, 0xE9 is -23 and would pass as ASCII without the cast.
    for (const char c : bytes)
        if (uchar(c) >= 0x80) return false;
    return true;
}

// Cannot fail: the bytes Windows-1252 leaves undefined map to the control characters of the same
// value, and toCp1252 turns those back into the same bytes.
QString fromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const uchar b = uchar(c);
        text += (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
    return text;
}

// Empty optional when a character has no Windows-1252 byte.
std::optional<QByteArray> toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        const char16_t *hit = std::find(std::begin(Cp1252High), std::end(Cp1252High), c);
        if (hit == std::end(Cp1252High)) return std::nullopt;
        // The index in the table gives the byte back: 0x20AC stands at 0 and becomes 0x80.
        out += char(0x80 + (hit - std::begin(Cp1252High)));
    }
    return out;
}

// UTF-16 units one to one, unpaired surrogates too, so bytes come back as read.
QString unitsFrom(const QByteArray &raw, bool bigEndian)
{
    // An odd last byte would be dropped here; splitUtf16 passes whole units and keeps such a byte
    // in m_trailer.
    QString text(raw.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const uint a = uchar(raw[2 * i]), b = uchar(raw[2 * i + 1]);
        // The bytes 41 00 give 0x0041 in little-endian order and 0x4100 in big-endian order.
        text[i] = QChar(char16_t(bigEndian ? a << 8 | b : b << 8 | a));
    }
    return text;
}

// The inverse of unitsFrom for the same byte order, surrogates included.
QByteArray unitsTo(const QString &text, bool bigEndian)
{
    QByteArray raw(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        raw[2 * i + (bigEndian ? 1 : 0)] = char(u & 0xFF);
        raw[2 * i + (bigEndian ? 0 : 1)] = char(u >> 8);
    }
    return raw;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

IniDocument::IniDocument(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        m_encoding = Encoding::Utf16LE;
        m_bom = bytes.first(2);
        splitUtf16(bytes, 2);
    } else if (bytes.startsWith("\xFE\xFF")) {
        m_encoding = Encoding::Utf16BE;
        m_bom = bytes.first(2);
        splitUtf16(bytes, 2);
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Utf8Bom;
        m_bom = bytes.first(3);
        split8Bit(bytes, 3);
    } else {
        // This choice governs how changed lines are written. Reading still tests each line by
        // itself, so a file marked Windows1252 may hold lines that are read as UTF-8.
        m_encoding = validUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1252;
        split8Bit(bytes, 0);
    }
}

void IniDocument::split8Bit(const QByteArray &bytes, qsizetype from)
{
    qsizetype start = from;
    for (qsizetype i = from; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        // In "a\r\nb" the CR at 1 takes the LF with it, so i moves to 2 and the next line starts
        // at 3. Without that step the LF would make an extra empty line.
        const qsizetype endLength =
            (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        Line line;
        line.raw = bytes.sliced(start, i - start);
        line.end = bytes.sliced(i, endLength);
        line.text = decode(line.raw);
        m_lines << line;
        i += endLength - 1;
        start = i + 1;
    }
    // Only text after the last line end makes a further line, so a file ending in a line break
    // gets no empty one.
    if (start < bytes.size()) {
        Line line;
        line.raw = bytes.sliced(start);
        line.text = decode(line.raw);
        m_lines << line;
    }
}

// Looks for line ends in whole units, since a byte 0x0A may be half of another character such as
// U+010A. Positions count units after the mark and are doubled to reach bytes.
void IniDocument::splitUtf16(const QByteArray &bytes, qsizetype from)
{
    const bool big = m_encoding == Encoding::Utf16BE;
    const qsizetype units = (bytes.size() - from) / 2;
    // With a 2-byte mark and 5 bytes after it there are 2 units, and the byte at offset 6 is kept
    // for bytes() to append.
    m_trailer = bytes.sliced(from + units * 2);
    auto unit = [&](qsizetype i) {
        const uint a = uchar(bytes[from + 2 * i]), b = uchar(bytes[from + 2 * i + 1]);
        return char16_t(big ? a << 8 | b : b << 8 | a);
    };
    qsizetype start = 0;
    for (qsizetype i = 0; i < units; ++i) {
        const char16_t u = unit(i);
        if (u != u'\r' && u != u'\n') continue;
        const qsizetype endLength = (u == u'\r' && i + 1 < units && unit(i + 1) == u'\n') ? 2 : 1;
        Line line;
        line.raw = bytes.sliced(from + 2 * start, 2 * (i - start));
        line.end = bytes.sliced(from + 2 * i, 2 * endLength);
        line.text = decode(line.raw);
        m_lines << line;
        i += endLength - 1;
        start = i + 1;
    }
    if (start < units) {
        Line line;
        line.raw = bytes.sliced(from + 2 * start, 2 * (units - start));
        line.text = decode(line.raw);
        m_lines << line;
    }
}

QString IniDocument::decode(const QByteArray &raw) const
{
    switch (m_encoding) {
    case Encoding::Utf16LE:
        return unitsFrom(raw, false);
    case Encoding::Utf16BE:
        return unitsFrom(raw, true);
    default:
        if (!validUtf8(raw)) return fromCp1252(raw);
        // A line may begin with the bytes of a byte-order mark: they are a
        // character of the line (the file's own mark was taken off before).
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        return utf8.decode(raw);
    }
}

QByteArray IniDocument::encode(const QString &text) const
{
    switch (m_encoding) {
    case Encoding::Utf16LE:
        return unitsTo(text, false);
    case Encoding::Utf16BE:
        return unitsTo(text, true);
    case Encoding::Windows1252:
        // Windows-1252 bytes that would read as UTF-8 are written as UTF-8,
        // so the line reads back as written.
        if (const auto bytes = toCp1252(text); bytes && (ascii(*bytes) || !validUtf8(*bytes)))
            return *bytes;
        // Reached when a character has no Windows-1252 byte or the bytes would be misread: U+00C3
        // U+00A9 would be written C3 A9, which decode() takes for U+00E9.
        return text.toUtf8();
    default:
        return text.toUtf8();
    }
}

QByteArray IniDocument::bytes() const
{
    QByteArray out = m_bom;
    for (const Line &line : m_lines)
        out += line.raw + line.end;
    return out + m_trailer;
}

// Decoded from the file's encoding, so the result can go to setNewline, whose text is encoded
// again on insertion.
QString IniDocument::firstLineEnd() const
{
    for (const Line &line : m_lines)
        if (!line.end.isEmpty()) return decode(line.end);
    return QString();
}

QString IniDocument::OneLine(QString text)
{
    // The pair goes first, or CR LF would become two blanks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

QString IniDocument::Name(const QString &name)
{
    return OneLine(name).trimmed();
}

// Text after the first ']' is ignored, and without a ']' the rest of the line is the name: "[ Main
// ] ; note" gives "Main". name is written only when the result is true.
bool IniDocument::SectionLine(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return false;
    const qsizetype close = t.indexOf(u']');
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

// Splits at the first '=', so "a = b = c" gives key "a" and value "b = c". Quotation marks stay on
// the value; Unquoted takes them off.
bool IniDocument::KeyLine(const QString &line, QString *key, QString *value)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return false;
    *key = line.left(eq).trimmed();
    if (value) *value = line.mid(eq + 1).trimmed();
    return true;
}

QString IniDocument::Unquoted(const QString &value)
{
    // The size test keeps a lone quotation mark from counting as both ends. One pair is removed,
    // not nested ones.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

// end is exclusive: for the lines "[A]", "x=1", "[B]" section A is header 0, end 2. When the name
// is not found, header stays -1 and end is the line count.
IniDocument::Span IniDocument::section(const QString &name) const
{
    const QString wanted = Name(name);
    Span span;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        QString found;
        if (!SectionLine(m_lines[i].text, &found)) continue;
        // Tested before the name, so a second header of the same name also ends the span; the two
        // are not merged.
        if (span.header >= 0) {
            span.end = i;
            return span;
        }
        if (sameName(found, wanted)) span.header = i;
    }
    span.end = m_lines.size();
    return span;
}

// value is written for each key line passed on the way, so it belongs to the wanted key only when
// the result is not -1.
qsizetype IniDocument::key(const Span &span, const QString &key, QString *value) const
{
    if (span.header < 0) return -1;
    const QString wanted = Name(key);
    for (qsizetype i = span.header + 1; i < span.end; ++i) {
        QString name;
        if (KeyLine(m_lines[i].text, &name, value) && sameName(name, wanted)) return i;
    }
    return -1;
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    const QString keyName = Name(key);
    const QString text = OneLine(value);
    const Span span = this->section(section);
    if (span.header < 0) {
        if (m_blankBeforeSection && !m_lines.isEmpty() && !m_lines.last().text.trimmed().isEmpty())
            insertLine(m_lines.size(), QString());
        // In an empty document this and the next call give "[section]" and "key=value", each with
        // a line end.
        insertLine(m_lines.size(), u'[' + Name(section) + u']');
        insertLine(m_lines.size(), keyName + u'=' + text);
        return;
    }
    if (const qsizetype at = this->key(span, keyName); at >= 0) {
        QString spelling;
        // Only the key's spelling is taken over; blanks around it and the '=' are not, so "Key =
        // 1" set to 2 becomes "Key=2".
        KeyLine(m_lines[at].text, &spelling, nullptr);
        replaceLine(at, spelling + u'=' + text);
        return;
    }
    // After the section's last line that holds anything, so blank lines
    // before the next section stay where they are.
    qsizetype at = span.end;
    // With a header at 0, a key at 1, a blank line at 2 and the next header at 3, at goes from 3
    // to 2. It stops right below the header when the section holds only blank lines.
    while (at > span.header + 1 && m_lines[at - 1].text.trimmed().isEmpty())
        --at;
    insertLine(at, keyName + u'=' + text);
}

// A missing section needs no test of its own, as key() returns -1 for it. Only the first match
// goes; a later duplicate is then the one found.
bool IniDocument::removeKey(const QString &section, const QString &key)
{
    const qsizetype at = this->key(this->section(section), key);
    if (at < 0) return false;
    removeLines(at, 1);
    return true;
}

bool IniDocument::removeSection(const QString &section)
{
    const Span span = this->section(section);
    if (span.header < 0) return false;
    // The span reaches to the next header, so blank lines and comments standing before that header
    // go too.
    removeLines(span.header, span.end - span.header);
    return true;
}

// The line's end is kept, so a last line without one stays without. i must be an existing line,
// and text must hold no line break, or the saved file would read back as more lines.
void IniDocument::replaceLine(qsizetype i, const QString &text)
{
    Line &line = m_lines[i];
    line.text = text;
    line.raw = encode(text);
}

void IniDocument::insertLine(qsizetype at, const QString &text)
{
    // The line before it needs an end of its own now.
    if (at > 0 && m_lines[at - 1].end.isEmpty()) m_lines[at - 1].end = encode(m_newline);
    Line line;
    line.text = text;
    line.raw = encode(text);
    // Added lines get an end even at the bottom, so the file then finishes with a line break.
    line.end = encode(m_newline);
    m_lines.insert(at, line);
}

// Takes the lines' ends with them; the line before keeps its own, and later lines move up by
// count.
void IniDocument::removeLines(qsizetype from, qsizetype count)
{
    m_lines.remove(from, count);
}
