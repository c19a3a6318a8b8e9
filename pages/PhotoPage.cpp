// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PhotoPage.h"

#include "i18n/LanguageFileCache.h"
#include "i18n/TextLookup.h"
#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/PhotoPage.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QButtonGroup>
#include <QComboBox>

namespace {
constexpr int timeLapseMode = 3;
constexpr int intervals = 4;
} // namespace

PhotoPage::PhotoPage(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::PageTile)),
      form(*this, dialogs::PhotoPage::Template, [this](const platform::ControlTemplate& control) {
          return SkinnedControlFor(control, this);
      }) {
    form.Place(parent);
    const auto button = [this](std::string_view name) {
        return form.ControlAs<SkinnedButton>(name);
    };
    resolutionRow = &MakeOptionRow(*this, model, Setting::PhotoResolution,
                                   {{button("Resolution16MP"), 1},
                                    {button("Resolution5MP"), 2},
                                    {button("Resolution3MP"), 3},
                                    {button("ResolutionVga"), 4}});
    modeRow = &MakeOptionRow(
        *this, model, Setting::PhotoMode,
        {{button("Single"), 1}, {button("Burst"), 2}, {button("TimeLapse"), timeLapseMode}});
    intervalList = form.ControlAs<QComboBox>("IntervalList");
    connect(intervalList, &QComboBox::activated, this,
            [this](int index) { model.Choose(Setting::PhotoInterval, index + 1); });
    connect(&model, &SettingsModel::photoChanged, this, [this] { ShowValues(); });

    GivePageLook(form, background, LabelFont());
    LinkRowHeadings(form);
    ShowValues();
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(form, ControlsWithRole(form, platform::ControlRole::Heading));
    RefreshTexts();
}

void PhotoPage::ShowValues() {
    const PhotoSettings& photo = model.Photo();
    MarkRow(*resolutionRow, photo.resolution);
    MarkRow(*modeRow, photo.mode);
    ShowInterval();
    intervalList->setVisible(photo.mode == timeLapseMode);
}

void PhotoPage::ShowInterval() {
    const int interval = model.Photo().interval;
    intervalList->setCurrentIndex(interval >= 1 && interval <= intervals ? interval - 1 : -1);
}

void PhotoPage::RefreshTexts() {
    const LanguageTextBatch oneLook;
    ShowTemplateTexts(form);
    intervalList->clear();
    for (const char* key : {"MSG_5SEC", "MSG_10SEC", "MSG_30SEC", "MSG_60SEC"})
        intervalList->addItem(QString::fromStdString(LoadText(key)));
    ShowInterval();
}

void PhotoPage::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}
