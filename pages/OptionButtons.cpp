// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/OptionButtons.h"

#include "config/SettingCatalogue.h"
#include "i18n/TextLookup.h"
#include "pages/SettingsModel.h"
#include "platform/forms/Form.h"
#include "resources/Artwork.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QVariant>

#include <algorithm>

namespace {

// The row's setting rides on the group itself, so that marking needs nothing else.
constexpr const char* settingProperty = "settingKey";

// `key` must be in the catalogue; the assertion checks this only in builds that keep assertions.
// Click handlers hold on to the returned reference, so the entry has to outlive them.
const SettingKey& Setting(std::string_view key) {
    const SettingKey* setting = FindAnySettingKey(key);
    Q_ASSERT(setting);
    return *setting;
}

int ShownValue(const SettingsModel& model, const SettingKey& setting) {
    return ShownNumber(setting, model.Value(setting.key));
}

} // namespace

// The two face flags are always opposites; the frame is set apart from them, so a chosen button
// can still look raised.
void MarkOption(SkinnedButton& button, bool chosen, bool framedAsPressed) {
    button.borderOn = true;
    button.raisedBorder = !framedAsPressed;
    button.chosenFace = chosen;
    button.plainFace = !chosen;
    button.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
}

QButtonGroup& MakeOptionRow(const platform::Form& form, SettingsModel& model,
                            std::string_view key) {
    const SettingKey& setting = Setting(key);
    auto* row = new QButtonGroup(&form.Window());
    row->setProperty(settingProperty,
                     QByteArray(setting.key.data(), static_cast<qsizetype>(setting.key.size())));
    // The model holds the chosen value; the buttons only show it.
    row->setExclusive(false);
    // Each button's id is its value's number, which both the click handler and MarkRow rely on. A
    // value without a button in this form is passed over.
    for (const SettingValue& value : setting.values)
        if (auto* button = form.ControlAs<SkinnedButton>(value.control))
            row->addButton(button, value.number);
    QObject::connect(row, &QButtonGroup::idClicked, &model, [&model, &setting](int number) {
        // A value marked as shown only can be displayed but not picked, so its click leaves the
        // model alone.
        const auto value = std::ranges::find(setting.values, number, &SettingValue::number);
        if (value != setting.values.end() && !value->shownOnly)
            model.Choose(setting.key, number);
    });
    return *row;
}

const SettingKey& SettingOfRow(const QButtonGroup& row) {
    return Setting(row.property(settingProperty).toByteArray().toStdString());
}

// If no button has the held number, all of them are marked as not chosen.
void MarkRow(const QButtonGroup& row, const SettingsModel& model, const MarkButton& mark) {
    const int held = ShownValue(model, SettingOfRow(row));
    for (QAbstractButton* button : row.buttons())
        if (auto* option = dynamic_cast<SkinnedButton*>(button))
            mark(*option, row.id(button) == held);
}

void MakeOptionList(QComboBox& list, SettingsModel& model, std::string_view key) {
    const SettingKey& setting = Setting(key);
    FillOptionList(list, key);
    // QComboBox sends activated only for the user's choice, so ShowOptionList doesn't write back
    // to the model.
    QObject::connect(&list, &QComboBox::activated, &model, [&model, &list, &setting](int index) {
        model.Choose(setting.key, list.itemData(index).toInt());
    });
}

// Can be called again after a language change without a second connection; the selection is lost,
// so ShowOptionList has to follow.
void FillOptionList(QComboBox& list, std::string_view key) {
    list.clear();
    for (const SettingValue& value : Setting(key).values) {
        const std::string text =
            value.textKey.empty() ? std::string(value.label) : LoadText(value.textKey);
        list.addItem(QString::fromStdString(text), value.number);
    }
}

void ShowOptionList(QComboBox& list, const SettingsModel& model, std::string_view key) {
    // A value not in the list gives index -1, which clears the selection.
    list.setCurrentIndex(list.findData(ShownValue(model, Setting(key))));
}

void SkinPushButton(SkinnedButton& button) {
    button.borderOn = true;
    button.raisedBorder = true;
    button.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
}
