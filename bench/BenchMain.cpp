// SPDX-License-Identifier: GPL-3.0-or-later
// action-companion-bench [--runs N]
// [--only start|clicks|slow-card|slow-read-card|tmpfs|transfers|wake-ups|import] [--import-mib N]:
// measures the program against the floor of each measure in the same run, on this machine, and
// prints one table; --import-mib sets the footage on each card of the import (64 MiB by default,
// to keep the run short). Paired runs alternate their order and each side is the median of its
// runs, because the machine is shared and its load changes.

#include "bench/CardMounts.h"
#include "bench/Drives.h"
#include "bench/ImportBench.h"
#include "bench/LoopbackServer.h"
#include "bench/Measures.h"
#include "bench/Processes.h"
#include "bench/SlowCardBench.h"
#include "bench/SlowReadCardBench.h"
#include "bench/Table.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace bench;

namespace {

// 200 << 20 is 209,715,200 bytes. The row titles in Transfers spell out "200 MiB", so they have to
// change with this value.
constexpr std::size_t downloadBytes = 200u << 20;
constexpr int languageKeys = 10000;
constexpr int clicksPerRun = 21;

// Milliseconds from the start of `command` to the first paint it reports.
double FirstPaintMs(const Setup& setup, const std::vector<std::string>& command,
                    const fs::path& folder, long* peakKiB = nullptr,
                    std::vector<double>* unneededLibraries = nullptr) {
    // The probe linked into the command reports its own first paint and then ends the process, so
    // each call is one complete cold run of the program.
    const FirstPaint paint = FirstPaintOf(setup, command, folder);
    if (peakKiB)
        *peakKiB = paint.peakKiB;
    // Appended, unlike the peak, which is overwritten: the caller hands in the same vector for
    // each run and gets one count per run.
    if (unneededLibraries)
        unneededLibraries->push_back(static_cast<double>(paint.unneededLibraries));
    return paint.ms;
}

// Throws on a non-zero status, because a command that failed early would otherwise count as a very
// fast one. 2,500,000,000 ns gives 2.5.
double SecondsOf(const Finished& run, const std::string& what) {
    if (run.status != 0)
        throw std::runtime_error(what + " failed");
    return static_cast<double>(run.elapsedNs) / 1e9;
}

// Times the program and the bare dialog in pairs, and collects peak memory and library counts from
// those same runs as side results, so one series of starts feeds three rows.
void StartUp(const Setup& setup, Table& table) {
    const fs::path small = setup.root / "drive-1k";
    const std::vector<std::string> app{FIRST_PAINT_APP};
    const std::vector<std::string> bare{BARE_DIALOG};
    std::vector<double> appPeak, barePeak, unneeded;
    const Pair paint = Paired(
        setup.runs,
        [&] {
            // The peak arrives in KiB; dividing by 1024.0 keeps the fraction, so 1536 KiB is
            // stored as 1.5 MiB.
            long peak = 0;
            const double ms = FirstPaintMs(setup, app, small, &peak, &unneeded);
            appPeak.push_back(peak / 1024.0);
            return ms;
        },
        [&] {
            long peak = 0;
            const double ms = FirstPaintMs(setup, bare, setup.root, &peak);
            barePeak.push_back(peak / 1024.0);
            return ms;
        });
    table.Add("start to first paint (ms)", paint, Goal::AtMost, 1.3, "bare 522x429 dialog");
    table.Add("peak memory at first paint (MiB)", Pair{appPeak, barePeak}, Goal::AtMost, 1.3,
              "bare 522x429 dialog");
    // The floor side stays empty: the goal is an absolute count of zero, not a ratio to the
    // dialog.
    table.Add("libraries mapped at first paint that it doesn't need", Pair{unneeded, {}},
              Goal::AbsoluteAtMost, 0, "none");

    // Here the program is its own floor: both sides start the same binary and only the drive
    // differs, so the row shows what a larger settings or language file adds to a start.
    for (const char* name : {"drive-1m", "drive-10m", "drive-language-10k"}) {
        const Pair grown = Paired(
            setup.runs, [&] { return FirstPaintMs(setup, app, setup.root / name); },
            [&] { return FirstPaintMs(setup, app, small); });
        const std::string what = std::string("start on ") + name + " (ms)";
        table.Add(what, grown, Goal::AtMost, std::string_view(name) == "drive-10m" ? 2.0 : 0,
                  "start on drive-1k");
    }
}

// Doesn't use Paired, since the click program already alternates: after each click it times a
// plain durable replace of the same bytes. One process per drive therefore yields 21 samples for
// each side.
void Clicks(const Setup& setup, Table& table) {
    // Only drives whose file the program reads: the 10 MB one is refused unread, no page opens.
    for (const char* name : {"drive-1k", "drive-1m"}) {
        const Finished run =
            RunToEnd({CLICK_BENCH, (setup.root / name).string(), std::to_string(clicksPerRun)}, {},
                     setup.environment);
        if (run.status != 0)
            throw std::runtime_error("companion-click failed on " + std::string(name));
        Pair pair;
        std::istringstream lines(run.output);
        std::string kind;
        long long ns = 0;
        // Reads word and number together, so "click 3500000" adds 3.5 ms to the program's side.
        // Any other word counts as the floor, so the click program must print nothing else to its
        // output.
        while (lines >> kind >> ns)
            (kind == "click" ? pair.program : pair.floor).push_back(static_cast<double>(ns) / 1e6);
        table.Add(std::string("click to card on ") + name + " (ms)", pair, Goal::AtMost,
                  std::string_view(name) == "drive-1k" ? 2.0 : 0, "durable replace, same bytes");
    }
}

// Counts context switches as wake-ups. The first second lets start-up work or a newly opened
// dialog settle, then 10 seconds are counted: 125 switches give 12.5 per second. Each call takes
// about 11 seconds.
double WakeUpsPerSecond(pid_t pid) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long long before = ContextSwitches(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    return static_cast<double>(ContextSwitches(pid) - before) / 10.0;
}

// Takes one long sample per window, whatever --runs says, and sets both of the program's windows
// against the same bare dialog figure.
void WakeUps(const Setup& setup, Table& table) {
    std::vector<std::string> stay = setup.environment;
    // Without this variable the probe ends the dialog at its first paint and nothing is left to
    // watch.
    stay.emplace_back("STAY_AFTER_PAINT=1");
    double bare = 0;
    {
        Conversation dialog({BARE_DIALOG}, stay);
        // The bare dialog answers no questions, so a fixed wait covers its start. The driver below
        // is asked for its state instead.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        bare = WakeUpsPerSecond(dialog.Pid());
    }
    Conversation driver({DRIVER, (setup.root / "drive-1k").string()}, setup.environment);
    driver.Ask("state");
    const double mainWindow = WakeUpsPerSecond(driver.Pid());
    if (driver.Ask("click GeneralPage SetClock") != "ok")
        throw std::runtime_error("the date dialog did not open");
    const double dateDialog = WakeUpsPerSecond(driver.Pid());
    driver.Ask("quit");
    table.Add("wake-ups/s, main window idle", Pair{{mainWindow}, {bare}}, Goal::None, 0,
              "bare dialog idle");
    table.Add("wake-ups/s, date dialog idle", Pair{{dateDialog}, {bare}}, Goal::AbsoluteAtMost, 12,
              "bare dialog idle");
}

void Transfers(const Setup& setup, Table& table) {
    const fs::path image = setup.root / "image.bin";
    MakeImage(image, downloadBytes);
    LoopbackServer server(image.string());
    // Fewer runs than elsewhere, but at least three: 5 runs give 3, 10 give 5.
    const int runs = std::max(3, setup.runs / 2);
    const double mib = static_cast<double>(downloadBytes) / (1 << 20);
    // Both sides return a rate, not a time: 200 MiB in 0.5 s is 400 MiB/s. More is better, hence
    // AtLeast in these rows where the others use AtMost.
    const Pair download = Paired(
        runs,
        [&] {
            return mib / SecondsOf(RunToEnd({TRANSFER_BENCH, "download", server.Url(),
                                             (setup.root / "ours.bin").string()}),
                                   "download");
        },
        [&] {
            return mib / SecondsOf(RunToEnd({"/usr/bin/curl", "-s", "-o",
                                             (setup.root / "curl.bin").string(), server.Url()}),
                                   "curl");
        });
    table.Add("download 200 MiB on loopback (MiB/s)", download, Goal::AtLeast, 0.95, "curl -o");
    const Pair digest = Paired(
        runs,
        [&] {
            return mib / SecondsOf(RunToEnd({TRANSFER_BENCH, "digest", image.string()}), "digest");
        },
        [&] {
            return mib / SecondsOf(RunToEnd({"/usr/bin/sha1sum", image.string()}), "sha1sum");
        });
    table.Add("SHA-1 of 200 MiB (MiB/s)", digest, Goal::AtLeast, 0.95, "sha1sum");
}

// A folder of this run's own: another run at the same time makes its own drives.
fs::path MakeRunRoot() {
    // mkdtemp replaces the six X's inside this string, so it needs a writable buffer, and
    // afterwards the string is the real path.
    std::string root = (fs::temp_directory_path() / "action-companion-bench-XXXXXX").string();
    if (!::mkdtemp(root.data()))
        throw std::runtime_error("can't make the benchmark's folder " + root);
    return root;
}

// The order matters: a drive is copied, started once so that its language files exist, and only
// then can the English file grow. The wait comes last, after every write.
Setup PrepareDrives(int runs, const fs::path& root) {
    Setup setup;
    setup.runs = runs;
    setup.root = root;
    fs::create_directories(setup.root / "runtime");
    // A runtime folder must belong to its user alone, so group and others lose all access.
    fs::permissions(setup.root / "runtime", fs::perms::owner_all);
    setup.environment = {"QT_QPA_PLATFORM=offscreen",
                         "XDG_RUNTIME_DIR=" + (setup.root / "runtime").string()};
    // The language drive has the same 1 KiB configuration as drive-1k, so the two differ only in
    // the language file.
    const std::pair<const char*, std::size_t> drives[] = {{"drive-1k", 1 << 10},
                                                          // The most the program reads.
                                                          {"drive-1m", (1 << 20) - (1 << 10)},
                                                          {"drive-10m", 10 << 20},
                                                          {"drive-language-10k", 1 << 10}};
    for (const auto& [name, bytes] : drives) {
        MakeDrive(DEMO_DRIVE, setup.root / name, bytes);
        // The first start writes the language files and the settings file.
        StartOnce(setup.root / name, setup.environment);
    }
    GrowEnglishLanguageFile(setup.root / "drive-language-10k", languageKeys);
    // Files changed in the last two seconds are read anew at each lookup (their time may not
    // have moved yet); the program starts on files that were written long before.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return setup;
}

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    int importMiB = 0;
    std::string only;
    // Stops one short of the end, so argv[i + 1] always exists; an option given last without a
    // value is ignored. Text that isn't a number reads as 0 and is raised to 1.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--import-mib")
            importMiB = std::max(1, std::atoi(argv[i + 1]));
        if (std::string_view(argv[i]) == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::string_view(argv[i]) == "--only")
            only = argv[i + 1];
    }
    // The names are the values --only accepts, and the parts run in this order.
    const std::pair<const char*, void (*)(const Setup&, Table&)> parts[] = {
        {"start", StartUp},      {"clicks", Clicks},
        {"slow-card", SlowCard}, {"slow-read-card", SlowReadCard},
        {"tmpfs", TmpfsPaint},   {"transfers", Transfers},
        {"wake-ups", WakeUps},   {"import", Import}};
    // Comes before the first folder or mount is made, so a signal at any later point still cleans
    // up.
    card_mounts::ReleaseOnSignals();
    // Exit status: 0 when all goals are met, 1 when one is missed, 2 when an exception ended the
    // run before a verdict.
    int status = 2;
    try {
        const fs::path root = MakeRunRoot();
        // Registered before the drives are made, so a failure while making them still removes the
        // folder.
        card_mounts::RemoveAtEnd(root);
        Setup setup = PrepareDrives(runs, root);
        if (importMiB > 0)
            setup.importMiBPerCard = importMiB;
        Table table(runs);
        for (const auto& [name, part] : parts)
            if (only.empty() || only == name)
                part(setup, table);
        table.Print();
        status = table.AllGoalsMet() ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "action-companion-bench: %s\n", error.what());
    }
    // Outside the try block, so it also runs after a caught failure.
    card_mounts::ReleaseAll();
    return status;
}
