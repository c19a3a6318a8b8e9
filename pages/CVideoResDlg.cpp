#include "pages/CVideoResDlg.h"

#include "config/CFileClass.h"
#include "config/ConfigRecord.h"
#include "i18n/TextLookup.h"
#include "pages/OptionButtons.h"
#include "pages/ProgramWindows.h"
#include "widgets/AccessibleControls.h"
#include "widgets/PageSkin.h"

CVideoResDlg* theVideoPage = nullptr;

namespace {
constexpr int fhdLabelId = 65535;
constexpr int hdLabelId = 1071;
} // namespace

CVideoResDlg::CVideoResDlg(CFileClass* fileStore) : Dialog(139), store(fileStore) {
    MapCommand(1059, [this] { ChooseFhd(1); });
    MapCommand(1060, [this] { ChooseFhd(2); });
    MapCommand(1061, [this] { ChooseHd(1); });
    MapCommand(1062, [this] { ChooseHd(2); });
}

void CVideoResDlg::DoDataExchange() {
    BindControl(1059, fhd1080p);
    BindControl(1060, fhd960p);
    BindControl(1061, hd720p60);
    BindControl(1062, hd720p30);
}

void CVideoResDlg::ReadRecord() {
    RecordValues values{};
    ParseRecord(store->FindRecord(1, 2), values);
    fhdResolution = values[2];
    hdResolution = values[3];
}

bool CVideoResDlg::OnInitDialog() {
    theVideoPage = this;
    background = PatternBrush(366);
    labelFont = LabelFont();
    SetRowHeading(*GetDlgItem(65535), {&fhd1080p, &fhd960p});
    SetRowHeading(*GetDlgItem(1071), {&hd720p60, &hd720p30});
    ReadRecord();
    ApplyFhdResolution();
    ApplyHdResolution();
    return true;
}

void CVideoResDlg::ChooseFhd(int value) {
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
    const std::pair<int, const char*> texts[] = {
        {fhdLabelId, "IDC_PHD_RES"},      {1059, "IDC_1080P"},  {1060, "IDC_960P"},
        {hdLabelId, "IDC_HD_RESOLUTION"}, {1061, "IDC_720P60"}, {1062, "IDC_720P30"}};
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, LoadText(key));
}

platform::ControlColors CVideoResDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    const int id = platform::ControlId(control);
    if (id == fhdLabelId || id == hdLabelId)
        return WhiteLabelColors(background, labelFont);
    ApplySimpleLabelStyle(*this, {fhdLabelId, hdLabelId});
    return colors;
}
