// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"

#include <QBrush>
#include <QWidget>

class QButtonGroup;
class SettingsModel;

// The video page: FHD and HD resolution, two independent rows, a view of record (1,2) as the
// settings model holds it.
class VideoPage : public QWidget {
public:
    VideoPage(SettingsModel& model, QWidget* parent);

    const platform::Form& TheForm() const { return form; }
    void RefreshTexts();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowValues();

    SettingsModel& model;
    QBrush background;
    platform::Form form;
    QButtonGroup* fullHdRow;
    QButtonGroup* hdRow;
};
