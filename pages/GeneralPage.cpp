// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/GeneralPage.h"

#include "i18n/LanguageFiles.h"
#include "i18n/LanguageNumbers.h"
#include "pages/DateTimeDialog.h"
#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "platform/MessageBox.h"
#include "platform/ui/Fonts.h"
#include "resources/Artwork.h"
#include "resources/dialogs/GeneralPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/PlainButton.h"
#include "widgets/Veil.h"

#include <QButtonGroup>
#include <QComboBox>

namespace {
constexpr int autoFrequency = 3;

QWidget* OwnButton(const platform::ControlTemplate& control, QWidget* page) {
    // Auto is a plain button; every other push button is skinned.
    if (control.id == dialogs::GeneralPage::FrequencyAuto)
        return new PlainButton(page);
    return SkinnedControlFor(control, page);
}
} // namespace

GeneralPage::GeneralPage(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::PageTile)),
      form(*this, dialogs::GeneralPage::Template,
           [this](const platform::ControlTemplate& control) { return OwnButton(control, this); }) {
    form.Place(parent);
    tvTypeRow =
        &MakeOptionRow(*this, model, Setting::TvType, {{&Button("Pal"), 1}, {&Button("Ntsc"), 2}});
    frequencyAuto = form.ControlAs<PlainButton>("FrequencyAuto");
    MakeOptionRow(*this, model, Setting::Frequency, {{frequencyAuto, autoFrequency}});
    autoPowerOffRow = &MakeOptionRow(*this, model, Setting::AutoPowerOff,
                                     {{&Button("PowerOffAfter1"), 1},
                                      {&Button("PowerOffAfter3"), 2},
                                      {&Button("PowerOffNever"), 3}});
    MakeOptionRow(*this, model, Setting::AutoRotation,
                  {{&Button("RotationOff"), 1}, {&Button("RotationOn"), 2}});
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
    connect(&model, &SettingsModel::generalChanged, this, [this] { ShowValues(); });

    GivePageLook(form, background, LabelFont());
    LinkRowHeadings(form);
    // A clock no time value can hold ends the set-up here: the page shows the placeholder texts
    // and marks nothing until the window's texts and the model's next change reach it.
    if (!model.HasClock()) {
        platform::showMessageBox("Encountered an improper argument.", platform::applicationName);
        return;
    }
    ShowValues();
    SkinPushButton(Button("SetClock"));
    SkinPushButton(Button("FormatOk"));
    const std::string language = SelectLanguageItem();
    // At start the language is chosen already, from the settings file; only another is chosen.
    if (language != CurrentLanguageName())
        InitLanguage(language);
    platform::useLanguageFaces(language);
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
    MarkRow(*tvTypeRow, model.General().tvType);
}

void GeneralPage::ShowFrequency() {
    const int frequency = model.General().frequency;
    // Only Auto takes a click; 50 and 60 Hz just show the held value.
    MarkRow({{&Button("Frequency50Hz"), 1}, {&Button("Frequency60Hz"), 2}}, frequency);
    const int image = frequency == autoFrequency ? Bitmaps::ChosenButtonSize : Bitmaps::ButtonSize;
    frequencyAuto->SetImagesById(image, image);
    frequencyAuto->SizeToImage();
}

void GeneralPage::ShowAutoPowerOff() {
    MarkRow(*autoPowerOffRow, model.General().autoPowerOff);
}

void GeneralPage::ShowAutoRotation() {
    // Only the chosen rotation button carries its text, framed as pressed.
    const auto showChosen = [](SkinnedButton& button, const std::string& text) {
        platform::SetWindowText(&button, text);
        MarkOption(button, true, true);
    };
    const auto showBlank = [](SkinnedButton& button) {
        platform::SetWindowText(&button, {});
        MarkOption(button, false);
    };
    SkinnedButton& rotationOff = Button("RotationOff");
    SkinnedButton& rotationOn = Button("RotationOn");
    const int rotation = model.General().autoRotation;
    if (rotation == 1) {
        showChosen(rotationOff, ControlText(form, dialogs::GeneralPage::RotationOff));
        showBlank(rotationOn);
    } else if (rotation == 2) {
        showBlank(rotationOff);
        showChosen(rotationOn, ControlText(form, dialogs::GeneralPage::RotationOn));
    }
}

std::string GeneralPage::SelectLanguageItem() {
    languageList->setCurrentIndex(model.LanguageIndex());
    return std::string(LanguageNameForNumber(model.General().languageNumber));
}

void GeneralPage::RefreshTexts() {
    ShowTemplateTexts(form);
    // Named even while their caption is hidden (only the chosen one shows it).
    for (const int rotation : {dialogs::GeneralPage::RotationOff, dialogs::GeneralPage::RotationOn})
        form.ControlNumbered(rotation)->setAccessibleName(
            QString::fromStdString(ControlText(form, rotation)));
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
