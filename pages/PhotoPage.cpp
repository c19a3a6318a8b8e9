// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PhotoPage.h"

#include "config/SettingCatalogue.h"
#include "i18n/LanguageFileCache.h"
#include "pages/OptionButtons.h"
#include "pages/PageLook.h"
#include "pages/SettingsModel.h"
#include "resources/Artwork.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "widgets/AccessibleControls.h"
#include "widgets/ConfirmedList.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"

#include <QButtonGroup>
#include <QComboBox>

// Shows the photo settings the model holds and keeps no copy of them. The constructor makes the
// controls first and connects PhotoChanged after that, because ShowValues uses all three control
// pointers. A choice goes from a control to the model, and the model's signal brings it back
// through ShowValues.
PhotoPage::PhotoPage(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::PageTile)),
      form(*this, dialogs::PhotoPage::Template, SkinnedControls(*this)) {
    form.Place(parent);
    resolutionRow = &MakeOptionRow(form, model, "photo-resolution");
    modeRow = &MakeOptionRow(form, model, "photo-mode");
    intervalList = form.ControlAs<QComboBox>("IntervalList");
    MakeOptionList(*intervalList, model, "interval");
    connect(&model, &SettingsModel::PhotoChanged, this, [this] { ShowValues(); });

    GivePageLook(form, background, LabelFont());
    LinkRowHeadings(form);
    ShowValues();
    // The headings draw straight over the page's background.
    ApplySimpleLabelStyle(form, ControlsWithRole(form, platform::ControlRole::Heading));
    RefreshTexts();
}

void PhotoPage::ShowValues() {
    MarkRow(*resolutionRow, model);
    MarkRow(*modeRow, model);
    ShowInterval();
    // The held mode decides this on each refresh, so a mode that takes no interval hides the list
    // as soon as PhotoChanged arrives.
    intervalList->setVisible(TakesInterval(model.Value("photo-mode")));
}

void PhotoPage::ShowInterval() {
    ShowOptionList(*intervalList, model, "interval");
}

void PhotoPage::RefreshTexts() {
    const LanguageTextBatch oneLook;
    ShowTemplateTexts(form);
    FillOptionList(*intervalList, "interval");
    // Follows the fill, since the longest item depends on the language.
    GrowToLongestItem(*intervalList);
    // The items were just put in again, so the held interval has to be selected again.
    ShowInterval();
}

void PhotoPage::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}
