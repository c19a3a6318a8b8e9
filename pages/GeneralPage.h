// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/PlainButton.h"
#include "widgets/SkinnedButton.h"

#include <string>

class QComboBox;
class SettingsModel;

// The general page: TV type, auto power off and auto rotation, the camera's menu language and
// the doors to the clock dialog and the card format, a view of record (1,3) as the settings
// model holds it.
class GeneralPage : public platform::Dialog {
public:
    explicit GeneralPage(SettingsModel& model);

    void RefreshTexts();

protected:
    void DoDataExchange() override;
    bool OnInitDialog() override;
    platform::ControlColors OnCtlColor(QWidget* control) override;

private:
    void ShowValues();
    void ShowTvType();
    void ShowFrequency();
    void ShowAutoPowerOff();
    void ShowAutoRotation();
    // Selects the camera language in the page's list and gives its name (English for any
    // number outside 1 to 9).
    std::string SelectLanguageItem();
    void OpenDateTimeDialog();
    void RequestCardFormat();
    QComboBox* LanguageList() const;

    SettingsModel& model;
    QBrush background;
    QFont labelFont;
    SkinnedButton pal, ntsc, frequency50Hz, frequency60Hz;
    PlainButton frequencyAuto;
    SkinnedButton powerOffNever, powerOffAfter1, powerOffAfter3;
    SkinnedButton rotationOff, rotationOn;
    SkinnedButton setClock, formatOk;
};
