// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/OptionButtons.h"
#include "resources/Artwork.h"

void MarkOption(SkinnedButton& button, bool chosen, bool framedAsPressed) {
    button.borderOn = true;
    button.raisedBorder = !framedAsPressed;
    button.chosenFace = chosen;
    button.plainFace = !chosen;
    button.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
}

void MarkRow(std::initializer_list<std::pair<SkinnedButton*, int>> row, int heldValue) {
    for (const auto& [button, value] : row)
        MarkOption(*button, value == heldValue);
}

void SkinPushButton(SkinnedButton& button) {
    button.borderOn = true;
    button.raisedBorder = true;
    button.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
}
