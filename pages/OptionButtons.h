// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "widgets/SkinnedButton.h"

#include <functional>
#include <string_view>

class QButtonGroup;
class QComboBox;
class SettingsModel;
struct SettingKey;
namespace platform {
class Form;
}

// Marks one option button of a row: framed under the pointer (or always framed as pressed), the
// chosen face when its value is the held one, else the plain face.
void MarkOption(SkinnedButton& button, bool chosen, bool framedAsPressed = false);

// The option row of the catalogue's setting `key`, made from its catalogue row: a button for
// each of its values whose control the form has, with the value's number as its id. A click
// chooses that value in the model, unless the catalogue says the control only shows it.
QButtonGroup& MakeOptionRow(const platform::Form& form, SettingsModel& model, std::string_view key);

// The setting whose option row `row` is.
const SettingKey& SettingOfRow(const QButtonGroup& row);

// Marks every button of a row against the model's value of its setting (Reset All's state as the
// value it stands for): `mark` gets each button and whether its value is that one. A value no
// button has marks none.
using MarkButton = std::function<void(SkinnedButton& button, bool chosen)>;
void MarkRow(
    const QButtonGroup& row, const SettingsModel& model,
    const MarkButton& mark = [](SkinnedButton& button, bool chosen) {
        MarkOption(button, chosen);
    });

// Fills a drop-down list with the values of the catalogue's setting `key`, each item carrying its
// number; choosing an item chooses that value in the model.
void MakeOptionList(QComboBox& list, SettingsModel& model, std::string_view key);
// The list's items again, in the current language (a value's text key, else its label).
void FillOptionList(QComboBox& list, std::string_view key);
// Selects the item of the model's value of the setting; none for a value the list lacks.
void ShowOptionList(QComboBox& list, const SettingsModel& model, std::string_view key);

// A plain skinned push button: framed under the pointer, plain face.
void SkinPushButton(SkinnedButton& button);
