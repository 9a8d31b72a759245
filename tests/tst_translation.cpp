// The program in German: the translation is found beside the program's data
// for the languages the user asks for, in their order, and not for English;
// the menu and the windows show every text translated, each fitting its
// control at the scale the test runs (CTest runs it at 1x and 2x), with
// accelerators that differ within each menu and window. Without a
// translation every text is the English one.
#include "DaytimeServer.h"
#include "LayoutCheck.h"
#include "OptionsDialog.h"
#include "TestEnv.h"
#include "about/frmAbout.h"
#include "app/ClockMenu.h"
#include "app/frmAlarms.h"
#include "app/frmDesktop.h"
#include "app/frmMain.h"
#include "support/ErrorReport.h"
#include "support/Failure.h"
#include "support/Translations.h"
#include "timesync/SyncConfig.h"
#include "timesync/frmAtomic.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QTreeWidget>

namespace {
using LayoutCheck::Allowed;
using LayoutCheck::OptionsAllowed;
using LayoutCheck::SyncAllowed;
using Texts = QMap<QString, QString>;

// Controls of one name (the pack items, the About box's links) apart by their order.
void insertText(QMap<QString, QString> &texts, const QString &key, const QString &text)
{
    QString unique = key;
    for (int n = 2; texts.contains(unique); ++n)
        unique = key + QStringLiteral(" #%1").arg(n);
    texts.insert(unique, text);
}

// Texts that read the same in German: names, numbers and words German shares.
const QStringList SameInGerman{
    "OK",       "Desktop", "Desktop...",         "Name:",           "Server:",
    "Website:", "R",       "Zazaze VodeRuzo...", "Zazaze VodeRuzo", "Qirenta Horavell"};

// The program's translations, as the build lays them out, in the test's
// application folder.
void copyTranslations(const QString &appFolder)
{
    const QString from = QStringLiteral(HORAVELL_APP_DIR "/translations/horavell_de.qm");
    QVERIFY2(QFileInfo::exists(from), qPrintable(from));
    QDir().mkpath(appFolder + QStringLiteral("/translations"));
    QVERIFY(QFile::copy(from, appFolder + QStringLiteral("/translations/horavell_de.qm")));
}

void removeTranslations()
{
    qDeleteAll(qApp->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly));
}

QString withoutAccelerator(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(u'&')
        .replace(u'\x01', u'&');
}

// The accelerator letters of texts, lower case; empty ones left out.
QStringList accelerators(const QStringList &texts)
{
    QStringList keys;
    for (const QString &t : texts) {
        const QString plain = QString(t).replace(QStringLiteral("&&"), QString());
        const qsizetype at = plain.indexOf(u'&');
        if (at >= 0 && at + 1 < plain.size()) keys << plain.mid(at + 1, 1).toLower();
    }
    return keys;
}

QString duplicates(const QStringList &keys, const QString &where)
{
    QStringList twice;
    for (const QString &k : keys)
        if (keys.count(k) > 1 && !twice.contains(k)) twice << k;
    return twice.isEmpty() ? QString() : where + QStringLiteral(": &") + twice.join(u',');
}

// Every caption of a menu and its submenus, by the item's objectName; the
// accelerators of each menu checked on the way.
void menuTexts(const QMenu *menu, Texts &texts, QStringList &faults)
{
    QStringList captions;
    for (const QAction *a : menu->actions()) {
        // The packs are listed by their names, not the program's texts.
        if (a->isSeparator() || a->objectName() == QLatin1String("mnuThemesTheme")) continue;
        insertText(texts, a->objectName(), a->text());
        captions << a->text();
        if (a->menu()) menuTexts(a->menu(), texts, faults);
    }
    if (const QString d = duplicates(accelerators(captions), menu->objectName()); !d.isEmpty())
        faults << d;
}

// Every text a window shows on its controls, its tips and its title, by the
// control's path of objectNames.
Texts windowTexts(const QWidget *window)
{
    Texts texts;
    texts.insert(QStringLiteral("title"), window->windowTitle());
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        QString path;
        for (const QWidget *p = w; p && p != window; p = p->parentWidget())
            path.prepend(p->objectName() + u'/');
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            insertText(texts, path + QStringLiteral("text"), b->text());
        else if (auto *l = qobject_cast<const QLabel *>(w))
            insertText(texts, path + QStringLiteral("text"), l->text());
        else if (auto *t = qobject_cast<const QTreeWidget *>(w))
            for (int i = 0; i < t->columnCount(); ++i)
                texts.insert(path + QStringLiteral("column %1").arg(i), t->headerItem()->text(i));
        if (!w->toolTip().isEmpty()) insertText(texts, path + QStringLiteral("tip"), w->toolTip());
    }
    return texts;
}

// The texts with a word in them that the translation left as they were.
QStringList untranslated(const Texts &english, const Texts &german)
{
    QStringList same;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const QString &text = it.value();
        if (!text.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2}"))) ||
            SameInGerman.contains(text) || text.startsWith(QStringLiteral("Version ")) ||
            text.startsWith(QStringLiteral("Name: ")) || text.startsWith(QStringLiteral("http")) ||
            text.contains(u'@'))
            continue;
        if (german.value(it.key()) == text) same << QStringLiteral("%1 \"%2\"").arg(it.key(), text);
    }
    return same;
}

// The accelerators of a window's own controls.
QString windowAcceleratorFault(const QWidget *window)
{
    QStringList captions;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->window() == window) captions << b->text();
    return duplicates(accelerators(captions), window->objectName());
}

struct Translated
{
    OptionsDialog d;
    explicit Translated(const QStringList &languages)
    {
        copyTranslations(d.env.fake->appFolder);
        language = Translations::Install(languages);
    }
    ~Translated()
    {
        for (QWidget *w :
             {static_cast<QWidget *>(AtomicIfLoaded()), static_cast<QWidget *>(AboutIfLoaded()),
              static_cast<QWidget *>(AlarmsIfLoaded()), static_cast<QWidget *>(DesktopIfLoaded())})
            if (w) {
                w->close();
                delete w;
            }
        Sync() = DefaultSyncConfig();
        removeTranslations();
    }
    QString language;
};

// What the Options dialog shows on each tab, the menu's captions and the
// other windows' texts, in the languages asked for.
Texts allTexts(const QStringList &languages)
{
    Translated t(languages);
    Texts texts;
    frmOptions *w = t.d.open(0);
    if (!w) return texts;
    for (auto [k, v] : windowTexts(w).asKeyValueRange())
        texts.insert(QStringLiteral("frmOptions/") + k, v);
    QStringList faults;
    Texts menu;
    menuTexts(t.d.clock->findChild<QMenu *>(QStringLiteral("mnuMain")), menu, faults);
    for (auto [k, v] : menu.asKeyValueRange())
        texts.insert(QStringLiteral("menu/") + k, v);
    for (QWidget *other : std::initializer_list<QWidget *>{&ShowAtomic(), &ShowAbout(),
                                                           &ShowAlarms(), &ShowDesktop()})
        for (auto [k, v] : windowTexts(other).asKeyValueRange())
            texts.insert(other->objectName() + u'/' + k, v);
    return texts;
}
} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        removeTranslations();
        QVERIFY(OptionsIfLoaded() == nullptr);
        QVERIFY(AtomicIfLoaded() == nullptr);
        QVERIFY(AboutIfLoaded() == nullptr);
        QVERIFY(AlarmsIfLoaded() == nullptr);
        QVERIFY(DesktopIfLoaded() == nullptr);
    }

    // The first of the user's languages with a translation, unless English
    // (the texts as written) comes before it.
    void languages_data()
    {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("loaded");
        QTest::newRow("German") << QStringList{"de"} << "de";
        QTest::newRow("German of Germany") << QStringList{"de-DE", "de"} << "de-DE";
        QTest::newRow("Austrian German") << QStringList{"de-AT"} << "de-AT";
        QTest::newRow("French, then German") << QStringList{"fr-FR", "fr", "de"} << "de";
        QTest::newRow("English, then German") << QStringList{"en-GB", "de"} << "";
        QTest::newRow("C") << QStringList{"C"} << "";
        QTest::newRow("only French") << QStringList{"fr"} << "";
        QTest::newRow("none") << QStringList{} << "";
    }
    void languages()
    {
        QFETCH(QStringList, languages);
        QFETCH(QString, loaded);
        TestEnv env;
        copyTranslations(env.fake->appFolder);
        QCOMPARE(Translations::Install(languages), loaded);
        const bool german = !loaded.isEmpty();
        QCOMPARE(QCoreApplication::translate("ClockMenu", "E&xit"),
                 german ? QStringLiteral("&Beenden") : QStringLiteral("E&xit"));
        // Qt's own, for the standard dialogs' buttons, with it and only with it.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 german ? QStringLiteral("Abbrechen") : QStringLiteral("Cancel"));
    }

    // The installed program looks in the data folder beside its own, where
    // the package puts the translations.
    void installedFolder()
    {
        TestEnv env;
        const QStringList folders = Translations::Folders();
        QCOMPARE(folders.size(), 2);
        QCOMPARE(folders[0], env.fake->appFolder + QStringLiteral("/translations"));
        QDir app(env.fake->appFolder);
        QCOMPARE(QDir::cleanPath(
                     app.absoluteFilePath(QStringLiteral("../../share/horavell/translations"))),
                 folders[1]);
    }

    // LANGUAGE comes first, as the desktop's programs read it (main sets it).
    void systemLanguages()
    {
        const QStringList system = Translations::SystemLanguages();
        QVERIFY2(!system.isEmpty() && system.first().startsWith(QStringLiteral("fr")),
                 qPrintable(system.join(u',')));
        TestEnv env;
        copyTranslations(env.fake->appFolder);
        QCOMPARE(Translations::Install(system), QStringLiteral("de"));
    }

    // Every caption of the menu and every text of the windows translated;
    // in English, or C, all as without a translation.
    void everyTextTranslated()
    {
        const Texts english = allTexts({});
        QVERIFY(english.size() > 100);
        QCOMPARE(english.value("menu/mnuExit"), QStringLiteral("E&xit"));
        QCOMPARE(english.value("frmOptions/cmdCancel/text"), QStringLiteral("Cancel"));
        const Texts german = allTexts({"de"});
        QStringList onlyOne;
        for (const QString &k : english.keys())
            if (!german.contains(k)) onlyOne << QStringLiteral("English only: ") + k;
        for (const QString &k : german.keys())
            if (!english.contains(k)) onlyOne << QStringLiteral("German only: ") + k;
        QVERIFY2(onlyOne.isEmpty(), qPrintable(onlyOne.join(u'\n')));
        const QStringList same = untranslated(english, german);
        QVERIFY2(same.isEmpty(), qPrintable(same.join(u'\n')));
        for (const QStringList &asked : {QStringList{"C"}, QStringList{"en-US", "de"}}) {
            const Texts texts = allTexts(asked);
            QStringList differ;
            for (auto [k, v] : texts.asKeyValueRange())
                if (english.value(k) != v)
                    differ << QStringLiteral("%1 \"%2\", not \"%3\"").arg(k, v, english.value(k));
            QVERIFY2(differ.isEmpty(), qPrintable(asked.join(u',') + u'\n' + differ.join(u'\n')));
            QCOMPARE(texts.keys(), english.keys());
        }
    }

    // A failure is logged as it reads in English and shown in German.
    void failureReport()
    {
        TestEnv env;
        copyTranslations(env.fake->appFolder);
        QCOMPARE(Translations::Install({"de"}), QStringLiteral("de"));
        QString context = QStringLiteral("Options.cmdOK");
        ReportError(context, Failure(380, QStringLiteral("Invalid property value")));
        QCOMPARE(env.fake->messages.size(), 1);
        const auto &box = env.fake->messages.first();
        QVERIFY2(box.text.startsWith(QStringLiteral("Folgender Fehler ist aufgetreten:\r\n[ "
                                                    "Ungültiger Eigenschaftswert ]")),
                 qPrintable(box.text));
        QVERIFY2(box.title.endsWith(QStringLiteral(" – Fehler 380 in Options.cmdOK")),
                 qPrintable(box.title));
        QFile log(env.fake->appFolder + QStringLiteral("/ErrorLog.txt"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().endsWith(" Error 380 in Options.cmdOK - Invalid property value\r\n"));
    }

    void menuAccelerators()
    {
        Translated t({"de"});
        QVERIFY(t.d.open(0));
        Texts texts;
        QStringList faults;
        auto *menu = t.d.clock->findChild<QMenu *>(QStringLiteral("mnuMain"));
        menuTexts(menu, texts, faults);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        QCOMPARE(texts.value("mnuExit"), QStringLiteral("&Beenden"));
        // The longest caption still leaves the menu narrower than a small screen.
        QVERIFY(menu->sizeHint().width() < 400);
    }

    // Each tab of the Options dialog in German, fitting and with its
    // accelerators apart.
    void optionsFit_data()
    {
        QTest::addColumn<int>("tab");
        const char *names[5] = {"Theme", "Clock", "General", "Alarm", "Fullscreen"};
        for (int tab = 0; tab < 5; ++tab)
            QTest::newRow(names[tab]) << tab;
    }
    void optionsFit()
    {
        QFETCH(int, tab);
        Translated t({"de"});
        frmOptions *w = t.d.open(tab);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("Optionen"));
        LAYOUT_VERIFY(w, OptionsAllowed);
        const QString keys = windowAcceleratorFault(w);
        QVERIFY2(keys.isEmpty(), qPrintable(keys));
    }

    void otherWindowsFit()
    {
        Translated t({"de"});
        QVERIFY(t.d.open(0));
        frmAtomic &sync = ShowAtomic();
        QVERIFY(QTest::qWaitForWindowExposed(&sync));
        LAYOUT_VERIFY(&sync, SyncAllowed);
        QCOMPARE(windowAcceleratorFault(&sync), QString());
        frmAbout &about = ShowAbout();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        LAYOUT_VERIFY(&about, Allowed());
        frmAlarms &alarms = ShowAlarms();
        QVERIFY(QTest::qWaitForWindowExposed(&alarms));
        LAYOUT_VERIFY(&alarms, Allowed());
        frmDesktop &desktop = ShowDesktop();
        QVERIFY(QTest::qWaitForWindowExposed(&desktop));
        LAYOUT_VERIFY(&desktop, Allowed());
        QCOMPARE(windowAcceleratorFault(&desktop), QString());
        QCOMPARE(withoutAccelerator(sync.findChild<QPushButton *>("cmdExit")->text()),
                 QStringLiteral("Beenden"));
    }

    // The sync window's texts that come with a retrieval: the clock's error
    // and the status line under the buttons, in German and fitting.
    void syncStates_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("status");
        QTest::newRow("retrieved") << "retrieved"
                                   << "";
        QTest::newRow("kept by the system")
            << "kept by the system"
            << "Vom Zeitdienst des Systems gestellt (noch nicht synchronisiert)";
        QTest::newRow("step held back") << "step held back"
                                        << "Zeitsprung um ";
    }
    void syncStates()
    {
        QFETCH(QString, state);
        QFETCH(QString, status);
        Translated t({"de"});
        DaytimeServer server;
        Sync().servers = {QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("127.0.0.1")};
        Sync().port = server.port();
        Sync().timeoutMs = 3000;
        // The server's time is far off the fake clock: more than an
        // automatic sync steps.
        if (state == "kept by the system") t.d.env.fake->service = {true, false};
        State().OnStartup = state == "step held back";
        frmAtomic &w = ShowAtomic();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (state != "step held back") w.cmdRetrieve_Click();
        auto *error = w.findChild<QLabel *>("lblError");
        QTRY_VERIFY(error->isVisible());
        QVERIFY2(error->text().contains(QRegularExpression(QStringLiteral(" s (vor|nach)"))),
                 qPrintable(error->text()));
        auto *line = w.findChild<QLabel *>("lblStatus");
        QCOMPARE(line->isVisible(), !status.isEmpty());
        if (!status.isEmpty()) QVERIFY2(line->text().startsWith(status), qPrintable(line->text()));
        LAYOUT_VERIFY(&w, SyncAllowed);
    }
};

int main(int argc, char **argv)
{
    // The user's languages as a desktop session gives them.
    qputenv("LANGUAGE", "fr_FR:de:en");
    QApplication app(argc, argv);
    TestTranslation test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_translation.moc"
