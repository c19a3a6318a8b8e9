// SPDX-License-Identifier: GPL-3.0-or-later
// The window's import: Import runs it with the bar moving, Cancel stops it between two reads and
// keeps the dialog open with what happened, and the end shows the summary and Open footage.

#include "pages/ImportDialog.h"
#include "footage/FootagePlaces.h"
#include "i18n/LanguageNumbers.h"
#include "i18n/TextLookup.h"
#include "platform/FileCalls.h"
#include "resources/dialogs/ImportDialogTable.h"
#include "tests/footage/FootageFixture.h"
#include "tests/pages/MainWindowFixture.h"
#include "widgets/ControlText.h"

#include <QProgressBar>
#include <QTest>

#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Runs the real dialog on a card folder and a destination folder made for the test. Controls are
// reached by their numbers in the dialog's table, and the import is followed through Running(),
// Summary() and the status text.
class ImportDialogTest : public FootageTest {
protected:
    void SetUp() override {
        // The data and config folders are pointed into the scratch folder before the dialog is
        // built, so a destination the dialog stores lands there and not in the home of whoever
        // runs the tests.
        FootageTest::SetUp();
        ::setenv("XDG_DATA_HOME", (scratch / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (scratch / "config").c_str(), 1);
        // The dialog's texts from the English language file, as on a camera.
        InitLanguage(".", "");
        dialog = std::make_unique<ImportDialog>(card, "CAMA", destination);
        dialog->show();
    }
    void TearDown() override {
        // The dialog goes first, while any file calls a test replaced are still in place; the real
        // ones come back only once nothing of the dialog is left to use them.
        dialog.reset();
        platform::RestoreFileCalls();
        FootageTest::TearDown();
    }
    QWidget* Control(int id) const { return dialog->TheForm().ControlNumbered(id); }
    void Press(int id) { QTest::mouseClick(Control(id), Qt::LeftButton); }
    std::string Status() const { return WindowText(Control(dialogs::ImportDialog::ImportStatus)); }
    // qWaitFor keeps handling events while it waits, so the dialog can go on updating itself. It
    // gives false after 20 seconds, and the callers' ASSERT then ends the test.
    bool WaitForTheEnd() {
        return QTest::qWaitFor([this] { return !dialog->Running(); }, 20000);
    }

    TempDrive drive;
    std::unique_ptr<ImportDialog> dialog;
};

TEST_F(ImportDialogTest, ImportsWithProgressAndEndsWithTheSummaryAndOpenFootage) {
    FillCard(3, 2 << 20);
    Press(dialogs::ImportDialog::ImportStart);
    ASSERT_TRUE(WaitForTheEnd());

    EXPECT_EQ(dialog->Summary().copied, 3u);
    EXPECT_EQ(Status(), ImportDialog::SummaryText(dialog->Summary()));
    const auto* bar = static_cast<QProgressBar*>(Control(dialogs::ImportDialog::ImportProgress));
    EXPECT_EQ(bar->value(), bar->maximum());
    // An equal value and maximum would also hold for a bar from 0 to 0, so the maximum must show
    // that the bar was given a real range.
    EXPECT_GT(bar->maximum(), 1);
    EXPECT_TRUE(Control(dialogs::ImportDialog::ImportOpen)->isVisible());
    EXPECT_FALSE(Control(dialogs::ImportDialog::ImportStart)->isVisible());
    EXPECT_EQ(FilesBelow(destination).size(), 3u);
}

TEST_F(ImportDialogTest, CancelStopsBetweenTwoReadsAndLeavesNoPartOfAFile) {
    FillCard(3, 4 << 20);
    // A slow card: each read of it takes a while, so Cancel comes mid-file.
    auto& calls = platform::CurrentFileCalls();
    // The capture copies the present read call before the new one is assigned, so the wrapper
    // calls the original and not itself. The 20 ms pause comes before each read, which stretches
    // the import enough for Cancel to arrive during it.
    calls.read = [real = calls.read](int fd, void* buffer, size_t size) {
        std::this_thread::sleep_for(20ms);
        return real(fd, buffer, size);
    };
    Press(dialogs::ImportDialog::ImportStart);
    // A status text is the sign that the import is under way; pressing Cancel with nothing running
    // would close the dialog instead.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Status().empty(); }, 5000));
    Press(dialogs::ImportDialog::ImportCancel);
    EXPECT_TRUE(dialog->isVisible()) << "the first Cancel only stops the import";
    // Cancel is a request that takes effect between two reads, so the end still has to be waited
    // for before the summary is checked.
    ASSERT_TRUE(WaitForTheEnd());

    EXPECT_TRUE(dialog->Summary().cancelled);
    EXPECT_EQ(Status(), LoadText("MSG_IMPORT_CANCELLED"));
    // A name starting with a dot marks a file still being written. Files that were finished before
    // Cancel may stay, so the folder needn't be empty, but it must hold fewer than the card's
    // three.
    for (const auto& [name, bytes] : FilesBelow(destination))
        EXPECT_NE(fs::path(name).filename().string()[0], '.') << "a temporary was left: " << name;
    EXPECT_LT(FilesBelow(destination).size(), 3u);

    // With no import running any more, the same button closes the dialog.
    Press(dialogs::ImportDialog::ImportCancel);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ImportDialogTest, FreesTheCardOnlyAfterAskingAndOnlyOfWhatWasVerified) {
    const auto files = FillCard(3);
    Press(dialogs::ImportDialog::ImportStart);
    ASSERT_TRUE(WaitForTheEnd());
    ASSERT_TRUE(Control(dialogs::ImportDialog::ImportDelete)->isVisible());
    // Kept to tell the two states apart: the question replaces this text, and Back must bring back
    // exactly the same one.
    const std::string summary = Status();

    // Asked, then taken back with Back: nothing leaves the card.
    Press(dialogs::ImportDialog::ImportDelete);
    EXPECT_NE(Status(), summary);
    EXPECT_EQ(FilesBelow(card).size(), 3u);
    Press(dialogs::ImportDialog::ImportCancel);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Status(), summary);
    EXPECT_EQ(FilesBelow(card).size(), 3u);

    // A file on the card that was never verified here stays when the card is freed.
    PutFile(card / "DCIM/100MEDIA/LATE.MP4", "taken after the import");
    // The first press asks and the second confirms. The card now holds four files, of which the
    // three imported ones are deleted and the late one stays.
    Press(dialogs::ImportDialog::ImportDelete);
    Press(dialogs::ImportDialog::ImportDelete);
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(dialog->Summary().deleted, 3u);
    // Searched for rather than compared whole, since the status may say more than the deletion.
    EXPECT_NE(Status().find(ImportDialog::DeletedText(dialog->Summary())), std::string::npos);
    const auto left = FilesBelow(card);
    EXPECT_EQ(left.size(), 1u);
    EXPECT_TRUE(left.contains("DCIM/100MEDIA/LATE.MP4"));
    EXPECT_FALSE(Control(dialogs::ImportDialog::ImportDelete)->isVisible());
}

TEST_F(ImportDialogTest, AChosenFolderIsShownStoredForTheCommandLineAndImportedTo) {
    FillCard(2);
    const fs::path chosen = scratch / "chosen";
    fs::create_directories(chosen);
    std::vector<fs::path> offered;
    fs::path answer = chosen;
    // The picker stands in for the folder window. It captures by reference, so changing answer
    // later changes what the next call returns; an empty path means the user gave up.
    dialog->SetFolderPicker([&](const fs::path& current) {
        offered.push_back(current);
        return answer;
    });
    QWidget* choose = Control(dialogs::ImportDialog::ImportChoose);
    bool inTabChain = false;
    // The focus chain is a ring, so the walk ends when it comes round to the dialog. Being in the
    // chain isn't enough for Tab to stop at a control, which is why the focus policy is checked as
    // well.
    for (QWidget* next = dialog->nextInFocusChain(); next != dialog.get();
         next = next->nextInFocusChain())
        inTabChain = inTabChain || next == choose;
    EXPECT_TRUE(inTabChain && (choose->focusPolicy() & Qt::TabFocus));

    // Chosen from the keyboard, then a second time given up: the chosen folder stays.
    choose->setFocus();
    QTest::keyClick(choose, Qt::Key_Space);
    answer.clear();
    QTest::keyClick(choose, Qt::Key_Space);
    // The first call is offered the original destination and the second the folder just chosen, so
    // a choice takes effect at once and giving up doesn't undo it.
    EXPECT_EQ(offered, (std::vector<fs::path>{destination, chosen}));
    EXPECT_EQ(WindowText(Control(dialogs::ImportDialog::ImportFolder)), chosen.string());
    EXPECT_EQ(footage::ConfiguredDestination(), chosen);

    Press(dialogs::ImportDialog::ImportStart);
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(dialog->Summary().copied, 2u);
    EXPECT_EQ(FilesBelow(chosen).size(), 2u);
    EXPECT_TRUE(FilesBelow(destination).empty());
}

// Built on the main window's fixture because the texts are switched through the window's own
// language change.
class ImportDialogTexts : public pagestest::MainWindowTest {};

// Every language's texts hold each of their places once, so none shows a bare "%3".
TEST_F(ImportDialogTexts, FillEveryLanguagesPlaces) {
    OpenMainWindow();
    footage::ImportProgress progress;
    progress.filesDone = 2;
    progress.filesToCopy = 5;
    progress.bytesDone = 4 << 20;
    progress.bytesToCopy = 12 << 20;
    footage::ImportSummary summary;
    summary.copied = 7;
    summary.alreadyImported = 3;
    summary.failed.push_back({"DCIM/X.MP4", "bad"});
    for (const std::string_view language : LanguageNumbers) {
        main->ChangeLanguage(std::string(language));
        // 4 MiB in 2000 ms is 2.00 MiB a second, and the 8 MiB left at that rate take 4 seconds,
        // shown as 0:04. The 2 and the 5 are the files done and the files to copy.
        const std::string text = ImportDialog::ProgressText(progress, 2000ms);
        for (const char* part : {"2", "5", "4.00 MiB", "12.00 MiB", "2.00 MiB", "0:04"})
            EXPECT_NE(text.find(part), std::string::npos) << language << ": " << text;
        const std::string done = ImportDialog::SummaryText(summary);
        // The 1 is the number of failed files, counted from the single entry in the list.
        for (const char* part : {"7", "3", "1"})
            EXPECT_NE(done.find(part), std::string::npos) << language << ": " << done;
        EXPECT_EQ((text + done).find('%'), std::string::npos) << language;
    }
}

// Every failure that ends a card's import is said in every language, with its values filled in,
// and in words of that language rather than the English ones.
TEST_F(ImportDialogTexts, EveryImportProblemHasATextInEveryLanguage) {
    OpenMainWindow();
    const auto faultOf = [](footage::ImportProblem problem) {
        // Values with a "%" of their own, as a path may hold, must pass unchanged.
        return footage::ImportFault{problem, {"/media/x/50%_A", "7.00 MiB"}};
    };
    // The English texts are collected first, because a text always comes in the language set at
    // the moment and the loop below changes it.
    main->ChangeLanguage("English");
    std::map<footage::ImportProblem, std::string> english;
    for (const footage::ImportProblem problem : footage::everyImportProblem)
        english[problem] = ImportDialog::ProblemText(faultOf(problem));
    for (const std::string_view language : LanguageNumbers) {
        main->ChangeLanguage(std::string(language));
        for (const footage::ImportProblem problem : footage::everyImportProblem) {
            const std::string text = ImportDialog::ProblemText(faultOf(problem));
            SCOPED_TRACE(std::string(language) + ": " + text);
            EXPECT_NE(text, "Not found");
            // The filled-in path has a "%" of its own, so looking for any "%" would fail on a
            // correct text; only the two place marks are looked for.
            EXPECT_EQ(text.find("%1"), std::string::npos);
            EXPECT_EQ(text.find("%2"), std::string::npos);
            if (language != "English") {
                EXPECT_NE(text, english[problem]);
            }
        }
        // The loop above shows that no mark is left over, not that the values arrive. Here both
        // sizes must appear, and they differ so that one can't stand for the other.
        const std::string room = ImportDialog::ProblemText(
            {footage::ImportProblem::DestinationLacksRoom, {"1.00 MiB", "9.00 MiB"}});
        EXPECT_NE(room.find("1.00 MiB"), std::string::npos) << language << ": " << room;
        EXPECT_NE(room.find("9.00 MiB"), std::string::npos) << language << ": " << room;
    }
}

TEST_F(ImportDialogTest, ACardThatCantBeImportedSaysSoInTheShownLanguage) {
    FillCard(1);
    // The card keeps its file but no longer has a DCIM folder, so the import ends with a fault of
    // its own kind rather than as an empty run.
    fs::rename(card / "DCIM", card / "MISC");
    Press(dialogs::ImportDialog::ImportStart);
    ASSERT_TRUE(WaitForTheEnd());
    EXPECT_EQ(dialog->Summary().fault.problem, footage::ImportProblem::NoDcim);
    EXPECT_EQ(Status(), LoadText("MSG_IMPORT_NO_DCIM"));
}

} // namespace
