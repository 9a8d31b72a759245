/*
 * Describes the pack file type in one place and hands that description to the platform. Start-up
 * asks first and registers only on a no; starting and finishing are separate calls, so the wait
 * need not hold up what runs between them.
 */
#include "themes/ThemeAssociation.h"

#include "support/AppPaths.h"

FileType ThemeFileType(const QString &extension, const QString &iconPath)
{
    // The extension keeps its dot: ".dcp" gives the class "Horavell.dcp".
    return {extension, QStringLiteral("Horavell") + extension,
            QStringLiteral("Horavell Theme Pack"), iconPath};
}

void AssociateThemeFiles(const QString &extension, const QString &iconPath)
{
    platform().associateFileType(ThemeFileType(extension, iconPath));
}

void StartThemeAssociation()
{
    const QString extension = QStringLiteral(".dcp");
    const QString icon = AppPaths::AppFile(QStringLiteral("\\dcicon.ico"));
    if (!platform().fileTypeAssociated(ThemeFileType(extension, icon)))
        AssociateThemeFiles(extension, icon);
}

void FinishThemeAssociation()
{
    platform().finishFileTypeAssociation(Platform::FileTypeToolsWaitMs);
}

void CheckThemeAssociation()
{
    StartThemeAssociation();
    FinishThemeAssociation();
}
