// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/SkinnedButton.h"

class QComboBox;
class SettingsModel;

// The photo page: photo resolution, photo mode and, in Time Lapse mode, the interval, a view of
// record (1,1) as the settings model holds it.
class PhotoPage : public platform::Dialog {
public:
    explicit PhotoPage(SettingsModel& model);

    void RefreshTexts();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void ShowValues();
    void ShowInterval();
    QComboBox* IntervalList() const;

    SettingsModel& model;
    QBrush background;
    QFont labelFont;
    SkinnedButton resolution16mp, resolution5mp, resolution3mp, resolutionVga;
    SkinnedButton modeSingle, modeBurst, modeTimeLapse;
};
