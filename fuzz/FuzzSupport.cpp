/*
 * Prepares one process-wide environment for fuzz targets and supplies an independent reading of
 * INI text to compare results with. Start has to run first, because Fake and Scratch hand out
 * globals that it fills. A target cuts its input with Parts, passes files through WriteFile and
 * ReadFile, and ends in Fail when a check breaks. On the INI side, Lines turns a document into
 * strings, and Find and Pairs scan them with the same header rule.
 */
#include "FuzzSupport.h"

#include "support/IniDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
FakePlatform *g_fake = nullptr;
std::unique_ptr<QTemporaryDir> g_scratch;

// Warnings of Qt's picture readers come by the thousand; a fatal message
// still ends the process, so libFuzzer keeps the input.
void quiet(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}
} // namespace

namespace Fuzz {

void Start(int *argc, char ***argv)
{
    static bool started = false;
    if (started) return;
    started = true;
    qInstallMessageHandler(quiet);
    const QString shm = QStringLiteral("/dev/shm");
    // Uses the memory file system only when it exists and is writable, otherwise the normal
    // temporary folder.
    const QString base = QDir(shm).exists() && QFileInfo(shm).isWritable() ? shm : QDir::tempPath();
    g_scratch = std::make_unique<QTemporaryDir>(base + QStringLiteral("/horavell-fuzz-XXXXXX"));
    // To look at what a failing input left behind.
    if (qEnvironmentVariableIsSet("HORAVELL_FUZZ_KEEP")) {
        g_scratch->setAutoRemove(false);
        std::fprintf(stderr, "scratch folder %s\n", qPrintable(g_scratch->path()));
    }
    // Set before the application and the platform exist, so that paths looked up from these
    // variables lead into the scratch folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(g_scratch->filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(g_scratch->filePath(QStringLiteral("data"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QCoreApplication keeps a reference to argc, so the caller's variables must live as long as
    // it does.
    new QCoreApplication(*argc, *argv); // lives as long as the process
    g_fake = &InstallFakePlatform();
}

FakePlatform &Fake()
{
    return *g_fake;
}

QString Scratch()
{
    return g_scratch->path();
}

// Creates missing parent folders. A short write counts as a failure and ends the process.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        Fail(__FILE__, __LINE__, "scratch file written", path);
}

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QList<QByteArray> Parts(const uint8_t *data, size_t size)
{
    // The input is wrapped without a copy. Empty input still gives one empty part, and two NULs in
    // a row give an empty part between them.
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size))
        .split('\0');
}

void Fail(const char *file, int line, const char *what, const QString &detail)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n  %s\n", file, line, what,
                 qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

} // namespace Fuzz

namespace FuzzIni {

QStringList Lines(const IniDocument &doc)
{
    QStringList lines;
    for (qsizetype i = 0; i < doc.lineCount(); ++i)
        lines << doc.line(i);
    return lines;
}

namespace {
bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a section header line, or nothing.
std::optional<QString> header(const QString &line)
{
    // Blanks before the bracket are allowed, text after the closing one is ignored, and a missing
    // one takes the rest of the line: " [ Main ] x" and "[Main" both give Main.
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
}

QString oneLine(QString s)
{
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}
} // namespace

std::optional<QString> Find(const QStringList &lines, const QString &section, const QString &key)
{
    const QString wantedSection = oneLine(section).trimmed();
    const QString wantedKey = oneLine(key).trimmed();
    bool inside = false;
    for (const QString &line : lines) {
        if (const auto name = header(line)) {
            // With [A] x=1 [A] y=2, looking for y in A therefore finds nothing.
            if (inside) return std::nullopt; // only the first section of the name counts
            inside = same(*name, wantedSection);
            continue;
        }
        // Only the first '=' divides, so "k = a=b" has the value "a=b".
        const qsizetype eq = line.indexOf(u'=');
        if (inside && eq >= 0 && same(line.left(eq).trimmed(), wantedKey))
            return line.mid(eq + 1).trimmed();
    }
    return std::nullopt;
}

QList<std::pair<QString, QString>> Pairs(const QStringList &lines)
{
    QList<std::pair<QString, QString>> out;
    QSet<QString> seen;
    QString section;
    bool inSection = false;
    for (const QString &line : lines) {
        if (const auto name = header(line)) {
            section = *name;
            inSection = true;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines before the first header belong to no section and are skipped.
        if (!inSection || eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        // The separator keeps ("ab", "c") and ("a", "bc") apart. Repeated sections share ids here,
        // so a pair from a second section of the same name is listed although Find does not reach
        // it.
        const QString id = section.toCaseFolded() + u'\n' + key.toCaseFolded();
        if (!seen.contains(id)) {
            seen.insert(id);
            out.append({section, key});
        }
    }
    return out;
}

QString AsRead(const QString &value)
{
    QString v = value;
    // Removes one matching pair of quotes; a lone quote stays. The cut to 254 comes afterwards, so
    // the quotes do not count towards it.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v.left(254);
}

QString SectionName(const QString &name)
{
    QString n = oneLine(name);
    if (const qsizetype close = n.indexOf(u']'); close >= 0) n.truncate(close);
    return n.trimmed();
}

QString KeyName(const QString &name)
{
    QString n = oneLine(name);
    if (const qsizetype eq = n.indexOf(u'='); eq >= 0) n.truncate(eq);
    n = n.trimmed();
    // Trimming in each round also catches brackets behind blanks: "[ [a" becomes "a". The result
    // may be empty.
    while (n.startsWith(u'['))
        n = n.mid(1).trimmed();
    return n;
}

} // namespace FuzzIni
