// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFiles.h"
#include "platform/Resources.h"
#include "platform/forms/DialogTemplate.h"
#include "resources/Artwork.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::ControlKind;
using platform::ControlTemplate;
using platform::DialogTemplate;

namespace {

// These tests compare the dialog templates compiled into the program with what they have to agree
// with: a recorded listing, the language files' sources and the embedded pictures. Helpers turn
// each side into plain strings or sets, and the tests compare those, so a failure can print the
// line, key or number concerned. Nothing here changes a template, and the tests share no state, so
// they can run in any order. Several of them first require a non-empty input, since a loop over
// nothing would pass unnoticed.
const char* KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return "PushButton";
    case ControlKind::DefaultPushButton:
        return "DefaultPushButton";
    case ControlKind::PlainPushButton:
        return "PlainPushButton";
    case ControlKind::Label:
        return "Label";
    case ControlKind::BitmapLabel:
        return "BitmapLabel";
    case ControlKind::ComboBox:
        return "ComboBox";
    case ControlKind::Edit:
        return "Edit";
    case ControlKind::MultiLineEdit:
        return "MultiLineEdit";
    case ControlKind::MonthCalendar:
        return "MonthCalendar";
    case ControlKind::TimePicker:
        return "TimePicker";
    case ControlKind::ProgressBar:
        return "ProgressBar";
    }
    // Reached only by a value that is none of the enumerators above; the listing then shows "?" in
    // place of a kind.
    return "?";
}

const char* WindowKindName(platform::WindowKind kind) {
    switch (kind) {
    case platform::WindowKind::TopLevel:
        return "TopLevel";
    case platform::WindowKind::Child:
        return "Child";
    case platform::WindowKind::Popup:
        return "Popup";
    }
    return "?";
}

// The templates written out in the form of tests/data/templates/controls.txt, windows by name.
std::vector<std::string> DescribedLines() {
    std::vector<const DialogTemplate*> windows(platform::AllDialogTemplates().begin(),
                                               platform::AllDialogTemplates().end());
    // Only this local list of pointers is sorted. Windows can thus move within the program's table
    // without changing the listing, while controls keep their template order and so have it
    // compared.
    std::sort(windows.begin(), windows.end(),
              [](const DialogTemplate* a, const DialogTemplate* b) { return a->name < b->name; });
    std::vector<std::string> lines;
    for (const DialogTemplate* window : windows) {
        std::ostringstream line;
        // The line must match the recorded one character for character. A child window W with
        // number 7 at 0,0 and sized 100 by 50 gives "window W 7 Child 0 0 100 50".
        line << "window " << window->name << ' ' << window->number << ' '
             << WindowKindName(window->kind) << ' ' << window->x << ' ' << window->y << ' '
             << window->width << ' ' << window->height;
        lines.push_back(line.str());
        for (const ControlTemplate& control : window->controls) {
            std::ostringstream entry;
            // The window's name is repeated because control names need to be unique only within
            // one window. Text keys, roles and bitmaps are not part of the line, so a change to
            // them does not show here.
            entry << "control " << window->name << ' ' << control.name << ' ' << control.id << ' '
                  << KindName(control.kind) << ' ' << control.x << ' ' << control.y << ' '
                  << control.width << ' ' << control.height << ' '
                  << (control.visible ? "shown" : "hidden");
            lines.push_back(entry.str());
        }
    }
    return lines;
}

// Lines keep the file's order, so the file itself must list its windows sorted by name. A file
// that can't be opened gives an empty list, which the caller has to check for.
std::vector<std::string> RecordedLines() {
    std::ifstream in(fs::path(TEST_DATA_DIR) / "templates" / "controls.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            lines.push_back(line);
    return lines;
}

// The keys of the [String] section of a language file's source.
std::set<std::string> LanguageKeys(const fs::path& file) {
    std::ifstream in(file);
    std::set<std::string> keys;
    bool inStrings = false;
    for (std::string line; std::getline(in, line);) {
        // getline leaves the carriage return of a CRLF file in place, and "[String]\r" would not
        // match the section name below.
        if (line.ends_with('\r'))
            line.pop_back();
        // Any line that starts with a bracket ends the section before it. Within [String] the key
        // is everything before the first equals sign, untrimmed: "Ok=a=b" gives "Ok".
        if (line.starts_with('['))
            inStrings = line == "[String]";
        else if (const auto equals = line.find('='); inStrings && equals != std::string::npos)
            keys.insert(line.substr(0, equals));
    }
    return keys;
}

// False both when the resource is missing and when Qt can't decode its bytes; the missing case is
// tested first because there are no bytes to read then.
bool IsPicture(const char* type, int number) {
    const auto bytes = platform::LoadResource(type, number);
    return bytes && !QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()),
                                      static_cast<int>(bytes->size()))
                         .isNull();
}

TEST(DialogTemplates, NumbersKindsPlacesAndSizesStayAsRecorded) {
    const std::vector<std::string> recorded = RecordedLines();
    const std::vector<std::string> described = DescribedLines();
    ASSERT_FALSE(recorded.empty());
    for (const std::string& line : recorded)
        EXPECT_NE(std::find(described.begin(), described.end(), line), described.end())
            << "changed or gone: " << line;
    for (const std::string& line : described)
        EXPECT_NE(std::find(recorded.begin(), recorded.end(), line), recorded.end())
            << "not recorded: " << line;
    // Once both loops pass, each line is known to the other side, so a failure here means a
    // different order or a line that occurs twice.
    EXPECT_EQ(described, recorded) << "the order of the controls changed";
}

TEST(DialogTemplates, NoTwoWindowsOrControlsOfOneWindowShareANameOrNumber) {
    std::set<std::string_view> windowNames;
    std::set<int> windowNumbers;
    for (const DialogTemplate* window : platform::AllDialogTemplates()) {
        EXPECT_TRUE(windowNames.insert(window->name).second) << window->name;
        EXPECT_TRUE(windowNumbers.insert(window->number).second) << window->name;
        // Both lookups must lead back to this very template, not merely to one with equal
        // contents.
        EXPECT_EQ(platform::FindDialogTemplate(window->name), window);
        EXPECT_EQ(platform::FindDialogTemplate(window->number), window);
        // Made anew for each window, so two windows may use the same control name or number.
        std::set<std::string_view> names;
        std::set<int> numbers;
        for (const ControlTemplate& control : window->controls) {
            EXPECT_FALSE(control.name.empty()) << window->name << ' ' << control.id;
            EXPECT_TRUE(names.insert(control.name).second) << window->name << ' ' << control.name;
            // -1 is the number of statics nobody addresses.
            if (control.id != -1) {
                EXPECT_TRUE(numbers.insert(control.id).second)
                    << window->name << ' ' << control.name << ' ' << control.id;
            }
        }
    }
    EXPECT_EQ(platform::FindDialogTemplate("NoSuchWindow"), nullptr);
}

TEST(DialogTemplates, EveryRowIsNamedByAHeadingOfItsOwnWindow) {
    // Counted so that the test fails if no control has a row heading at all, instead of passing
    // without a check.
    int rowMembers = 0;
    for (const DialogTemplate* window : platform::AllDialogTemplates())
        for (const ControlTemplate& control : window->controls) {
            if (control.rowHeading.empty())
                continue;
            ++rowMembers;
            const auto heading = std::find_if(
                window->controls.begin(), window->controls.end(),
                [&](const ControlTemplate& other) { return other.name == control.rowHeading; });
            // Has to stop the test, as the next check dereferences the iterator.
            ASSERT_NE(heading, window->controls.end()) << window->name << ' ' << control.name;
            EXPECT_EQ(heading->role, platform::ControlRole::Heading)
                << window->name << ' ' << control.name;
        }
    EXPECT_GT(rowMembers, 0);
}

// Texts and the names screen readers give controls and windows alike.
TEST(DialogTemplates, EveryTextKeyIsInAllNineLanguageFiles) {
    // Gathered over all windows first, so that each language file is read once and a key used by
    // several controls is checked once.
    std::set<std::string> keys;
    for (const DialogTemplate* window : platform::AllDialogTemplates()) {
        if (!window->nameKey.empty())
            keys.insert(std::string(window->nameKey));
        for (const ControlTemplate& control : window->controls)
            for (const std::string_view key : {control.textKey, control.nameKey})
                if (!key.empty())
                    keys.insert(std::string(key));
    }
    ASSERT_FALSE(keys.empty());
    for (const BuiltInLanguageFile& file : BuiltInLanguageFiles) {
        const std::set<std::string> present =
            LanguageKeys(fs::path(LANGUAGE_SOURCES) / file.fileName);
        // Empty when the file can't be read or has no keys under [String]; stopping here avoids
        // reporting every key as missing.
        ASSERT_FALSE(present.empty()) << file.fileName;
        for (const std::string& key : keys)
            EXPECT_TRUE(present.contains(key)) << key << " missing in " << file.fileName;
    }
}

TEST(DialogTemplates, EveryBitmapAndPngTheWindowsUseIsAResourcePicture) {
    // Starts from the declared list and adds what the controls refer to, so a number that is only
    // in a template is checked too.
    std::set<int> bitmaps(std::begin(Bitmaps::All), std::end(Bitmaps::All));
    for (const DialogTemplate* window : platform::AllDialogTemplates())
        for (const ControlTemplate& control : window->controls)
            if (control.kind == ControlKind::BitmapLabel)
                bitmaps.insert(control.bitmap);
    for (const int number : bitmaps)
        EXPECT_TRUE(IsPicture("BITMAP", number)) << "bitmap " << number;
    for (const int number : Pngs::All)
        EXPECT_TRUE(IsPicture("PNG", number)) << "PNG " << number;
}

} // namespace
