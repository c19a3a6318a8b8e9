// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/SkinnedButton.h"

#include <initializer_list>
#include <utility>

class QButtonGroup;
class QWidget;
class SettingsModel;
enum class Setting;

// Marks one option button of a row: framed under the pointer (or always framed as pressed), the
// chosen face when its value is the held one, else the plain face.
void MarkOption(SkinnedButton& button, bool chosen, bool framedAsPressed = false);

// A row of option buttons of `page`, each with the camera's number of its value as its id: a
// click chooses that value of `setting` in the model.
QButtonGroup& MakeOptionRow(QWidget& page, SettingsModel& model, Setting setting,
                            std::initializer_list<std::pair<SkinnedButton*, int>> buttons);

// Marks every button of a row against the held value; a value no button has marks none.
void MarkRow(const QButtonGroup& row, int heldValue);
void MarkRow(std::initializer_list<std::pair<SkinnedButton*, int>> row, int heldValue);

// A plain skinned push button: framed under the pointer, plain face.
void SkinPushButton(SkinnedButton& button);
