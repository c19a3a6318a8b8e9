// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/SkinnedButton.h"

#include <initializer_list>
#include <utility>

// Marks one option button of a row: framed under the pointer (or always framed as pressed), the
// chosen face when its value is the held one, else the plain face.
void MarkOption(SkinnedButton& button, bool chosen, bool framedAsPressed = false);

// Marks every button of a row against the held value; a value no button has marks none.
void MarkRow(std::initializer_list<std::pair<SkinnedButton*, int>> row, int heldValue);

// A plain skinned push button: framed under the pointer, plain face.
void SkinPushButton(SkinnedButton& button);
