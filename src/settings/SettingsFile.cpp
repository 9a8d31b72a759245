/*
 * Turns the text after "key=" into the value it stands for and back, and converts a whole document
 * from QSettings' spelling to a plain one. ValueText and ValueOf are the two directions of the
 * plain form, which knows only one pair of outer quotes. QSettingsValue reads the richer form: it
 * cuts the comment, splits and unescapes the items, then resolves their '@' forms.
 * TakeOverQSettingsFile reads each group's key lines that way and writes them back through
 * ValueText. It changes only the document in memory; saving is left to the caller.
 */
#include "settings/SettingsFile.h"

#include "support/IniDocument.h"

#include <QStringList>

namespace {

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

// Serves octal codes too: the caller checks the result against its base, so '9' gives 9 here and
// still ends an octal code.
int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// The character an escape stands for. Half of a surrogate pair alone cannot
// be written to the file and read back, so it stands for the replacement
// character from the start.
QChar escaped(uint code)
{
    // Only the low 16 bits count: a code of 0x12345 becomes the unit 0x2345.
    const char16_t unit = char16_t(code);
    return QChar::isSurrogate(unit) ? QChar(QChar::ReplacementCharacter) : QChar(unit);
}

// QSettings' escapes in section and key names: "%XX", "%UXXXX", and '\' for '/'.
QString unescapedName(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c == u'\\') {
            out += u'/';
            continue;
        }
        if (c != u'%' || i + 1 >= name.size()) {
            out += c;
            continue;
        }
        const bool wide = name[i + 1] == u'U';
        // For "%20" two digits start right after the '%'; for "%U00e9" four start after the 'U'.
        // If they are cut short or not hexadecimal, the '%' stays as plain text and reading goes
        // on behind it.
        const qsizetype first = i + 1 + (wide ? 1 : 0), digits = wide ? 4 : 2;
        bool ok = first + digits <= name.size();
        const uint code = ok ? name.mid(first, digits).toUInt(&ok, 16) : 0;
        if (!ok) {
            out += c;
            continue;
        }
        out += escaped(code);
        i = first + digits - 1;
    }
    return out;
}

// The value up to an unquoted ';', where QSettings' lines end.
QString beforeComment(const QString &written)
{
    // A backslash takes the next character with it, so an escaped quote does not switch the state:
    // "a;b";c is cut at the second semicolon only.
    bool quoted = false;
    for (qsizetype i = 0; i < written.size(); ++i) {
        const QChar c = written[i];
        if (c == u'\\')
            ++i;
        else if (c == u'"')
            quoted = !quoted;
        else if (c == u';' && !quoted)
            return written.left(i);
    }
    return written;
}

void chopBlanks(QString &text, qsizetype limit)
{
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

// QSettings' unescaping: C escapes, "\x" hex and octal codes, quotes that
// protect blanks and commas, unquoted commas between the items of a list.
QStringList unescapedItems(const QString &s)
{
    QStringList items;
    QString item;
    // inQuotes follows the current position and decides whether a comma splits; itemQuoted stays
    // set until the item ends and spares all of it from trimming.
    bool inQuotes = false, itemQuoted = false;
    qsizetype chopLimit = 0;
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == u' ' || s[i] == u'\t'))
            ++i;
    };
    auto endItem = [&] {
        if (!itemQuoted) chopBlanks(item, chopLimit);
        items << item;
        item.clear();
        itemQuoted = false;
        chopLimit = 0;
    };
    skipBlanks();
    while (i < s.size()) {
        const QChar c = s[i];
        if (c == u'\\') {
            if (++i >= s.size()) break;
            const QChar e = s[i++];
            static const QString codes = QStringLiteral("abfnrtv\"?'\\");
            static const QString chars = QStringLiteral("\a\b\f\n\r\t\v\"?'\\");
            if (const qsizetype at = codes.indexOf(e); at >= 0) {
                item += chars[at];
            } else if (e == u'x' || (e >= u'0' && e <= u'7')) {
                const int base = e == u'x' ? 16 : 8;
                const bool anyDigit = base == 8 || (i < s.size() && hexValue(s[i]) >= 0);
                uint code = base == 8 ? e.unicode() - u'0' : 0;
                // Takes digits for as long as they fit the base, with no fixed length: "\x41g"
                // gives 4 * 16 + 1 = 65, 'A', and stops at the 'g'.
                for (int d; i < s.size() && (d = hexValue(s[i])) >= 0 && d < base; ++i)
                    code = code * base + d;
                if (anyDigit) item += escaped(code);
            }
            chopLimit = item.size(); // an escaped blank stays
        } else if (c == u'"') {
            ++i;
            itemQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = item.size();
            }
        } else if (c == u',' && !inQuotes) {
            endItem();
            ++i;
            skipBlanks();
        } else {
            item += c;
            ++i;
        }
    }
    // The last item has no comma behind it, so it is closed here. Empty text thus gives one empty
    // item, and "a," gives two.
    endItem();
    return items;
}

// QSettings' '@' forms of a text value.
QString fromVariantText(const QString &text, bool *absent)
{
    if (text == u"@Invalid()") {
        *absent = true;
        return QString();
    }
    if (text.endsWith(u')')) {
        // "@String(abc)" has 12 characters; without the 8 of the prefix and the closing bracket, 3
        // remain: "abc".
        for (const QLatin1StringView kind :
             {QLatin1StringView("@String("), QLatin1StringView("@ByteArray(")})
            if (text.startsWith(kind)) return text.mid(kind.size(), text.size() - kind.size() - 1);
    }
    if (text.startsWith(QLatin1StringView("@@"))) return text.mid(1);
    return text;
}

} // namespace

namespace SettingsFile {

QString ValueText(const QString &text)
{
    const QString line = IniDocument::OneLine(text);
    // Must come before front() and back(), which need at least one character.
    if (line.isEmpty()) return line;
    const QChar first = line.front(), last = line.back();
    // Text that already ends in a quotation mark gets a further pair, because ValueOf takes one
    // pair off.
    if (first.isSpace() || last.isSpace() || isQuote(first) || isQuote(last))
        return u'"' + line + u'"';
    return line;
}

QString ValueOf(const QString &written)
{
    // Trimmed before unquoting, so that blanks inside the quotes survive.
    return IniDocument::Unquoted(written.trimmed());
}

bool IsQSettingsFile(const IniDocument &doc)
{
    for (qsizetype i = 0; i < doc.lineCount(); ++i) {
        QString name;
        if (IniDocument::SectionLine(doc.line(i), &name) &&
            name.compare(u"%General", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString QSettingsValue(const QString &written, bool *absent)
{
    bool none = false;
    const QStringList items = unescapedItems(beforeComment(written));
    QStringList texts;
    for (const QString &item : items)
        texts << fromVariantText(item, &none);
    // Only a value that is "@Invalid()" as a whole is absent; within a list it becomes an empty
    // item and the others are kept.
    if (absent) *absent = none && items.size() == 1;
    return texts.join(QStringLiteral(", "));
}

void TakeOverQSettingsFile(IniDocument &doc)
{
    // "[General]" held QSettings' keys outside any group, which the program
    // never read; its own General group was "[%General]".
    enum class In { Nothing, Ungrouped, Group } in = In::Nothing;
    qsizetype general = -1;
    for (qsizetype i = 0; i < doc.lineCount(); ++i) {
        const QString text = doc.line(i);
        QString name;
        if (IniDocument::SectionLine(text, &name)) {
            if (name.compare(u"%General", Qt::CaseInsensitive) == 0) {
                doc.replaceLine(i, QStringLiteral("[General]"));
                // Stays valid through this loop, which removes only lines after it.
                if (general < 0) general = i;
                in = In::Group;
            } else if (name.compare(u"General", Qt::CaseInsensitive) == 0) {
                in = In::Ungrouped;
            } else {
                if (const QString plain = unescapedName(name); plain != name)
                    doc.replaceLine(i, u'[' + plain + u']');
                in = In::Group;
            }
            continue;
        }
        const qsizetype eq = text.indexOf(u'=');
        if (in != In::Group || eq < 0 || text.trimmed().startsWith(u';')) continue;
        const QString key = text.left(eq).trimmed(), written = text.mid(eq + 1);
        bool absent = false;
        const QString value = QSettingsValue(written, &absent);
        if (absent) {
            // Stepping back lets the loop read the line that moves up into this place.
            doc.removeLines(i--, 1);
            continue;
        }
        const QString plainKey = unescapedName(key);
        // A line both readings agree on keeps its spelling. Zones=a,b does not: plainly it reads
        // "a,b", but QSettings' list reads "a, b", so it is rewritten.
        if (plainKey != key || ValueOf(written) != value)
            doc.replaceLine(i, plainKey + u'=' + ValueText(value));
    }

    // A hand-written "[General]" before it would now hide the values the
    // program used: those move into it.
    const IniDocument::Span first = doc.section(QStringLiteral("General"));
    if (general < 0 || first.header == general) return;
    IniDocument::Span moved{general, doc.lineCount()};
    for (qsizetype i = general + 1; i < doc.lineCount(); ++i) {
        QString name;
        if (IniDocument::SectionLine(doc.line(i), &name)) {
            moved.end = i;
            break;
        }
    }
    // Collected before the section is removed, since its lines are gone afterwards.
    QList<std::pair<QString, QString>> values;
    for (qsizetype i = moved.header + 1; i < moved.end; ++i) {
        QString key, written;
        if (IniDocument::KeyLine(doc.line(i), &key, &written)) values.append({key, written});
    }
    // The text goes back as it stands, already in plain form from the first loop; another
    // ValueText would add a second pair of quotes to a quoted value.
    doc.removeLines(moved.header, moved.end - moved.header);
    for (const auto &[key, written] : values)
        doc.setValue(QStringLiteral("General"), key, written);
}

} // namespace SettingsFile
