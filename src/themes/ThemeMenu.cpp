/*
 * Ties the pack files on disk to the menu items that choose them. FillThemesMenu lists the folder,
 * removes the items of the last fill and makes new ones. A click turns the item's text back into a
 * caption, the caption into a path, and the path into the theme shown and stored. The caption
 * alone leads from an item to its file, so the escaping of "&" must undo exactly.
 */
#include "themes/ThemeMenu.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/Conversions.h"
#include "support/Trap.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeLoading.h"
#include "themes/ThemePack.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace {

const char *const ItemMark = "horavellThemeItem";

QString themesFolder()
{
    return AppPaths::AppFile(QStringLiteral("\\Themes"));
}

// Qt reads "&" in a menu text as a shortcut mark.
QString menuText(const QString &caption)
{
    QString text = caption;
    // "Day & Night" becomes "Day && Night"; ThemeItemCaptionOf reverses this before the path is
    // built.
    text.replace(u'&', QStringLiteral("&&"));
    return text;
}

void connectItem(QAction *item, int index)
{
    item->setProperty("index", index);
    // The placeholder outlives each refill and comes through here again; a second connection would
    // apply the theme twice for one click.
    if (item->property(ItemMark).toBool()) return;
    item->setProperty(ItemMark, true);
    // The caption is read at the click, not captured here, because a refill can give the
    // placeholder another pack's name.
    QObject::connect(item, &QAction::triggered, item,
                     [item] { ApplyMenuTheme(ThemeItemCaptionOf(item)); });
}

} // namespace

QStringList ListThemeFiles(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists()) return {};
    return AppPaths::EntriesEndingWith(folder, u".dcp", QDir::Files, QDir::Name | QDir::IgnoreCase);
}

QString ThemeItemCaption(const QString &fileName)
{
    return fileName.chopped(qMin<qsizetype>(4, fileName.size()));
}

QString ThemeItemCaptionOf(const QAction *item)
{
    QString caption = item->text();
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return caption;
}

QString ThemePackPath(const QString &caption)
{
    const QString path = themesFolder() + u'/' + caption + QStringLiteral(".dcp");
    if (QFileInfo::exists(path)) return path;
    // Listed as "Name.DCP": the caption keeps the name, not the extension's case.
    return AppPaths::FindIgnoringCase(path);
}

void FillThemesMenu(QMenu *themes, QAction *placeholder, QAction *separatorBefore,
                    QStringList &themeFiles, const QString &context)
{
    Trap trap(context);
    // If listing fails, themeFiles keeps its former names and the menu is rebuilt from those.
    trap([&] { themeFiles = ListThemeFiles(themesFolder()); });
    trap([&] {
        const QList<QAction *> all = themes->actions();
        const qsizetype first = all.indexOf(placeholder) + 1;
        const qsizetype last = all.indexOf(separatorBefore);
        // The list is a copy, so removing actions shifts no index. A placeholder not in the menu
        // makes first 0, and a missing separator makes last -1; either way nothing is removed.
        for (qsizetype i = first; i > 0 && i < last; ++i) {
            themes->removeAction(all[i]);
            delete all[i];
        }
    });
    connectItem(placeholder, 0);
    for (qsizetype i = 0; i < themeFiles.size(); ++i) {
        trap([&] {
            QAction *item = placeholder;
            if (i > 0) {
                item = new QAction(themes);
                item->setObjectName(placeholder->objectName());
                themes->insertAction(separatorBefore, item);
            }
            item->setText(menuText(ThemeItemCaption(themeFiles[i])));
            connectItem(item, int(i));
        });
    }
}

void ApplyMenuTheme(const QString &caption)
{
    const QString path = ThemePackPath(caption);
    ThemePack chosen;
    LoadThemePack(chosen, path, false);
    FillThemeSlots(chosen, QString());
    // Noted along with the settings below, so that StoredThemeDiffers does not take this choice
    // for a change still to be loaded.
    Theme().FromCustom = false;
    Theme().FromPack = path;
    // The choice is one write: never a new pack still marked custom.
    Settings::Action choice;
    settings().set(Keys::CurrentTheme, path);
    settings().set(Keys::CustomTheme, false);
}
