#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// An INI file held as its lines, each with the bytes it was read as, so a
// change rewrites only the lines it touches and every other byte stays.
//
// A line ends at CR LF, LF or a lone CR. Files with a UTF-16 byte-order mark
// are UTF-16 and stay so; a UTF-8 mark is kept. Other files are 8-bit text,
// each line UTF-8 when it is valid UTF-8 and Windows-1252 otherwise (packs
// made on Windows). Changed lines are written as the file is: UTF-8, UTF-16,
// or in a Windows-1252 file Windows-1252 where it can hold the text.
//
// "[name]" opens a section; "key = value" inside one gives a key. Names match
// without regard to case and the first match counts.
class IniDocument
{
public:
    enum class Encoding { Utf8, Utf8Bom, Windows1252, Utf16LE, Utf16BE };

    IniDocument() = default;
    explicit IniDocument(const QByteArray &bytes);
    QByteArray bytes() const;
    Encoding encoding() const { return m_encoding; }

    // A section or key name as it is written and looked up: on one line,
    // without blanks at either end.
    static QString Name(const QString &name);
    // The text on one line: line breaks become blanks.
    static QString OneLine(QString text);
    static bool SectionLine(const QString &line, QString *name);
    // value: the text after the first '=', without blanks at either end.
    static bool KeyLine(const QString &line, QString *key, QString *value);
    // A value in a pair of single or double quotation marks without them.
    static QString Unquoted(const QString &value);

    // The first section called name: its header line and the line after its
    // last. header is -1 when there is none.
    struct Span
    {
        qsizetype header = -1;
        qsizetype end = 0;
    };
    Span section(const QString &name) const;
    // The line of the first key called key in span, or -1.
    qsizetype key(const Span &span, const QString &key, QString *value = nullptr) const;

    // Writes key=value in the first section called section: the key's own
    // line keeps its place and spelling; a new key goes after the section's
    // last line that holds anything, a new section at the end of the file.
    void setValue(const QString &section, const QString &key, const QString &value);
    // False when there was nothing to remove.
    bool removeKey(const QString &section, const QString &key);
    bool removeSection(const QString &section);

    qsizetype lineCount() const { return m_lines.size(); }
    const QString &line(qsizetype i) const { return m_lines[i].text; }
    void replaceLine(qsizetype i, const QString &text);
    void insertLine(qsizetype at, const QString &text);
    void removeLines(qsizetype from, qsizetype count);

    // The end given to lines this adds: CR LF unless set.
    void setNewline(const QString &end) { m_newline = end; }
    // The end of the file's first line that has one; empty when none has.
    QString firstLineEnd() const;
    // Whether a new section gets a blank line before it.
    void setBlankBeforeSection(bool blank) { m_blankBeforeSection = blank; }

private:
    struct Line
    {
        QString text;
        QByteArray raw; // the text in the file's encoding
        QByteArray end; // the line end as read, or empty for a last line without one
    };
    QByteArray encode(const QString &text) const;
    QString decode(const QByteArray &raw) const;
    void splitUtf16(const QByteArray &bytes, qsizetype from);
    void split8Bit(const QByteArray &bytes, qsizetype from);

    QList<Line> m_lines;
    Encoding m_encoding = Encoding::Utf8;
    QByteArray m_bom;
    QByteArray m_trailer; // an odd byte after the last UTF-16 unit
    QString m_newline = QStringLiteral("\r\n");
    bool m_blankBeforeSection = false;
};
