#pragma once
#include "settings/options/OptionsPage.h"

#include <array>

class DigitsBox;
class PictureBox;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class ThemeModel;

// The Theme tab: the four period previews of the theme being edited, the
// pack buttons, each period's picture and text colour, and the pack's
// information. It shows its ThemeModel and passes the user's actions in.
class ThemePage : public OptionsPage
{
    Q_OBJECT
public:
    explicit ThemePage(QWidget *dialog);

    ThemeModel &model() const { return *m_model; }
    void PageLoad(Trap &trap) override;
    void PageSave(Trap &trap) override;
    // The pack at path into the tab; the custom flag stays as it was.
    void LoadPack(const QString &path);
    // The first preview's text: the Clock tab starts from it.
    const DigitsBox *firstPreview() const { return lblPreview[0]; }

    void cmdColor_Click(int period);

    std::array<QWidget *, 4> picCont{};
    std::array<PictureBox *, 4> imgPreview{};
    std::array<DigitsBox *, 4> lblPreview{};
    std::array<QPushButton *, 4> cmdImage{}, cmdColor{};
    std::array<QPushButton *, 3> cmdPackSelect{};
    QLabel *lblPackName = nullptr, *lblPackAuthor = nullptr, *lblPackComments = nullptr;
    QMenu *mnuTextColor = nullptr;
    QAction *mnuColPalette = nullptr;
    std::array<QAction *, 4> mnuTextCol{};

private:
    void show();

    ThemeModel *m_model;
    QWidget *m_dialog;
};
