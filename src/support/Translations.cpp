/*
 * Picks the first preferred language that has a program translation and installs it, then Qt's own
 * texts for the same language. Languages are walked outside and folders inside, so an earlier
 * language found in the second folder beats a later one in the first. Only the program's own file
 * decides the result: a missing qtbase file changes nothing in what is returned.
 */
#include "support/Translations.h"

#include "support/AppPaths.h"
#include "support/Platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#ifndef HORAVELL_TRANSLATIONS_FROM_APP
#define HORAVELL_TRANSLATIONS_FROM_APP "../../share/horavell/translations"
#endif

namespace Translations {
namespace {
// QLocale turns a name it doesn't know into the C locale, so such a name counts as English here.
bool english(const QLocale &l)
{
    return l.language() == QLocale::English || l.language() == QLocale::C;
}

// Loads name_<language>.qm from folder into a translator the application owns.
bool install(const QString &name, const QLocale &language, const QString &folder)
{
    // The application must exist by now: it owns the translator, which has to outlive this call.
    auto *t = new QTranslator(QCoreApplication::instance());
    // The locale's own names, then its language alone (Austrian German finds
    // German); not QTranslator's search, which would fall back on "name.qm".
    QStringList codes = language.uiLanguages();
    codes << QLocale::languageToCode(language.language());
    for (const QString &ui : codes) {
        QString code = ui;
        // uiLanguages() gives "de-AT", while the file is looked for as "horavell_de_AT.qm".
        code.replace(u'-', u'_');
        const QString file = folder + u'/' + name + u'_' + code + QStringLiteral(".qm");
        if (QFileInfo::exists(file) && t->load(file)) {
            QCoreApplication::installTranslator(t);
            return true;
        }
    }
    delete t;
    return false;
}
} // namespace

QStringList Folders()
{
    const QString app = platform().applicationFolder();
    return {AppPaths::AppFile(QStringLiteral("\\translations")),
            QDir::cleanPath(app + u'/' + QStringLiteral(HORAVELL_TRANSLATIONS_FROM_APP))};
}

QString Install(const QStringList &languages)
{
    const QStringList folders = Folders();
    for (const QString &name : languages) {
        const QLocale language(name);
        // With "fr", "en", "de" and no French file, the search stops at "en"; German is not tried.
        if (english(language)) return {};
        for (const QString &folder : folders) {
            if (!QDir(folder).exists() || !install(QStringLiteral("horavell"), language, folder))
                continue;
            install(QStringLiteral("qtbase"), language,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return name;
        }
    }
    return {};
}

QStringList SystemLanguages()
{
    return QLocale::system().uiLanguages();
}
} // namespace Translations
