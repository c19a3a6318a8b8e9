// What the store does when a save fails: it holds the card's lines again, tells the user once
// per kind of failure until a save succeeds, and lets the pages reload without saving in a loop.

#include "config/CFileClass.h"
#include "config/ClockRecord.h"
#include "config/ConfigRecord.h"
#include "config/RecordOperations.h"
#include "tests/config/ConfigTestSupport.h"
#include "tests/support/FileFaults.h"

#include <gtest/gtest.h>

namespace {

using configtest::HeldLines;
using configtest::Lines;
using configtest::LoadedDrive;
using configtest::rec11;
using configtest::rec12;
using configtest::rec13;
using configtest::rec2;
using platform::FileFailure;

const Lines typicalLines{rec11 + "\n", rec12 + "\n", rec13 + "\n", rec2 + "\n"};

TEST(StoreSaveFailure, HeldLinesGoBackToTheCardAndThePagesReload) {
    LoadedDrive d(configtest::Fixture("typical.ActionConfig"));
    int reloads = 0;
    d.store.SetReloadHandler([&] {
        ++reloads;
        EXPECT_EQ(HeldLines(d.store), typicalLines);
        // A page writes back what it shows while it reloads; that must not start another round.
        GeneralSettings settings;
        platform::TimeValue clock = 0;
        ReadClock(d.store, settings, clock, clock);
        WriteClockRecord(settings, d.store);
    });
    FileFaults faults;
    faults.failRename(ENODEV);
    RecordValues values{1, 1, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    FormatRecord(values, d.store.FindRecord(1, 1));
    EXPECT_EQ(d.store.Save().failure, FileFailure::Disconnected);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(HeldLines(d.store), typicalLines);
    EXPECT_EQ(d.onDisk(), configtest::Fixture("typical.ActionConfig"));
}

TEST(StoreSaveFailure, OneMessagePerKindOfFailureUntilASaveSucceeds) {
    LoadedDrive d(configtest::Fixture("typical.ActionConfig"));
    FileFaults faults;
    GeneralSettings settings{2, 3, 1, 1, 2, 1}; // as in the file
    const auto change = [&](int tvType) {
        settings.tvType = tvType;
        WriteClockRecord(settings, d.store);
    };
    faults.failOpen(".new-", EROFS);
    change(1);
    change(3);
    EXPECT_EQ(d.boxes.shown().size(), 1u);
    platform::restoreFileCalls();
    faults.failWritesAfter(10, ENOSPC);
    change(1);
    ASSERT_EQ(d.boxes.shown().size(), 2u);
    EXPECT_EQ(d.boxes.shown()[1].text,
              "The camera's card is full. The change was not saved on the camera.");

    platform::restoreFileCalls();
    change(1);
    EXPECT_EQ(d.onDisk(), configtest::Crlf(rec11 + "\n" + rec12 + "\n" +
                                           "[1,3,1,1,1,3,4,7,44,13,5,0,2,1,]\n" + rec2 + "\n"));
    faults.failOpen(".new-", EROFS);
    change(2);
    ASSERT_EQ(d.boxes.shown().size(), 3u);
    EXPECT_EQ(d.boxes.shown()[2].text, d.boxes.shown()[0].text);
}

} // namespace
