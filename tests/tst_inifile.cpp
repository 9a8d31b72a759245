// INI file access: reading as the profile functions did, in-place writes that
// keep every other line, and writes that never leave a broken file.
#include "TestEnv.h"
#include "TestFiles.h"
#include "support/CINIFile.h"
#include "support/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <unistd.h>

namespace {
// text with a byte-order mark, as UTF-16 of either byte order
QByteArray utf16(const char16_t *text, bool bigEndian)
{
    QByteArray out;
    // The byte-order mark goes through the same loop as the text, so it takes the chosen order
    // too: U+FEFF comes out as FE FF when bigEndian is set and as FF FE otherwise, and the letter
    // P as 00 50 or 50 00.
    for (const QChar c : u'\uFEFF' + QString::fromUtf16(text)) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// A pack as users write them: comments, blank lines, keys the program does not know.
const QByteArray Sample = "; made by hand\r\n"
                          "[PackInfo]\r\n"
                          "Name=Blue\r\n"
                          "Extra=kept\r\n"
                          "\r\n"
                          "[colours]\r\n"
                          "morning = 255\r\n"
                          "Daytime=0\r\n"
                          "\r\n"
                          "[Other]\r\n"
                          "Morning=1\r\n";
} // namespace

// Each test builds its own TestEnv and keeps its files in that environment's appFolder, so no test
// sees another's files. Reads are judged by the text and the failed flag, writes by comparing the
// whole file byte for byte, because a damaged neighbouring line or a changed encoding would not
// show in the one value read back.
class TestIniFile : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs this table with getValue() by name and runs that test once per row. The rows
    // fix which line a lookup lands on, how the raw text is trimmed and shortened, and when the
    // default stands in.
    void getValue_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("def");
        QTest::addColumn<QString>("value");
        // The flag does not simply mean that the key was missing. A missing key with the default
        // "x" gives false, while a key that is present but empty gives true even though "x" is
        // returned. It is also true when the default that stands in is empty or blank.
        QTest::addColumn<bool>("failed");

        // Shared by several rows: Morning is present without a value and Night is absent, so the
        // two reasons for falling back to the default can be told apart.
        const QByteArray bg = "[Backgrounds]\r\nMorning=\r\n";
        QTest::newRow("empty value, default") << bg << "Backgrounds"
                                              << "Morning"
                                              << "x"
                                              << "x" << true;
        QTest::newRow("missing key, default") << bg << "Backgrounds"
                                              << "Night"
                                              << "x"
                                              << "x" << false;
        QTest::newRow("missing key, no default") << bg << "Backgrounds"
                                                 << "Night"
                                                 << ""
                                                 << "" << true;
        QTest::newRow("empty value, no default") << bg << "Backgrounds"
                                                 << "Morning"
                                                 << ""
                                                 << "" << true;
        QTest::newRow("missing section") << bg << "Colours"
                                         << "Morning"
                                         << "d"
                                         << "d" << false;
        QTest::newRow("lower-case names") << Sample << "Colours"
                                          << "Morning"
                                          << ""
                                          << "255" << false;
        // [A] and [a] are the same section to a lookup that ignores case, and the search stops at
        // the first match, so k is 1 and the later section is not merged in.
        QTest::newRow("first section counts") << QByteArray("[A]\r\nk=1\r\n[a]\r\nk=2\r\n") << "A"
                                              << "k"
                                              << ""
                                              << "1" << false;
        // K is asked for, yet the answer comes from the earlier k=1: position decides, not the
        // closer spelling.
        QTest::newRow("first key counts") << QByteArray("[A]\r\nk=1\r\nK=2\r\n") << "A"
                                          << "K"
                                          << ""
                                          << "1" << false;
        // Daytime exists under [colours] but not under [Other]. A search that did not stay within
        // its section would return 0 here.
        QTest::newRow("key of another section") << Sample << "Other"
                                                << "Daytime"
                                                << ""
                                                << "" << true;
        QTest::newRow("double quotes") << QByteArray("[P]\r\nName=\"My Pack\"\r\n") << "P"
                                       << "Name"
                                       << ""
                                       << "My Pack" << false;
        QTest::newRow("single quotes") << QByteArray("[P]\r\nName='My Pack'\r\n") << "P"
                                       << "Name"
                                       << ""
                                       << "My Pack" << false;
        // Quotes are taken off as a pair. An opening quote without its partner is part of the
        // value and stays.
        QTest::newRow("unmatched quote") << QByteArray("[P]\r\nName=\"My Pack\r\n") << "P"
                                         << "Name"
                                         << ""
                                         << "\"My Pack" << false;
        // Taking off the pair leaves nothing, so the key is handled like one with an empty value:
        // the default is returned and the flag is set.
        QTest::newRow("only quotes") << QByteArray("[P]\r\nName=\"\"\r\n") << "P"
                                     << "Name"
                                     << "d"
                                     << "d" << true;
        QTest::newRow("blanks trimmed") << QByteArray("[P]\r\n  Name  =  Blue sky \t\r\n") << "P"
                                        << "Name"
                                        << ""
                                        << "Blue sky" << false;
        // The line is split at its first equals sign; the later ones belong to the value.
        QTest::newRow("equals in value") << QByteArray("[P]\r\nk=a=b\r\n") << "P"
                                         << "k"
                                         << ""
                                         << "a=b" << false;
        QTest::newRow("LF line ends") << QByteArray("[P]\nk=v\n") << "P"
                                      << "k"
                                      << ""
                                      << "v" << false;
        QTest::newRow("no end on last line") << QByteArray("[P]\r\nk=v") << "P"
                                             << "k"
                                             << ""
                                             << "v" << false;
        QTest::newRow("default loses trailing blanks") << bg << "Backgrounds"
                                                       << "Night"
                                                       << "x  "
                                                       << "x" << false;
        // The exception to the row above: "x  " loses its trailing blanks, but a default made of
        // blanks alone is returned as it was passed, with the flag set.
        QTest::newRow("blank default comes back unchanged") << bg << "Backgrounds"
                                                            << "Night"
                                                            << "  "
                                                            << "  " << true;
        // Results are cut to 254 characters without counting as a failure: of 300 a's, 254 come
        // back and the flag is false. The next row shows the same limit on a default.
        const QByteArray longValue = "[P]\r\nk=" + QByteArray(300, 'a') + "\r\n";
        QTest::newRow("300 characters") << longValue << "P"
                                        << "k"
                                        << "" << QString(254, u'a') << false;
        QTest::newRow("300-character default")
            << bg << "Backgrounds"
            << "Night" << QString(300, u'b') << QString(254, u'b') << false;
    }
    void getValue()
    {
        TestEnv env;
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, def);
        const QString path = env.fake->appFolder + "/pack.dcp";
        WriteFile(path, content);
        CINIFile ini;
        ini.SetFile(path);
        ini.SetSection(section);
        QFETCH(QString, value);
        QFETCH(bool, failed);
        // Starting from the opposite of the expected flag makes a call that leaves the variable
        // untouched fail the row.
        bool got = !failed; // the call must set it either way
        QCOMPARE(ini.GetValue(key, def, got), value);
        QCOMPARE(got, failed);
    }

    void missingFileFolderOrHugeFileYieldsTheDefault()
    {
        TestEnv env;
        const QString dir = env.fake->appFolder;
        QVERIFY(QDir(dir).mkdir("folder.dcp"));
        // The wanted key stands at the very top, so getting the default proves that the file was
        // refused for its size and not that the key was overlooked.
        WriteFile(dir + "/huge.dcp", "[P]\r\nk=v\r\n" + QByteArray(5 * 1024 * 1024, ' '));
        // An unreadable file behaves like a missing key: the default is returned, and as "d" is
        // not empty the flag must be cleared from the true it starts with.
        for (const QString name : {"none.dcp", "folder.dcp", "huge.dcp"}) {
            CINIFile ini;
            ini.SetFile(dir + u'/' + name);
            ini.SetSection("P");
            bool failed = true;
            QCOMPARE(ini.GetValue("k", "d", failed), QString("d"));
            QVERIFY(!failed);
        }
    }

    void settingFileEmptiesSection()
    {
        TestEnv env;
        const QString path = env.fake->appFolder + "/pack.dcp";
        WriteFile(path, Sample);
        CINIFile ini;
        // The order is deliberately the reverse of the other tests. SetFile() clears the section,
        // so a caller must choose the file first and the section after it.
        ini.SetSection("PackInfo");
        ini.SetFile(path);
        QCOMPARE(ini.Section(), QString());
        QCOMPARE(ini.File(), path);
        bool failed = false;
        // With no section chosen, Name is not found although the file has it under [PackInfo]. The
        // empty default then sets the flag.
        QCOMPARE(ini.GetValue("Name", "", failed), QString());
        QVERIFY(failed);
    }

    void readsUtf8AndWindows1252()
    {
        TestEnv env;
        const QString path = env.fake->appFolder + "/pack.dcp";
        CINIFile ini;
        ini.SetFile(path);
        ini.SetSection("P");
        bool failed = true;
        // In UTF-8 the name takes C3 AB for ë, E2 80 99 for the apostrophe and E2 82 AC for the
        // euro sign. The same ini object is used for all three contents, so each read must see the
        // file as it is now.
        WriteFile(path, "[P]\r\nName=Zo\xC3\xAB\xE2\x80\x99s \xE2\x82\xAC\r\n");
        QCOMPARE(ini.GetValue("Name", "", failed), QString::fromUtf8("Zoë’s €"));
        WriteFile(path, "\xEF\xBB\xBF[P]\r\nName=Zo\xC3\xAB\r\n"); // with a BOM
        QCOMPARE(ini.GetValue("Name", "", failed), QString::fromUtf8("Zoë"));
        // The same text in Windows-1252, one byte a character: EB, 92 and 80. These bytes are not
        // valid UTF-8, which is what lets a reader tell the two encodings apart when there is no
        // byte-order mark.
        WriteFile(path, "[P]\r\nName=Zo\xEB\x92s \x80\r\nOther=\xE9t\xE9\r\n");
        QCOMPARE(ini.GetValue("Name", "", failed), QString::fromUtf8("Zoë’s €"));
        // A write leaves the other lines' bytes alone and keeps the file's encoding.
        QVERIFY(ini.Values("Name", QString::fromUtf8("Zoë")));
        // The new ë is the single byte EB, not C3 AB. Written as UTF-8 it would leave a file of
        // mixed encodings, since the untouched Other line still holds E9 bytes.
        QCOMPARE(ReadBytes(path), QByteArray("[P]\r\nName=Zo\xEB\r\nOther=\xE9t\xE9\r\n"));
    }

    // Files as other editors save them: line ends, encodings, spacing. Each
    // is read, one key written, and the file compared byte for byte.
    void linesAndEncodingsSurviveAWrite_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("writeKey");
        QTest::addColumn<QString>("writeValue");
        // The complete file expected after the write, byte-order mark and line ends included.
        QTest::addColumn<QByteArray>("after");

        const QString zoe = QString::fromUtf8("Zoë"), cafe = QString::fromUtf8("Café");
        // A lone CR ends a line as well. The rewritten line keeps the end it had instead of
        // gaining CR LF.
        QTest::newRow("CR-only lines") << QByteArray("[P]\rName=Blue\rOther=x\r") << "P"
                                       << "Other"
                                       << "x"
                                       << "Name"
                                       << "Red" << QByteArray("[P]\rName=Red\rOther=x\r");
        // Line ends are kept line by line, not per file: A's line ends in a bare CR among CR LF
        // lines and still does after its value changes from 1 to 3.
        QTest::newRow("stray CR between keys") << QByteArray("[P]\r\nA=1\rB=2\r\n") << "P"
                                               << "B"
                                               << "2"
                                               << "A"
                                               << "3" << QByteArray("[P]\r\nA=3\rB=2\r\n");
        // Author is new, so both its text and its line end have to be added as two-byte units.
        // Single bytes appended here would shift everything read after them.
        QTest::newRow("UTF-16 LE with BOM") << utf16(u"[P]\r\nName=Zoë\r\n", false) << "P"
                                            << "Name" << zoe << "Author" << cafe
                                            << utf16(u"[P]\r\nName=Zoë\r\nAuthor=Café\r\n", false);
        QTest::newRow("UTF-16 BE with BOM") << utf16(u"[P]\r\nName=Zoë\r\nX=1\r\n", true) << "P"
                                            << "Name" << zoe << "X"
                                            << "2" << utf16(u"[P]\r\nName=Zoë\r\nX=2\r\n", true);
        QTest::newRow("UTF-8 BOM kept")
            << QByteArray("\xEF\xBB\xBF[P]\r\nName=Zo\xC3\xAB\r\n") << "P"
            << "Name" << zoe << "Author" << cafe
            << QByteArray("\xEF\xBB\xBF[P]\r\nName=Zo\xC3\xAB\r\nAuthor=Caf\xC3\xA9\r\n");
        // X receives a non-ASCII value that Windows-1252 can hold, so it is stored as EB and the
        // comment line above, with its own FC and EB bytes, stays as it was.
        QTest::newRow("Windows-1252 lines untouched")
            << QByteArray("; f\xFCr Zo\xEB\r\n[P]\r\nName=Caf\xE9\r\nX=1\r\n") << "P"
            << "Name" << cafe << "X" << zoe
            << QByteArray("; f\xFCr Zo\xEB\r\n[P]\r\nName=Caf\xE9\r\nX=Zo\xEB\r\n");
        // Windows-1252 has no code for these two characters, so the file is written as UTF-8,
        // three bytes for each, rather than with the text lost. No byte-order mark is added.
        QTest::newRow("Windows-1252 file, text it cannot hold")
            << QByteArray("[P]\r\nName=Caf\xE9\r\n") << "P"
            << "Name" << cafe << "Name" << QString::fromUtf8("東京")
            << QByteArray("[P]\r\nName=\xE6\x9D\xB1\xE4\xBA\xAC\r\n");
        // Windows-1252 could hold this text, as C3 A9, but those two bytes are also valid UTF-8
        // for é and the next read would return that instead. The file is therefore written as
        // UTF-8, C3 83 C2 A9, which reads back as the text that was given.
        QTest::newRow("Windows-1252 bytes that would read as UTF-8")
            << QByteArray("[P]\r\nName=Caf\xE9\r\n") << "P"
            << "Name" << cafe << "Name" << QString::fromUtf8("Ã©")
            << QByteArray("[P]\r\nName=\xC3\x83\xC2\xA9\r\n");
        QTest::newRow("section name trimmed")
            << QByteArray("[Colours]\r\nMorning=255\r\n") << "  Colours "
            << "Morning"
            << "255"
            << "Night"
            << "0" << QByteArray("[Colours]\r\nMorning=255\r\nNight=0\r\n");
        // The last line must first be given an end, or the new key would run into it as k=vn=1.
        QTest::newRow("last line without an end, new key after it")
            << QByteArray("[P]\r\nk=v") << "P"
            << "k"
            << "v"
            << "n"
            << "1" << QByteArray("[P]\r\nk=v\r\nn=1\r\n");
        // The counterpart of the row above: changing an earlier key gives no reason to touch z=1,
        // so it still has no end afterwards, and the LF ends stay LF.
        QTest::newRow("last line without an end, untouched") << QByteArray("[P]\nk=v\nz=1") << "P"
                                                             << "z"
                                                             << "1"
                                                             << "k"
                                                             << "w" << QByteArray("[P]\nk=w\nz=1");
    }
    void linesAndEncodingsSurviveAWrite()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, writeKey);
        QFETCH(QString, writeValue);
        QFETCH(QByteArray, after);
        TestEnv env;
        const QString path = env.fake->appFolder + "/pack.dcp";
        WriteFile(path, content);
        CINIFile ini;
        ini.SetFile(path);
        ini.SetSection(section);
        bool failed = true;
        // Reading before writing checks that the encoding and line ends were understood at all, so
        // that a failing row shows which half went wrong.
        QCOMPARE(ini.GetValue(key, "", failed), value);
        QVERIFY(!failed);
        QVERIFY(ini.Values(writeKey, writeValue));
        QCOMPARE(ReadBytes(path), after);
        QCOMPARE(ini.GetValue(writeKey, "", failed), writeValue);
        // The neighbouring key must still read the same. Where a row writes the key it has just
        // read, as the two rows that end in UTF-8 do, the new value is expected instead.
        QCOMPARE(ini.GetValue(key, "", failed), key == writeKey ? writeValue : value);
    }

    // A write goes through a temporary of ours and removes those a killed
    // copy left, never a file of the user's.
    void writesRemoveStaleTemporariesOnly()
    {
        TestEnv env;
        const QDir dir(env.fake->appFolder);
        const QString path = dir.filePath("Theme.dat");
        const QString dead = SafeFile::TemporaryPath(path, 99999999); // above any pid_max
        // Process 1 is running on any Unix system, so this temporary has a living owner, unlike
        // the one above.
        const QString alive = SafeFile::TemporaryPath(path, 1);
        // Pins the naming pattern: a dot, the target's file name, the process number, then the
        // suffix. The names below are near misses of exactly this.
        QCOMPARE(QFileInfo(dead).fileName(), QString(".Theme.dat.99999999.horavell-tmp"));
        // Each name breaks the pattern in one place: no leading dot, a process number that is not
        // a number, or another ending. The last one fits a different target, Theme.dat.dat, so a
        // match on the beginning and the end alone would wrongly remove it.
        const QStringList users = {"Theme.dat.ab12Cd", "Theme.dat.99999999.horavell-tmp",
                                   ".Theme.dat.1x.horavell-tmp", ".Theme.dat.bak",
                                   ".Theme.dat.dat.99999999.horavell-tmp"};
        for (const QString &name :
             users + QStringList{QFileInfo(dead).fileName(), QFileInfo(alive).fileName()})
            WriteFile(dir.filePath(name), "x");
        CINIFile ini;
        ini.SetFile(path);
        ini.SetSection("Colours");
        QVERIFY(ini.Values("Morning", "255"));
        QVERIFY(!QFile::exists(dead));
        QVERIFY(QFile::exists(alive)); // a running process may still be writing it
        for (const QString &name : users)
            QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
        // The write's own temporary carries this process's number and must be gone once the target
        // has been replaced.
        QVERIFY(!QFile::exists(SafeFile::TemporaryPath(path, QCoreApplication::applicationPid())));
    }

    void replacingKeepsPermissionsAndLinks()
    {
        TestEnv env;
        const QDir dir(env.fake->appFolder);
        const QString real = dir.filePath("real.dat"), link = dir.filePath("Theme.dat");
        WriteFile(real, "[A]\r\nk=1\r\n");
        const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        // Narrower than the usual rights of a new file, so a replacement that did not copy them
        // would be noticed.
        QVERIFY(QFile::setPermissions(real, perms));
        QVERIFY(QFile::link(real, link));
        CINIFile ini;
        ini.SetFile(link);
        ini.SetSection("A");
        QVERIFY(ini.Values("k", "2"));
        // Putting the new file in place at the link's own path would turn the link into a regular
        // file and leave real.dat with the old value. The write has to follow the link and replace
        // its target.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(ReadBytes(real), QByteArray("[A]\r\nk=2\r\n"));
        // The mask drops the four bits Qt uses for the current user's access, which it reports in
        // addition to the owner's: 0x6600 becomes 0x6000, the value of perms.
        QCOMPARE(QFile::permissions(real) & 0xF0FF, perms); // owner, group, others
    }

    void writeCreatesTheFile()
    {
        TestEnv env;
        const QString path = env.fake->appFolder + "/Theme.dat";
        CINIFile ini;
        ini.SetFile(path);
        ini.SetSection("Colours");
        QVERIFY(ini.Values("Morning", "255"));
        // A new file starts directly with the section header, without a byte-order mark or blank
        // line, and uses CR LF.
        QCOMPARE(ReadBytes(path), QByteArray("[Colours]\r\nMorning=255\r\n"));
        bool failed = true;
        QCOMPARE(ini.GetValue("Morning", "", failed), QString("255"));
        QVERIFY(!failed);
    }

    void writesKeepEveryOtherLineInPlace()
    {
        TestEnv env;
        const QString path = env.fake->appFolder + "/pack.dcp";
        WriteFile(path, Sample);
        CINIFile ini;
        ini.SetFile(path);
        ini.SetSection("Colours");
        // The file has "morning = 255" under [colours]. The key and header keep their lower case,
        // but the line is written anew without blanks around the equals sign.
        QVERIFY(ini.Values("Morning", "&HFF"));  // existing key: its line, its spelling
        // The end of the section means after its last key: Evening goes in before the blank line
        // that separates [colours] from [Other].
        QVERIFY(ini.Values("Evening", "65280")); // new key: end of its section
        ini.SetSection("Backgrounds");
        QVERIFY(ini.Values("Night", "night.jpg")); // new section: end of file
        ini.SetSection("PackInfo");
        QVERIFY(ini.Values("Comments", "")); // empty, not null: written empty
        QCOMPARE(ReadBytes(path), QByteArray("; made by hand\r\n"
                                             "[PackInfo]\r\n"
                                             "Name=Blue\r\n"
                                             "Extra=kept\r\n"
                                             "Comments=\r\n"
                                             "\r\n"
                                             "[colours]\r\n"
                                             "morning=&HFF\r\n"
                                             "Daytime=0\r\n"
                                             "Evening=65280\r\n"
                                             "\r\n"
                                             "[Other]\r\n"
                                             "Morning=1\r\n"
                                             "[Backgrounds]\r\n"
                                             "Night=night.jpg\r\n"));
        bool failed = false;
        // A key written empty exists in the file, yet reading it gives the default with the flag
        // set, as in the first row of getValue_data().
        QCOMPARE(ini.GetValue("Comments", "none", failed), QString("none"));
        QVERIFY(failed);
    }

    void nullValueRemovesKeyAndNullKeyRemovesSection()
    {
        TestEnv env;
        const QString path = env.fake->appFolder + "/pack.dcp";
        WriteFile(path, Sample);
        CINIFile ini;
        ini.SetFile(path);
        ini.SetSection("PackInfo");
        // QString() is null, which asks for removal, whereas the "" used for Comments in the test
        // above is empty but not null and is stored. The key is matched without regard to case.
        QVERIFY(ini.Values("extra", QString()));
        QVERIFY(ini.DeleteKey("Name"));
        // Deleting what is not there counts as success, since the file already is as wanted.
        QVERIFY(ini.DeleteKey("Absent"));
        QVERIFY(ini.Values(QString(), "ignored")); // null key: PackInfo goes
        QVERIFY(ini.DeleteSection("OTHER"));
        // The blank line after PackInfo's keys went with that section. The one before [Other]
        // belongs to [colours] and stays.
        QCOMPARE(ReadBytes(path), QByteArray("; made by hand\r\n"
                                             "[colours]\r\n"
                                             "morning = 255\r\n"
                                             "Daytime=0\r\n"
                                             "\r\n"));
        // Removing from a file that does not exist creates nothing.
        ini.SetFile(env.fake->appFolder + "/none.dcp");
        // DeleteSection() takes the name as its argument, so it does not matter that SetFile() has
        // just cleared the current section.
        QVERIFY(ini.DeleteSection("PackInfo"));
        QVERIFY(!QFile::exists(ini.File()));
    }

    void lineBreaksCannotAddLines()
    {
        TestEnv env;
        CINIFile ini;
        ini.SetFile(env.fake->appFolder + "/Theme.dat");
        ini.SetSection("PackInfo");
        // Written as it is, this value would add a [Colours] section with a Morning key. Each line
        // break becomes one blank, CR LF counting as a single break, so it all stays on the
        // Comments line.
        QVERIFY(ini.Values("Comments", "one\r\n[Colours]\nMorning=1"));
        ini.SetSection("Colours");
        bool failed = false;
        QCOMPARE(ini.GetValue("Morning", "", failed), QString());
        QVERIFY(failed);
        QCOMPARE(ReadBytes(ini.File()),
                 QByteArray("[PackInfo]\r\nComments=one [Colours] Morning=1\r\n"));
    }

    void failedWriteIsVisibleAndLeavesTheOldFile()
    {
        TestEnv env;
        const QString dir = env.fake->appFolder;
        CINIFile ini;
        // The folder is missing too, and a write does not create folders: it reports failure
        // through its return value.
        ini.SetFile(dir + "/missing/Theme.dat");
        ini.SetSection("Colours");
        QVERIFY(!ini.Values("Morning", "255"));
        QVERIFY(!QFile::exists(ini.File()));

        // A folder now occupies the target's name. The write must fail and leave it in place.
        QVERIFY(QDir(dir).mkdir("Theme.dat"));
        ini.SetFile(dir + "/Theme.dat");
        ini.SetSection("Colours");
        QVERIFY(!ini.Values("Morning", "255"));
        QVERIFY(QFileInfo(ini.File()).isDir());

        // Far too large to be a theme: not read, so not rewritten from nothing.
        const QByteArray huge = "[Colours]\r\n" + QByteArray(5 * 1024 * 1024, ' ');
        WriteFile(dir + "/huge.dat", huge);
        ini.SetFile(dir + "/huge.dat");
        ini.SetSection("Colours");
        QVERIFY(!ini.Values("Morning", "255"));
        QCOMPARE(ReadBytes(ini.File()), huge);
        QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList({"huge.dat"})); // no temporary left

        // Placed after the checks that hold for root as well, because QSKIP leaves the test
        // function here.
        if (geteuid() == 0) QSKIP("file permissions do not bind root");
        // Two separate refusals. Replacing a file by renaming needs rights on its folder alone, so
        // a read-only file has to be respected on purpose. A write-only file cannot be read, and
        // writing anyway would lose the lines it holds.
        for (const auto perms : {QFileDevice::ReadOwner, QFileDevice::WriteOwner}) {
            const QString path = dir + "/locked.dat";
            QFile::remove(path);
            WriteFile(path, Sample);
            QVERIFY(QFile::setPermissions(path, perms));
            ini.SetFile(path);
            ini.SetSection("Colours");
            QVERIFY(!ini.Values("Morning", "1"));
            // Gives the rights back so that the write-only file can be read for the comparison.
            QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            QCOMPARE(ReadBytes(path), Sample);
        }
    }

    void sharedHelpersAddressOneFile()
    {
        TestEnv env;
        const QString path = env.fake->appFolder + "/Theme.dat";
        SharedIniFile().SetFile(path);
        // Saving the custom theme twice leaves one copy of each key.
        for (int round = 0; round < 2; ++round) {
            // The helpers take the section with each call, so writes to different sections can
            // follow one another without SetSection() here.
            QVERIFY(WriteThemeValue("PackInfo", "Name", "Custom Theme"));
            QVERIFY(WriteThemeValue("Backgrounds", "Morning", "/pics/a.jpg"));
            // The value differs by round, 0 and then 1, so the single Morning=1 below shows that
            // the second save replaced the first one's line.
            QVERIFY(WriteThemeValue("Colours", "Morning", QString::number(round)));
        }
        QCOMPARE(ReadBytes(path), QByteArray("[PackInfo]\r\nName=Custom Theme\r\n"
                                             "[Backgrounds]\r\nMorning=/pics/a.jpg\r\n"
                                             "[Colours]\r\nMorning=1\r\n"));
        QCOMPARE(ReadThemeValue("backgrounds", "morning", "x"), QString("/pics/a.jpg"));
        // The helper leaves its section chosen in the shared object, spelled as it was passed.
        // Code that uses SharedIniFile() directly afterwards must set its own.
        QCOMPARE(SharedIniFile().Section(), QString("backgrounds"));
        QCOMPARE(ReadThemeValue("Backgrounds", "Night", "x"), QString("x"));
    }
};

// The include below brings in moc's output for the class, which is needed here because the class
// with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestIniFile)
#include "tst_inifile.moc"
