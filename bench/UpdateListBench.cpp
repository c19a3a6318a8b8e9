// SPDX-License-Identifier: GPL-3.0-or-later
// A hostile server may send an update list of a mebibyte of short lines. Reading it must cost
// little more than looking at every byte once, and give its memory back afterwards.

#include "firmware/UpdateList.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace {

std::string MebibyteOfShortLines() {
    std::string list = "V2.0\r\nActionCamera.bin\r\n34aa973cd4c4daa4f61eeb2bdbad27316534016f\r\n";
    while (list.size() < 1024 * 1024)
        list += "- fix\r\n";
    return list;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::size_t BytesInUse() {
    return mallinfo2().uordblks;
}

// Counters: "timesFloor", the parse against counting the list's line ends in the same run;
// "keptPerListByte", what a parsed list holds while it lives; "leftAfter", the bytes still
// taken once it is gone.
void ParseMebibyteList(benchmark::State& state) {
    const std::string list = MebibyteOfShortLines();
    double parseSeconds = 0;
    double floorSeconds = 0;
    std::size_t kept = 0;
    std::size_t left = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(std::count(list.begin(), list.end(), '\n'));
        floorSeconds += SecondsSince(start);

        const std::size_t before = BytesInUse();
        start = std::chrono::steady_clock::now();
        {
            FirmwareInfo info;
            ParseUpdateList(list, info);
            benchmark::DoNotOptimize(info.notes.data());
            parseSeconds += SecondsSince(start);
            kept = std::max(kept, BytesInUse() - before);
        }
        left = std::max(left, BytesInUse() > before ? BytesInUse() - before : 0);
    }
    state.counters["timesFloor"] = parseSeconds / floorSeconds;
    state.counters["keptPerListByte"] =
        static_cast<double>(kept) / static_cast<double>(list.size());
    state.counters["leftAfter"] = static_cast<double>(left);
}
BENCHMARK(ParseMebibyteList);

} // namespace
