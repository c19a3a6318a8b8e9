// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/OptionButtons.h"

#include "pages/SettingsModel.h"
#include "resources/Artwork.h"

#include <QButtonGroup>

// Builds rows of option buttons and draws them from a held value. A click in a row from
// MakeOptionRow goes only to the model; the marks change when MarkRow is called with the new
// value. Both forms of MarkRow end in MarkOption, which turns on exactly one of the chosen and
// plain faces.
void MarkOption(SkinnedButton& button, bool chosen, bool framedAsPressed) {
    button.borderOn = true;
    button.raisedBorder = !framedAsPressed;
    button.chosenFace = chosen;
    button.plainFace = !chosen;
    button.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
}

QButtonGroup& MakeOptionRow(QWidget& page, SettingsModel& model, Setting setting,
                            std::initializer_list<std::pair<SkinnedButton*, int>> buttons) {
    // The page is the group's parent and deletes it, so callers must not.
    auto* row = new QButtonGroup(&page);
    // The model holds the chosen value; the buttons only show it.
    row->setExclusive(false);
    for (const auto& [button, value] : buttons)
        row->addButton(button, value);
    QObject::connect(row, &QButtonGroup::idClicked, &model,
                     [&model, setting](int value) { model.Choose(setting, value); });
    return *row;
}

void MarkRow(const QButtonGroup& row, int heldValue) {
    // With ids 1, 2 and 3 and a held value of 2, only the second button gets the chosen face.
    // Buttons of another class are passed over.
    for (QAbstractButton* button : row.buttons())
        if (auto* option = dynamic_cast<SkinnedButton*>(button))
            MarkOption(*option, row.id(button) == heldValue);
}

void MarkRow(std::initializer_list<std::pair<SkinnedButton*, int>> row, int heldValue) {
    for (const auto& [button, value] : row)
        MarkOption(*button, value == heldValue);
}

void SkinPushButton(SkinnedButton& button) {
    // Unlike MarkOption, this leaves the two face flags as they are.
    button.borderOn = true;
    button.raisedBorder = true;
    button.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
}
