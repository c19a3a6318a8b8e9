// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/CVideoResDlg.h"

#include "config/CFileClass.h"
#include "config/ConfigRecord.h"
#include "pages/OptionButtons.h"
#include "pages/ProgramWindows.h"
#include "resources/Artwork.h"
#include "resources/dialogs/VideoPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

// Drives a page of two button rows whose values share one stored record. A click sets a member,
// re-marks its row and writes the whole record back, so each save carries both rows' values.
// Opening and reloading go the other way: the record is read into the members first, then both
// rows are marked and saved from them.
CVideoResDlg* theVideoPage = nullptr;

CVideoResDlg::CVideoResDlg(CFileClass* fileStore) : Dialog(VideoPage::Number), store(fileStore) {
    using namespace VideoPage;
    MapCommand(Fhd1080P, [this] { ChooseFhd(1); });
    MapCommand(Fhd960P, [this] { ChooseFhd(2); });
    MapCommand(Hd720P60, [this] { ChooseHd(1); });
    MapCommand(Hd720P30, [this] { ChooseHd(2); });
}

CVideoResDlg::~CVideoResDlg() {
    // A later page may have taken the pointer over in OnInitDialog, so it is cleared only while it
    // still names this one.
    if (theVideoPage == this)
        theVideoPage = nullptr;
}

void CVideoResDlg::DoDataExchange() {
    using namespace VideoPage;
    BindControl(Fhd1080P, fhd1080p);
    BindControl(Fhd960P, fhd960p);
    BindControl(Hd720P60, hd720p60);
    BindControl(Hd720P30, hd720p30);
}

void CVideoResDlg::ReadRecord() {
    RecordValues values{};
    ParseRecord(store->FindRecord(1, 2), values);
    // Positions 0 and 1 hold the record's own numbers, so the settings start at position 2, in the
    // order StoreVideoRecord writes them.
    fhdResolution = values[2];
    hdResolution = values[3];
}

bool CVideoResDlg::OnInitDialog() {
    theVideoPage = this;
    background = PatternBrush(Bitmaps::PageTile);
    labelFont = LabelFont();
    LinkRowHeadings(*this);
    // Must come before the Apply calls: each saves both members, so unread ones would go into the
    // record as 0.
    ReadRecord();
    ApplyFhdResolution();
    ApplyHdResolution();
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(*this, ControlsWithRole(*this, platform::ControlRole::Heading));
    return true;
}

void CVideoResDlg::ChooseFhd(int value) {
    // A click on the held value ends here, without a save.
    if (fhdResolution == value)
        return;
    fhdResolution = value;
    ApplyFhdResolution();
}

void CVideoResDlg::ChooseHd(int value) {
    if (hdResolution == value)
        return;
    hdResolution = value;
    ApplyHdResolution();
}

void CVideoResDlg::ApplyFhdResolution() {
    MarkRow({{&fhd1080p, 1}, {&fhd960p, 2}}, fhdResolution);
    StoreVideoRecord();
}

void CVideoResDlg::ApplyHdResolution() {
    MarkRow({{&hd720p60, 1}, {&hd720p30, 2}}, hdResolution);
    StoreVideoRecord();
}

void CVideoResDlg::StoreVideoRecord() {
    // With 960P and 720P60 held, the record becomes 1, 2, 2, 1 and ten zeros.
    FormatRecord({1, 2, fhdResolution, hdResolution, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 store->FindRecord(1, 2));
    store->Save();
}

void CVideoResDlg::ReloadFromStore() {
    ReadRecord();
    ApplyFhdResolution();
    ApplyHdResolution();
}

void CVideoResDlg::RefreshTexts() {
    ShowTemplateTexts(*this);
}

platform::ControlColors CVideoResDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    if (RoleOf(*this, control) == platform::ControlRole::Heading)
        return WhiteLabelColors(background, labelFont);
    return colors;
}
