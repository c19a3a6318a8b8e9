// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"

#include <QBrush>
#include <QFont>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class SettingsModel;

// The photo page: photo resolution, photo mode and, in Time Lapse mode, the interval, a view of
// record (1,1) as the settings model holds it.
class PhotoPage : public QWidget {
public:
    PhotoPage(SettingsModel& model, QWidget* parent);

    const platform::Form& TheForm() const { return form; }
    void RefreshTexts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowValues();
    void ShowInterval();

    SettingsModel& model;
    QBrush background;
    platform::Form form;
    QButtonGroup* resolutionRow;
    QButtonGroup* modeRow;
    QComboBox* intervalList;
};
