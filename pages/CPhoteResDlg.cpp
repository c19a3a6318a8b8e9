// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/CPhoteResDlg.h"

#include "config/CFileClass.h"
#include "config/ConfigRecord.h"
#include "i18n/TextLookup.h"
#include "pages/OptionButtons.h"
#include "pages/ProgramWindows.h"
#include "resources/Artwork.h"
#include "resources/dialogs/PhotoPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QComboBox>

// Shows the photo resolution, shooting mode and time-lapse interval, and saves them with each
// change. ReadRecord fills the three members from record (1,1); the Choose methods change one and
// call its Apply method, which marks the row and stores the record. As StorePhotoRecord writes all
// three members each time, they must be read before an Apply method is called. The interval list
// is shown only in time-lapse mode, and its index is the stored interval less one.
CPhoteResDlg* thePhotoPage = nullptr;

namespace {
constexpr int timeLapseMode = 3;
} // namespace

CPhoteResDlg::CPhoteResDlg(CFileClass* fileStore) : Dialog(PhotoPage::Number), store(fileStore) {
    using namespace PhotoPage;
    MapCommand(Resolution16MP, [this] { ChooseResolution(1); });
    MapCommand(Resolution5MP, [this] { ChooseResolution(2); });
    MapCommand(Resolution3MP, [this] { ChooseResolution(3); });
    MapCommand(ResolutionVga, [this] { ChooseResolution(4); });
    MapCommand(Single, [this] { ChooseMode(1, false); });
    MapCommand(Burst, [this] { ChooseMode(2, false); });
    MapCommand(TimeLapse, [this] { ChooseMode(timeLapseMode, true); });
    MapNotification(platform::WM_COMMAND, PhotoPage::IntervalList, platform::CBN_SELCHANGE, [this] {
        // Index 0 is stored as 1, so picking "30 sec" at index 2 stores 3; 0 is left to mean that
        // no interval was set.
        interval = IntervalList()->currentIndex() + 1;
        StorePhotoRecord();
    });
}

CPhoteResDlg::~CPhoteResDlg() {
    if (thePhotoPage == this)
        thePhotoPage = nullptr;
}

void CPhoteResDlg::DoDataExchange() {
    using namespace PhotoPage;
    BindControl(Resolution16MP, resolution16mp);
    BindControl(Resolution5MP, resolution5mp);
    BindControl(Resolution3MP, resolution3mp);
    BindControl(ResolutionVga, resolutionVga);
    BindControl(Single, modeSingle);
    BindControl(Burst, modeBurst);
    BindControl(TimeLapse, modeTimeLapse);
}

QComboBox* CPhoteResDlg::IntervalList() const {
    return static_cast<QComboBox*>(GetDlgItem(PhotoPage::IntervalList));
}

void CPhoteResDlg::ReadRecord() {
    // Starts as zeros, so a field the parser doesn't fill reads as 0. Values 0 and 1 are the
    // record's own numbers, which is why the settings begin at 2.
    RecordValues values{};
    ParseRecord(store->FindRecord(1, 1), values);
    resolution = values[2];
    mode = values[3];
    interval = values[4];
}

bool CPhoteResDlg::OnInitDialog() {
    thePhotoPage = this;
    background = PatternBrush(Bitmaps::PageTile);
    labelFont = LabelFont();
    LinkRowHeadings(*this);
    ReadRecord();
    ApplyResolution();
    ApplyMode();
    for (const char* item : {" 5 sec", "10 sec", "30 sec", "60 sec"})
        IntervalList()->addItem(QString::fromUtf8(item));
    // An interval never set becomes 1, the 5 seconds, and is saved at once, even when the mode
    // isn't time-lapse.
    if (interval == 0) {
        interval = 1;
        StorePhotoRecord();
    }
    // A stored interval outside 1 to 4 selects nothing and stays in the member as it is, so later
    // saves write it back unchanged.
    IntervalList()->setCurrentIndex(interval >= 1 && interval <= 4 ? interval - 1 : -1);
    IntervalList()->setVisible(mode == timeLapseMode);
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(*this, ControlsWithRole(*this, platform::ControlRole::Heading));
    return true;
}

void CPhoteResDlg::ChooseResolution(int value) {
    if (resolution == value)
        return;
    resolution = value;
    ApplyResolution();
}

// Choosing the current mode again returns early and leaves the list as it is; `showIntervals` is
// true just for time-lapse.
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

// Rebuilds the whole record in place from the three members, with 0 in every field after the
// interval, then saves the store.
void CPhoteResDlg::StorePhotoRecord() {
    FormatRecord({1, 1, resolution, mode, interval, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 store->FindRecord(1, 1));
    store->Save();
}

// The interval is reset only after both Apply calls, since each saves the record: set earlier, 1
// would replace the stored interval at once.
void CPhoteResDlg::ReloadFromStore() {
    ReadRecord();
    ApplyResolution();
    ApplyMode();
    IntervalList()->hide();
    // Shown as 5 seconds; stored only with the page's next change.
    interval = 1;
    IntervalList()->setCurrentIndex(0);
}

// Unlike ReloadFromStore, this keeps the interval that was read and shows the list if the stored
// mode is time-lapse.
void CPhoteResDlg::ShowStoredValues() {
    ReadRecord();
    ApplyResolution();
    ApplyMode();
    IntervalList()->setCurrentIndex(interval >= 1 && interval <= 4 ? interval - 1 : -1);
    IntervalList()->setVisible(mode == timeLapseMode);
}

void CPhoteResDlg::RefreshTexts() {
    ShowTemplateTexts(*this);

    QComboBox* list = IntervalList();
    // Removing index 0 four times empties the list, as the rest move up each time; the count must
    // match the items OnInitDialog added.
    for (int i = 0; i < 4; ++i)
        list->removeItem(0);
    for (const char* key : {"MSG_5SEC", "MSG_10SEC", "MSG_30SEC", "MSG_60SEC"})
        list->addItem(QString::fromStdString(LoadText(key)));
    // The selection went with the old items, so it is set again from `interval`, which holds the
    // choice independently of the list.
    list->setCurrentIndex(interval >= 1 && interval <= 4 ? interval - 1 : -1);
}

platform::ControlColors CPhoteResDlg::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    if (RoleOf(*this, control) == platform::ControlRole::Heading)
        return WhiteLabelColors(background, labelFont);
    return colors;
}
