// The INI reader and writer: whatever the bytes, a document reads without
// crashing and gives its bytes back unchanged; a value written reads back as
// the reader's rules give it, every other key keeps its value and every other
// line its bytes, in memory and through CINIFile on a file alike.
//
// Input: the file, then NUL-separated the section, key and value to write.
#include "FuzzSupport.h"
#include "support/CINIFile.h"
#include "support/IniDocument.h"

namespace {

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString text(const QList<QByteArray> &parts, qsizetype i, const QString &otherwise)
{
    if (i >= parts.size()) return otherwise;
    const QString s = QString::fromUtf8(parts[i]);
    return s.isNull() ? QStringLiteral("") : s; // a null text would remove
}

// The bytes that differ between before and after lie within one line of
// before: no other line lost or gained a byte.
void checkOneLineTouched(const QByteArray &before, const QByteArray &after,
                         IniDocument::Encoding encoding)
{
    qsizetype p = 0;
    const qsizetype shorter = qMin(before.size(), after.size());
    while (p < shorter && before[p] == after[p])
        ++p;
    qsizetype s = 0;
    while (s < shorter - p && before[before.size() - 1 - s] == after[after.size() - 1 - s])
        ++s;
    qsizetype from = p, to = before.size() - s;
    const bool wide =
        encoding == IniDocument::Encoding::Utf16LE || encoding == IniDocument::Encoding::Utf16BE;
    if (!wide) {
        for (qsizetype i = from; i < to; ++i)
            FUZZ_CHECK(before[i] != '\r' && before[i] != '\n',
                       QStringLiteral("a line break at byte %1 changed").arg(i));
        return;
    }
    // Whole UTF-16 units after the two-byte mark; an odd last byte is none.
    const qsizetype unitsEnd = 2 + (before.size() - 2) / 2 * 2;
    from = 2 + qMax<qsizetype>(0, from - 2) / 2 * 2;
    to = qMin(unitsEnd, 2 + (qMax<qsizetype>(0, to - 2) + 1) / 2 * 2);
    const bool big = encoding == IniDocument::Encoding::Utf16BE;
    for (qsizetype i = from; i + 1 < to; i += 2) {
        const uint a = uchar(before[i]), b = uchar(before[i + 1]);
        const uint unit = big ? a << 8 | b : b << 8 | a;
        FUZZ_CHECK(unit != u'\r' && unit != u'\n',
                   QStringLiteral("a line break at byte %1 changed").arg(i));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Fuzz::Start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = Fuzz::Parts(data, size);
    const QByteArray bytes = parts.value(0);

    const IniDocument doc(bytes);
    FUZZ_CHECK(doc.bytes() == bytes, QStringLiteral("bytes not given back as read"));
    const QStringList lines = FuzzIni::Lines(doc);
    const auto pairs = FuzzIni::Pairs(lines);
    for (const auto &[section, key] : pairs) {
        QString found;
        const bool there = doc.key(doc.section(section), key, &found) >= 0;
        const auto expected = FuzzIni::Find(lines, section, key);
        FUZZ_CHECK(there == expected.has_value() && (!there || found == *expected),
                   section + u'/' + key);
    }

    const QString section = FuzzIni::SectionName(
        text(parts, 1, pairs.isEmpty() ? QStringLiteral("PackInfo") : pairs.first().first));
    const QString key = FuzzIni::KeyName(
        text(parts, 2, pairs.isEmpty() ? QStringLiteral("Name") : pairs.first().second));
    const QString value = text(parts, 3, QStringLiteral("Fuzzed value"));
    const QString stored = IniDocument::OneLine(value).trimmed();

    IniDocument written(bytes);
    written.setValue(section, key, value);
    const QByteArray out = written.bytes();
    const IniDocument reread(out);
    const QStringList after = FuzzIni::Lines(reread);
    FUZZ_CHECK(after == FuzzIni::Lines(written), QStringLiteral("written lines read otherwise"));
    const auto back = FuzzIni::Find(after, section, key);
    FUZZ_CHECK(back && *back == stored,
               section + u'/' + key + QStringLiteral(" read back as ") + back.value_or("nothing"));
    for (const auto &[s, k] : pairs) {
        if (same(s, section) && same(k, key)) continue;
        FUZZ_CHECK(FuzzIni::Find(lines, s, k) == FuzzIni::Find(after, s, k),
                   s + u'/' + k + QStringLiteral(" changed"));
    }
    checkOneLineTouched(bytes, out, doc.encoding());

    // The same through the file, one write at a time and held.
    const QString path = Fuzz::Scratch() + QStringLiteral("/ini/Pack.dcp");
    Fuzz::WriteFile(path, bytes);
    CINIFile ini;
    ini.SetFile(path);
    ini.SetSection(section);
    FUZZ_CHECK(ini.Values(key, value), QStringLiteral("write refused"));
    FUZZ_CHECK(Fuzz::ReadFile(path) == out, QStringLiteral("file differs from the document"));
    const QString read = FuzzIni::AsRead(stored);
    bool failed = false;
    const QString got = ini.GetValue(key, QStringLiteral("default  "), failed);
    FUZZ_CHECK(failed == read.isEmpty(), QStringLiteral("failed flag"));
    FUZZ_CHECK(got == (read.isEmpty() ? QStringLiteral("default  ") : read),
               QStringLiteral("GetValue gave ") + got);

    Fuzz::WriteFile(path, bytes);
    ini.HoldWrites();
    ini.Values(key, value);
    FUZZ_CHECK(ini.CommitWrites(), QStringLiteral("held write refused"));
    FUZZ_CHECK(Fuzz::ReadFile(path) == out, QStringLiteral("held write differs"));
    return 0;
}
