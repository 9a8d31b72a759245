// The settings store and its table of readers.
#include "TestEnv.h"
#include "TestFiles.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/Failure.h"
#include <QSignalSpy>

#include "support/SafeFile.h"

#include <QFile>
#include <QSettings>

// Drives the settings store from both ends, writing through its calls and comparing the bytes on
// disk, or writing the file by hand and comparing what the calls return. Tests that touch the
// store create a TestEnv first, because the config folder, the app folder and the recorded
// messages come from it. Plain text goes through ReadSetting, WriteSetting and SettingsStore,
// typed values through settings() and the Read table, and both views share one file. Reopen plays
// the part of a program restart. Announcements are checked at two levels: the store's notifier,
// which names section and key, and Settings::changed, which passes the key itself.
class TestSettings : public QObject
{
    Q_OBJECT
private slots:
    void defaultsAndStoredValues()
    {
        TestEnv env;
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Normal"));
        QCOMPARE(ReadSetting(Keys::Snap), QStringLiteral("True"));
        // The same key has different defaults at different readers.
        QCOMPARE(ReadSetting(Keys::TimeFormat), QStringLiteral("hh:mm:ss"));
        // This default is a path built from the app folder at run time, so the expected text is
        // put together from the fake's folder instead of being a fixed string.
        QCOMPARE(ReadSetting(Keys::CurrentTheme),
                 env.fake->appFolder + QStringLiteral("/Themes/default.dcp"));

        WriteSetting(Keys::ClockSize, QStringLiteral("Double"));
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Double"));

        // An empty stored value reads as empty, not as the default.
        WriteSetting(Keys::TimeFormat, QString());
        QCOMPARE(ReadSetting(Keys::TimeFormat), QString());
    }

    void valuesSurviveAReopenAndLiveUnderTheConfigFolder()
    {
        TestEnv env;
        WriteSetting(Keys::LeftPos, QStringLiteral("1500"));
        WriteSetting(Keys::AlarmMessage, QStringLiteral("Tea, then biscuits"));
        // Without the reopen, the reads below could be answered from memory and would prove
        // nothing about the file.
        SettingsStore::Reopen();
        QCOMPARE(ReadSetting(Keys::LeftPos), QStringLiteral("1500"));
        QCOMPARE(ReadSetting(Keys::AlarmMessage), QStringLiteral("Tea, then biscuits"));
        QVERIFY(SettingsStore::FileName().startsWith(env.configPath()));
        QVERIFY(QFile::exists(SettingsStore::FileName()));
    }

    // QSettings would split an unquoted value at its comma and hand back a list. The store has to
    // return the text after the equals sign whole, comma and blank included.
    void handEditedListReadsAsOneText()
    {
        TestEnv env;
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:30:00"));
        QFile f(SettingsStore::FileName());
        QVERIFY(f.open(QIODevice::Append));
        // The newline in front keeps the new section header on a line of its own, whatever the
        // file ended with.
        f.write("\n[Main]\nNote=one, two\n");
        // QFile buffers its writes, so the file must be closed before the store reads it again, or
        // the added section might not be there yet.
        f.close();
        SettingsStore::Reopen();
        QCOMPARE(SettingsStore::ReadSetting("Main", "Note", {}), QStringLiteral("one, two"));
    }

    // Every text the program may store, as it comes back after a restart.
    void valuesRoundTripExactly_data()
    {
        QTest::addColumn<QString>("text");
        // An empty text is stored as a present key with nothing after the equals sign. It must not
        // turn into a missing key, which would read as the default.
        QTest::newRow("empty") << "";
        // Blanks around a value are dropped when a hand-written line is read, as in "Snap =
        // False", so blanks that belong to the text need protection when written.
        QTest::newRow("leading blanks") << "  lead";
        QTest::newRow("trailing blank") << "trail ";
        // These quotes are part of the text. A reader that strips an enclosing pair would return
        // the bare word unless the writer had allowed for it.
        QTest::newRow("double quotes") << "\"quoted\"";
        QTest::newRow("single quotes") << "'single'";
        QTest::newRow("one quote") << "\"";
        QTest::newRow("inner quote") << "say \"hi\" now";
        QTest::newRow("comma") << "Tea, then biscuits";
        QTest::newRow("semicolon and equals") << "a;b=c";
        // QSettings gives a leading at sign a special meaning and doubles it to escape it; here it
        // is ordinary text and must come back single.
        QTest::newRow("at sign") << "@home";
        QTest::newRow("backslashes") << "C:\\Media\\ding.wav";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë’s € 東京");
        QTest::newRow("long") << QString(300, u'x');
        QTest::newRow("comment sign first") << "; not a comment";
    }
    void valuesRoundTripExactly()
    {
        QFETCH(QString, text);
        TestEnv env;
        WriteSetting(Keys::AlarmMessage, text);
        // A second key is written after the text under test, so a value that spilled over its line
        // or left a quote open would show up as damage to its neighbour.
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss"));
        QCOMPARE(ReadSetting(Keys::AlarmMessage), text);
        SettingsStore::Reopen();
        QCOMPARE(ReadSetting(Keys::AlarmMessage), text);
        QCOMPARE(ReadSetting(Keys::TimeFormat), QStringLiteral("hh:mm:ss"));
        // Lookup ignores the case of section and key. In the "empty" row this also shows that a
        // key with an empty value counts as present.
        QVERIFY(SettingsStore::Contains("alarm", "MESSAGE"));
    }

    void handWrittenFileIsReadAndKept()
    {
        TestEnv env;
        const QByteArray before = "; my clock\n"
                                  "[General]\n"
                                  "Snap = False\n"
                                  "# keep this\n"
                                  "\n"
                                  "[Mine]\n"
                                  "Colour = \"plum\"   ; odd\n"
                                  "[options]\n"
                                  "ontop=False\n";
        WriteFile(env.storePath(), before);
        QCOMPARE(ReadSetting(Keys::Snap), QStringLiteral("False"));
        // The text reader above returns the word as it stands in the file; the typed reader turns
        // the same word into a bool.
        QCOMPARE(settings().get(Keys::Snap), false);
        QCOMPARE(ReadSetting(Keys::OnTop), QStringLiteral("False"));
        WriteSetting(Keys::Snap, QStringLiteral("True"));
        WriteSetting(Keys::Blink, QStringLiteral("True"));
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:30:00"));
        // Snap is rewritten on its own line and loses the blanks around its equals sign. Blink is
        // new and goes after the last non-blank line of [General], so the blank line still parts
        // the sections. Alarm has no section yet and gets one at the end behind a blank line. The
        // comments, the [Mine] section and the lower-case [options] keep their bytes.
        QCOMPARE(ReadBytes(env.storePath()), QByteArray("; my clock\n"
                                                        "[General]\n"
                                                        "Snap=True\n"
                                                        "# keep this\n"
                                                        "Blink=True\n"
                                                        "\n"
                                                        "[Mine]\n"
                                                        "Colour = \"plum\"   ; odd\n"
                                                        "[options]\n"
                                                        "ontop=False\n"
                                                        "\n"
                                                        "[Alarm]\n"
                                                        "Time=07:30:00\n"));
        // A hand edit while the program runs is seen at the next read, even
        // one that leaves the size as it was.
        QByteArray edited = ReadBytes(env.storePath());
        // Both times are eight characters long, so the file's size cannot give the edit away.
        edited.replace("07:30:00", "08:45:00");
        WriteFile(env.storePath(), edited);
        QCOMPARE(ReadSetting(Keys::AlarmTime), QStringLiteral("08:45:00"));
    }

    void fileThatCannotBeReadIsNeverReplaced()
    {
        TestEnv env;
        // Not text at all: read as lines like any other, and kept.
        const QByteArray garbage("\x00\xFF\xFE[bro\rken\n==\n\x01\x02", 13);
        // The length is passed to QByteArray explicitly because the data starts with a zero byte,
        // which would otherwise end the string at once.
        WriteFile(env.storePath(), garbage);
        WriteSetting(Keys::ClockSize, QStringLiteral("Half"));
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Half"));
        // A prefix check is enough here: the new setting may be added below, but the bytes that
        // were there must stay in front, unchanged.
        QVERIFY(ReadBytes(env.storePath()).startsWith(garbage));

        // Too large to be ours: read as empty, never written over.
        const QByteArray huge = "[Clock]\nSize=Double\n" + QByteArray(5 * 1024 * 1024, ' ');
        WriteFile(env.storePath(), huge);
        // The file does hold Size=Double, so getting the default "Normal" shows that its content
        // was not used at all.
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Normal"));
        WriteSetting(Keys::ClockSize, QStringLiteral("Half"));
        // A write and an erase are both refused, yet the list of titles below holds a single
        // message.
        SettingsStore::EraseSection("Clock");
        QCOMPARE(ReadBytes(env.storePath()), huge);
        // The user hears once that changes are not kept.
        QCOMPARE(env.fake->messageTitles(), QStringList{"horavell Error 75 in Settings.Write"});
        QVERIFY(env.fake->messages.first().text.contains("could not be read"));
    }

    void writingWhatIsStoredLeavesTheFileAlone()
    {
        TestEnv env;
        const QString path = env.storePath();
        WriteFile(path, "[Clock]\nSize=Half\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Three days back is far beyond any file system's time resolution, so even a rewrite
        // within the same second would show as a changed time.
        const QDateTime old = QDateTime::currentDateTime().addDays(-3);
        // QFile can set a file's time only while the file is open, which is why it is opened here
        // without writing anything.
        QVERIFY(file.setFileTime(old, QFileDevice::FileModificationTime));
        file.close();
        QSignalSpy changed(&SettingsStore::Notifier(), &SettingsNotifier::changed);
        WriteSetting(Keys::ClockSize, QStringLiteral("Half"));
        QCOMPARE(QFileInfo(path).lastModified(), old);
        // Storing the same text again is no change: the file is not rewritten and nobody is told.
        // The different text below brings one rewrite and one announcement.
        QCOMPARE(changed.count(), 0);
        WriteSetting(Keys::ClockSize, QStringLiteral("Double"));
        QVERIFY(QFileInfo(path).lastModified() != old);
        QCOMPARE(ReadBytes(path), QByteArray("[Clock]\nSize=Double\n"));
        QCOMPARE(changed.count(), 1);
    }

    void staleTemporaryGoesAtTheNextWrite()
    {
        TestEnv env;
        const QString path = env.storePath();
        const QString stale = SafeFile::TemporaryPath(path, 99999999);
        // This name resembles a temporary but is not one that TemporaryPath produced for the
        // number above, so the cleanup must leave it alone.
        const QString similar = path + QStringLiteral(".horavell-tmp");
        WriteFile(stale, "half");
        WriteFile(similar, "mine");
        WriteSetting(Keys::ClockSize, QStringLiteral("Half"));
        QVERIFY(!QFile::exists(stale));
        QCOMPARE(ReadBytes(similar), QByteArray("mine"));
        // Hidden files are listed as well, so the write's own temporary would be noticed if it had
        // been left behind.
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList({"Horavell.conf", "Horavell.conf.horavell-tmp"}));
    }

    // Files the earlier versions wrote through QSettings: taken over once,
    // every value as it was read then.
    void qsettingsFileIsTakenOver()
    {
        TestEnv env;
        // The texts make QSettings quote or escape: commas, quotes, semicolons, leading blanks,
        // backslashes, a tab, non-ASCII letters and a leading at sign. The takeover has to undo
        // that exactly.
        const QList<std::pair<SettingKey, QString>> values = {
            {Keys::Snap, "False"},
            {Keys::TimeFormat, "hh:mm:ss AMPM"},
            {Keys::AlarmMessage, "Tea, then \"biscuits\"; now"},
            {Keys::AlarmSound, "  C:\\Media\\ding.wav"},
            {Keys::AlarmTime, ""},
            {Keys::PreviousPath, QString::fromUtf8("/home/zoë/Bilder €/")},
            {Keys::CurrentTheme, "@Themes/Blue.dcp"},
            {Keys::ThemesPreviousPath, "'quoted' "},
            {Keys::FsBackImage, "tab\there"},
        };
        {
            // QSettings writes its file when it is destroyed at the latest, so this block has to
            // end before the store looks at the file.
            QSettings old(env.storePath(), QSettings::IniFormat);
            for (const auto &[key, text] : values)
                old.setValue(QString::fromUtf8(key.section) + u'/' + key.key, text);
            // QSettings percent-encodes blanks in section and key names. The store must find this
            // entry under its plain name afterwards.
            old.setValue("Odd Section/Key With Space", "v");
        }
        // QSettings writes a group named General as [%General], since it keeps [General] for keys
        // without a group. This confirms that the file really has the old form before the takeover
        // is tested.
        QVERIFY(ReadBytes(env.storePath()).contains("[%General]"));
        // "absent" as the default tells a lost key from the empty AlarmTime, which must come back
        // as an empty text.
        for (const auto &[key, text] : values)
            QCOMPARE(SettingsStore::ReadSetting(key.section, key.key, "absent"), text);
        QCOMPARE(SettingsStore::ReadSetting("Odd Section", "Key With Space", {}), QString("v"));
        // No setting has been written through the store so far, so the new form of the file comes
        // from reading alone.
        const QByteArray taken = ReadBytes(env.storePath());
        QVERIFY(taken.contains("\n[General]\n") && !taken.contains("%General"));
        QVERIFY(taken.contains("\nSnap=False\n")); // unchanged lines stay as they were
        SettingsStore::Reopen();
        for (const auto &[key, text] : values)
            QCOMPARE(SettingsStore::ReadSetting(key.section, key.key, "absent"), text);
        // Equal bytes after a reopen and a full round of reads show that a converted file is not
        // converted a second time.
        QCOMPARE(ReadBytes(env.storePath()), taken); // once
    }

    void qsettingsValuesOfAHandWrittenGeneralDoNotWin()
    {
        TestEnv env;
        // QSettings kept a hand-written [General] apart, and never read it.
        WriteFile(env.storePath(), "[General]\nSnap=True\nExtra=1\n\n"
                                   "[%General]\nSnap=False\nBlink=@@x\n\n"
                                   "[Clock]\nSize=Half\n");
        // Both sections hold Snap, and the value from [%General] wins because that is the one the
        // program used to read. Blink's "@@x" loses its escape and becomes "@x".
        QCOMPARE(ReadSetting(Keys::Snap), QStringLiteral("False"));
        QCOMPARE(ReadSetting(Keys::Blink), QStringLiteral("@x"));
        QCOMPARE(SettingsStore::ReadSetting("General", "Extra", {}), QStringLiteral("1"));
        // The merged result keeps the place of [General]: Snap takes the new value on its old
        // line, Extra stays, Blink is added below it, and [%General] disappears. [Clock] is
        // untouched.
        QCOMPARE(ReadBytes(env.storePath()),
                 QByteArray("[General]\nSnap=False\nExtra=1\nBlink=@x\n\n"
                            "[Clock]\nSize=Half\n"));
    }

    void eraseSection()
    {
        TestEnv env;
        WriteSetting(Keys::AlarmTime, QStringLiteral("07:30:00"));
        WriteSetting(Keys::ClockSize, QStringLiteral("Half"));
        SettingsStore::EraseSection(QStringLiteral("Alarm"));
        // Erasing a section that does not exist must pass quietly and leave the others as they
        // are.
        SettingsStore::EraseSection(QStringLiteral("NoSuchSection"));
        QCOMPARE(ReadSetting(Keys::AlarmTime), QString());
        // A second section of the same name goes too, or it would come to count.
        QFile f(SettingsStore::FileName());
        QVERIFY(f.open(QIODevice::Append));
        f.write("[alarm]\nTime=1\n[ALARM]\nTime=2\n");
        f.close();
        // There is no reopen before this call, so the erase itself has to notice the lines
        // appended to the file and remove both spellings of the section.
        SettingsStore::EraseSection(QStringLiteral("Alarm"));
        QVERIFY(!SettingsStore::Contains("Alarm", "Time"));
        QCOMPARE(ReadSetting(Keys::ClockSize), QStringLiteral("Half"));
    }

    // Writing accepts any text, since a hand edit could put the same text in the file. The check
    // happens in the typed read, which raises a Failure instead of quietly returning the default.
    void typedReadersRaiseOnBadText()
    {
        TestEnv env;
        WriteSetting(Keys::LeftPos, QStringLiteral("left"));
        WriteSetting(Keys::Blink, QStringLiteral("maybe"));
        WriteSetting(Keys::ClockBorder, QStringLiteral("&H7"));
        QVERIFY_THROWS_EXCEPTION(Failure, settings().get(Keys::LeftPos));
        QVERIFY_THROWS_EXCEPTION(Failure, settings().get(Keys::Blink));
        // "&H7" is the Visual Basic way to write hexadecimal 7, and the reader for this key
        // accepts it.
        QCOMPARE(Read::ClockBorder.read(), qint16(7));
    }

    void typedReadersKnowTheirRange_data()
    {
        QTest::addColumn<QString>("server");
        // -2 can mark failure because it lies outside the valid range of -1 to 4. The row "below"
        // uses the same number as its text and expects it to be refused.
        QTest::addColumn<int>("read"); // -2: fails
        QTest::newRow("first") << "0" << 0;
        QTest::newRow("none chosen") << "-1" << -1;
        QTest::newRow("last") << "4" << 4;
        QTest::newRow("past the list") << "5" << -2;
        QTest::newRow("below") << "-2" << -2;
        QTest::newRow("no number") << "x" << -2;
    }
    void typedReadersKnowTheirRange()
    {
        QFETCH(QString, server);
        QFETCH(int, read);
        TestEnv env;
        WriteSetting(Keys::AtsServer, server);
        if (read == -2)
            QVERIFY_THROWS_EXCEPTION(Failure, Read::AtsServer.read());
        else
            QCOMPARE(int(Read::AtsServer.read()), read);
        // The border takes the nearer end instead.
        WriteSetting(Keys::ClockBorder, QStringLiteral("200"));
        // 200 lies above the border's range and reads as 9, its upper end, where the server reader
        // would have failed.
        QCOMPARE(Read::ClockBorder.read(), qint16(9));
    }

    void changesAreAnnounced()
    {
        TestEnv env;
        QSignalSpy spy(&SettingsStore::Notifier(), &SettingsNotifier::changed);
        // Collects the announcements as "Section/Key" and empties the spy, so each comparison
        // covers just what happened since the previous one.
        auto changes = [&] {
            QStringList out;
            for (const QList<QVariant> &c : std::as_const(spy))
                out << c[0].toString() + u'/' + c[1].toString();
            spy.clear();
            return out;
        };
        WriteSetting(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        WriteSetting(Keys::Blink, QStringLiteral("True"));
        QCOMPARE(changes(), QStringList({"General/TimeFormat", "General/Blink"}));
        WriteSetting(Keys::Blink, QStringLiteral("True")); // the same text again
        QCOMPARE(changes(), QStringList());
        QVERIFY(Keys::TimeFormat.is("general", "timeformat"));
        QVERIFY(!Keys::TimeFormat.is("General", "Blink"));

        // A hand edit is seen, and told, at the next read.
        QByteArray edited = ReadBytes(env.storePath());
        // The file now holds the shorter time format. Nothing is told until the typed read on the
        // line after the write makes the store look at the file.
        edited.replace("hh:mm:ss AMPM", "hh:mm:ss");
        WriteFile(env.storePath(), edited);
        QCOMPARE(settings().get(Keys::TimeFormat), QStringLiteral("hh:mm:ss"));
        QCOMPARE(changes(), QStringList({"General/TimeFormat"}));

        SettingsStore::EraseSection(QStringLiteral("General"));
        // TimeFormat is told although its erased text equals the default, so losing a stored key
        // counts as a change by itself. The order differs from that of the file, where TimeFormat
        // was written first.
        QCOMPARE(changes(), QStringList({"General/Blink", "General/TimeFormat"}));
    }

    // What set writes: the canonical text of the type, or nothing at all
    // where the file already holds the value as the type reads it.
    void setWritesCanonicalTextsAndLeavesEqualValuesAlone_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The typed set calls take different argument types, so a row carries a number that picks
        // its call in the switch below.
        QTest::addColumn<int>("which");
        QTest::addColumn<QByteArray>("after");
        const QByteArray snapOff = "[General]\nSnap = False\nblink=true\n";
        QTest::newRow("bool equal, hand spelling kept") << snapOff << 0 << snapOff;
        QTest::newRow("bool other case of key, equal") << snapOff << 1 << snapOff;
        // Just the Snap line is rewritten in canonical form; the hand spelling "blink=true" next
        // to it stays.
        QTest::newRow("bool changed")
            << snapOff << 2 << QByteArray("[General]\nSnap=True\nblink=true\n");
        // A key missing from the file is written whatever its default is, as there is no stored
        // value to compare with.
        QTest::newRow("key not in the file")
            << QByteArray() << 0 << QByteArray("[General]\nSnap=False\n");
        // "maybe" cannot be read as a bool. For set that means the stored value differs, so it is
        // replaced and no failure is raised.
        QTest::newRow("bad text is replaced")
            << QByteArray("[General]\nSnap=maybe\n") << 0 << QByteArray("[General]\nSnap=False\n");
        // 22.0 and 22 are the same number, so the longer spelling in the file survives.
        QTest::newRow("decimal equal as number") << QByteArray("[Clock]\nFontSize=22.0\n") << 3
                                                 << QByteArray("[Clock]\nFontSize=22.0\n");
        QTest::newRow("decimal shortest form")
            << QByteArray() << 4 << QByteArray("[Clock]\nFontSize=10.5\n");
        // The call passes 2, the check state that is neither on nor off, and the file gets 0.
        QTest::newRow("check state: neither is off")
            << QByteArray() << 5 << QByteArray("[General]\nAutoSync=0\n");
        // 0xFFFFFFFF has all 32 bits set, which read as a signed number is -1.
        QTest::newRow("colour as its signed number")
            << QByteArray() << 6 << QByteArray("[Fullscreen]\nTextCol=-1\n");
        QTest::newRow("text equal") << QByteArray("[General]\nTimeFormat=hh:mm:ss\n") << 7
                                    << QByteArray("[General]\nTimeFormat=hh:mm:ss\n");
    }
    void setWritesCanonicalTextsAndLeavesEqualValuesAlone()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, which);
        QFETCH(QByteArray, after);
        TestEnv env;
        // An empty first column means no file at all, so set starts from a store that has never
        // been saved.
        if (!file.isEmpty()) WriteFile(env.storePath(), file);
        Settings &s = settings();
        switch (which) {
        case 0:
            s.set(Keys::Snap, false);
            break;
        case 1:
            s.set(Keys::Blink, true);
            break;
        case 2:
            s.set(Keys::Snap, true);
            break;
        case 3:
            s.set(Keys::ClockFontSize, 22);
            break;
        case 4:
            s.set(Keys::ClockFontSize, 10.5);
            break;
        case 5:
            s.set(Keys::AutoSync, 2);
            break;
        case 6:
            s.set(Keys::FsTextCol, 0xFFFFFFFFu);
            break;
        case 7:
            s.set(Keys::TimeFormat, QStringLiteral("hh:mm:ss"));
            break;
        }
        QCOMPARE(ReadBytes(env.storePath()), after);
    }

    // One way a change travels: changed(key) once per change, whoever made
    // it; an action that applies all it sets announces the unchanged too.
    void changesAreAnnouncedByKey()
    {
        TestEnv env;
        QStringList heard;
        QObject listener;
        // The listener is the connection's context object. It is declared after heard and so
        // destroyed first, which ends the connection before the list it appends to is gone.
        QObject::connect(&settings(), &Settings::changed, &listener,
                         [&](const SettingKey &key) { heard << QString::fromLatin1(key.key); });
        settings().set(Keys::Snap, false);
        settings().set(Keys::Snap, false);
        QCOMPARE(heard, QStringList{"Snap"});
        heard.clear();
        {
            Settings::Action action;
            settings().set(Keys::Snap, false); // unchanged
            settings().set(Keys::Blink, true);
            settings().set(Keys::Blink, false); // back to the default, but now in the file
            QCOMPARE(settings().get(Keys::Blink), false);
            // Inside the action the new values can be read at once, but the announcements wait
            // until the action object is destroyed.
            QCOMPARE(heard, QStringList());
        }
        // Snap was set to the value it already had and is not told. Blink reads false as before,
        // yet it went from missing to stored, and that counts as one change in spite of two set
        // calls.
        QCOMPARE(heard, QStringList{"Blink"});
        heard.clear();
        {
            Settings::Action action(Settings::Action::Announce::AllSet);
            settings().set(Keys::Snap, false);
            settings().set(Keys::TimeFormat, QStringLiteral("hh:mm:ss AMPM"));
        }
        // Snap is told here although it did not change, because the action asked for everything it
        // set. It comes after TimeFormat, which did change, even though it was set first.
        QCOMPARE(heard, QStringList({"TimeFormat", "Snap"}));
        heard.clear();
        {
            // While this object lives, the erase removes the stored keys without Settings::changed
            // being heard.
            Settings::Unheard quiet;
            SettingsStore::EraseSection(QStringLiteral("General"));
        }
        QCOMPARE(heard, QStringList());
        // A hand edit is heard as its key, whatever its spelling.
        WriteFile(env.storePath(), "[general]\nsnap=True\n");
        // The erase took Snap out of the file, so its return is a change even though True is also
        // its default. The listener gets the key as declared, "Snap", and not the "snap" of the
        // file.
        QCOMPARE(settings().get(Keys::Snap), true);
        QCOMPARE(heard, QStringList{"Snap"});
    }

    void bundledFilesAreFoundWithoutRegardToCase()
    {
        TestEnv env;
        QDir(env.fake->appFolder).mkdir("Themes");
        QFile f(env.fake->appFolder + "/Themes/Default.dcp");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // Backslashes in the request become slashes, and the result carries the spelling found on
        // the disk, "Default.dcp" for the requested "default.dcp".
        QCOMPARE(AppPaths::AppFile("\\Themes\\default.dcp"),
                 env.fake->appFolder + "/Themes/Default.dcp");
        // No file of this name was created, so the path comes back as asked for, below the app
        // folder, and the lookup does not fail.
        QCOMPARE(AppPaths::AppFile("\\Theme.dat"), env.fake->appFolder + "/Theme.dat");
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
