// SPDX-License-Identifier: GPL-3.0-or-later
// The settings pages are made when their tab is first chosen: the window opens with the general
// page only, neither the card watch nor a language switch makes a hidden page, a page made later
// shows the language in use and joins the keyboard order, and a page asked for by its table's
// name (as the driver asks) is made at once, hidden, and only once. The firmware page is made
// when first asked for as well.

#include "firmware/FirmwareImage.h"
#include "firmware/FirmwarePage.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/forms/WindowMakers.h"
#include "resources/dialogs/FirmwarePageTable.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/pages/MainWindowFixture.h"
#include "widgets/ControlText.h"
#include "widgets/SkinnedButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <filesystem>

namespace pagestest {
namespace {

int FormsOfTemplate(int number) {
    return static_cast<int>(std::ranges::count_if(
        platform::Form::Live(), [number](auto* form) { return form->Table().number == number; }));
}

class PagesMadeWhenShown : public MainWindowTest {
protected:
    QWidget* HostControl(std::string_view name) {
        return FormOfTemplate(dialogs::SettingsHost::Number)->Control(name);
    }
    void ChooseTab(std::string_view tab) {
        qobject_cast<QAbstractButton*>(HostControl(tab))->click();
    }
    void ExpectOnlyTheGeneralPageMade() {
        EXPECT_EQ(FormsOfTemplate(dialogs::GeneralPage::Number), 1);
        EXPECT_EQ(FormsOfTemplate(dialogs::PhotoPage::Number), 0);
        EXPECT_EQ(FormsOfTemplate(dialogs::VideoPage::Number), 0);
        EXPECT_EQ(FormsOfTemplate(dialogs::FirmwarePage::Number), 0);
    }
};

TEST_F(PagesMadeWhenShown, WindowOpensWithTheGeneralPageOnly) {
    OpenMainWindow();
    ExpectOnlyTheGeneralPageMade();
    EXPECT_TRUE(FormOfTemplate(dialogs::GeneralPage::Number)->Window().isVisible());
}

TEST_F(PagesMadeWhenShown, CardWatchAndLanguageSwitchMakeNoHiddenPage) {
    OpenMainWindow();
    main->ChangeLanguage("German");
    // Another program switches the camera to NTSC; the window's watch shows it.
    drive.Write("ActionConfig", "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n"
                                "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                                "[1,3,2,1,1,1,17,5,54,13,5,30,1,1,]\r\n");
    auto* ntsc = FormOfTemplate(dialogs::GeneralPage::Number)->ControlAs<SkinnedButton>("Ntsc");
    ASSERT_TRUE(QTest::qWaitFor([ntsc] { return ntsc->ShowsChosenFace(); }, 5000));
    ExpectOnlyTheGeneralPageMade();
}

TEST_F(PagesMadeWhenShown, PageMadeLaterShowsTheLanguageInUseAndTheHeldValues) {
    OpenMainWindow();
    main->ChangeLanguage("German");
    ChooseTab("PhotoTab");
    const platform::Form* photo = FormOfTemplate(dialogs::PhotoPage::Number);
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->Window().isVisible());
    EXPECT_FALSE(FormOfTemplate(dialogs::GeneralPage::Number)->Window().isVisible());
    EXPECT_EQ(WindowText(photo->Control("ResolutionLabel")), LoadText("IDC_PHOTO_RES_TEXT"));
    EXPECT_NE(LoadText("IDC_PHOTO_RES_TEXT"), "Photo Resolution");
    EXPECT_TRUE(photo->ControlAs<SkinnedButton>("Resolution16MP")->ShowsChosenFace());
    EXPECT_FALSE(photo->ControlAs<SkinnedButton>("Resolution5MP")->ShowsChosenFace());
    EXPECT_EQ(FormsOfTemplate(dialogs::VideoPage::Number), 0);
}

TEST_F(PagesMadeWhenShown, PageMadeLaterJoinsTheKeyboardOrder) {
    OpenMainWindow();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    ChooseTab("VideoTab");
    QWidget* resetAll = HostControl("ResetAll");
    resetAll->setFocus();
    QTest::keyClick(resetAll, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(),
              FormOfTemplate(dialogs::VideoPage::Number)->Control("Fhd1080P"));
}

TEST_F(PagesMadeWhenShown, PageAskedForByNameIsMadeHiddenAndOnlyOnce) {
    OpenMainWindow();
    platform::WindowMaker::Make("VideoPage");
    ASSERT_EQ(FormsOfTemplate(dialogs::VideoPage::Number), 1);
    EXPECT_FALSE(FormOfTemplate(dialogs::VideoPage::Number)->Window().isVisible());
    EXPECT_TRUE(FormOfTemplate(dialogs::GeneralPage::Number)->Window().isVisible());
    EXPECT_EQ(FormsOfTemplate(dialogs::PhotoPage::Number), 0);

    platform::WindowMaker::Make("NoSuchPage");
    platform::WindowMaker::MakeAll();
    platform::WindowMaker::Make("VideoPage");
    EXPECT_EQ(FormsOfTemplate(dialogs::PhotoPage::Number), 1);
    EXPECT_EQ(FormsOfTemplate(dialogs::VideoPage::Number), 1);
    EXPECT_EQ(FormsOfTemplate(dialogs::GeneralPage::Number), 1);
    EXPECT_FALSE(FormOfTemplate(dialogs::PhotoPage::Number)->Window().isVisible());

    // Chosen afterwards, the page made early is the one shown.
    ChooseTab("VideoTab");
    EXPECT_TRUE(FormOfTemplate(dialogs::VideoPage::Number)->Window().isVisible());
    EXPECT_EQ(FormsOfTemplate(dialogs::VideoPage::Number), 1);
}

// The firmware page waits too, and so does the removal of the part file a stopped download
// left: a start lists no folder of the card.
TEST_F(PagesMadeWhenShown, FirmwarePageIsMadeWhenAskedForAndTakesTheLeftPartFile) {
    // The name of older versions' part file.
    const std::filesystem::path partFile = std::filesystem::path(".") / partFilePrefix;
    drive.Write(partFile.filename(), "half an image");
    OpenMainWindow();
    EXPECT_TRUE(std::filesystem::exists(partFile));
    ExpectOnlyTheGeneralPageMade();

    main->ChangeLanguage("German");
    platform::WindowMaker::Make("FirmwarePage");
    EXPECT_FALSE(std::filesystem::exists(partFile));

    const platform::Form* firmware = FormOfTemplate(dialogs::FirmwarePage::Number);
    ASSERT_NE(firmware, nullptr);
    EXPECT_FALSE(firmware->Window().isVisible());
    EXPECT_EQ(WindowText(firmware->Control("Check")), LoadText("MSG_CHECK"));
    EXPECT_NE(LoadText("MSG_CHECK"), "Check");
    EXPECT_EQ(static_cast<QWidget*>(main->Firmware()), &firmware->Window());
    EXPECT_EQ(FormsOfTemplate(dialogs::FirmwarePage::Number), 1);
}

TEST_F(PagesMadeWhenShown, NoPageIsOfferedOnceTheWindowIsGone) {
    OpenMainWindow();
    main.reset();
    platform::WindowMaker::MakeAll();
    EXPECT_EQ(FormsOfTemplate(dialogs::PhotoPage::Number), 0);
    EXPECT_EQ(FormsOfTemplate(dialogs::GeneralPage::Number), 0);
}

} // namespace
} // namespace pagestest
