// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/SkinnedButton.h"

class SettingsModel;

// The video page: FHD and HD resolution, two independent rows, a view of record (1,2) as the
// settings model holds it.
class VideoPage : public platform::Dialog {
public:
    explicit VideoPage(SettingsModel& model);

    void RefreshTexts();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void ShowValues();

    SettingsModel& model;
    QBrush background;
    QFont labelFont;
    SkinnedButton fhd1080p, fhd960p, hd720p60, hd720p30;
};
