// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SettingDlg.h"

#include "pages/CGeneralDlg.h"
#include "pages/CPhoteResDlg.h"
#include "pages/CVideoResDlg.h"
#include "pages/ResetAllDlg.h"
#include "pages/SettingsModel.h"
#include "platform/MessageBox.h"
#include "resources/Artwork.h"
#include "resources/dialogs/SettingsHost.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/TransportDlg.h"

namespace {
// Tabs are numbered in strip order, Photo 0, Video 1 and General 2; ShowTab's array and its
// visibility tests depend on that order.
constexpr int generalTabIndex = 2;

const QColor chosenTabColor(0, 157, 201);
const QColor otherTabColor(89, 86, 75);
} // namespace

// Only the commands are mapped here. The pages do not exist until OnInitDialog, so ShowTab and
// RefreshTexts must not be called before it has run.
SettingDlg::SettingDlg(SettingsModel& settings) : Dialog(SettingsHost::Number), model(settings) {
    MapCommand(SettingsHost::PhotoTab, [this] { ChooseTab(0); });
    MapCommand(SettingsHost::VideoTab, [this] { ChooseTab(1); });
    MapCommand(SettingsHost::GeneralTab, [this] { ChooseTab(generalTabIndex); });
    MapCommand(SettingsHost::ResetAll, [this] { ResetAll(); });
}

// Defined here because the header only forward-declares the page classes, and unique_ptr needs the
// complete types to delete them.
SettingDlg::~SettingDlg() = default;

void SettingDlg::DoDataExchange() {
    BindControl(SettingsHost::PhotoTab, photoTab);
    BindControl(SettingsHost::VideoTab, videoTab);
    BindControl(SettingsHost::GeneralTab, generalTab);
    BindControl(SettingsHost::ResetAll, resetAllButton);
}

// The order matters: the pages are created before the strip is raised over them, and both ShowTab
// and RefreshTexts use the three page pointers without a check.
bool SettingDlg::OnInitDialog() {
    background = PatternBrush(Bitmaps::TabStripTile);
    tabFont = TabFont();

    // The pages receive the same model, which the dialog holds by reference, so the model must
    // outlive them all.
    photoPage = std::make_unique<CPhoteResDlg>(model);
    videoPage = std::make_unique<CVideoResDlg>(model);
    generalPage = std::make_unique<CGeneralDlg>(model);
    photoPage->Create(this);
    videoPage->Create(this);
    generalPage->Create(this);
    // The strip stays above the pages, which start under it.
    for (QWidget* control : Controls())
        control->raise();
    // The separators' pictures reach into the tabs beside them; the captions stay in front.
    for (CButtonST* tab : {&photoTab, &videoTab, &generalTab})
        tab->raise();

    for (CButtonST* tab : {&photoTab, &videoTab, &generalTab}) {
        tab->UseParentBackground(true);
        // No face: a tab shows its caption only.
        tab->plainFace = false;
        tab->raisedBorder = true;
        tab->borderOn = true;
        tab->SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
    }
    // ShowTab does not record the tab it shows, so the member is set beside the call. Otherwise it
    // would still say 0, and ChooseTab would ignore the first click on Photo.
    currentTab = generalTabIndex;
    ShowTab(generalTabIndex);

    resetAllButton.raisedBorder = true;
    resetAllButton.borderOn = true;
    resetAllButton.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
    RefreshTexts();
    return true;
}

// A click on the tab already chosen ends here, without recoloring the strip or touching the pages.
void SettingDlg::ChooseTab(int tab) {
    if (currentTab == tab)
        return;
    currentTab = tab;
    ShowTab(tab);
}

void SettingDlg::ShowTab(int tab) {
    // An index outside 0 to 2 is reported and leaves no page visible. Returning here also keeps it
    // away from the loop, so the tabs keep their earlier colors.
    if (tab < 0 || tab > 2) {
        platform::showMessageBox("Error, wrong UI status ", platform::applicationName);
        for (QWidget* page :
             std::initializer_list<QWidget*>{photoPage.get(), videoPage.get(), generalPage.get()})
            page->hide();
        return;
    }
    CButtonST* tabs[] = {&photoTab, &videoTab, &generalTab};
    for (int i = 0; i < 3; ++i) {
        CButtonST& button = *tabs[i];
        // The same color goes to all three states, so pointing at a tab or focusing it does not
        // change its caption. With tab 1, Video gets the chosen color and the other two get the
        // plain one.
        const QColor& color = i == tab ? chosenTabColor : otherTabColor;
        button.SetStateColor(CButtonST::TextColor::Away, color);
        button.SetStateColor(CButtonST::TextColor::Over, color);
        button.SetStateColor(CButtonST::TextColor::Focus, color);
        button.selectedTab = i == tab;
    }
    photoPage->setVisible(tab == 0);
    videoPage->setVisible(tab == 1);
    generalPage->setVisible(tab == generalTabIndex);
}

void SettingDlg::ResetAll() {
    // Put up before the question and taken down only after DoModal has returned, so it stays for
    // as long as the question is open.
    TransportDlg veil;
    veil.Create();
    veil.show();
    ResetAllDlg question(ResetAllDlg::ResetSettings, [this] { return model.ResetAll(); });
    question.DoModal();
    veil.DestroyWindow();
}

void SettingDlg::RefreshTexts() {
    ShowTemplateTexts(*this);
    photoPage->RefreshTexts();
    videoPage->RefreshTexts();
    generalPage->RefreshTexts();
    // Hidden pages are included; Qt ignores an update on a hidden widget and paints it when it is
    // next shown.
    for (QWidget* page :
         std::initializer_list<QWidget*>{photoPage.get(), videoPage.get(), generalPage.get()})
        page->update();
}

platform::ControlColors SettingDlg::OnCtlColor(QWidget* control) {
    // The base class supplies the starting colors. Only the dialog surface and the controls in the
    // Tab role are altered, and the Reset ALL button or a separator without that role passes
    // through unchanged.
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    if (RoleOf(*this, control) == platform::ControlRole::Tab) {
        colors.transparentText = true;
        colors.font = tabFont;
    }
    return colors;
}
