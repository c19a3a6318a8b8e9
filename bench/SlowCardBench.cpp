// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/SlowCardBench.h"

#include "bench/Drives.h"
#include "bench/Processes.h"
#include "bench/SlowCardMount.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace bench {
namespace {

// Times the program on the slow card and adds the results to the table, the times set against a
// bare dialog or one durable replace. SlowCard makes the card and calls StartRows first, because
// that builds the drive "complete" on which ClickRow and ActionRows then work. StartRows starts a
// new process for each sample, ClickRow leaves the timing to another program and reads its output,
// and ActionRows keeps one driver running and times its answers.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double MsSince(long long startNs) {
    return static_cast<double>(MonotonicNanoseconds() - startNs) / 1e6;
}

// A drive the program has started on once, with files old enough to be trusted as unchanged.
fs::path CompleteDrive(const Setup& setup, const fs::path& drive,
                       const std::vector<std::string>& environment) {
    MakeDrive(DEMO_DRIVE, drive, 1 << 10);
    std::vector<std::string> all = setup.environment;
    all.insert(all.end(), environment.begin(), environment.end());
    StartOnce(drive, all);
    // The wait has to follow StartOnce, since that start writes files and so makes them new again.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    return drive;
}

void StartRows(const Setup& setup, Table& table, const SlowCardMount& card) {
    const std::vector<std::string> slow = card.Environment();
    // This drive lies beside the card's folder and is used without the card's environment, so its
    // rows show the program without the slow flushes.
    const fs::path tmpfs = card.Path().parent_path() / "action-companion-bench-tmpfs";
    const fs::path onTmpfs = CompleteDrive(setup, tmpfs, {});
    const fs::path onCard = CompleteDrive(setup, card.Path() / "complete", slow);

    const Pair tmpfsPaint = Paired(
        setup.runs, [&] { return FirstPaintOf(setup, {FIRST_PAINT_APP}, onTmpfs).ms; },
        [&] { return FirstPaintOf(setup, {BARE_DIALOG}, onTmpfs).ms; });
    table.Add("first paint, complete card on tmpfs (ms)", tmpfsPaint, Goal::AtMost, 1.3,
              "bare dialog on tmpfs");

    // Filled by the runs that are timed just below, one value for each, so the row on flushes
    // needs no runs of its own.
    std::vector<double> flushes;
    const Pair cardPaint = Paired(
        setup.runs,
        [&] {
            const FirstPaint paint = FirstPaintOf(setup, {FIRST_PAINT_APP}, onCard, slow);
            flushes.push_back(static_cast<double>(paint.flushes));
            return paint.ms;
        },
        [&] { return FirstPaintOf(setup, {BARE_DIALOG}, onCard, slow).ms; });
    table.Add("first paint, complete slow card (ms)", cardPaint, Goal::AtMost, 1.5,
              "bare dialog on the slow card");
    table.Add("flushes at start, complete slow card", Pair{flushes, {}}, Goal::AbsoluteAtMost, 0,
              "none");

    // A drive can have only one first start, so each run makes its own: "first-0", "first-1" and
    // so on. Making and removing it falls outside the time that FirstPaintOf measures.
    int fresh = 0;
    const Pair firstStart = Paired(
        setup.runs,
        [&] {
            const fs::path drive = card.Path() / ("first-" + std::to_string(fresh++));
            MakeDrive(DEMO_DRIVE, drive, 1 << 10);
            const double ms = FirstPaintOf(setup, {FIRST_PAINT_APP}, drive, slow).ms;
            fs::remove_all(drive);
            return ms;
        },
        [&] { return FirstPaintOf(setup, {BARE_DIALOG}, onCard, slow).ms; });
    table.Add("first paint, first start on the slow card (ms)", firstStart, Goal::AtMost, 3.0,
              "bare dialog on the slow card");
    fs::remove_all(tmpfs);
}

void ClickRow(const Setup& setup, Table& table, const SlowCardMount& card) {
    std::vector<std::string> environment = setup.environment;
    for (const std::string& variable : card.Environment())
        environment.push_back(variable);
    const Finished run =
        RunToEnd({CLICK_BENCH, (card.Path() / "complete").string(), std::to_string(setup.runs)}, {},
                 environment);
    if (run.status != 0)
        throw std::runtime_error("companion-click failed on the slow card");
    Pair pair;
    std::istringstream lines(run.output);
    std::string kind;
    long long ns = 0;
    // Each line holds a kind and a time in nanoseconds: "click 48000000" adds 48 ms to the
    // program's side, and any other kind goes to the floor.
    while (lines >> kind >> ns)
        (kind == "click" ? pair.program : pair.floor).push_back(static_cast<double>(ns) / 1e6);
    table.Add("click to slow card (ms)", pair, Goal::AtMost, 1.2, "one durable replace");
}

// Sends the lines, then lets the program's events run, and gives the time it all took.
double TimedActs(Conversation& driver, const std::vector<std::string>& lines) {
    const long long start = MonotonicNanoseconds();
    for (const std::string& line : lines)
        if (const std::string answer = driver.Ask(line); answer != "ok")
            throw std::runtime_error("the driver answered \"" + answer + "\" to " + line);
    // Ask blocks until the driver answers, so what the program does before that answer counts
    // towards the time as well.
    driver.Ask("wait 0");
    return MsSince(start);
}

// For the steps that lead up to an action: a refused line still throws, and only the time is
// dropped.
void Untimed(Conversation& driver, const std::vector<std::string>& lines) {
    TimedActs(driver, lines);
}

void ActionRows(const Setup& setup, Table& table, const SlowCardMount& card) {
    const fs::path drive = card.Path() / "complete";
    const fs::path config = drive / "ActionConfig";
    std::vector<std::string> environment = setup.environment;
    for (const std::string& variable : card.Environment())
        environment.push_back(variable);
    Conversation driver({DRIVER, drive.string()}, environment);
    // Waiting for this first answer keeps the program's start out of the first timed act.
    driver.Ask("state");
    // The file is read before the clock starts and replaced with its own bytes, so the floor times
    // the replace alone and leaves the drive's content as it was.
    const auto floor = [&] {
        const std::string bytes = ReadFile(config);
        const long long start = MonotonicNanoseconds();
        DurablyReplace(config, bytes, card);
        return MsSince(start);
    };

    // Shared by the language and date rows. Turns 1, 2, 3 select entries 1, 0, 1, so each run asks
    // for a different entry than the run before.
    int turn = 0;
    const Pair language = Paired(
        setup.runs,
        [&] {
            return TimedActs(driver,
                             {"select MainWindow LanguageList " + std::to_string(++turn % 2)});
        },
        floor);
    table.Add("language change on the slow card (ms)", language, Goal::AtMost, 1.2,
              "one durable replace");
    // An odd number of runs ends on entry 1; this brings the rows below to entry 0 whatever the
    // count.
    Untimed(driver, {"select MainWindow LanguageList 0"});

    // The reset reaches the card at Ok and Back closes the question: together the action.
    const Pair reset = Paired(
        setup.runs,
        [&] {
            // Opening the question is preparation and stays outside the time.
            Untimed(driver, {"command GeneralPage Pal", "click SettingsHost ResetAll"});
            return TimedActs(driver, {"click ResetQuestion Ok", "click ResetQuestion Back"});
        },
        floor);
    table.Add("Reset All on the slow card (ms)", reset, Goal::AtMost, 1.2, "one durable replace");

    // The turn goes on from the language row: after five runs there, the first time set here is
    // 08:30:16, then 08:30:17. The remainder keeps the seconds between 10 and 49, so they have two
    // digits and come round again only after 40 turns.
    const Pair date = Paired(
        setup.runs,
        [&] {
            // A time the card does not hold yet, so that Ok has something to write.
            Untimed(driver, {"click GeneralPage SetClock", "time DateTimeSet TimePicker 08:30:" +
                                                               std::to_string(10 + ++turn % 40)});
            return TimedActs(driver, {"click DateTimeSet Ok"});
        },
        floor);
    table.Add("date dialog's Ok on the slow card (ms)", date, Goal::AtMost, 1.2,
              "one durable replace");
    driver.Ask("quit");
}

} // namespace

void SlowCard(const Setup& setup, Table& table) {
    // The card lives until this function returns, while the driver ends inside ActionRows, so the
    // driver no longer runs on the drive when the card goes.
    const SlowCardMount card(SLOW_CARD_FS, "action-companion-bench");
    std::printf("Slow card: %s.\n", card.Description().c_str());
    StartRows(setup, table, card);
    ClickRow(setup, table, card);
    // The driver is the program alone, without the seam's delay: it needs the mounted card.
    if (card.Mounted())
        ActionRows(setup, table, card);
    else
        std::printf("No FUSE here: language change, Reset All and the date dialog's Ok are not "
                    "measured on the slow card.\n");
}

} // namespace bench
