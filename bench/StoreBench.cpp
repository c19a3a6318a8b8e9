// SPDX-License-Identifier: GPL-3.0-or-later
// Every click rewrites the whole configuration file, so a change must stay far below what a user
// can notice even for a file much larger than the camera writes.

#include "config/ActionConfigFile.h"
#include "config/GeneralRecord.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

std::filesystem::path WriteConfig(int extraRecords) {
    const auto path = std::filesystem::temp_directory_path() / "bench-ActionConfig";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n[1,2,1,1,0,0,0,0,0,0,0,0,0,0,]\r\n"
        << "[1,3,2,1,1,3,4,7,44,13,5,0,2,1,]\r\n";
    for (int i = 0; i < extraRecords; ++i)
        out << "[3," << i << ",0,0,0,0,0,0,0,0,0,0,0,0,]\r\n";
    return path;
}

void LoadStore(benchmark::State& state) {
    const auto path = WriteConfig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        ActionConfigFile store(path);
        benchmark::DoNotOptimize(store.Lines().size());
    }
}
BENCHMARK(LoadStore)->Arg(0)->Arg(1000)->Arg(100000);

void ClickWritesClockRecord(benchmark::State& state) {
    const auto path = WriteConfig(static_cast<int>(state.range(0)));
    ActionConfigFile store(path);
    GeneralSettings settings{2, 3, 2, 1, 2, 1};
    for (auto _ : state) {
        settings.tvType = 3 - settings.tvType;
        WriteGeneralRecord(settings, store);
    }
}
BENCHMARK(ClickWritesClockRecord)->Arg(0)->Arg(1000);

} // namespace
