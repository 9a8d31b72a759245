#pragma once
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

// The Themes submenu: one item per *.dcp file of the application's Themes
// folder, above the separator; choosing one makes that pack the current theme.

// The ordinary files of folder named *.dcp in any case, alphabetical.
QStringList ListThemeFiles(const QString &folder);
// A file's item caption: its name without the last four characters (".dcp").
QString ThemeItemCaption(const QString &fileName);
// The pack a caption stands for: the Themes folder, the caption and ".dcp".
QString ThemePackPath(const QString &caption);

// Lists the Themes folder into themeFiles and rebuilds the pack items: item 0
// is placeholder, which stays; the others are created after it, before
// separatorBefore. With no files the placeholder keeps its caption. Every
// pack item, placeholder included, is connected to ApplyMenuTheme once.
// Failures are reported with context: "Default.Load" when the proxy builds
// the list, the empty context on Refresh List.
void FillThemesMenu(QMenu *themes, QAction *placeholder, QAction *separatorBefore,
                    QStringList &themeFiles, const QString &context);

// Choosing a pack item: loads the pack named by caption into the clock's
// theme, then stores it as Themes/CurrentTheme and clears Themes/CustomTheme.
// Failures are reported with the empty context; the settings are written regardless.
void ApplyMenuTheme(const QString &caption);
// The caption a pack item stands for (its text with "&&" back to "&").
QString ThemeItemCaptionOf(const QAction *item);
