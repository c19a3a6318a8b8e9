// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/VideoPage.h"

#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/VideoPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QButtonGroup>

VideoPage::VideoPage(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::PageTile)),
      form(*this, dialogs::VideoPage::Template, [this](const platform::ControlTemplate& control) {
          return SkinnedControlFor(control, this);
      }) {
    form.Place(parent);
    const auto button = [this](std::string_view name) {
        return form.ControlAs<SkinnedButton>(name);
    };
    fullHdRow = &MakeOptionRow(*this, model, Setting::FullHdResolution,
                               {{button("Fhd1080P"), 1}, {button("Fhd960P"), 2}});
    hdRow = &MakeOptionRow(*this, model, Setting::HdResolution,
                           {{button("Hd720P60"), 1}, {button("Hd720P30"), 2}});
    connect(&model, &SettingsModel::videoChanged, this, [this] { ShowValues(); });

    GivePageLook(form, background, LabelFont());
    LinkRowHeadings(form);
    ShowValues();
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(form, ControlsWithRole(form, platform::ControlRole::Heading));
    RefreshTexts();
}

void VideoPage::ShowValues() {
    const VideoSettings& video = model.Video();
    MarkRow(*fullHdRow, video.fullHd);
    MarkRow(*hdRow, video.hd);
}

void VideoPage::RefreshTexts() {
    ShowTemplateTexts(form);
}

void VideoPage::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}
