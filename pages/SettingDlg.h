// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/CButtonST.h"

#include <memory>

class CFileClass;
class CGeneralDlg;
class CPhoteResDlg;
class CVideoResDlg;

// The settings host: the dark tab strip (Photo, Video, General, Reset ALL) over the three
// settings pages, of which one is shown. The pages share the host's store.
class SettingDlg : public platform::Dialog {
public:
    explicit SettingDlg(std::shared_ptr<CFileClass> store);
    ~SettingDlg() override;

    void ShowTab(int tab);
    void RefreshTexts();
    // Shows every page's record as the store holds it again.
    void ShowStoredValues();
    void ReloadAfterReset();

    CFileClass& Store() const { return *store; }

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void ChooseTab(int tab);
    void ResetAll();

    std::shared_ptr<CFileClass> store;
    QBrush background;
    QFont tabFont;
    CButtonST photoTab, videoTab, generalTab, resetAllButton;
    std::unique_ptr<CPhoteResDlg> photoPage;
    std::unique_ptr<CVideoResDlg> videoPage;
    std::unique_ptr<CGeneralDlg> generalPage;
    int currentTab = 0;
    int resetConfirmed = 0;
};
