// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/PhotoPageTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "resources/dialogs/VideoPageTable.h"
#include "tests/gui/DriverSession.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// Checks the program's language in the places where it shows: the texts of the controls, the
// list's selection, record (1,3) of the camera's configuration and the drive's setting.ini. One
// helper walks a table of controls and language keys and compares each text in a state answer,
// hidden pages included, with the program's own language file, so a test only names the language.
// The list counts from 0, while the record's last field counts from 1 and holds 0 when no language
// is set.
struct PageText {
    int page;
    int id;
    const char* key;
};

// One text of each page and of the host, the labels included.
constexpr PageText SampledTexts[] = {
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::PhotoTab, "IDC_PHOTO"},
    {dialogs::SettingsHost::Number, dialogs::SettingsHost::ResetAll, "IDC_RESETALL"},
    {dialogs::PhotoPage::Number, dialogs::PhotoPage::ResolutionLabel, "IDC_PHOTO_RES_TEXT"},
    {dialogs::PhotoPage::Number, dialogs::PhotoPage::TimeLapse, "IDC_TIME"},
    {dialogs::VideoPage::Number, dialogs::VideoPage::FhdLabel, "IDC_PHD_RES"},
    {dialogs::VideoPage::Number, dialogs::VideoPage::HdLabel, "IDC_HD_RESOLUTION"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::TvTypeLabel, "IDC_TV_TYPE"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::PowerOffLabel, "IDC_AUTO_POWER_OFF"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::RotationOff, "IDC_ROTATION_OFF"},
    {dialogs::GeneralPage::Number, dialogs::GeneralPage::SetClock, "IDC_CHANGE"},
};

// ASSERT returns from this function only, so the calling test goes on with its remaining checks
// after a failure here.
void ExpectTextsIn(const QJsonObject& state, const std::string& language) {
    for (const PageText& text : SampledTexts) {
        const std::string expected = LanguageText(language, text.key);
        // A key missing from the language file would give an empty text, which a control without
        // text would match.
        ASSERT_FALSE(expected.empty()) << text.key;
        EXPECT_EQ(TextOf(state, text.page, text.id), expected) << text.key;
    }
}

TEST(GuiLanguage, ChoosingKoreanRetextsEveryPageAndStoresItsNumber) {
    GuiDrive drive("odd.ActionConfig");
    DriverSession program(drive);

    ASSERT_EQ(program.Act("select MainWindow LanguageList 6"), "ok");

    const QJsonObject state = program.State();
    ExpectTextsIn(state, "Korean");
    // The title is made of the drive folder's name and a fixed ending that stays the same in
    // Korean.
    EXPECT_EQ(Window(state, dialogs::MainWindow::Number)["title"].toString(),
              QString::fromStdString(drive.Root().filename().string()) +
                  QStringLiteral(" \u2014 Action"));
    // List entries are texts of their own, apart from the control's caption; the first and the
    // last stand for the whole list.
    const QJsonObject intervals =
        Control(state, dialogs::PhotoPage::Number, dialogs::PhotoPage::IntervalList);
    EXPECT_EQ(intervals["items"].toArray().first().toString().toStdString(),
              LanguageText("Korean", "MSG_5SEC"));
    EXPECT_EQ(intervals["items"].toArray().last().toString().toStdString(),
              LanguageText("Korean", "MSG_60SEC"));
    EXPECT_EQ(intervals["selection"].toInt(), 0);
    // The last field is the language number: list index 6 is stored as 7. Comparing the whole
    // record also shows that the other fields hold their expected values.
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,2,1,1,3,30,11,53,8,15,0,2,7,]");
    EXPECT_NE(drive.Read("setting.ini").find("Language=Korean"), std::string::npos);
}

TEST(GuiLanguage, StartsInTheLanguageStoredInTheCamera) {
    GuiDrive drive("german.ActionConfig");
    DriverSession program(drive);

    // Nothing is selected beforehand, so the language can only come from the configuration file.
    const QJsonObject state = program.State();

    ExpectTextsIn(state, "German");
    EXPECT_EQ(
        Control(state, dialogs::MainWindow::Number, dialogs::MainWindow::LanguageList)["selection"]
            .toInt(),
        2);
    // The drive was given only a configuration file, so the program wrote this entry itself,
    // without the user choosing a language.
    EXPECT_NE(drive.Read("setting.ini").find("Language=German"), std::string::npos);
}

// Language number 0 (after Reset All) is outside 1 to 9: English texts, no language chosen in
// the list, and the number stays until the user picks a language.
TEST(GuiLanguage, UnsetLanguageShowsEnglishAndStaysUnsetUntilOneIsPicked) {
    GuiDrive drive("unset-language.ActionConfig");
    DriverSession program(drive);
    const QJsonObject state = program.State();
    ExpectTextsIn(state, "English");
    // -1 means that no entry is selected; 0 would be the first language.
    EXPECT_EQ(
        Control(state, dialogs::MainWindow::Number, dialogs::MainWindow::LanguageList)["selection"]
            .toInt(),
        -1);
    // Read before closing as well as after, so a failure tells whether starting or closing changed
    // the number.
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,1,1,1,1,17,5,54,13,45,30,0,0,]");

    // Closing can store the language selected in the list; with nothing selected, the 0 has to
    // stay.
    ASSERT_EQ(program.Act("close"), "ok");

    EXPECT_EQ(program.Send("wait 0"), "ended");
    EXPECT_EQ(Record(drive.Config(), 1, 3), "[1,3,1,1,1,1,17,5,54,13,45,30,0,0,]");
}

} // namespace
