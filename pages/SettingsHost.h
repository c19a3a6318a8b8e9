// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/WindowMakers.h"

#include <QBrush>
#include <QFont>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class GeneralPage;
class PhotoPage;
class SettingsModel;
class SkinnedButton;
class VideoPage;

// The settings host: the dark tab strip (Photo, Video, General, Reset ALL) over the three
// settings pages, of which one is shown. The pages are views of the one settings model. A page
// is made when its tab is first chosen, so the window opens with the general page only; the
// others are offered by name to whoever addresses windows so (the driver).
class SettingsHost : public QWidget {
public:
    SettingsHost(SettingsModel& model, QWidget* parent);
    ~SettingsHost() override;

    const platform::Form& TheForm() const { return form; }
    // Shows the texts of the current language on the strip and on the pages made so far; a
    // page made later shows them from the start.
    void RefreshTexts();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Tab { Photo, Video, General };

    void ChooseTab(Tab tab);
    void ShowTab(Tab tab);
    // The page of `tab`, made now when it does not exist yet.
    QWidget& Page(Tab tab);
    // Puts a page just made below the strip and into the window's keyboard order.
    void FitInPage(QWidget& page);
    void ResetAll();

    SettingsModel& model;
    QBrush background;
    QFont tabFont;
    platform::Form form;
    std::array<SkinnedButton*, 3> tabs{};
    SkinnedButton* resetAllButton = nullptr;
    std::unique_ptr<PhotoPage> photoPage;
    std::unique_ptr<VideoPage> videoPage;
    std::unique_ptr<GeneralPage> generalPage;
    Tab currentTab = Tab::General;
    std::vector<std::unique_ptr<platform::WindowMaker>> pageMakers;
};
