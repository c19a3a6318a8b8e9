// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries opened on first use instead of linked.

#include "platform/RuntimeLibrary.h"
#include "platform/VolumeLabel.h"
#include "tests/support/MappedLibraries.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

// Opens real shared libraries by name and looks up calls in them, checking both the returned
// result and the message on standard error. A failed open gives a null pointer and a failed lookup
// gives false, and the message names the purpose the caller passed in. The last test shows that
// libblkid enters the process only when a device label is read.
TEST(RuntimeLibrary, AMissingLibrarySaysWhatNeedsIt) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(platform::OpenRuntimeLibrary("libno-such-library.so.9", "reading test labels"),
              nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("reading test labels needs libno-such-library.so.9"), std::string::npos)
        << said;
}

TEST(RuntimeLibrary, AMissingCallSaysWhichOne) {
    void* library = platform::OpenRuntimeLibrary("libc.so.6", "testing");
    ASSERT_NE(library, nullptr);
    // The pointer's type tells ResolveSymbol what to fill in; it starts null so that the later
    // check proves it was set.
    int (*present)(const char*) = nullptr;
    EXPECT_TRUE(platform::ResolveSymbol(library, "puts", present, "testing"));
    EXPECT_NE(present, nullptr);

    void (*absent)() = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::ResolveSymbol(library, "no_such_call_here", absent, "testing"));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("testing needs no_such_call_here"), std::string::npos) << said;
}

// Run in a fresh copy of the test program, as another test here may have read a label already.
TEST(BlkidDeathTest, IsMappedOnlyOnceALabelIsReadFromADevice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 0 only if the library was absent at the start, no label was found, and
    // the library is mapped afterwards. The image holds plain text, so the lookup loads the
    // library but finds nothing.
    EXPECT_EXIT(
        {
            const bool mappedAtStart = IsMapped("/libblkid.so");
            TempDrive folder;
            const auto image = folder.Path() / "card.img";
            std::ofstream(image) << "no file system";
            const bool noLabel = !platform::LabelOnDevice(image);
            std::_Exit(!mappedAtStart && noLabel && IsMapped("/libblkid.so") ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
