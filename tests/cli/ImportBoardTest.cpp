// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of a rig's import: one line per camera that rewrites itself on a terminal, and
// names from a card shown one file to a line.

#include "cli/ImportBoard.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Feeds a progress board with string streams in place of a terminal and counts the escape
// sequences it writes, to show that a redraw goes over the same lines; a second test checks how
// names with control characters are printed.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST(ImportBoard, OnATerminalRewritesOneLinePerCameraInPlace) {
    std::ostringstream out;
    std::ostringstream err;
    ImportBoard board(out, err, ImportBoard::Form::Terminal, {"CAMA", "CAMB"});
    footage::ImportProgress progress;
    // One MiB of four gives the expected 25%, while the file count stays at 0/4 because no file is
    // complete.
    progress.filesToCopy = 4;
    progress.bytesToCopy = 4 << 20;
    progress.bytesDone = 1 << 20;
    board.Progress(0, progress);
    const std::string first = err.str();
    EXPECT_EQ(Count(first, "\x1b[2K"), 2u) << "a line for each camera";
    // Both sequences are the line erasures counted above, so the first drawing moves the cursor
    // nowhere.
    EXPECT_EQ(Count(first, "\x1b["), 2u) << "nothing to go back over yet";
    EXPECT_NE(first.find("CAMA  0/4 files  25%"), std::string::npos) << first;
    EXPECT_NE(first.find("CAMB  0/0 files"), std::string::npos) << first;

    // Camera 0 is still unfinished, so no summary may appear yet.
    board.Finished(1, "/media/CAMB", "/videos", {});
    const std::string second = err.str().substr(first.size());
    EXPECT_TRUE(second.starts_with("\x1b[2F")) << "back up over both lines";
    EXPECT_EQ(Count(second, "\n"), 2u);
    EXPECT_TRUE(out.str().empty()) << "the summaries come after every camera is done";
}

TEST(ImportBoard, ShowsControlCharactersOfCardNamesAsEscapes) {
    // A control byte becomes \x and two hex digits; bytes above 0x7f stay, even one that isn't
    // valid UTF-8.
    EXPECT_EQ(PrintableName("DCIM/new\nline.MP4"), "DCIM/new\\x0aline.MP4");
    EXPECT_EQ(PrintableName("tab\there\x7f"), "tab\\x09here\\x7f");
    EXPECT_EQ(PrintableName("Tür \xff.JPG"), "Tür \xff.JPG");
}

} // namespace
