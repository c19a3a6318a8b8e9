// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ui/Dialog.h"
#include "widgets/SkinnedButton.h"

#include <memory>

class GeneralPage;
class PhotoPage;
class VideoPage;
class SettingsModel;

// The settings host: the dark tab strip (Photo, Video, General, Reset ALL) over the three
// settings pages, of which one is shown. The pages are views of the one settings model.
class SettingsHost : public platform::Dialog {
public:
    explicit SettingsHost(SettingsModel& model);
    ~SettingsHost() override;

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
    SkinnedButton photoTab, videoTab, generalTab, resetAllButton;
    std::unique_ptr<PhotoPage> photoPage;
    std::unique_ptr<VideoPage> videoPage;
    std::unique_ptr<GeneralPage> generalPage;
    int currentTab = 0;
};
