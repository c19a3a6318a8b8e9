// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/CButtonST.h"

#include <memory>

class CGeneralDlg;
class CPhoteResDlg;
class CVideoResDlg;
class SettingsModel;

// The settings host: the dark tab strip (Photo, Video, General, Reset ALL) over the three
// settings pages, of which one is shown. The pages are views of the one settings model.
class SettingDlg : public platform::Dialog {
public:
    explicit SettingDlg(SettingsModel& model);
    ~SettingDlg() override;

    void ShowTab(int tab);
    void RefreshTexts();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void ChooseTab(int tab);
    void ResetAll();

    SettingsModel& model;
    QBrush background;
    QFont tabFont;
    CButtonST photoTab, videoTab, generalTab, resetAllButton;
    std::unique_ptr<CPhoteResDlg> photoPage;
    std::unique_ptr<CVideoResDlg> videoPage;
    std::unique_ptr<CGeneralDlg> generalPage;
    int currentTab = 0;
};
