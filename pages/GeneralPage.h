// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"

#include <QBrush>
#include <QWidget>

#include <string>

class QButtonGroup;
class QComboBox;
class SettingsModel;
class SkinnedButton;

// The general page: TV type, auto power off and auto rotation, the camera's menu language and
// the doors to the clock dialog and the card format, a view of record (1,3) as the settings
// model holds it.
class GeneralPage : public QWidget {
public:
    GeneralPage(SettingsModel& model, QWidget* parent);

    const platform::Form& TheForm() const { return form; }
    void RefreshTexts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SkinnedButton& Button(std::string_view name) const;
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

    SettingsModel& model;
    QBrush background;
    platform::Form form;
    QButtonGroup* tvTypeRow;
    QButtonGroup* frequencyRow;
    QButtonGroup* autoPowerOffRow;
    QButtonGroup* autoRotationRow;
    QComboBox* languageList;
};
