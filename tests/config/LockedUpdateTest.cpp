// SPDX-License-Identifier: GPL-3.0-or-later
// Read-modify-write of "ActionConfig" under the camera's write lock: a writer applies only its
// own change to the file as it is now, saves once, and waits for or gives way to another writer.

#include "config/LockedUpdate.h"
#include "config/ConfigFileText.h"
#include "config/RecordOperations.h"
#include "config/SettingRecords.h"
#include "platform/CameraWriteLock.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/platform/InstanceLockSupport.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;
using configtest::configName;
using configtest::Crlf;
using configtest::rec11;
using configtest::rec12;
using configtest::rec13;

// Line ends are CR LF, as a save writes them, so the tests can compare whole files byte for byte.
// The tv-type in the third record is 2: setting 1 is a change, setting 2 is none.
const std::string typical = Crlf(rec11 + "\n" + rec12 + "\n" + rec13 + "\n");

// Holds no store, unlike LoadedDrive: UpdateActionConfig gets the drive's path and loads the file
// itself once it has the lock.
struct Camera {
    ScopedRuntimeFolder runtime;
    TempDrive drive;
    MessageBoxRecorder boxes;

    explicit Camera(std::string_view bytes) { drive.Write(configName, bytes); }
    std::string OnCard() const { return drive.Read(configName); }
};

// Changes field 3 of record (1,3). The result of FindSettingKey is dereferenced unchecked, so the
// key must exist in the catalogue.
void SetTvType(ActionConfigFile& store, int number) {
    WriteSetting(store, *FindSettingKey("tv-type"), number);
}

TEST(LockedUpdate, ChangesTheFileAsItIsNowNotAsItWasSeen) {
    Camera camera(typical);
    // Another program changed the video record since anyone looked.
    camera.drive.Write(configName,
                       Crlf(rec11 + "\n[1,2,2,2,0,0,0,0,0,0,0,0,0,0,]\n" + rec13 + "\n"));

    const UpdateResult result = UpdateActionConfig(
        camera.drive.Path(), [](ActionConfigFile& store) { SetTvType(store, 1); });

    EXPECT_EQ(result.outcome, UpdateOutcome::Saved);
    // Both changes must be there: the other program's video record 2,2 and this update's tv-type
    // 1. A writer working from the older text would have put the video record back.
    const std::string expected =
        Crlf(rec11 + "\n[1,2,2,2,0,0,0,0,0,0,0,0,0,0,]\n[1,3,1,1,1,3,4,7,44,13,5,0,2,1,]\n");
    EXPECT_EQ(camera.OnCard(), expected);
    // The returned lines equal the saved file, so a caller can go on with them without another
    // read.
    EXPECT_EQ(FileTextOf(result.lines), expected);
    EXPECT_TRUE(camera.boxes.ShownBoxes().empty());
}

TEST(LockedUpdate, SeveralRecordWritesAreOneSave) {
    Camera camera(typical);
    FileFaults faults;
    int renames = 0;
    // Copied before the member is replaced, because the counting function still has to do the real
    // rename; otherwise no save would reach the card.
    auto realRename = faults.Calls().rename;
    faults.Calls().rename = [&](const char* from, const char* to, unsigned int flags) {
        ++renames;
        return realRename(from, to, flags);
    };

    const UpdateResult result = UpdateActionConfig(camera.drive.Path(), ResetAllRecords);

    EXPECT_EQ(result.outcome, UpdateOutcome::Saved);
    // One rename stands for one save here, although ResetAllRecords sets several records.
    EXPECT_EQ(renames, 1);
    // The reset leaves the clock 4,7,44,13,5,0 alone; only the settings around it change.
    EXPECT_EQ(camera.OnCard(), Crlf("[1,1,2,1,0,0,0,0,0,0,0,0,0,0,]\n"
                                    "[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\n"
                                    "[1,3,2,2,1,3,4,7,44,13,5,0,2,0,]\n"));
}

TEST(LockedUpdate, AChangeToWhatTheCardHoldsWritesNothing) {
    // Comment lines would go with any save, so they show that none happened.
    const std::string withComment = "; kept\r\n" + typical;
    Camera camera(withComment);

    const UpdateResult result = UpdateActionConfig(
        camera.drive.Path(), [](ActionConfigFile& store) { SetTvType(store, 2); });

    EXPECT_EQ(result.outcome, UpdateOutcome::Unchanged);
    // Unchanged counts as success: the card already holds what was asked for.
    EXPECT_TRUE(result.Succeeded());
    EXPECT_EQ(camera.OnCard(), withComment);
}

TEST(LockedUpdate, GivesWayToAWriterThatKeepsTheLock) {
    Camera camera(typical);
    // A second lock object in the same process plays the other writer, so the lock must also
    // exclude holders within one process. It is held until the test ends.
    const platform::CameraWriteLock other(camera.drive.Path());
    ASSERT_TRUE(other.Held());
    bool changed = false;

    // The wait is cut to 50 ms because the lock will not come free; ReadBack::No is spelled out
    // only to reach that last parameter.
    const UpdateResult result = UpdateActionConfig(
        camera.drive.Path(), [&](ActionConfigFile&) { changed = true; }, ReadBack::No, 50ms);

    EXPECT_EQ(result.outcome, UpdateOutcome::Busy);
    EXPECT_FALSE(result.Succeeded());
    EXPECT_FALSE(result.lockError.empty());
    EXPECT_FALSE(changed) << "nothing is read or changed without the lock";
    EXPECT_EQ(camera.OnCard(), typical);
}

TEST(LockedUpdate, ARefusedSaveLeavesTheCardAsItWas) {
    Camera camera(typical);
    FileFaults faults;
    // Allows no write at all, and ENOSPC must come back to the caller as NoSpace.
    faults.FailWritesAfter(0, ENOSPC);

    const UpdateResult result = UpdateActionConfig(
        camera.drive.Path(), [](ActionConfigFile& store) { SetTvType(store, 1); });

    EXPECT_EQ(result.outcome, UpdateOutcome::SaveFailed);
    EXPECT_EQ(result.save.failure, platform::FileFailure::NoSpace);
    EXPECT_EQ(FileTextOf(result.lines), typical) << "the lines are the card's again";
    EXPECT_TRUE(camera.boxes.ShownBoxes().empty()) << "the caller tells the user";
    // The real calls return before the card is read for the final check.
    platform::RestoreFileCalls();
    EXPECT_EQ(camera.OnCard(), typical);
}

// Camera cannot be used, as its constructor writes the file; the same helpers are set up by hand.
TEST(LockedUpdate, AMissingFileIsNeitherChangedNorMade) {
    const ScopedRuntimeFolder runtime;
    const TempDrive drive;
    const MessageBoxRecorder boxes;
    bool changed = false;

    const UpdateResult result =
        UpdateActionConfig(drive.Path(), [&](ActionConfigFile&) { changed = true; });

    EXPECT_EQ(result.outcome, UpdateOutcome::Unreadable);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(drive.Exists(configName));
}

// The store trusts its read under the lock only for the save of that change: a change that
// throws leaves it looking at the card again before a later save, which then keeps what another
// program wrote meanwhile rather than writing over it.
TEST(LockedUpdate, AChangeThatThrowsLeavesALaterSaveLookingAtTheCard) {
    Camera camera(typical);
    ActionConfigFile store(camera.drive.Path() / configName);
    EXPECT_THROW(UpdateActionConfig(store,
                                    [](ActionConfigFile& held) {
                                        // Changes the store before the throw, so there is a
                                        // half-made change that must not reach the card later.
                                        SetTvType(held, 1);
                                        throw std::runtime_error("the change gave up half-way");
                                    }),
                 std::runtime_error);
    // Keeps rec13 with tv-type 2, so a leaked tv-type 1 would show as well as a lost video record.
    const std::string elsewhere = Crlf(rec11 + "\n[1,2,2,2,0,0,0,0,0,0,0,0,0,0,]\n" + rec13 + "\n");
    camera.drive.Write(configName, elsewhere);

    WriteSetting(store, *FindSettingKey("photo-mode"), 3);

    EXPECT_EQ(camera.OnCard(), elsewhere);
    // The abandoned tv-type and the refused photo-mode are both gone from memory.
    EXPECT_EQ(FileTextOf(store.Lines()), elsewhere) << "the store takes the card's lines";
    EXPECT_EQ(store.TakeFailureToTell(), platform::FileFailure::ChangedElsewhere);
}

TEST(LockedUpdate, ReadBackFindsWhatTheCardKept) {
    Camera camera(typical);
    // With ReadBack::Yes, a card that kept the bytes must still give plain Saved.
    const UpdateResult result = UpdateActionConfig(
        camera.drive.Path(), [](ActionConfigFile& store) { SetTvType(store, 1); }, ReadBack::Yes);
    EXPECT_EQ(result.outcome, UpdateOutcome::Saved);
}

} // namespace
