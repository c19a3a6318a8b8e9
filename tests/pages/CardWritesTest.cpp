// SPDX-License-Identifier: GPL-3.0-or-later
// What the window writes to the card, counted through the file layer: nothing at a start on a
// card that holds everything, each file once at a first start, and one save of "ActionConfig"
// (with at most one of "setting.ini") for each user action.

#include "app/MainWindow.h"
#include "i18n/LanguageFileCache.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/forms/Form.h"
#include "resources/dialogs/GeneralPageTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "resources/dialogs/SettingsHostTable.h"
#include "tests/support/FileCallCounts.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"
#include "widgets/ControlText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <thread>

namespace {

using Written = std::map<std::string, int>;

// The settings template the program writes out when "setting.ini" is missing.
constexpr int settingsTemplate = 282;

// A camera's file as it comes, every record in the form the window keeps it.
const std::string cameraFile = "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n"
                               "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
                               "[1,3,1,1,1,1,17,5,54,13,45,30,1,1,]\r\n"
                               "[2,V1.00,ActionCamera.bin,0,0,0,0,0,0,0,0,0,0,0,]\r\n";

// The name under which a save wrote `file` before putting it in place (".ActionConfig.new-…").
std::string TemporaryNameOf(const FileCallCounts& counts, const std::string& file) {
    for (const auto& [name, times] : counts.Opened())
        if (name.starts_with("." + file + ".new-"))
            return name;
    return "no temporary file of " + file;
}

platform::Form* WindowOfTemplate(int number) {
    for (platform::Form* window : platform::Form::Live())
        if (window->Table().number == number && window->IsOpen())
            return window;
    return nullptr;
}

void Press(int window, int control) {
    qobject_cast<QAbstractButton*>(WindowOfTemplate(window)->ControlNumbered(control))->click();
}

class CardWrites : public testing::Test {
protected:
    CardWrites() { drive.Write("ActionConfig", cameraFile); }
    ~CardWrites() override { CloseWindow(); }

    // Start-up as the program makes it, up to the shown main window: its texts come from one
    // look at the language file.
    void Start() {
        {
            const LanguageTextBatch startUp;
            ChooseLanguageAtStart(".", settingsTemplate);
            main = std::make_unique<MainWindow>(".");
        }
        WritePendingLanguageFiles();
        main->show();
    }
    // As a card is when the program starts on it: nothing written for longer than FAT's
    // two-second time steps, so the program may trust what it read while the files' stamps stay.
    static void LeaveFilesAlone() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }
    void CloseWindow() {
        if (!main)
            return;
        main->End();
        main.reset();
    }
    // A later start, on a card the first start wrote out a while ago.
    void StartAgain() {
        Start();
        CloseWindow();
        LeaveFilesAlone();
        Start();
    }
    void StartActive() {
        StartAgain();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main.get()));
    }

    MessageBoxRecorder boxes;
    TempDrive drive;
    std::unique_ptr<MainWindow> main;
};

// A first start as the program makes it: the window is made with its texts before anything is
// written, and once it has painted, the files go to the card, each once, each folder flushed once.
TEST_F(CardWrites, FirstStartPaintsThenWritesEachFileOnceAndFlushesEachFolderOnce) {
    FileCallCounts counts;
    ChooseLanguageAtStart(".", settingsTemplate);
    main = std::make_unique<MainWindow>(".");

    EXPECT_EQ(counts.Written(), Written{});
    platform::Form* generalPage = nullptr;
    for (platform::Form* window : platform::Form::Live())
        if (window->Table().number == dialogs::GeneralPage::Number)
            generalPage = window;
    ASSERT_NE(generalPage, nullptr);
    EXPECT_EQ(WindowText(generalPage->Control("TvTypeLabel")), "TV Type");

    main->show();
    ASSERT_TRUE(QTest::qWaitFor([this] { return drive.Exists("setting.ini"); }, 5000));

    Written expected{{"setting.ini", 1}};
    for (const auto& file : BuiltInLanguageFiles)
        expected.emplace(file.fileName, 1);
    EXPECT_EQ(counts.Written(), expected);
    EXPECT_EQ(counts.WrittenAsNew(), expected) << "none may replace a file made meanwhile";
    EXPECT_EQ(counts.FileFlushes(), 10);
    EXPECT_EQ(counts.FolderFlushes(), 2) << "the card's root and its Language folder";
    // Besides each temporary, the start reads "ActionConfig", finds "setting.ini" missing by
    // its open, and opens each folder once for its flush, "Language" once more for its
    // attribute (which finds no folder yet, so nothing in it is looked for); no old file.
    Written opened{{".", 1}, {"ActionConfig", 1}, {"Language", 2}, {"setting.ini", 1}};
    for (const auto& [name, times] : expected)
        opened.emplace(TemporaryNameOf(counts, name), times);
    EXPECT_EQ(counts.Opened(), opened);
    EXPECT_EQ(counts.Reads(), 1);
    // Every call the card answers: each file's temporary opened, written and flushed and its
    // name taken, each folder opened and flushed once; besides those only the start's read of
    // "ActionConfig", the look at the card's file the new ones must land beside (once to find
    // it, once for its device) and at the card's folder for the lock.
    Written cardCalls{{"flush .", 1},          {"flush Language", 1},    {"mkdir Language", 1},
                      {"open .", 1},           {"open ActionConfig", 1}, {"open Language", 2},
                      {"open setting.ini", 1}, {"read ActionConfig", 1}, {"stat .", 1},
                      {"stat ActionConfig", 2}};
    for (const auto& [name, times] : expected) {
        const std::string temporary = TemporaryNameOf(counts, name);
        for (const char* kind : {"open ", "write ", "flush "})
            cardCalls.emplace(kind + temporary, times);
        cardCalls.emplace("rename " + name, times);
    }
    EXPECT_EQ(counts.CardCalls(), cardCalls);
    EXPECT_EQ(counts.Writes(), 10);
    EXPECT_EQ(drive.Read("ActionConfig"), cameraFile);
}

TEST_F(CardWrites, StartOnACompleteCardWritesAndFlushesNothing) {
    Start();
    CloseWindow();
    LeaveFilesAlone();
    FileCallCounts counts;

    Start();

    EXPECT_EQ(counts.Written(), Written{});
    EXPECT_EQ(counts.FileFlushes(), 0);
    EXPECT_EQ(counts.FolderFlushes(), 0);
    EXPECT_EQ(counts.AttributeSets(), 0);
    // Each file is opened and read once: "ActionConfig" at load (its tidy trusts that read, as
    // it writes nothing), "setting.ini" for the language and its attribute, the language file
    // for its choice and all the window's texts, through the "Language" folder opened once for
    // its attribute; the folder's identity is looked at once, for the write lock (from what the
    // driver knows, not asking the card). Every call costs a card milliseconds, so a new one
    // fails here.
    EXPECT_EQ(counts.CardCalls(), (Written{{"open ActionConfig", 1},
                                           {"read ActionConfig", 1},
                                           {"open Language", 1},
                                           {"open Multi_English.ini", 1},
                                           {"read Multi_English.ini", 1},
                                           {"open setting.ini", 1},
                                           {"read setting.ini", 1},
                                           {"stat .", 1}}));
}

TEST_F(CardWrites, AClickIsOneSave) {
    StartAgain();
    FileCallCounts counts;

    Press(dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc);

    EXPECT_EQ(counts.Written(), (Written{{"ActionConfig", 1}}));
    EXPECT_EQ(counts.FileFlushes(), 1);
    EXPECT_EQ(counts.FolderFlushes(), 1);
    // "ActionConfig" is read under the lock for another program's change in one read call, a
    // read the write trusts as the lock is still held; its FAT attributes come from that read.
    // Then the save's opens: the new file and the folder it is flushed with. No language file
    // is read, and the new file is written in one call.
    EXPECT_EQ(
        counts.Opened(),
        (Written{{".", 1}, {TemporaryNameOf(counts, "ActionConfig"), 1}, {"ActionConfig", 1}}));
    EXPECT_EQ(counts.Reads(), 1);
    EXPECT_EQ(counts.Writes(), 1);
    EXPECT_NE(drive.Read("ActionConfig").find("[1,3,2,"), std::string::npos);
}

// The camera's language and the program's own share one batch: one round of flushes.
TEST_F(CardWrites, ALanguageChangeIsOneBatchOfBothFiles) {
    StartActive();
    FileCallCounts counts;

    QComboBox* list = main->LanguageList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);

    ASSERT_EQ(list->currentText(), "French");
    EXPECT_EQ(counts.Written(), (Written{{"ActionConfig", 1}, {"setting.ini", 1}}));
    EXPECT_EQ(counts.FileFlushes(), 2);
    EXPECT_EQ(counts.FolderFlushes(), 1);
    // The new language file is read once, for its choice and every page's texts; the old one
    // not at all.
    // The language folder once, for its attribute and the new file's read in it;
    // "setting.ini"'s attributes come from its read for the choice, so the batch opens it not.
    EXPECT_EQ(counts.Opened(), (Written{{".", 1},
                                        {TemporaryNameOf(counts, "ActionConfig"), 1},
                                        {TemporaryNameOf(counts, "setting.ini"), 1},
                                        {"ActionConfig", 1},
                                        {"Language", 1},
                                        {"Multi_French.ini", 1},
                                        {"setting.ini", 1}}));
    EXPECT_EQ(counts.WrittenAsNew(), Written{});
    // One read call each: "ActionConfig" under the lock, the new language file, and
    // "setting.ini" for the language choice (the batch does not read it again); one write call
    // for each new file.
    EXPECT_EQ(counts.Reads(), 3);
    // Every call the card answers: besides the reads, the two files' saves (a temporary each
    // opened, written, flushed and renamed; the folder opened and flushed once), the lock's look
    // at the folder, the look for the camera's file the new ones must land beside, and a look at
    // the stamp of the language file shown before and of the new one the texts come from.
    const std::string newConfig = TemporaryNameOf(counts, "ActionConfig");
    const std::string newSettings = TemporaryNameOf(counts, "setting.ini");
    EXPECT_EQ(counts.CardCalls(), (Written{{"flush .", 1},
                                           {"flush " + newConfig, 1},
                                           {"flush " + newSettings, 1},
                                           {"open .", 1},
                                           {"open " + newConfig, 1},
                                           {"open " + newSettings, 1},
                                           {"open ActionConfig", 1},
                                           {"open Language", 1},
                                           {"open Multi_French.ini", 1},
                                           {"open setting.ini", 1},
                                           {"read ActionConfig", 1},
                                           {"read Multi_French.ini", 1},
                                           {"read setting.ini", 1},
                                           {"rename ActionConfig", 1},
                                           {"rename setting.ini", 1},
                                           {"stat .", 1},
                                           {"stat ActionConfig", 1},
                                           {"stat Multi_English.ini", 1},
                                           {"stat Multi_French.ini", 1},
                                           {"write " + newConfig, 1},
                                           {"write " + newSettings, 1}}));
    EXPECT_EQ(counts.Writes(), 2);
    EXPECT_NE(drive.Read("ActionConfig").find("[1,3,1,1,1,1,17,5,54,13,45,30,1,2,]"),
              std::string::npos);
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=French\r\n");
}

// Reset All, from the button through the question's Ok and Back, with the program shown in
// `language` (an index of the language list) before it.
struct ResetCase {
    const char* name;
    int language;
    Written written;
};

void PrintTo(const ResetCase& c, std::ostream* out) {
    *out << c.name;
}

class CardWritesAtReset : public CardWrites, public testing::WithParamInterface<ResetCase> {};

TEST_P(CardWritesAtReset, IsOneSaveWithTheProgramsLanguageInItsBatch) {
    StartActive();
    Press(dialogs::GeneralPage::Number, dialogs::GeneralPage::Ntsc);
    QComboBox* list = main->LanguageList();
    list->setFocus();
    for (int step = 0; step < GetParam().language; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_EQ(list->currentIndex(), GetParam().language);
    const std::string before = drive.Read("ActionConfig");
    FileCallCounts counts;
    auto* answer = new QTimer(main.get());
    QObject::connect(answer, &QTimer::timeout, [answer] {
        if (!WindowOfTemplate(dialogs::ResetQuestion::Number))
            return;
        answer->stop();
        Press(dialogs::ResetQuestion::Number, dialogs::ResetQuestion::Ok);
        Press(dialogs::ResetQuestion::Number, dialogs::ResetQuestion::Back);
    });
    answer->start(20);

    Press(dialogs::SettingsHost::Number, dialogs::SettingsHost::ResetAll);

    EXPECT_FALSE(answer->isActive()) << "the question never showed";
    EXPECT_EQ(counts.Written(), GetParam().written);
    EXPECT_EQ(counts.FileFlushes(), static_cast<int>(GetParam().written.size()));
    EXPECT_EQ(counts.FolderFlushes(), 1);
    EXPECT_NE(drive.Read("ActionConfig"), before);
    EXPECT_EQ(drive.Read("setting.ini"), "[Setting]\r\nLanguage=English\r\n");
    EXPECT_EQ(list->currentIndex(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CardWritesAtReset,
    testing::Values(ResetCase{"fromEnglish", 0, {{"ActionConfig", 1}}},
                    ResetCase{"fromFrench", 1, {{"ActionConfig", 1}, {"setting.ini", 1}}}),
    [](const testing::TestParamInfo<ResetCase>& info) { return std::string(info.param.name); });

} // namespace
