// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SettingsHost.h"

#include "pages/GeneralPage.h"
#include "pages/PhotoPage.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "pages/VideoPage.h"
#include "platform/MessageBox.h"
#include "resources/Artwork.h"
#include "resources/dialogs/SettingsHost.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/Veil.h"

namespace {
constexpr int generalTabIndex = 2;

const QColor chosenTabColor(0, 157, 201);
const QColor otherTabColor(89, 86, 75);
} // namespace

SettingsHost::SettingsHost(SettingsModel& settings)
    : Dialog(dialogs::SettingsHost::Number), model(settings) {
    MapCommand(dialogs::SettingsHost::PhotoTab, [this] { ChooseTab(0); });
    MapCommand(dialogs::SettingsHost::VideoTab, [this] { ChooseTab(1); });
    MapCommand(dialogs::SettingsHost::GeneralTab, [this] { ChooseTab(generalTabIndex); });
    MapCommand(dialogs::SettingsHost::ResetAll, [this] { ResetAll(); });
}

SettingsHost::~SettingsHost() = default;

void SettingsHost::DoDataExchange() {
    BindControl(dialogs::SettingsHost::PhotoTab, photoTab);
    BindControl(dialogs::SettingsHost::VideoTab, videoTab);
    BindControl(dialogs::SettingsHost::GeneralTab, generalTab);
    BindControl(dialogs::SettingsHost::ResetAll, resetAllButton);
}

bool SettingsHost::OnInitDialog() {
    background = PatternBrush(Bitmaps::TabStripTile);
    tabFont = TabFont();

    photoPage = std::make_unique<PhotoPage>(model, this);
    videoPage = std::make_unique<VideoPage>(model, this);
    generalPage = std::make_unique<GeneralPage>(model, this);
    // The strip stays above the pages, which start under it.
    for (QWidget* control : Controls())
        control->raise();
    // The separators' pictures reach into the tabs beside them; the captions stay in front.
    for (SkinnedButton* tab : {&photoTab, &videoTab, &generalTab})
        tab->raise();

    for (SkinnedButton* tab : {&photoTab, &videoTab, &generalTab}) {
        tab->UseParentBackground(true);
        // No face: a tab shows its caption only.
        tab->plainFace = false;
        tab->raisedBorder = true;
        tab->borderOn = true;
        tab->SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
    }
    currentTab = generalTabIndex;
    ShowTab(generalTabIndex);

    resetAllButton.raisedBorder = true;
    resetAllButton.borderOn = true;
    resetAllButton.SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
    RefreshTexts();
    return true;
}

void SettingsHost::ChooseTab(int tab) {
    if (currentTab == tab)
        return;
    currentTab = tab;
    ShowTab(tab);
}

void SettingsHost::ShowTab(int tab) {
    if (tab < 0 || tab > 2) {
        platform::showMessageBox("Error, wrong UI status ", platform::applicationName);
        for (QWidget* page :
             std::initializer_list<QWidget*>{photoPage.get(), videoPage.get(), generalPage.get()})
            page->hide();
        return;
    }
    SkinnedButton* tabs[] = {&photoTab, &videoTab, &generalTab};
    for (int i = 0; i < 3; ++i) {
        SkinnedButton& button = *tabs[i];
        const QColor& color = i == tab ? chosenTabColor : otherTabColor;
        button.SetStateColor(SkinnedButton::TextColor::Away, color);
        button.SetStateColor(SkinnedButton::TextColor::Over, color);
        button.SetStateColor(SkinnedButton::TextColor::Focus, color);
        button.selectedTab = i == tab;
    }
    photoPage->setVisible(tab == 0);
    videoPage->setVisible(tab == 1);
    generalPage->setVisible(tab == generalTabIndex);
}

void SettingsHost::ResetAll() {
    Veil veil;
    veil.Create();
    veil.show();
    ResetQuestion question(ResetQuestion::ResetSettings, [this] { return model.ResetAll(); });
    question.DoModal();
    veil.DestroyWindow();
}

void SettingsHost::RefreshTexts() {
    ShowTemplateTexts(TheForm());
    photoPage->RefreshTexts();
    videoPage->RefreshTexts();
    generalPage->RefreshTexts();
    for (QWidget* page :
         std::initializer_list<QWidget*>{photoPage.get(), videoPage.get(), generalPage.get()})
        page->update();
}

platform::ControlColors SettingsHost::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    if (RoleOf(TheForm(), control) == platform::ControlRole::Tab) {
        colors.transparentText = true;
        colors.font = tabFont;
    }
    return colors;
}
