#include "pages/CGeneralDlg.h"

#include "app/CVORN_UIDlg.h"
#include "app/TransportDlg.h"
#include "config/CFileClass.h"
#include "config/RecordOperations.h"
#include "i18n/LanguageFiles.h"
#include "i18n/LanguageNumbers.h"
#include "i18n/TextLookup.h"
#include "pages/CDateTimeSet.h"
#include "pages/OptionButtons.h"
#include "pages/ProgramWindows.h"
#include "pages/ResetAllDlg.h"
#include "platform/ui/Fonts.h"
#include "widgets/AccessibleControls.h"
#include "widgets/PageSkin.h"

#include <QComboBox>

CGeneralDlg* theGeneralPage = nullptr;

namespace {
constexpr int languageListId = 1100;
constexpr int autoFrequencyId = 1027;
constexpr int chosenImage = 194;
} // namespace

CGeneralDlg::CGeneralDlg(CFileClass* fileStore) : Dialog(140), store(fileStore) {
    MapCommand(1064, [this] { Choose(settings.tvType, 1, &CGeneralDlg::ApplyTvType); });
    MapCommand(1065, [this] { Choose(settings.tvType, 2, &CGeneralDlg::ApplyTvType); });
    MapCommand(autoFrequencyId,
               [this] { Choose(settings.frequency, 3, &CGeneralDlg::ApplyFrequency); });
    MapCommand(1068, [this] { Choose(settings.autoPowerOff, 3, &CGeneralDlg::ApplyAutoPowerOff); });
    MapCommand(1069, [this] { Choose(settings.autoPowerOff, 1, &CGeneralDlg::ApplyAutoPowerOff); });
    MapCommand(1070, [this] { Choose(settings.autoPowerOff, 2, &CGeneralDlg::ApplyAutoPowerOff); });
    MapCommand(1075, [this] { Choose(settings.autoRotation, 1, &CGeneralDlg::ApplyAutoRotation); });
    MapCommand(1076, [this] { Choose(settings.autoRotation, 2, &CGeneralDlg::ApplyAutoRotation); });
    MapCommand(1073, [this] { OpenDateTimeDialog(); });
    MapCommand(1074, [this] { RequestCardFormat(); });
    MapNotification(platform::WM_COMMAND, languageListId, platform::CBN_SELCHANGE, [this] {
        theMainWindow->ChangeLanguage(LanguageList()->currentText().toStdString());
    });
}

void CGeneralDlg::DoDataExchange() {
    BindControl(1064, pal);
    BindControl(1065, ntsc);
    BindControl(1066, frequency50Hz);
    BindControl(1067, frequency60Hz);
    BindControl(autoFrequencyId, frequencyAuto);
    BindControl(1068, powerOffNever);
    BindControl(1069, powerOffAfter1);
    BindControl(1070, powerOffAfter3);
    BindControl(1075, rotationOff);
    BindControl(1076, rotationOn);
    BindControl(1073, setClock);
    BindControl(1074, formatOk);
    // The list's items come with the template.
    for (const std::string_view name : LanguageNumbers)
        LanguageList()->addItem(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

QComboBox* CGeneralDlg::LanguageList() const {
    return static_cast<QComboBox*>(GetDlgItem(languageListId));
}

bool CGeneralDlg::OnInitDialog() {
    theGeneralPage = this;
    background = PatternBrush(366);
    labelFont = LabelFont();
    SetRowHeading(*GetDlgItem(1089), {&pal, &ntsc});
    SetRowHeading(*GetDlgItem(1090), {LanguageList()});
    SetRowHeading(*GetDlgItem(1091), {&powerOffNever, &powerOffAfter1, &powerOffAfter3});
    SetRowHeading(*GetDlgItem(1095), {&rotationOff, &rotationOn});
    SetRowHeading(*GetDlgItem(1093), {&setClock});
    SetRowHeading(*GetDlgItem(1094), {&formatOk});
    ReadClock(*store, settings, clock, clock);
    ApplyTvType();
    ApplyFrequency();
    ApplyAutoPowerOff();
    ApplyAutoRotation();
    SkinPushButton(setClock);
    SkinPushButton(formatOk);
    const std::string language = SelectLanguageItem();
    InitLanguage(language);
    platform::useLanguageFaces(language);
    RefreshTexts();
    return true;
}

void CGeneralDlg::Choose(std::int32_t& member, int value, void (CGeneralDlg::*apply)()) {
    if (member == value)
        return;
    member = value;
    (this->*apply)();
}

void CGeneralDlg::StoreGeneralRecord() {
    WriteClockRecord(settings, *store);
}

void CGeneralDlg::ApplyTvType() {
    MarkRow({{&pal, 1}, {&ntsc, 2}}, settings.tvType);
    StoreGeneralRecord();
}

void CGeneralDlg::ApplyFrequency() {
    MarkRow({{&frequency50Hz, 1}, {&frequency60Hz, 2}}, settings.frequency);
    const int image = settings.frequency == 3 ? chosenImage : buttonImage;
    frequencyAuto.SetImagesById(image, image);
    frequencyAuto.SizeToImage();
    StoreGeneralRecord();
}

void CGeneralDlg::ApplyAutoPowerOff() {
    MarkRow({{&powerOffAfter1, 1}, {&powerOffAfter3, 2}, {&powerOffNever, 3}},
            settings.autoPowerOff);
    StoreGeneralRecord();
}

void CGeneralDlg::ApplyAutoRotation() {
    // Only the chosen rotation button carries its text, framed as pressed.
    const auto showChosen = [](CButtonST& button, const std::string& text) {
        platform::SetWindowText(&button, text);
        MarkOption(button, true, true);
    };
    const auto showBlank = [](CButtonST& button) {
        platform::SetWindowText(&button, {});
        MarkOption(button, false);
    };
    if (settings.autoRotation == 1) {
        showChosen(rotationOff, LoadText("IDC_ROTATION_OFF"));
        showBlank(rotationOn);
    } else if (settings.autoRotation == 2) {
        showBlank(rotationOff);
        showChosen(rotationOn, LoadText("IDC_ROTATION_ON"));
    }
    StoreGeneralRecord();
}

std::string CGeneralDlg::SelectLanguageItem() {
    // One rule for every reader: a number outside 1 to 9 selects nothing and shows English.
    const int number = settings.languageNumber;
    const bool known = number >= 1 && number <= static_cast<int>(LanguageNumbers.size());
    languageIndex = known ? number - 1 : -1;
    LanguageList()->setCurrentIndex(languageIndex);
    return std::string(LanguageNameForNumber(number));
}

void CGeneralDlg::ShowStoredValues() {
    try {
        ReadClock(*store, settings, clock, clock);
    } catch (const platform::TimeConversionError&) {
        // The general fields are read before the clock; only they are shown here.
    }
    ApplyTvType();
    ApplyFrequency();
    ApplyAutoPowerOff();
    ApplyAutoRotation();
}

void CGeneralDlg::RefreshTexts() {
    const std::pair<int, const char*> texts[] = {{1089, "IDC_TV_TYPE"},
                                                 {1064, "IDC_PAL"},
                                                 {1065, "IDC_NTSC"},
                                                 {1090, "IDC_FREQUENCY"},
                                                 {1091, "IDC_AUTO_POWER_OFF"},
                                                 {1068, "IDC_OFF"},
                                                 {1069, "IDC_1"},
                                                 {1070, "IDC_3"},
                                                 {1095, "IDC_AUTO_ROTATION"},
                                                 {1075, "IDC_ROTATION_OFF"},
                                                 {1076, "IDC_ROTATION_ON"},
                                                 {1094, "IDC_FORMAT"},
                                                 {1074, "IDC_OK"},
                                                 {1093, "IDC_DATE_TIME"},
                                                 {1073, "IDC_CHANGE"}};
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, LoadText(key));
    // Named even while their caption is hidden (only the chosen one shows it).
    rotationOff.setAccessibleName(QString::fromStdString(LoadText("IDC_ROTATION_OFF")));
    rotationOn.setAccessibleName(QString::fromStdString(LoadText("IDC_ROTATION_ON")));
    LanguageList()->setAccessibleName(QString::fromStdString(LoadText("IDC_FREQUENCY")));
    LanguageList()->setAccessibleDescription(LanguageList()->accessibleName());
    ApplyTvType();
}

void CGeneralDlg::OpenDateTimeDialog() {
    // The veil is made but stays hidden here: the dialog opens over the undimmed window.
    TransportDlg veil;
    veil.Create();
    veil.hide();
    CDateTimeSet dialog(store);
    dialog.DoModal();
    veil.DestroyWindow();
}

void CGeneralDlg::RequestCardFormat() {
    TransportDlg veil;
    veil.Create();
    veil.show();
    ResetAllDlg question(&formatConfirmed, ResetAllDlg::FormatCard);
    question.DoModal();
    veil.DestroyWindow();
    if (formatConfirmed == 1)
        WriteFormatRecord(*store);
}

platform::ControlColors CGeneralDlg::OnCtlColor(QWidget* control) {
    if (control == this) {
        platform::ControlColors colors = Dialog::OnCtlColor(control);
        colors.brush = background;
        return colors;
    }
    switch (platform::ControlId(control)) {
    case 1089:
    case 1090:
    case 1091:
    case 1093:
    case 1094:
    case 1095:
        return WhiteLabelColors(background, labelFont);
    default:
        ApplySimpleLabelStyle(*this, {1089, 1091, 1093, 1094, 1095});
        return Dialog::OnCtlColor(control);
    }
}
