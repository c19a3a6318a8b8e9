// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/GeneralPage.h"

#include "config/SettingCatalogue.h"
#include "i18n/LanguageFiles.h"
#include "i18n/LanguageNumbers.h"
#include "pages/DateTimeDialog.h"
#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "platform/MessageBox.h"
#include "platform/desktop/Fonts.h"
#include "platform/forms/LanguageFaces.h"
#include "resources/Artwork.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/ControlText.h"
#include "widgets/PageSkin.h"
#include "widgets/PlainButton.h"
#include "widgets/Veil.h"

#include <QButtonGroup>
#include <QComboBox>

GeneralPage::GeneralPage(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::PageTile)),
      form(*this, dialogs::GeneralPage::Template, SkinnedControls(*this)) {
    form.Place(parent);
    tvTypeRow = &MakeOptionRow(form, model, "tv-type");
    frequencyRow = &MakeOptionRow(form, model, "frequency");
    autoPowerOffRow = &MakeOptionRow(form, model, "auto-power-off");
    autoRotationRow = &MakeOptionRow(form, model, "auto-rotation");
    connect(&Button("SetClock"), &QAbstractButton::clicked, this, [this] { OpenDateTimeDialog(); });
    connect(&Button("FormatOk"), &QAbstractButton::clicked, this, [this] { RequestCardFormat(); });
    languageList = form.ControlAs<QComboBox>("LanguageList");
    // The list's items come with the page.
    for (const std::string_view name : LanguageNumbers)
        languageList->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    connect(languageList, &QComboBox::activated, this, [this] {
        if (theMainWindow)
            theMainWindow->ChangeLanguage(languageList->currentText().toStdString());
    });
    connect(&model, &SettingsModel::GeneralChanged, this, [this] { ShowValues(); });

    GivePageLook(form, background, LabelFont());
    LinkRowHeadings(form);
    // A clock no time value can hold ends the set-up here: the page shows the placeholder texts
    // and marks nothing until the window's texts and the model's next change reach it.
    if (!model.HasClock()) {
        platform::ShowMessageBox("Encountered an improper argument.", platform::applicationName);
        return;
    }
    ShowValues();
    SkinPushButton(Button("SetClock"));
    SkinPushButton(Button("FormatOk"));
    const std::string language = SelectLanguageItem();
    // At start the language is chosen already, from the settings file; only another is chosen.
    if (language != CurrentLanguageName())
        InitLanguage(model.CameraFolder(), language);
    platform::UseLanguageFaces(language);
    RefreshTexts();
    // The headings draw straight over the page's background; the hidden language label has
    // always kept its own fill.
    std::vector<int> simpleLabels = ControlsWithRole(form, platform::ControlRole::Heading);
    std::erase(simpleLabels, dialogs::GeneralPage::LanguageLabel);
    ApplySimpleLabelStyle(form, simpleLabels);
}

SkinnedButton& GeneralPage::Button(std::string_view name) const {
    return *form.ControlAs<SkinnedButton>(name);
}

void GeneralPage::ShowValues() {
    ShowTvType();
    ShowFrequency();
    ShowAutoPowerOff();
    ShowAutoRotation();
}

void GeneralPage::ShowTvType() {
    MarkRow(*tvTypeRow, model);
}

void GeneralPage::ShowFrequency() {
    // The Auto hover button shows the held value by its picture alone; the buttons beside it by
    // their faces.
    MarkRow(*frequencyRow, model, [](SkinnedButton& button, bool chosen) {
        if (!dynamic_cast<PlainButton*>(&button)) {
            MarkOption(button, chosen);
            return;
        }
        const int image = chosen ? Bitmaps::ChosenButtonSize : Bitmaps::ButtonSize;
        button.SetImagesById(image, image);
        button.SizeToImage();
    });
}

void GeneralPage::ShowAutoPowerOff() {
    MarkRow(*autoPowerOffRow, model);
}

void GeneralPage::ShowAutoRotation() {
    // Only the chosen rotation button carries its text, framed as pressed; a value no button
    // has changes neither.
    const int held = model.Value("auto-rotation");
    if (!autoRotationRow->button(held))
        return;
    for (QAbstractButton* button : autoRotationRow->buttons()) {
        auto& rotation = static_cast<SkinnedButton&>(*button);
        const bool chosen = autoRotationRow->id(button) == held;
        SetWindowText(&rotation, chosen ? ControlText(form, form.Described(button)->id) : "");
        MarkOption(rotation, chosen, chosen);
    }
}

std::string GeneralPage::SelectLanguageItem() {
    languageList->setCurrentIndex(model.LanguageIndex());
    return std::string(LanguageNameForNumber(model.Value(LanguageKey)));
}

void GeneralPage::RefreshTexts() {
    ShowTemplateTexts(form);
    // Named even while their caption is hidden (only the chosen one shows it).
    for (QAbstractButton* rotation : autoRotationRow->buttons())
        rotation->setAccessibleName(
            QString::fromStdString(ControlText(form, form.Described(rotation)->id)));
    languageList->setAccessibleName(
        QString::fromStdString(ControlText(form, dialogs::GeneralPage::LanguageLabel)));
    languageList->setAccessibleDescription(languageList->accessibleName());
    ShowTvType();
}

void GeneralPage::OpenDateTimeDialog() {
    // The veil is made but stays hidden here: the dialog opens over the undimmed window.
    Veil veil;
    DateTimeDialog dialog(model);
    dialog.exec();
}

void GeneralPage::RequestCardFormat() {
    Veil veil;
    veil.show();
    ResetQuestion question(ResetQuestion::FormatCard, [this] { return model.RequestFormat(); });
    question.exec();
}

void GeneralPage::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}
