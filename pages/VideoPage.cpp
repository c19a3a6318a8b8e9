// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/VideoPage.h"

#include "pages/OptionButtons.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/VideoPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

VideoPage::VideoPage(SettingsModel& settings)
    : Dialog(dialogs::VideoPage::Number), model(settings) {
    using namespace dialogs::VideoPage;
    const auto choose = [this](Setting setting, int value) {
        return [this, setting, value] { model.Choose(setting, value); };
    };
    MapCommand(Fhd1080P, choose(Setting::FullHdResolution, 1));
    MapCommand(Fhd960P, choose(Setting::FullHdResolution, 2));
    MapCommand(Hd720P60, choose(Setting::HdResolution, 1));
    MapCommand(Hd720P30, choose(Setting::HdResolution, 2));
    QObject::connect(&model, &SettingsModel::videoChanged, this, [this] {
        if (IsCreated())
            ShowValues();
    });
}

void VideoPage::DoDataExchange() {
    using namespace dialogs::VideoPage;
    BindControl(Fhd1080P, fhd1080p);
    BindControl(Fhd960P, fhd960p);
    BindControl(Hd720P60, hd720p60);
    BindControl(Hd720P30, hd720p30);
}

bool VideoPage::OnInitDialog() {
    background = PatternBrush(Bitmaps::PageTile);
    labelFont = LabelFont();
    LinkRowHeadings(TheForm());
    ShowValues();
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(TheForm(), ControlsWithRole(TheForm(), platform::ControlRole::Heading));
    return true;
}

void VideoPage::ShowValues() {
    const VideoSettings& video = model.Video();
    MarkRow({{&fhd1080p, 1}, {&fhd960p, 2}}, video.fullHd);
    MarkRow({{&hd720p60, 1}, {&hd720p30, 2}}, video.hd);
}

void VideoPage::RefreshTexts() {
    ShowTemplateTexts(TheForm());
}

platform::ControlColors VideoPage::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    if (RoleOf(TheForm(), control) == platform::ControlRole::Heading)
        return WhiteLabelColors(background, labelFont);
    return colors;
}
