#pragma once
// What every fuzz target shares: the program's environment (a Qt application,
// the test double as the platform, a scratch folder), the check that turns a
// broken property into a crash libFuzzer keeps, and an INI reader of the
// targets' own that the program's reading is compared with.
#include "FakePlatform.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <optional>

class IniDocument;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace Fuzz {
// Makes the application, installs a FakePlatform (answering every box at
// once) and a scratch folder; quiets Qt's warnings. Once per process.
void Start(int *argc, char ***argv);
FakePlatform &Fake();
// A folder of this process, on a memory file system where there is one.
QString Scratch();

void WriteFile(const QString &path, const QByteArray &bytes);
QByteArray ReadFile(const QString &path);

// The input cut at NUL bytes: the first part is the file under test, the
// others are the target's parameters (names and values to write).
QList<QByteArray> Parts(const uint8_t *data, size_t size);

[[noreturn]] void Fail(const char *file, int line, const char *what, const QString &detail);
} // namespace Fuzz

// A property that must hold for every input.
#define FUZZ_CHECK(cond, detail)                                                                   \
    do {                                                                                           \
        if (!(cond)) Fuzz::Fail(__FILE__, __LINE__, #cond, (detail));                              \
    } while (0)

namespace FuzzIni {
// The lines of a document as the program decodes them.
QStringList Lines(const IniDocument &doc);
// The value of the first key called key in the first section called section,
// as written after the first '=' with blanks at both ends removed; nothing
// when there is no such key. Names compare without regard to case.
std::optional<QString> Find(const QStringList &lines, const QString &section, const QString &key);
// Every (section, key) pair the lines hold, each once, the first spelling kept.
QList<std::pair<QString, QString>> Pairs(const QStringList &lines);
// What a profile read gives for a stored value: unquoted, at most 254 characters.
QString AsRead(const QString &value);
// A section or key name the writer can hold: line breaks become blanks; a
// section name stops before ']', a key name before '=', and a key never
// starts with '['.
QString SectionName(const QString &name);
QString KeyName(const QString &name);
} // namespace FuzzIni
