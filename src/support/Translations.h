#pragma once
#include <QString>
#include <QStringList>

// The program's texts in the user's language. The .qm files lie in the
// translations folder beside the program's data, where a translator can
// replace one; Qt's own (qtbase) give the standard dialogs the same language.
namespace Translations {
// The folders searched for horavell_<language>.qm, first match wins: the
// application folder's (a build tree) and the installed data folder's.
QStringList Folders();
// Installs the translation of the first language in languages that has one,
// and Qt's for it. English, or C, ends the search: the source texts are
// English. Returns the language loaded, empty when none (the program then
// shows its texts as written). Call once, before any window.
QString Install(const QStringList &languages);
// The system's languages in the user's order (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG), as QLocale reads them.
QStringList SystemLanguages();
} // namespace Translations
