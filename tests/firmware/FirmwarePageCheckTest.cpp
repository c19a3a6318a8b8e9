// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/DownloadWorker.h"
#include "tests/firmware/PageFixture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace firmwaretest;

// Exercises the page's check for new firmware, from the click to the row of controls shown at the
// end. The server is given a list, "Check" is clicked, and the visible controls are compared as
// one PageState with a named row. Click comes back when the check is over, so whatever must be
// seen or done in between is registered as a WhenReady before the click. Checking must leave the
// drive as it was: no temporary list stays behind and the version record does not change.
TEST_F(FirmwarePageTest, StartsWithOnlyCheckAndTheRecordedVersion) {
    EXPECT_EQ(State(), row::start);
    EXPECT_EQ(TextOf(Page(), "Check"), "Check");
    EXPECT_EQ(Page().LocalVersion().version, "V1.9");
    EXPECT_EQ(Page().LocalVersion().fileName, "ActionCamera.bin");
    EXPECT_EQ(Page().ImageFile(), language.drive.Path() / "ActionCamera.bin");
    EXPECT_TRUE(server.Requests().empty());
}

struct CheckCase {
    const char* name;
    Reply list;
    PageState expected;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name, where it
    // would otherwise dump the bytes of a struct whose list may run to a mebibyte.
    friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

class CheckOutcome : public FirmwarePageTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckOutcome, ComparesTheOfferedVersionWithTheRecordedOne) {
    server.Serve("/firmware/update.txt", GetParam().list);

    Click("Check");

    EXPECT_EQ(State(), GetParam().expected);
    // Even when a newer version is offered, a check asks for the list alone; the image waits for
    // "Download".
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/firmware/update.txt"});
    EXPECT_FALSE(language.drive.Exists("TempUpdate.txt"));
    EXPECT_EQ(language.drive.Read("ActionConfig"), CameraConfig("V1.9"));
}

Reply List(const std::string& version) {
    return {.body = UpdateList(version, "ActionCamera.bin", imageDigest, {"Notes"})};
}

// An empty list means nothing newer, not a failure. A list without an announced length is
// accepted, while one cut off after 40 bytes is refused. The length limit is tried on both sides:
// "V2" and 62 zeros make 64 characters and pass, 63 zeros make 65 and fail. The mebibyte case puts
// that many bytes into the note alone, so the lines before it push the list over. The NUL case
// passes its length of 3 explicitly, as the literal would otherwise end at the NUL.
INSTANTIATE_TEST_SUITE_P(
    Lists, CheckOutcome,
    testing::Values(
        CheckCase{"Newer", List("V2.0"), row::newerOffered},
        CheckCase{"NewerByALetter", List("V1.9a"), row::newerOffered},
        CheckCase{"Equal", List("V1.9"), row::upToDate},
        CheckCase{"Older", List("V1.8"), row::upToDate},
        // Versions compare by their numbers, not as text.
        CheckCase{"TenAfterNine", List("V1.10"), row::newerOffered},
        CheckCase{"NineAgainstNineWithALeadingZero", List("V1.09"), row::upToDate},
        CheckCase{"EmptyList", {.body = ""}, row::upToDate},
        CheckCase{"NoLength",
                  {.body = UpdateList("V2.0", "a.bin", "d"), .sendLength = false},
                  row::newerOffered},
        CheckCase{"NotFound", {.status = 404, .body = "no list here"}, row::checkFailed},
        CheckCase{
            "DroppedMidList",
            {.body = UpdateList("V2.0", "a.bin", "d", {std::string(5000, 'n')}), .dropAfter = 40},
            row::checkFailed},
        CheckCase{"LargerThanOneMebibyte",
                  {.body = UpdateList("V2.0", "a.bin", "d", {std::string(1024 * 1024, 'n')})},
                  row::checkFailed},
        // Version texts the version record could not hold, or the camera could not read, are
        // never taken.
        CheckCase{"VersionWithComma", List("V2,0"), row::checkFailed},
        CheckCase{"VersionWithBracket", List("V2]"), row::checkFailed},
        CheckCase{
            "VersionWithCarriageReturn", {.body = "V2\rX\nActionCamera.bin\n"}, row::checkFailed},
        CheckCase{"VersionWithNul", List(std::string("V2\0", 3)), row::checkFailed},
        CheckCase{"VersionWithEscape", List("V2\x1b[0m"), row::checkFailed},
        CheckCase{"VersionWithTab", List("V2\t1"), row::checkFailed},
        CheckCase{"VersionWithDelete", List("V2\x7f"), row::checkFailed},
        CheckCase{"VersionWithLatin1Letter", List("V2\xe9"), row::checkFailed},
        CheckCase{"VersionOf65Characters", List("V2" + std::string(63, '0')), row::checkFailed},
        CheckCase{"VersionOf64Characters", List("V2" + std::string(62, '0')), row::newerOffered},
        CheckCase{"VersionOf100kB", List("V2" + std::string(100'000, '0')), row::checkFailed}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FirmwarePageTest, ListOfThreeLinesShowsOnlyTheDetectedMessageBetweenSeparators) {
    Check(UpdateList("V2.0", "ActionCamera.bin", imageDigest));

    ASSERT_EQ(State(), row::newerOffered);
    const std::string separator(37, '=');
    // Without notes the message sits directly between the separators, with no blank line where the
    // notes would be.
    EXPECT_EQ(TextOf(Page(), "Notes"),
              separator + "\nNew Firmware Version Detected.\n" + separator);
    EXPECT_EQ(Control("Notes")->geometry(), QRect(169, 125, 222, 39));
    EXPECT_EQ(Control("Download")->geometry(), QRect(227, 184, 100, 26));
}

TEST_F(FirmwarePageTest, WhileTheListIsFetchedOnlyTheStatusShowsThenProgress) {
    // 200 notes of 60 characters are over 12,000 bytes, sent 1000 at a time, which leaves time to
    // see both the first status and a later progress text. The version equals the recorded one, so
    // the check ends in upToDate.
    server.Serve("/firmware/update.txt",
                 {.body = UpdateList("V1.9", "ActionCamera.bin", imageDigest,
                                     std::vector<std::string>(200, std::string(60, 'n'))),
                  .pieceBytes = 1000});
    PageState early;
    PageState later;
    // Both observers must exist before the click, because the states they record are gone once
    // Click returns.
    WhenReady first(IsTransferRunning, [&] { early = State(); });
    WhenReady progress([&] { return StatusText().find("Downloaded") != std::string::npos; },
                       [&] { later = State(); });

    Click("Check");

    EXPECT_EQ(State(), row::upToDate);
    ASSERT_TRUE(first.Ran());
    ASSERT_TRUE(progress.Ran());
    // Takes its text from the observed state, so the comparison covers only which controls are
    // visible. The text depends on timing and is checked on its own below.
    const PageState checking{.cancel = true, .status = true, .statusText = early.statusText};
    EXPECT_EQ(early, checking);
    EXPECT_TRUE(early.statusText == "Checking..." ||
                early.statusText.starts_with("Downlaoding...\nDownloaded "))
        << early.statusText;
    EXPECT_EQ(later, (PageState{.cancel = true, .status = true, .statusText = later.statusText}));
    EXPECT_TRUE(later.statusText.starts_with("Downlaoding...\nDownloaded ")) << later.statusText;
    EXPECT_TRUE(later.statusText.ends_with("/12.1 KB")) << later.statusText;
}

TEST_F(FirmwarePageTest, MebibyteListOfShortLinesShowsTheFirst200NotesAndACutLine) {
    std::string list = UpdateList("V2.0", "ActionCamera.bin", imageDigest);
    // Each line is 7 bytes, and the loop stops before one would pass 1,048,576. The list thus ends
    // at most 6 bytes short of the limit and is still accepted.
    while (list.size() + 7 <= 1024 * 1024)
        list += "- fix\r\n";

    Check(list);

    ASSERT_EQ(State(), row::newerOffered);
    const std::string separator(37, '=');
    std::string notes;
    for (int i = 0; i < 200; ++i)
        notes += "- fix\n";
    EXPECT_EQ(TextOf(Page(), "Notes"),
              separator + "\nNew Firmware Version Detected.\n" + notes + "...\n" + separator);
    // Three lines took 39 pixels in the short list; at that height these 204 lines would need
    // 2652, but the box stays at 250. It reaches from 20 to 270 and keeps its middle near 145,
    // like the short one.
    EXPECT_EQ(Control("Notes")->geometry(), QRect(169, 20, 222, 250));
}

TEST_F(FirmwarePageTest, CancelStopsACheckOnAServerSendingAByteASecond) {
    // At a byte a second the version, file name and digest alone take about a minute, so the check
    // can only end early through the cancel.
    server.Serve("/firmware/update.txt",
                 {.body = UpdateList("V2.0", "ActionCamera.bin", imageDigest),
                  .pieceBytes = 1,
                  .pause = std::chrono::seconds(1)});
    PageState checking;
    // Waiting for the request as well makes the cancel hit an exchange the server has already
    // begun, not one still being set up.
    WhenReady cancel([&] { return IsTransferRunning() && !server.Requests().empty(); },
                     [&] {
                         // Recorded before the click on "Cancel", which changes the row.
                         checking = State();
                         Click("Cancel");
                     });

    Click("Check");

    ASSERT_TRUE(cancel.Ran());
    // The status shows "Checking..." or already the first progress text.
    EXPECT_EQ(checking,
              (PageState{.cancel = true, .status = true, .statusText = checking.statusText}));
    // A cancelled check goes back to the start row; checkFailed is kept for real failures.
    EXPECT_EQ(State(), row::start);
    EXPECT_FALSE(IsTransferRunning());
    EXPECT_FALSE(language.drive.Exists("TempUpdate.txt"));

    // The next check starts afresh.
    Check(UpdateList("V2.0", "ActionCamera.bin", imageDigest));
    EXPECT_EQ(State(), row::newerOffered);
}

TEST_F(FirmwarePageTest, CheckAfterAFailureStartsAgain) {
    // No list has been served yet, so this first check has to fail.
    Click("Check");
    ASSERT_EQ(State(), row::checkFailed);

    Check(UpdateList("V2.0", "ActionCamera.bin", imageDigest));

    EXPECT_EQ(State(), row::newerOffered);
}

} // namespace
