// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ProfileFile.h"
#include "platform/Resources.h"
#include "platform/TextEncoding.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Key and value are kept as raw text so that blanks or quotes around a value remain visible to the
// tests.
struct Entry {
    std::string key;
    std::string value; // everything after the first '=', untouched
    // Lets whole vectors of entries be compared, in order, with both key and value having to
    // match.
    bool operator==(const Entry&) const = default;
};

void PrintTo(const Entry& entry, std::ostream* out) {
    *out << entry.key << "=" << entry.value;
}

// A vector rather than a map, so the order of the keys and any repeated key survive for the
// checks.
struct Section {
    std::string name;
    std::vector<Entry> entries;
};

// A shipped language file taken apart line by line, without the profile reader's forgiveness.
struct ShippedFile {
    std::string bytes;
    std::u16string text; // after the byte-order mark
    std::vector<Section> sections;
    // Lines that are neither a section header nor an entry inside a section: those without '=' and
    // those before the first header. Empty lines are not recorded.
    std::vector<std::string> strayLines;
};

// Splits the decoded text at CR LF only, so a bare CR or LF stays inside a line. It never fails on
// malformed content; what doesn't fit goes to `strayLines` for the tests to judge.
ShippedFile LoadShipped(int resource) {
    ShippedFile file;
    file.bytes = platform::LoadResource("OWNER_DATA", resource).value_or("");
    // substr throws when its start lies beyond the end, so the two bytes of the mark are skipped
    // only as far as they exist. A missing resource gives an empty text.
    file.text = platform::DecodeUtf16Le(
        std::string_view(file.bytes).substr(std::min<size_t>(2, file.bytes.size())));
    const std::string utf8 = platform::Utf16ToUtf8(file.text);
    size_t start = 0;
    // In "a\r\nb", of size 4, the first line ends at 1 and the next starts at 3. No further line
    // end is found, so the second line ends at 4 and `start` becomes 6, which stops the loop.
    while (start <= utf8.size()) {
        // find returns npos, the largest size_t, when there is no further line end; the minimum
        // turns that into the end of the text.
        const size_t end = std::min(utf8.find("\r\n", start), utf8.size());
        const std::string line = utf8.substr(start, end - start);
        start = end + 2;
        if (line.empty())
            continue;
        // "[Setting]" has 9 characters, so the 7 after the first one give the name "Setting".
        if (line.front() == '[' && line.back() == ']') {
            file.sections.push_back({line.substr(1, line.size() - 2), {}});
            continue;
        }
        const size_t equals = line.find('=');
        // The test for an open section also guards the call of back() below, which needs at least
        // one element.
        if (equals == std::string::npos || file.sections.empty()) {
            file.strayLines.push_back(line);
            continue;
        }
        // Only the first '=' separates, so "A=b=c" gives the key "A" and the value "b=c".
        file.sections.back().entries.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return file;
}

// Expects one key=value pair on each line of the fixture, ended by LF alone: getline would leave a
// CR at the end of the value, and a blank line would become an entry with empty key and value.
std::vector<Entry> EnglishEntries(const std::string& fixture) {
    std::istringstream lines(ReadTestData(fixture));
    std::vector<Entry> table;
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        table.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return table;
}

std::vector<Entry> EnglishTable() {
    return EnglishEntries("i18n/english-strings.txt");
}

// The table, then the texts the program added after it: why a change did not reach the camera,
// why getting firmware failed, what screen readers call the controls and the texts of the windows
// shown before a camera is open.
std::vector<Entry> ShippedEnglish() {
    // The order of the insertions below is part of the expectation, because the shipped files are
    // compared with this list position by position. A new text needs the same place here and in
    // each language file.
    std::vector<Entry> texts = EnglishTable();
    // Starts with a blank because it is appended directly to a finished sentence.
    const std::string notSaved = " The change was not saved on the camera.";
    texts.insert(texts.end(),
                 {{"MSG_SAVE_READ_ONLY", "The camera's card is write-protected." + notSaved},
                  {"MSG_SAVE_CARD_FULL", "The camera's card is full." + notSaved},
                  {"MSG_SAVE_NOT_A_FILE",
                   "The camera's settings file \"ActionConfig\" is not a file." + notSaved},
                  {"MSG_SAVE_DISCONNECTED", "The camera was disconnected." + notSaved},
                  {"MSG_SAVE_UNSETTLED", "The camera's settings file is being written by another "
                                         "program, or reads wrongly." +
                                             notSaved},
                  {"MSG_SAVE_CHANGED_ELSEWHERE",
                   "Another program has just changed the camera's settings; they are shown now." +
                       notSaved}});
    // %1 and %2 are expected literally in the file, as in "can't set the camera clock to %1: %2 is
    // not a day of the calendar".
    const std::string cantSet = "can't set the camera clock to %1: ";
    // The first text has no %1 and is therefore written out in full instead of starting with
    // `cantSet`.
    texts.insert(
        texts.end(),
        {{"MSG_CLOCK_NOT_LOCAL",
          "can't set the camera clock: the time is not one of the local calendar"},
         {"MSG_CLOCK_NOT_A_DAY", cantSet + "%2 is not a day of the calendar"},
         {"MSG_CLOCK_BEFORE_FIRST_DAY", cantSet + "the camera's clock starts on 1970-01-02"},
         {"MSG_CLOCK_AFTER_LAST_DAY", cantSet + "the camera's clock ends on 9999-12-31"},
         {"MSG_CLOCK_NEVER_SET_MARK",
          cantSet + "1971-01-01 01:01:01 is how the camera marks a clock that was never set"}});
    texts.insert(
        texts.end(),
        {{"MSG_FAILED_CERTIFICATE", "The server's certificate could not be verified."},
         {"MSG_FAILED_INSECURE_REDIRECT",
          "The server redirected to an address that is not secure."},
         {"MSG_FAILED_SERVER_ERROR", "The server answered with an error."},
         {"MSG_FAILED_UNREACHABLE", "The server could not be reached."},
         {"MSG_FAILED_PUBLIC_KEY", "The configured public key could not be read."},
         {"MSG_FAILED_SIGNATURE", "The update list's signature is missing or does not match."},
         {"MSG_FAILED_BAD_LIST", "The update list is not valid."},
         {"MSG_FAILED_TOO_LARGE", "The file is larger than any firmware image."},
         {"MSG_FAILED_DIGEST", "The firmware image does not match the update list."},
         {"MSG_FAILED_NO_ROOM", "There is not enough free space on the camera's card."},
         {"MSG_FAILED_WRITE", "The file could not be written to the camera's card."},
         {"MSG_SIGNED_UPDATE_LIST", "Signed update list:"},
         {"MSG_FAILED_REPLAYED", "The update list is out of date: older than one received "
                                 "before or than the settings allow."},
         {"MSG_FAILED_TOO_SLOW", "The download was too slow and was stopped."},
         {"MSG_UNSIGNED_UPDATE_LIST", "Unsigned update list: whoever controls the server could "
                                      "have supplied this firmware."},
         {"MSG_UNSIGNED_PLAIN_HTTP", "Unsigned update list over plain HTTP: anyone on the "
                                     "network could have supplied this firmware."},
         {"MSG_IMAGE_WITHOUT_RECORD", "The new firmware image is on the camera's card, but its "
                                      "version could not be recorded."}});
    // Then the names screen readers give the controls, and the texts of the windows shown
    // before a camera is opened.
    const std::vector<Entry> windowTexts = EnglishEntries("i18n/english-window-strings.txt");
    // These entries come last, after the ones spelled out above.
    texts.insert(texts.end(), windowTexts.begin(), windowTexts.end());
    return texts;
}

// Keeps order and duplicates, so comparing two results reveals a missing, added, repeated or moved
// key even where the translated values differ.
std::vector<std::string> KeysOf(const std::vector<Entry>& entries) {
    std::vector<std::string> keys;
    for (const Entry& entry : entries)
        keys.push_back(entry.key);
    return keys;
}

// Pairs a resource number with the exact value its Language entry must hold, blanks included.
struct LanguageCase {
    int resource;
    const char* language;
};

void PrintTo(const LanguageCase& c, std::ostream* out) {
    *out << c.language;
}

// GoogleTest doesn't accept blanks in test names, so "Simplified Chinese" becomes
// "SimplifiedChinese".
std::string CaseName(const testing::TestParamInfo<LanguageCase>& info) {
    std::string name = info.param.language;
    std::erase(name, ' ');
    return name;
}

class ShippedLanguageFile : public testing::TestWithParam<LanguageCase> {};

TEST_P(ShippedLanguageFile, IsUtf16LittleEndianWithCrLfAndNoFinalLineEnd) {
    const ShippedFile file = LoadShipped(GetParam().resource);
    // Four bytes are the mark and one UTF-16 unit. The test stops here on a shorter file, since
    // the checks below would say little about it.
    ASSERT_GE(file.bytes.size(), 4u) << "resource missing";
    EXPECT_EQ(file.bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(file.bytes.size() % 2, 0u);
    EXPECT_EQ(file.text.find(u'\uFFFD'), std::u16string::npos) << "damaged UTF-16";
    // LoadShipped has already skipped the leading mark, so one found here is in addition to it.
    EXPECT_EQ(file.text.find(u'\uFEFF'), std::u16string::npos) << "second byte-order mark";
    const std::u16string& text = file.text;
    size_t bareLineEnds = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // The test for the first position comes before the look at the preceding unit, which would
        // otherwise lie outside the text.
        const bool bareLf = text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r');
        const bool bareCr = text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n');
        // Adds one for each unit that isn't part of a CR LF pair. A reversed pair, LF then CR, can
        // count twice, while "\r\n" counts zero.
        bareLineEnds += bareLf || bareCr;
    }
    EXPECT_EQ(bareLineEnds, 0u) << "line ends other than CR LF";
    // Needs its own check because the line splitter drops empty lines, so a final line end would
    // leave no trace in the sections.
    EXPECT_FALSE(file.text.ends_with(u"\n")) << "line end after the last line";
    // The message is evaluated only when the check fails, so front() is called only on a list that
    // has a line.
    EXPECT_TRUE(file.strayLines.empty()) << file.strayLines.front();
}

TEST_P(ShippedLanguageFile, SettingSectionNamesItsLanguage) {
    const ShippedFile file = LoadShipped(GetParam().resource);
    // An ASSERT rather than an EXPECT, because the lines below index into the sections and must
    // not run with fewer.
    ASSERT_EQ(file.sections.size(), 2u);
    EXPECT_EQ(file.sections[0].name, "Setting");
    // The comparison with a list of one also rules out any further entry in this section.
    EXPECT_EQ(file.sections[0].entries, (std::vector<Entry>{{"Language", GetParam().language}}));
}

TEST_P(ShippedLanguageFile, StringSectionHoldsTheKeysInTableOrder) {
    const ShippedFile file = LoadShipped(GetParam().resource);
    ASSERT_EQ(file.sections.size(), 2u);
    EXPECT_EQ(file.sections[1].name, "String");
    // Only the keys are compared, as the values differ between the languages; the English values
    // have their own test below.
    EXPECT_EQ(KeysOf(file.sections[1].entries), KeysOf(ShippedEnglish()));
}

TEST_P(ShippedLanguageFile, SharedTextsAreTheSameInEveryLanguage) {
    const ShippedFile file = LoadShipped(GetParam().resource);
    ASSERT_EQ(file.sections.size(), 2u);
    // These values stay untranslated everywhere. A key doesn't always tell its text: "IDC_12MP"
    // shows "16MP", and "IDC_FREQUENCY" shows "Language:".
    const std::vector<Entry> shared = {
        {"IDC_12MP", "16MP"},
        {"IDC_5MP", "5MP"},
        {"IDC_3MP", "3MP"},
        {"IDC_VGA", "VGA"},
        {"IDC_1080P", "1080P"},
        {"IDC_960P", "960P"},
        {"IDC_720P60", "720P60"},
        {"IDC_720P30", "720P30"},
        {"IDC_1", "1"},
        {"IDC_3", "3"},
        {"IDC_FREQUENCY", "Language:"},
        {"MSG_NEW_FIRMWARE_VERSION_DETECTED", "New Firmware Version Detected."}};
    for (const Entry& expected : shared) {
        const auto& entries = file.sections[1].entries;
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&](const Entry& e) { return e.key == expected.key; });
        // Ends the test when the key is absent, before the iterator is dereferenced on the next
        // line.
        ASSERT_NE(found, entries.end()) << expected.key;
        EXPECT_EQ(found->value, expected.value) << expected.key;
    }
}

// The program reads the files through the profile reader, which trims blanks and strips
// quotes: a text must come out of it as it was written, and must not be empty.
TEST_P(ShippedLanguageFile, ProfileReaderGivesEveryTextAsStored) {
    TempDrive drive;
    drive.Write("Language/Multi.ini",
                platform::LoadResource("OWNER_DATA", GetParam().resource).value_or(""));
    const ShippedFile file = LoadShipped(GetParam().resource);
    ASSERT_EQ(file.sections.size(), 2u);

    EXPECT_EQ(platform::ReadProfileString("Language/Multi.ini", "Setting", "Language", ""),
              GetParam().language);
    // Walks the entries as LoadShipped split them and asks the profile reader for each. A value
    // stored with a trailing blank would come back trimmed and so differ.
    for (const Entry& entry : file.sections[1].entries) {
        // Checked apart from the comparison below, which an empty text could pass if the reader
        // returned it unchanged.
        EXPECT_FALSE(entry.value.empty()) << entry.key;
        EXPECT_EQ(platform::ReadProfileString("Language/Multi.ini", "String", entry.key, "MISSING"),
                  entry.value)
            << entry.key;
    }
}

// The resource numbers are not consecutive, so each is listed with its language. A wrong pairing
// fails in SettingSectionNamesItsLanguage.
INSTANTIATE_TEST_SUITE_P(Languages, ShippedLanguageFile,
                         testing::Values(LanguageCase{350, "English"}, LanguageCase{351, "French"},
                                         LanguageCase{352, "German"}, LanguageCase{353, "Italian"},
                                         LanguageCase{360, "Japanese"}, LanguageCase{362, "Korean"},
                                         LanguageCase{359, "Simplified Chinese"},
                                         LanguageCase{357, "Spanish"},
                                         LanguageCase{358, "Traditional Chinese"}),
                         CaseName);

TEST(ShippedEnglishFile, TextsAreExactlyTheTable) {
    // Fixes the size of the fixture itself, so that lines lost or added there are noticed before
    // the comparison with the shipped file.
    ASSERT_EQ(EnglishTable().size(), 72u);
    const ShippedFile file = LoadShipped(350);
    ASSERT_EQ(file.sections.size(), 2u);
    // Compares keys, values and order together, which makes English the one language whose every
    // text is pinned down word for word.
    EXPECT_EQ(file.sections[1].entries, ShippedEnglish());
}

} // namespace
