#include "settings/options/ThemeModel.h"

#include "settings/Settings.h"
#include "settings/SettingsTable.h"
#include "support/AppPaths.h"
#include "support/Conversions.h"
#include "support/Platform.h"
#include "support/ShellHelpers.h"
#include "support/Trap.h"
#include "themes/CurrentTheme.h"
#include "themes/ThemeLoading.h"
#include "themes/ThemePictures.h"

#include <QFileInfo>

namespace {
// Beside the program, or in the user's data folder when the program's folder
// cannot be written: read where the clock reads it, saved where it is kept.
const QString CustomThemeLiteral = QStringLiteral("\\Theme.dat");
} // namespace

ThemeModel::ThemeModel(QObject *owner) : QObject(owner), m_owner(owner)
{
}

void ThemeModel::fill(Trap &trap)
{
    // Each step stands alone: a preview that fails keeps what it showed.
    FillThemeSlots(pictures, colours, EditedTheme, trap);
    emit changed();
}

void ThemeModel::Open(Trap &trap)
{
    trap([&] { EditedThemeIsCustom = settings().get(Keys::CustomTheme); });
    trap([&] {
        if (EditedThemeIsCustom)
            LoadThemePack(EditedTheme, AppPaths::ReadSource(CustomThemeLiteral), true);
        else
            LoadThemePack(EditedTheme, settings().get(Keys::CurrentTheme), false);
    });
    fill(trap);
    trap([&] { previewPoints = settings().get(Keys::ClockFontSize); });
    trap([&] { previewAt.setX(settings().get(Keys::ClockFontLeft)); });
    trap([&] { previewAt.setY(settings().get(Keys::ClockFontTop)); });
    emit changed();
}

void ThemeModel::loadPackFile(const QString &path, bool custom)
{
    Trap trap(QString(), Trap::Kind::Report, this);
    trap([&] { LoadThemePack(EditedTheme, path, custom); });
    fill(trap);
}

void ThemeModel::LoadPack(const QString &path)
{
    loadPackFile(path, false);
}

void ThemeModel::PackSelect(int index)
{
    Trap trap(QString(), Trap::Kind::Report, this);
    if (index == 0) {
        QString chosen;
        trap([&] {
            chosen = ShowOpenDialog(settings().get(Keys::ThemesPreviousPath), m_owner,
                                    tr("Select Theme..."), tr("Horavell Themes (*.dcp;*.dct)"),
                                    QStringLiteral("*.dcp;*.dct"));
        });
        if (!chosen.isEmpty()) {
            LoadPack(chosen);
            trap([&] { settings().set(Keys::ThemesPreviousPath, chosen); });
        }
    } else {
        const QString pack = index == 1 ? QStringLiteral("\\Themes\\Default.dcp")
                                        : QStringLiteral("\\Themes\\Plain.dcp");
        loadPackFile(AppPaths::AppFile(pack), false);
        EditedThemeIsCustom = false;
    }
    emit changed(); // the labels again, also after a cancelled choice
}

void ThemeModel::SetImage(int period)
{
    // The buttons' tags are empty: two blanks between "Select" and "Image...".
    const QString chosen =
        ShowOpenDialog(settings().get(Keys::PreviousPath), m_owner,
                       tr("Select %1 Image...").arg(QString()), PictureFilterText, PicturePatterns);
    if (chosen.isEmpty()) return;
    ThemeImage picture;
    try {
        picture = LoadThemeImage(chosen);
    } catch (const Failure &) {
        // Any file can be typed in; one that is no picture changes nothing.
        platform().messageBox(m_owner,
                              tr("The file %1 is not a picture Horavell can show.").arg(chosen),
                              tr("Horavell Error"), MsgIcon::Warning, MsgButtons::Ok);
        return;
    }
    EditedTheme.Backgrounds[size_t(period)] = chosen;
    pictures[size_t(period)] = picture;
    settings().set(Keys::PreviousPath, chosen);
    EditedThemeIsCustom = true;
    emit changed();
}

void ThemeModel::ColourFromPalette()
{
    const std::optional<quint32> chosen = ChooseColor(m_owner);
    if (!chosen) return;
    const quint32 colour = *chosen;
    EditedTheme.Colours[size_t(ColourTarget)] = QString::number(colour);
    colours[size_t(ColourTarget)] = colour;
    EditedThemeIsCustom = true;
    emit changed();
}

void ThemeModel::CopyColour(int fromPeriod)
{
    const quint32 colour = colours[size_t(fromPeriod)];
    EditedTheme.Colours[size_t(ColourTarget)] = QString::number(colour);
    colours[size_t(ColourTarget)] = colour;
    EditedThemeIsCustom = true;
    emit changed();
}

void ThemeModel::Save(Trap &trap)
{
    bool saved = false;
    trap([&] {
        if (EditedThemeIsCustom) {
            SaveCustomTheme(EditedTheme, AppPaths::WriteTarget(CustomThemeLiteral));
            saved = true;
            return;
        }
        // A pack that failed to load (moved, mistyped) is kept out of the
        // store: every later start would fail on it again.
        const QString pack = EditedTheme.Folder + u'/' + EditedTheme.FileName;
        if (!QFileInfo(ThemeFilePath(pack)).isFile()) return;
        settings().set(Keys::CurrentTheme, pack);
        saved = true;
    });
    trap([&] {
        // A custom theme that did not reach Theme.dat is shown until the
        // program ends, but does not become the stored choice: the next start
        // shows the theme saved last, not an old Theme.dat.
        if (!saved) return;
        settings().set(Keys::CustomTheme, EditedThemeIsCustom);
    });
    trap([&] {
        FillThemeSlots(EditedTheme, trap.context());
        // Shown now, stored or not: the clock need not load it again.
        Theme().FromCustom = EditedThemeIsCustom;
        Theme().FromPack = EditedTheme.Folder + u'/' + EditedTheme.FileName;
    });
}
