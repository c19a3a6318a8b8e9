// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a card where something odd stands at a path it opens: it answers at once (the
// driver's answer has a deadline) and every such thing stays exactly as it was.

#include "tests/support/OddFiles.h"
#include "tests/gui/DriverSession.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <map>
#include <string>
#include <tuple>

namespace {

using namespace std::chrono_literals;

const char* const paths[] = {"ActionConfig", "setting.ini", "Language/Multi_English.ini"};

const OddFile kinds[] = {OddFile::Fifo,   OddFile::Socket,          OddFile::Device,
                         OddFile::Folder, OddFile::LinkOffTheDrive, OddFile::OverSize};

// The odd thing at `path` (and anything under it) as a snapshot shows it: the program's normal
// writes elsewhere (its settings and language files, a missing record) do not count.
std::map<std::string, std::string> OddEntries(const std::map<std::string, std::string>& snapshot,
                                              const std::string& path) {
    std::map<std::string, std::string> odd;
    for (const auto& [name, description] : snapshot)
        if (name == path || name.starts_with(path + "/"))
            odd[name] = description;
    return odd;
}

class WindowOnOddFile : public testing::TestWithParam<std::tuple<OddFile, const char*>> {};

TEST_P(WindowOnOddFile, AnswersAtOnceAndLeavesItAsItWas) {
    const auto [kind, path] = GetParam();
    GuiDrive drive(path == std::string("ActionConfig") ? "" : "typical.ActionConfig");
    GuiDrive outside("");
    if (!MakeOddFile(kind, drive.Root() / path, outside.Root()))
        GTEST_SKIP() << "this machine can't make a " << NameOf(kind);
    const auto before = SnapshotOf(drive.Root());
    const auto start = std::chrono::steady_clock::now();

    {
        DriverSession program(drive);
        const QJsonObject state = program.State();
        ASSERT_FALSE(state.isEmpty()) << "no answer: the window hung on a " << NameOf(kind);
    }

    EXPECT_LT(std::chrono::steady_clock::now() - start, 15s);
    const auto odd = OddEntries(before, path);
    ASSERT_FALSE(odd.empty());
    EXPECT_EQ(OddEntries(SnapshotOf(drive.Root()), path), odd);
}

INSTANTIATE_TEST_SUITE_P(Table, WindowOnOddFile,
                         testing::Combine(testing::ValuesIn(kinds), testing::ValuesIn(paths)),
                         [](const testing::TestParamInfo<std::tuple<OddFile, const char*>>& info) {
                             std::string name = std::string(NameOf(std::get<0>(info.param))) + "_";
                             for (const char c : std::string(std::get<1>(info.param)))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Lines ended by a lone CR: opening and closing the window keeps every record's values.
TEST(WindowOnCrOnlyFile, KeepsClockTvTypeAndFirmwareRecord) {
    GuiDrive drive("cr-only.ActionConfig");
    {
        DriverSession program(drive);
        ASSERT_FALSE(program.State().isEmpty());
        ASSERT_EQ(program.Act("close"), "ok");
    }

    // Written back with CR LF or left alone: either way every record is as it was.
    std::string config = drive.Config();
    for (std::size_t at = 0; (at = config.find('\r', at)) != std::string::npos; ++at)
        if (at + 1 == config.size() || config[at + 1] != '\n')
            config[at] = '\n';
    EXPECT_EQ(Record(config, 1, 3), "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]");
    EXPECT_NE(config.find("[2,V1.00,"), std::string::npos) << config;
}

} // namespace
