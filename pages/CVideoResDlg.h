// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/CButtonST.h"

class CFileClass;

// The video page: FHD and HD resolution, two independent rows kept in record (1,2).
class CVideoResDlg : public platform::Dialog {
public:
    explicit CVideoResDlg(CFileClass* store);
    ~CVideoResDlg() override;

    void ApplyFhdResolution();
    void ApplyHdResolution();
    void StoreVideoRecord();
    void ReloadFromStore();
    void RefreshTexts();

    int fhdResolution = 0; // 1 1080P, 2 960P
    int hdResolution = 0;  // 1 720P60, 2 720P30

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void ReadRecord();
    void ChooseFhd(int value);
    void ChooseHd(int value);

    CFileClass* store;
    QBrush background;
    QFont labelFont;
    CButtonST fhd1080p, fhd960p, hd720p60, hd720p30;
};
