// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's title names the camera it shows.

#include "app/CameraTitle.h"

#include <gtest/gtest.h>

namespace {

// Checks the window title against a table of folder, label and expected UTF-8 text: a label is
// used when there is one, otherwise the folder's last name, where a trailing slash doesn't count
// and "/" stays "/".
struct TitleCase {
    const char* folder;
    const char* label;
    const char* title;
};

TEST(CameraTitle, IsTheLabelElseTheFoldersName) {
    for (const TitleCase& c :
         {TitleCase{"/media/me/CAM1", "CAM1", "CAM1 \u2014 Action"},
          TitleCase{"/media/me/sdb1", "Front \u00e9t\u00e9", "Front \u00e9t\u00e9 \u2014 Action"},
          TitleCase{"/media/me/sdb1", "", "sdb1 \u2014 Action"},
          TitleCase{"/media/me/sdb1/", "", "sdb1 \u2014 Action"},
          TitleCase{"/", "", "/ \u2014 Action"}})
        EXPECT_EQ(CameraWindowTitle(c.folder, c.label).toStdString(), c.title) << c.folder;
}

} // namespace
