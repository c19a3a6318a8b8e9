// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/CGeneralDlg.h"

#include "config/CFileClass.h"
#include "config/RecordOperations.h"
#include "i18n/LanguageFiles.h"
#include "i18n/LanguageNumbers.h"
#include "pages/CDateTimeSet.h"
#include "pages/MainWindowLink.h"
#include "pages/OptionButtons.h"
#include "pages/ProgramWindows.h"
#include "pages/ResetAllDlg.h"
#include "platform/ui/Fonts.h"
#include "resources/Artwork.h"
#include "resources/dialogs/GeneralPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/TransportDlg.h"

#include <QComboBox>

// Shows the camera's general settings and puts each change into the store at once. An option
// button's command goes through Choose, which sets one field of `settings` and calls that row's
// Apply method; this marks the buttons and writes the record. Opening the page and showing stored
// values again run the same Apply methods, so `settings` must be filled from the store before the
// first of them. A language picked in the list is handed to the main window instead, and the clock
// and the card format are reached through dialogs of their own.
CGeneralDlg* theGeneralPage = nullptr;

CGeneralDlg::CGeneralDlg(CFileClass* fileStore) : Dialog(GeneralPage::Number), store(fileStore) {
    using namespace GeneralPage;
    MapCommand(Pal, [this] { Choose(settings.tvType, 1, &CGeneralDlg::ApplyTvType); });
    MapCommand(Ntsc, [this] { Choose(settings.tvType, 2, &CGeneralDlg::ApplyTvType); });
    MapCommand(FrequencyAuto,
               [this] { Choose(settings.frequency, 3, &CGeneralDlg::ApplyFrequency); });
    MapCommand(PowerOffNever,
               [this] { Choose(settings.autoPowerOff, 3, &CGeneralDlg::ApplyAutoPowerOff); });
    MapCommand(PowerOffAfter1,
               [this] { Choose(settings.autoPowerOff, 1, &CGeneralDlg::ApplyAutoPowerOff); });
    MapCommand(PowerOffAfter3,
               [this] { Choose(settings.autoPowerOff, 2, &CGeneralDlg::ApplyAutoPowerOff); });
    MapCommand(RotationOff,
               [this] { Choose(settings.autoRotation, 1, &CGeneralDlg::ApplyAutoRotation); });
    MapCommand(RotationOn,
               [this] { Choose(settings.autoRotation, 2, &CGeneralDlg::ApplyAutoRotation); });
    MapCommand(SetClock, [this] { OpenDateTimeDialog(); });
    MapCommand(FormatOk, [this] { RequestCardFormat(); });
    // The list passes on the name and not its index, and leaves `settings` alone here; without a
    // main window the pick does nothing.
    MapNotification(
        platform::WM_COMMAND, GeneralPage::LanguageList, platform::CBN_SELCHANGE, [this] {
            if (theMainWindow)
                theMainWindow->ChangeLanguage(LanguageList()->currentText().toStdString());
        });
}

CGeneralDlg::~CGeneralDlg() {
    // Cleared only if it still points here: a page opened later may have registered itself
    // already, and its pointer must survive.
    if (theGeneralPage == this)
        theGeneralPage = nullptr;
}

void CGeneralDlg::DoDataExchange() {
    using namespace GeneralPage;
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

QComboBox* CGeneralDlg::LanguageList() const {
    return static_cast<QComboBox*>(GetDlgItem(GeneralPage::LanguageList));
}

bool CGeneralDlg::OnInitDialog() {
    theGeneralPage = this;
    background = PatternBrush(Bitmaps::PageTile);
    labelFont = LabelFont();
    LinkRowHeadings(*this);
    // Has to come before the Apply calls: each of them writes all of `settings` back, so running
    // one first would overwrite the stored record with unread values.
    ReadClock(*store, settings, clock, clock);
    ApplyTvType();
    ApplyFrequency();
    ApplyAutoPowerOff();
    ApplyAutoRotation();
    SkinPushButton(setClock);
    SkinPushButton(formatOk);
    // The order matters: the stored number gives the name, InitLanguage makes that language
    // current, and only then can RefreshTexts fetch the page's texts in it.
    const std::string language = SelectLanguageItem();
    InitLanguage(language);
    platform::useLanguageFaces(language);
    RefreshTexts();
    // The headings draw straight over the page's background; the hidden language label has
    // always kept its own fill.
    std::vector<int> simpleLabels = ControlsWithRole(*this, platform::ControlRole::Heading);
    std::erase(simpleLabels, GeneralPage::LanguageLabel);
    ApplySimpleLabelStyle(*this, simpleLabels);
    return true;
}

// Pressing the option already chosen changes and writes nothing. The member is set before `apply`
// runs, because the Apply methods take no argument and read `settings`: with tvType 1, pressing
// Ntsc sets 2, and ApplyTvType then marks `ntsc` and stores the record.
void CGeneralDlg::Choose(std::int32_t& member, int value, void (CGeneralDlg::*apply)()) {
    if (member == value)
        return;
    member = value;
    (this->*apply)();
}

// Writes the settings as a whole, not just the row that changed, so the other fields must already
// hold what was read from the store.
void CGeneralDlg::StoreGeneralRecord() {
    WriteClockRecord(settings, *store);
}

void CGeneralDlg::ApplyTvType() {
    MarkRow({{&pal, 1}, {&ntsc, 2}}, settings.tvType);
    StoreGeneralRecord();
}

// The automatic choice is 3, a value neither frequency button is paired with, so it is shown by
// the image of `frequencyAuto` instead. The button is resized after the image is set, as its size
// follows from it.
void CGeneralDlg::ApplyFrequency() {
    MarkRow({{&frequency50Hz, 1}, {&frequency60Hz, 2}}, settings.frequency);
    const int image = settings.frequency == 3 ? Bitmaps::ChosenButtonSize : Bitmaps::ButtonSize;
    frequencyAuto.SetImagesById(image, image);
    frequencyAuto.SizeToImage();
    StoreGeneralRecord();
}

// The pairs follow the stored values, not the order on the page: "never" is 3, not 0.
void CGeneralDlg::ApplyAutoPowerOff() {
    MarkRow({{&powerOffAfter1, 1}, {&powerOffAfter3, 2}, {&powerOffNever, 3}},
            settings.autoPowerOff);
    StoreGeneralRecord();
}

// With a value other than 1 or 2 both buttons keep the look they had, and the record is still
// written with that value unchanged.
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
        showChosen(rotationOff, ControlText(*this, GeneralPage::RotationOff));
        showBlank(rotationOn);
    } else if (settings.autoRotation == 2) {
        showBlank(rotationOff);
        showChosen(rotationOn, ControlText(*this, GeneralPage::RotationOn));
    }
    StoreGeneralRecord();
}

// The list index is the camera's number less one: 7 gives index 6 and "Korean". For 0 or 10 the
// index is -1, which clears the list's selection, while the returned name is "English".
std::string CGeneralDlg::SelectLanguageItem() {
    // One rule for every reader: a number outside 1 to 9 selects nothing and shows English.
    const int number = settings.languageNumber;
    const bool known = number >= 1 && number <= static_cast<int>(LanguageNumbers.size());
    languageIndex = known ? number - 1 : -1;
    LanguageList()->setCurrentIndex(languageIndex);
    return std::string(LanguageNameForNumber(number));
}

// The Apply calls also write the values just read back to the store. The language list keeps its
// selection, since SelectLanguageItem isn't called here.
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
    ShowTemplateTexts(*this);
    // Named even while their caption is hidden (only the chosen one shows it).
    rotationOff.setAccessibleName(
        QString::fromStdString(ControlText(*this, GeneralPage::RotationOff)));
    rotationOn.setAccessibleName(
        QString::fromStdString(ControlText(*this, GeneralPage::RotationOn)));
    LanguageList()->setAccessibleName(
        QString::fromStdString(ControlText(*this, GeneralPage::LanguageLabel)));
    LanguageList()->setAccessibleDescription(LanguageList()->accessibleName());
    ApplyTvType();
}

// DoModal returns only when the dialog has closed, so the veil lives on this stack frame for that
// whole time and is destroyed after it.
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
    // The dialog gets the address of `formatConfirmed` to report its answer through; the member is
    // read once DoModal has returned and the veil is gone, and only 1 leads to the format record
    // being written.
    ResetAllDlg question(&formatConfirmed, ResetAllDlg::FormatCard);
    question.DoModal();
    veil.DestroyWindow();
    if (formatConfirmed == 1)
        WriteFormatRecord(*store);
}

platform::ControlColors CGeneralDlg::OnCtlColor(QWidget* control) {
    if (control == this) {
        // The page keeps the base class's other colours and swaps only the brush, which the
        // headings share so that the tile pattern shows behind them too.
        platform::ControlColors colors = Dialog::OnCtlColor(control);
        colors.brush = background;
        return colors;
    }
    if (RoleOf(*this, control) == platform::ControlRole::Heading)
        return WhiteLabelColors(background, labelFont);
    return Dialog::OnCtlColor(control);
}
