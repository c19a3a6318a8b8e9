// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PhotoPage.h"

#include "i18n/TextLookup.h"
#include "pages/OptionButtons.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/PhotoPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QComboBox>

namespace {
constexpr int timeLapseMode = 3;
constexpr int intervals = 4;
} // namespace

PhotoPage::PhotoPage(SettingsModel& settings)
    : Dialog(dialogs::PhotoPage::Number), model(settings) {
    using namespace dialogs::PhotoPage;
    const auto choose = [this](Setting setting, int value) {
        return [this, setting, value] { model.Choose(setting, value); };
    };
    MapCommand(Resolution16MP, choose(Setting::PhotoResolution, 1));
    MapCommand(Resolution5MP, choose(Setting::PhotoResolution, 2));
    MapCommand(Resolution3MP, choose(Setting::PhotoResolution, 3));
    MapCommand(ResolutionVga, choose(Setting::PhotoResolution, 4));
    MapCommand(Single, choose(Setting::PhotoMode, 1));
    MapCommand(Burst, choose(Setting::PhotoMode, 2));
    MapCommand(TimeLapse, choose(Setting::PhotoMode, timeLapseMode));
    MapNotification(
        platform::WM_COMMAND, dialogs::PhotoPage::IntervalList, platform::CBN_SELCHANGE,
        [this] { model.Choose(Setting::PhotoInterval, IntervalList()->currentIndex() + 1); });
    QObject::connect(&model, &SettingsModel::photoChanged, this, [this] {
        if (IsCreated())
            ShowValues();
    });
}

void PhotoPage::DoDataExchange() {
    using namespace dialogs::PhotoPage;
    BindControl(Resolution16MP, resolution16mp);
    BindControl(Resolution5MP, resolution5mp);
    BindControl(Resolution3MP, resolution3mp);
    BindControl(ResolutionVga, resolutionVga);
    BindControl(Single, modeSingle);
    BindControl(Burst, modeBurst);
    BindControl(TimeLapse, modeTimeLapse);
}

QComboBox* PhotoPage::IntervalList() const {
    return static_cast<QComboBox*>(GetDlgItem(dialogs::PhotoPage::IntervalList));
}

bool PhotoPage::OnInitDialog() {
    background = PatternBrush(Bitmaps::PageTile);
    labelFont = LabelFont();
    LinkRowHeadings(TheForm());
    for (const char* item : {" 5 sec", "10 sec", "30 sec", "60 sec"})
        IntervalList()->addItem(QString::fromUtf8(item));
    ShowValues();
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(TheForm(), ControlsWithRole(TheForm(), platform::ControlRole::Heading));
    return true;
}

void PhotoPage::ShowValues() {
    const PhotoSettings& photo = model.Photo();
    MarkRow({{&resolution16mp, 1}, {&resolution5mp, 2}, {&resolution3mp, 3}, {&resolutionVga, 4}},
            photo.resolution);
    MarkRow({{&modeSingle, 1}, {&modeBurst, 2}, {&modeTimeLapse, timeLapseMode}}, photo.mode);
    ShowInterval();
    IntervalList()->setVisible(photo.mode == timeLapseMode);
}

void PhotoPage::ShowInterval() {
    const int interval = model.Photo().interval;
    IntervalList()->setCurrentIndex(interval >= 1 && interval <= intervals ? interval - 1 : -1);
}

void PhotoPage::RefreshTexts() {
    ShowTemplateTexts(TheForm());

    QComboBox* list = IntervalList();
    list->clear();
    for (const char* key : {"MSG_5SEC", "MSG_10SEC", "MSG_30SEC", "MSG_60SEC"})
        list->addItem(QString::fromStdString(LoadText(key)));
    ShowInterval();
}

platform::ControlColors PhotoPage::OnCtlColor(QWidget* control) {
    platform::ControlColors colors = Dialog::OnCtlColor(control);
    if (control == this) {
        colors.brush = background;
        return colors;
    }
    if (RoleOf(TheForm(), control) == platform::ControlRole::Heading)
        return WhiteLabelColors(background, labelFont);
    return colors;
}
