// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/GeneralPage.h"

#include "i18n/LanguageFiles.h"
#include "i18n/LanguageNumbers.h"
#include "pages/DateTimeDialog.h"
#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "platform/ui/Fonts.h"
#include "resources/Artwork.h"
#include "resources/dialogs/GeneralPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/Veil.h"

#include <QComboBox>

GeneralPage::GeneralPage(SettingsModel& settings)
    : Dialog(dialogs::GeneralPage::Number), model(settings) {
    using namespace dialogs::GeneralPage;
    const auto choose = [this](Setting setting, int value) {
        return [this, setting, value] { model.Choose(setting, value); };
    };
    MapCommand(Pal, choose(Setting::TvType, 1));
    MapCommand(Ntsc, choose(Setting::TvType, 2));
    MapCommand(FrequencyAuto, choose(Setting::Frequency, 3));
    MapCommand(PowerOffNever, choose(Setting::AutoPowerOff, 3));
    MapCommand(PowerOffAfter1, choose(Setting::AutoPowerOff, 1));
    MapCommand(PowerOffAfter3, choose(Setting::AutoPowerOff, 2));
    MapCommand(RotationOff, choose(Setting::AutoRotation, 1));
    MapCommand(RotationOn, choose(Setting::AutoRotation, 2));
    MapCommand(SetClock, [this] { OpenDateTimeDialog(); });
    MapCommand(FormatOk, [this] { RequestCardFormat(); });
    MapNotification(
        platform::WM_COMMAND, dialogs::GeneralPage::LanguageList, platform::CBN_SELCHANGE, [this] {
            if (theMainWindow)
                theMainWindow->ChangeLanguage(LanguageList()->currentText().toStdString());
        });
    QObject::connect(&model, &SettingsModel::generalChanged, this, [this] {
        if (IsCreated())
            ShowValues();
    });
}

void GeneralPage::DoDataExchange() {
    using namespace dialogs::GeneralPage;
    BindControl(Pal, pal);
    BindControl(Ntsc, ntsc);
    BindControl(Frequency50Hz, frequency50Hz);
    BindControl(Frequency60Hz, frequency60Hz);
    BindControl(FrequencyAuto, frequencyAuto);
    BindControl(PowerOffNever, powerOffNever);
    BindControl(PowerOffAfter1, powerOffAfter1);
    BindControl(PowerOffAfter3, powerOffAfter3);
    BindControl(RotationOff, rotationOff);
    BindControl(RotationOn, rotationOn);
    BindControl(SetClock, setClock);
    BindControl(FormatOk, formatOk);
    // The list's items come with the template.
    for (const std::string_view name : LanguageNumbers)
        LanguageList()->addItem(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QComboBox* GeneralPage::LanguageList() const {
    return static_cast<QComboBox*>(GetDlgItem(dialogs::GeneralPage::LanguageList));
}

bool GeneralPage::OnInitDialog() {
    background = PatternBrush(Bitmaps::PageTile);
    labelFont = LabelFont();
    LinkRowHeadings(TheForm());
    // A clock no time value can hold ends the set-up here; the framework reports it.
    model.Clock();
    ShowValues();
    SkinPushButton(setClock);
    SkinPushButton(formatOk);
    const std::string language = SelectLanguageItem();
    InitLanguage(language);
    platform::useLanguageFaces(language);
    RefreshTexts();
    // The headings draw straight over the page's background; the hidden language label has
    // always kept its own fill.
    std::vector<int> simpleLabels = ControlsWithRole(TheForm(), platform::ControlRole::Heading);
    std::erase(simpleLabels, dialogs::GeneralPage::LanguageLabel);
    ApplySimpleLabelStyle(TheForm(), simpleLabels);
    return true;
}

void GeneralPage::ShowValues() {
    ShowTvType();
    ShowFrequency();
    ShowAutoPowerOff();
    ShowAutoRotation();
}

void GeneralPage::ShowTvType() {
    MarkRow({{&pal, 1}, {&ntsc, 2}}, model.General().tvType);
}

void GeneralPage::ShowFrequency() {
    const int frequency = model.General().frequency;
    MarkRow({{&frequency50Hz, 1}, {&frequency60Hz, 2}}, frequency);
    const int image = frequency == 3 ? Bitmaps::ChosenButtonSize : Bitmaps::ButtonSize;
    frequencyAuto.SetImagesById(image, image);
    frequencyAuto.SizeToImage();
}

void GeneralPage::ShowAutoPowerOff() {
    MarkRow({{&powerOffAfter1, 1}, {&powerOffAfter3, 2}, {&powerOffNever, 3}},
            model.General().autoPowerOff);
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
    const int rotation = model.General().autoRotation;
    if (rotation == 1) {
        showChosen(rotationOff, ControlText(TheForm(), dialogs::GeneralPage::RotationOff));
        showBlank(rotationOn);
    } else if (rotation == 2) {
        showBlank(rotationOff);
        showChosen(rotationOn, ControlText(TheForm(), dialogs::GeneralPage::RotationOn));
    }
}

std::string GeneralPage::SelectLanguageItem() {
    LanguageList()->setCurrentIndex(model.LanguageIndex());
    return std::string(LanguageNameForNumber(model.General().languageNumber));
}

void GeneralPage::RefreshTexts() {
    ShowTemplateTexts(TheForm());
    // Named even while their caption is hidden (only the chosen one shows it).
    rotationOff.setAccessibleName(
        QString::fromStdString(ControlText(TheForm(), dialogs::GeneralPage::RotationOff)));
    rotationOn.setAccessibleName(
        QString::fromStdString(ControlText(TheForm(), dialogs::GeneralPage::RotationOn)));
    LanguageList()->setAccessibleName(
        QString::fromStdString(ControlText(TheForm(), dialogs::GeneralPage::LanguageLabel)));
    LanguageList()->setAccessibleDescription(LanguageList()->accessibleName());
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

platform::ControlColors GeneralPage::OnCtlColor(QWidget* control) {
    if (control == this) {
        platform::ControlColors colors = Dialog::OnCtlColor(control);
        colors.brush = background;
        return colors;
    }
    if (RoleOf(TheForm(), control) == platform::ControlRole::Heading)
        return WhiteLabelColors(background, labelFont);
    return Dialog::OnCtlColor(control);
}
