// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/ResourcePicture.h"

#include "platform/Resources.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempDrive.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

// Checks how a picture is loaded from the program's resources by id and type, and how it is
// written out as a BMP file. The load tests compare the result of Load with the size getters and
// with the message boxes that a MessageBoxRecorder has caught. The save tests share a fixture that
// has already loaded one picture, and read the written file back through QImage. Relative names
// such as tmp.bmp must mean the same file to TempDrive and to SaveAsBitmap.
constexpr int headerPicture = 262;

// Holds for a picture never loaded and for one whose latest load found no resource. A load that
// found bytes but no picture in them is a different state, because its Size stays above zero.
void ExpectEmpty(const ResourcePicture& picture) {
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    EXPECT_EQ(picture.Size(), 0u);
}

TEST(PictureLoad, HeaderPictureIsOnePixelFrom799Bytes) {
    MessageBoxRecorder boxes;
    ResourcePicture picture;
    ExpectEmpty(picture);
    ASSERT_TRUE(picture.Load(headerPicture, "ttc"));
    EXPECT_TRUE(picture.HasPicture());
    EXPECT_EQ(picture.Width(), 1);
    EXPECT_EQ(picture.Height(), 1);
    // Size counts the bytes of the resource, not those of the decoded pixel.
    EXPECT_EQ(picture.Size(), 799u);
    EXPECT_TRUE(boxes.ShownBoxes().empty());
}

struct FailedLoad {
    const char* name;
    int id;
    const char* type;
    std::optional<std::string> message; // shown under "CPicture Error"
    bool sizeKept;                      // the bytes were found but are no picture
};

// The tab at the end of the message is part of the expected text, as the strings are compared
// whole.
const FailedLoad failedLoads[] = {
    {"UnknownId", 9999, "ttc", "FindResource() Failed\t", false},
    {"UnknownType", headerPicture, "gif", "FindResource() Failed\t", false},
    {"BytesThatAreNoPicture", 282, "OWNER_DATA", std::nullopt, true},
};

class PictureLoadFails : public testing::TestWithParam<FailedLoad> {};

TEST_P(PictureLoadFails, ReportsAndLeavesNoPicture) {
    const FailedLoad& c = GetParam();
    MessageBoxRecorder boxes;
    ResourcePicture picture;
    EXPECT_FALSE(picture.Load(c.id, c.type));
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_EQ(picture.Width(), 0);
    EXPECT_EQ(picture.Height(), 0);
    if (c.sizeKept)
        EXPECT_EQ(picture.Size(), platform::LoadResource(c.type, c.id)->size());
    else
        EXPECT_EQ(picture.Size(), 0u);
    if (c.message) {
        // Stops the test here when no box was shown, since the lines below read element 0.
        ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
        EXPECT_EQ(boxes.ShownBoxes()[0].text, *c.message);
        EXPECT_EQ(boxes.ShownBoxes()[0].caption, "CPicture Error");
    } else {
        EXPECT_TRUE(boxes.ShownBoxes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PictureLoadFails, testing::ValuesIn(failedLoads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureLoad, SecondLoadReplacesTheFirst) {
    MessageBoxRecorder boxes;
    ResourcePicture picture;
    ASSERT_TRUE(picture.Load(headerPicture, "ttc"));
    ASSERT_TRUE(picture.Load(261, "ttc"));
    EXPECT_EQ(picture.Width(), 1);
    EXPECT_EQ(picture.Size(), 799u);

    // A failed lookup also clears what was loaded before: the size goes from 799 to 0 instead of
    // keeping the old picture.
    EXPECT_FALSE(picture.Load(9999, "ttc"));
    ExpectEmpty(picture);
}

class PictureSave : public testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so the save tests can rely on a loaded
    // picture.
    void SetUp() override { ASSERT_TRUE(picture.Load(headerPicture, "ttc")); }

    TempDrive drive;
    MessageBoxRecorder boxes;
    ResourcePicture picture;
};

TEST_F(PictureSave, WritesABitmapFileOfThePicture) {
    ASSERT_TRUE(picture.SaveAsBitmap("tmp.bmp"));
    EXPECT_TRUE(boxes.ShownBoxes().empty());

    QImage saved;
    ASSERT_TRUE(saved.load("tmp.bmp", "BMP"));
    EXPECT_EQ(saved.size(), QSize(1, 1));
    const auto gif = platform::LoadResource("ttc", headerPicture);
    const QImage original = QImage::fromData(reinterpret_cast<const uchar*>(gif->data()),
                                             static_cast<int>(gif->size()));
    EXPECT_EQ(saved.pixel(0, 0), original.pixel(0, 0));
}

TEST_F(PictureSave, AsBitmapIsWhatTheFileHolds) {
    ASSERT_TRUE(picture.SaveAsBitmap("tmp.bmp"));
    QImage saved;
    ASSERT_TRUE(saved.load("tmp.bmp", "BMP"));
    const QImage shown = picture.AsBitmap();
    // The loop takes its bounds from the saved image, so the sizes must agree before pixels of the
    // other one are read.
    ASSERT_EQ(shown.size(), saved.size());
    for (int y = 0; y < saved.height(); ++y)
        for (int x = 0; x < saved.width(); ++x)
            EXPECT_EQ(shown.pixel(x, y), saved.pixel(x, y)) << x << "," << y;
    EXPECT_TRUE(ResourcePicture().AsBitmap().isNull());
}

TEST_F(PictureSave, EmptiesAnExistingFile) {
    drive.Write("tmp.bmp", std::string(5000, 'x'));
    ASSERT_TRUE(picture.SaveAsBitmap("tmp.bmp"));
    QImage saved;
    EXPECT_TRUE(saved.load("tmp.bmp", "BMP"));
    // Loading alone would not notice old bytes left behind the new image. A file overwritten
    // without being emptied would still be 5000 bytes long.
    EXPECT_LT(drive.Read("tmp.bmp").size(), 5000u);
}

TEST_F(PictureSave, MissingFolderShowsTheFileErrorAndCreatesNothing) {
    EXPECT_FALSE(picture.SaveAsBitmap("missing/tmp.bmp"));
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].caption, "CPicture Error");
    EXPECT_FALSE(boxes.ShownBoxes()[0].text.empty());
    EXPECT_FALSE(drive.Exists("missing"));
}

TEST_F(PictureSave, FileErrorTextIsCutAt255Characters) {
    // The path has 8 + 300 + 4 = 312 characters, so an error text that quotes it in full runs past
    // the limit of 255.
    const std::string longPath = "missing/" + std::string(300, 'a') + ".bmp";
    EXPECT_FALSE(picture.SaveAsBitmap(longPath));
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].text.size(), 255u);
}

TEST_F(PictureSave, FailedWriteIsReportedAsFailure) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "needs a device that refuses writes";
    // Opening this device succeeds and the error comes when bytes are written out, so this takes
    // another path than the missing folder does.
    EXPECT_FALSE(picture.SaveAsBitmap("/dev/full"));
    ASSERT_EQ(boxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(boxes.ShownBoxes()[0].caption, "CPicture Error");
}

TEST(PictureSaveEmpty, NothingLoadedSavesNothing) {
    TempDrive drive;
    MessageBoxRecorder boxes;
    ResourcePicture picture;
    EXPECT_FALSE(picture.SaveAsBitmap("tmp.bmp"));
    EXPECT_FALSE(drive.Exists("tmp.bmp"));
}

} // namespace
