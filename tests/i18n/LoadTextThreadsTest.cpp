// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/Resources.h"
#include "tests/support/TempDrive.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

// The download thread looks texts up while the user switches the language on the user-interface
// thread. Every lookup must give a whole text of one of the two languages; a torn path or text
// shows up as something else or as a crash.
TEST(LoadTextThreads, LookupsDuringLanguageSwitchesGiveWholeTexts) {
    TempDrive drive;
    drive.Write("Language/Multi_English.ini", *platform::LoadResource("OWNER_DATA", 350));
    drive.Write("Language/Multi_German.ini", *platform::LoadResource("OWNER_DATA", 352));

    InitLanguage(".", "German");
    const std::string german = LoadText("MSG_DOWNLOADING");
    InitLanguage(".", "English");
    const std::string english = LoadText("MSG_DOWNLOADING");
    ASSERT_EQ(english, "Downlaoding...");
    ASSERT_NE(german, english);

    std::atomic<bool> switching{true};
    std::thread switcher([&] {
        for (int i = 0; i < 200; ++i)
            InitLanguage(".", i % 2 ? "English" : "German");
        switching = false;
    });

    std::vector<std::set<std::string>> seen(3);
    std::vector<std::thread> readers;
    for (auto& texts : seen)
        readers.emplace_back([&texts, &switching] {
            for (int i = 0; i < 300 || switching; ++i)
                texts.insert(LoadText("MSG_DOWNLOADING"));
        });
    switcher.join();
    for (auto& reader : readers)
        reader.join();

    for (const auto& texts : seen)
        for (const std::string& text : texts)
            EXPECT_TRUE(text == english || text == german) << text;
    EXPECT_EQ(drive.Read("Language/Multi_German.ini"), *platform::LoadResource("OWNER_DATA", 352));
}

} // namespace
