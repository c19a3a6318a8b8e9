// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SettingsHost.h"

#include "i18n/LanguageFileCache.h"
#include "i18n/LanguageFiles.h"
#include "pages/GeneralPage.h"
#include "pages/PageLook.h"
#include "pages/PhotoPage.h"
#include "pages/ResetQuestion.h"
#include "pages/SettingsModel.h"
#include "pages/VideoPage.h"
#include "resources/Artwork.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "widgets/ControlDescriptions.h"
#include "widgets/PageSkin.h"
#include "widgets/SkinnedButton.h"
#include "widgets/Veil.h"

#include <QEvent>
#include <QTimer>

namespace {
const QColor chosenTabColor(0, 157, 201);
// The other tabs in a lighter tone of the strip's grey: 4.9:1 against the strip behind them.
const QColor otherTabColor(140, 136, 120);
} // namespace

SettingsHost::SettingsHost(SettingsModel& settings, QWidget* parent)
    : model(settings), background(PatternBrush(Bitmaps::TabStripTile)), tabFont(TabFont()),
      form(*this, dialogs::SettingsHost::Template, SkinnedControls(*this)) {
    form.Place(parent);
    tabs = {form.ControlAs<SkinnedButton>("PhotoTab"), form.ControlAs<SkinnedButton>("VideoTab"),
            form.ControlAs<SkinnedButton>("GeneralTab")};
    resetAllButton = form.ControlAs<SkinnedButton>("ResetAll");
    for (const Tab tab : {Tab::Photo, Tab::Video, Tab::General})
        connect(tabs[static_cast<int>(tab)], &QAbstractButton::clicked, this,
                [this, tab] { ChooseTab(tab); });
    connect(resetAllButton, &QAbstractButton::clicked, this, [this] { ResetAll(); });

    for (SkinnedButton* tab : tabs) {
        tab->SetBackdrop(background);
        tab->SetCaptionFont(tabFont);
        // No face: a tab shows its caption only.
        tab->plainFace = false;
        tab->raisedBorder = true;
        tab->borderOn = true;
        tab->SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
    }
    resetAllButton->SetBackdrop(background);
    resetAllButton->raisedBorder = true;
    resetAllButton->borderOn = true;
    resetAllButton->SetImagesById(Bitmaps::ButtonSize, Bitmaps::ButtonSize);
    ShowTab(currentTab);
    RefreshTexts();
    // Offered only once the host is whole: the general page's set-up may run an event loop (its
    // report) in which a page asked for would meet a half-made host.
    for (const auto& [name, tab] :
         {std::pair{"PhotoPage", Tab::Photo}, std::pair{"VideoPage", Tab::Video},
          std::pair{"GeneralPage", Tab::General}})
        pageMakers.push_back(
            std::make_unique<platform::WindowMaker>(name, [this, shown = tab] { Page(shown); }));
}

// Defined where the page classes are complete, as their unique_ptr members need. Members go in
// reverse order, so the window makers disappear before the pages they could ask for. The pages go
// before the QWidget base, and a deleted child leaves its parent's list, so having both a parent
// and a unique_ptr does not delete a page twice.
SettingsHost::~SettingsHost() = default;

// Makes a page at most once and returns the held one afterwards. Making it does not show it: a
// window maker can ask for a page while another stays in view.
QWidget& SettingsHost::Page(Tab tab) {
    switch (tab) {
    case Tab::Photo:
        if (!photoPage) {
            photoPage = std::make_unique<PhotoPage>(model, this);
            FitInPage(*photoPage);
        }
        return *photoPage;
    case Tab::Video:
        if (!videoPage) {
            videoPage = std::make_unique<VideoPage>(model, this);
            FitInPage(*videoPage);
        }
        return *videoPage;
    // General is handled after the switch, so that every path through the function ends in a
    // return.
    case Tab::General:
        break;
    }
    if (!generalPage) {
        generalPage = std::make_unique<GeneralPage>(model, this);
        FitInPage(*generalPage);
    }
    return *generalPage;
}

void SettingsHost::FitInPage(QWidget& page) {
    // Hidden explicitly, because Qt shows a child along with its parent unless it has been hidden;
    // ShowTab makes the chosen page visible.
    page.setVisible(false);
    // The strip stays above the pages, which start under it; the separators' pictures reach
    // into the tabs beside them, so the captions stay in front of those.
    for (QWidget* control : form.Controls())
        control->raise();
    for (SkinnedButton* tab : tabs)
        tab->raise();
    // Worked out again for the whole top-level window, since the new page has just added its
    // controls to it.
    platform::OrderTabStops(*window());
}

void SettingsHost::ChooseTab(Tab tab) {
    if (currentTab == tab)
        return;
    currentTab = tab;
    ShowTab(tab);
}

void SettingsHost::ShowTab(Tab shown) {
    for (const Tab tab : {Tab::Photo, Tab::Video, Tab::General}) {
        SkinnedButton& button = *tabs[static_cast<int>(tab)];
        const QColor& color = tab == shown ? chosenTabColor : otherTabColor;
        button.SetStateColor(SkinnedButton::TextColor::Away, color);
        button.SetStateColor(SkinnedButton::TextColor::Over, color);
        button.SetStateColor(SkinnedButton::TextColor::Focus, color);
        button.SelectAsTab(tab == shown);
    }
    QWidget& page = Page(shown);
    for (QWidget* other :
         std::initializer_list<QWidget*>{photoPage.get(), videoPage.get(), generalPage.get()})
        if (other && other != &page)
            other->hide();
    page.show();
}

void SettingsHost::ResetAll() {
    Veil veil;
    veil.show();
    // The reset brings the program back to English: its settings file goes in the reset's batch.
    ResetQuestion question(ResetQuestion::ResetSettings, [this] {
        const LanguageChoice english = ChooseLanguage(model.CameraFolder(), "English");
        const platform::FileResult written = model.ResetAll(english.Files());
        if (written)
            UseLanguage(english);
        return written;
    });
    question.exec();
}

// Runs during construction too, when only the general page exists, and later with whichever pages
// have been made, hence the null checks.
void SettingsHost::RefreshTexts() {
    const LanguageTextBatch oneLook;
    ShowTemplateTexts(form);
    if (photoPage)
        photoPage->RefreshTexts();
    if (videoPage)
        videoPage->RefreshTexts();
    if (generalPage)
        generalPage->RefreshTexts();
    for (QWidget* page :
         std::initializer_list<QWidget*>{photoPage.get(), videoPage.get(), generalPage.get()})
        if (page)
            page->update();
}

void SettingsHost::paintEvent(QPaintEvent* event) {
    PaintBackground(*this, *event, background);
}

void SettingsHost::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new desktop palette gives the tabs the system's text colour; once every control has
    // taken it, the tabs get their own again, readable on the dark strip.
    if (event->type() == QEvent::PaletteChange)
        QTimer::singleShot(0, this, [this] { ShowTab(currentTab); });
}
