#include "pages/CPhoteResDlg.h"

#include "config/CFileClass.h"
#include "config/ConfigRecord.h"
#include "i18n/TextLookup.h"
#include "pages/OptionButtons.h"
#include "pages/ProgramWindows.h"
#include "widgets/AccessibleControls.h"
#include "widgets/PageSkin.h"

#include <QComboBox>

CPhoteResDlg* thePhotoPage = nullptr;

namespace {
constexpr int intervalListId = 1100;
constexpr int timeLapseMode = 3;
} // namespace

CPhoteResDlg::CPhoteResDlg(CFileClass* fileStore) : Dialog(138), store(fileStore) {
    MapCommand(1032, [this] { ChooseResolution(1); });
    MapCommand(1037, [this] { ChooseResolution(2); });
    MapCommand(1036, [this] { ChooseResolution(3); });
    MapCommand(1038, [this] { ChooseResolution(4); });
    MapCommand(1039, [this] { ChooseMode(1, false); });
    MapCommand(1041, [this] { ChooseMode(2, false); });
    MapCommand(1040, [this] { ChooseMode(timeLapseMode, true); });
    MapNotification(platform::WM_COMMAND, intervalListId, platform::CBN_SELCHANGE, [this] {
        interval = IntervalList()->currentIndex() + 1;
        StorePhotoRecord();
    });
}

void CPhoteResDlg::DoDataExchange() {
    BindControl(1032, resolution16mp);
    BindControl(1037, resolution5mp);
    BindControl(1036, resolution3mp);
    BindControl(1038, resolutionVga);
    BindControl(1039, modeSingle);
    BindControl(1041, modeBurst);
    BindControl(1040, modeTimeLapse);
}

QComboBox* CPhoteResDlg::IntervalList() const {
    return static_cast<QComboBox*>(GetDlgItem(intervalListId));
}

void CPhoteResDlg::ReadRecord() {
    RecordValues values{};
    ParseRecord(store->FindRecord(1, 1), values);
    resolution = values[2];
    mode = values[3];
    interval = values[4];
}

bool CPhoteResDlg::OnInitDialog() {
    thePhotoPage = this;
    background = PatternBrush(366);
    labelFont = LabelFont();
    SetRowHeading(*GetDlgItem(1087),
                  {&resolution16mp, &resolution5mp, &resolution3mp, &resolutionVga});
    SetRowHeading(*GetDlgItem(1088), {&modeSingle, &modeBurst, &modeTimeLapse, GetDlgItem(1100)});
    ReadRecord();
    ApplyResolution();
    ApplyMode();
    for (const char* item : {" 5 sec", "10 sec", "30 sec", "60 sec"})
        IntervalList()->addItem(QString::fromUtf8(item));
    if (interval == 0) {
        interval = 1;
        StorePhotoRecord();
    }
    IntervalList()->setCurrentIndex(interval >= 1 && interval <= 4 ? interval - 1 : -1);
    IntervalList()->setVisible(mode == timeLapseMode);
    return true;
}

void CPhoteResDlg::ChooseResolution(int value) {
    if (resolution == value)
        return;
    resolution = value;
    ApplyResolution();
}

void CPhoteResDlg::ChooseMode(int value, bool showIntervals) {
    if (mode == value)
        return;
    mode = value;
    ApplyMode();
    IntervalList()->setVisible(showIntervals);
}

void CPhoteResDlg::ApplyResolution() {
    MarkRow({{&resolution16mp, 1}, {&resolution5mp, 2}, {&resolution3mp, 3}, {&resolutionVga, 4}},
            resolution);
    StorePhotoRecord();
}

void CPhoteResDlg::ApplyMode() {
    MarkRow({{&modeSingle, 1}, {&modeBurst, 2}, {&modeTimeLapse, 3}}, mode);
    StorePhotoRecord();
}

void CPhoteResDlg::StorePhotoRecord() {
    FormatRecord({1, 1, resolution, mode, interval, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 store->FindRecord(1, 1));
    store->Save();
}

void CPhoteResDlg::ReloadFromStore() {
    ReadRecord();
    ApplyResolution();
    ApplyMode();
    IntervalList()->hide();
    // Shown as 5 seconds; stored only with the page's next change.
    interval = 1;
    IntervalList()->setCurrentIndex(0);
}

void CPhoteResDlg::ShowStoredValues() {
    ReadRecord();
    ApplyResolution();
    ApplyMode();
    IntervalList()->setCurrentIndex(interval >= 1 && interval <= 4 ? interval - 1 : -1);
    IntervalList()->setVisible(mode == timeLapseMode);
}

void CPhoteResDlg::RefreshTexts() {
    const std::pair<int, const char*> texts[] = {{1087, "IDC_PHOTO_RES_TEXT"},
                                                 {1032, "IDC_12MP"},
                                                 {1037, "IDC_5MP"},
                                                 {1036, "IDC_3MP"},
                                                 {1038, "IDC_VGA"},
                                                 {1088, "IDC_PHOTO_MODE"},
                                                 {1039, "IDC_SINGAL"},
                                                 {1041, "IDC_BURST"},
                                                 {1040, "IDC_TIME"}};
    for (const auto& [id, key] : texts)
        SetDlgItemText(id, LoadText(key));

    QComboBox* list = IntervalList();
    for (int i = 0; i < 4; ++i)
        list->removeItem(0);
    for (const char* key : {"MSG_5SEC", "MSG_10SEC", "MSG_30SEC", "MSG_60SEC"})
        list->addItem(QString::fromStdString(LoadText(key)));
    list->setCurrentIndex(interval >= 1 && interval <= 4 ? interval - 1 : -1);
}

platform::ControlColors CPhoteResDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    const int id = platform::ControlId(control);
    if (id == 1087 || id == 1088)
        return WhiteLabelColors(background, labelFont);
    ApplySimpleLabelStyle(*this, {1087, 1088});
    return colors;
}
