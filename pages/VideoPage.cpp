// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/VideoPage.h"

#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/VideoPageTable.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QButtonGroup>

// Builds a page with two option rows, one for "fhd" and one for "hd", and marks them again from
// the settings model each time the model signals VideoChanged, so the page keeps no values of its
// own.
VideoPage::VideoPage(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::PageTile)),
      form(*this, dialogs::VideoPage::Template, SkinnedControls(*this)) {
    form.Place(parent);
    fullHdRow = &MakeOptionRow(form, model, "fhd");
    hdRow = &MakeOptionRow(form, model, "hd");
    // With the page as context object, Qt drops the connection when the page is destroyed. Both
    // rows must exist by now, since ShowValues dereferences them.
    connect(&model, &SettingsModel::VideoChanged, this, [this] { ShowValues(); });

    GivePageLook(form, background, LabelFont());
    LinkRowHeadings(form);
    ShowValues();
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(form, ControlsWithRole(form, platform::ControlRole::Heading));
    RefreshTexts();
}

void VideoPage::ShowValues() {
    MarkRow(*fullHdRow, model);
    MarkRow(*hdRow, model);
}

void VideoPage::RefreshTexts() {
    ShowTemplateTexts(form);
}

void VideoPage::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}
