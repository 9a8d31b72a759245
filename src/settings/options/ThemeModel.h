#pragma once
#include "themes/ThemePack.h"
#include "themes/ThemeSlots.h"

#include <QObject>
#include <QPointF>
#include <array>

class Trap;

// The Theme tab without its window: the theme being edited, the four
// previews it gives (picture and text colour per period, the clock text's
// size and place), the pack's information, and what the tab's buttons and
// menu do to them. owner is what the choosers and boxes belong to.
class ThemeModel : public QObject
{
    Q_OBJECT
public:
    explicit ThemeModel(QObject *owner = nullptr);

    ThemePack EditedTheme;
    bool EditedThemeIsCustom = false;
    int ColourTarget = 0;

    // What the previews show.
    std::array<ThemeImage, 4> pictures{};
    std::array<quint32, 4> colours{}; // 0x00BBGGRR, black at first
    double previewPoints = 21.75;
    QPointF previewAt{7, 5};
    QString nameText() const { return tr("Name: ") + EditedTheme.Name; }
    QString authorText() const { return tr("Author: ") + EditedTheme.Author; }
    QString commentsText() const { return tr("Comments: ") + EditedTheme.Comments; }

    // Opening: the current theme, its previews, then the previews' text from
    // the Clock settings. Under the dialog's trap.
    void Open(Trap &trap);
    // A pack into the tab; the custom flag stays as it is.
    void LoadPack(const QString &path);
    // "Load Theme...", "Default Theme", "Plain Theme".
    void PackSelect(int index);
    // "Set Image..." of a period.
    void SetImage(int period);
    // The colour menu of ColourTarget: "From Palette..." and another period's colour.
    void ColourFromPalette();
    void CopyColour(int fromPeriod);
    // OK's theme part: the custom theme or the current pack, the flag, and
    // the theme into the clock. Under the dialog's trap.
    void Save(Trap &trap);

signals:
    void changed();

private:
    void fill(Trap &trap);
    void loadPackFile(const QString &path, bool custom);

    QObject *m_owner;
};
