// SPDX-License-Identifier: GPL-3.0-or-later
// A language switch looks up a few dozen texts, each reading the language file anew.

#include "i18n/ProgramTexts.h"
#include "i18n/TextLookup.h"
#include "platform/Resources.h"
#include "platform/SafeFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void LookUpOneText(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "bench-language";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "Multi_English.ini").string();
    platform::ReplaceFile(path, platform::LoadResource("OWNER_DATA", 350).value_or(""));
    SetLanguageFilePath(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadText("MSG_SYN_WITH_PC"));
}
BENCHMARK(LookUpOneText);

} // namespace
