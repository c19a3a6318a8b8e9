// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/SlowReadCardBench.h"

#include "bench/Drives.h"
#include "bench/Processes.h"
#include "bench/SlowCardMount.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace bench {
namespace {

// Fills a table with timings, peak memory and card-call counts of the program, with the timings
// set beside a floor that does comparable work in a plain way. SlowReadCard drives it: the tmpfs
// rows come first, then, where the card is mounted, one complete drive that the start, window and
// command rows share in that order. RowCalls wraps the program's half of a pair and keeps the
// difference in the cards' counts, so a row's calls can be read only after its runs. RunMs and the
// window's actions throw on failure, so a failed one doesn't become a sample.
constexpr int clockSyncCards = 8;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Takes an earlier MonotonicNanoseconds reading and keeps the fraction: 2,500,000 ns gives 2.5.
double MsSince(long long startNs) {
    return static_cast<double>(MonotonicNanoseconds() - startNs) / 1e6;
}

// Keeps a single kind, so that TotalCalls on the result counts that kind alone. A kind that isn't
// there gives an empty result, which adds nothing to a total.
CardCalls Only(const std::string& kind, const CardCalls& calls) {
    const auto found = calls.find(kind);
    return found == calls.end() ? CardCalls{} : CardCalls{*found};
}

// The calls the cards answered during each of the program's runs of one row (all cards
// together), and the last run's calls by kind for the table.
struct RowCalls {
    // Not owned: the mounts must outlive the row that counts on them.
    std::vector<const SlowCardMount*> cards;
    std::vector<double> counts;
    std::string last;
    // Kept apart from the total because the clock sync rows use it to tell whether the last run
    // wrote.
    long lastFlushes = 0;

    explicit RowCalls(const SlowCardMount& card) : cards{&card} {}
    explicit RowCalls(std::vector<const SlowCardMount*> all) : cards(std::move(all)) {}

    // Adds the cards up kind by kind: 3 flushes on one card and 4 on another give 7.
    CardCalls Calls() const {
        CardCalls sum;
        for (const SlowCardMount* card : cards)
            for (const auto& [kind, count] : card->Calls())
                sum[kind] += count;
        return sum;
    }

    // Reads the cards' counts on both sides of `run` and hands its result back unchanged, so it
    // fits inside a Paired lambda. A total of 20 before and 32 after adds 12 to `counts`, while
    // `last` and `lastFlushes` are overwritten. Calls that other processes make on the cards
    // meanwhile are counted too.
    template <typename Run> double Count(const Run& run) {
        const CardCalls before = Calls();
        const double result = run();
        const CardCalls after = Calls();
        counts.push_back(static_cast<double>(TotalCalls(before, after)));
        last = CallsBetween(before, after);
        lastFlushes = TotalCalls(Only("flushes", before), Only("flushes", after));
        return result;
    }
};

// Makes two rows of one measurement: the time, judged as a ratio to the floor, and the calls,
// judged by their own median. The second pair has no floor samples, hence the dash for its floor
// name. `calls` must already hold the runs' counts.
void AddRow(Table& table, const std::string& measure, const Pair& pair, double limit,
            const std::string& floorName, const RowCalls& calls, double callLimit) {
    table.Add(measure + " (ms)", pair, Goal::AtMost, limit, floorName, calls.last);
    table.Add(measure + ", card calls", Pair{calls.counts, {}}, Goal::AbsoluteAtMost, callLimit,
              "-", calls.last);
}

// Writes every file anew, flushes them, renames them into place and flushes their folder once:
// the least a batch of saves that can't tear a file must do.
void DurablyReplaceTogether(const std::vector<fs::path>& files) {
    // Stays in the order of `files`, so that written[i] belongs to files[i] when the files are
    // renamed below.
    std::vector<int> written;
    for (const fs::path& file : files) {
        const std::string bytes = ReadFile(file);
        // In the file's own folder, because a rename can't cross file systems.
        const fs::path temporary =
            file.parent_path() / (".bench-floor-" + file.filename().string());
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            throw std::runtime_error("can't write " + temporary.string());
        written.push_back(fd);
    }
    // One thread per file, so the flushes are asked for together and not each after the one
    // before.
    std::vector<std::thread> flushes;
    for (const int fd : written)
        flushes.emplace_back([fd] { ::fsync(fd); });
    // No rename may start before the flushes have returned, or a new name could reach the card
    // ahead of its contents.
    for (std::thread& flush : flushes)
        flush.join();
    for (std::size_t i = 0; i < files.size(); ++i) {
        ::close(written[i]);
        const fs::path temporary =
            files[i].parent_path() / (".bench-floor-" + files[i].filename().string());
        if (::rename(temporary.c_str(), files[i].c_str()) != 0)
            throw std::runtime_error("can't replace " + files[i].string());
    }
    // Only the first file's folder is flushed, so `files` must not be empty and its files must
    // share one folder.
    const int folder = ::open(files.front().parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(folder);
    ::close(folder);
}

// Times a whole process, its start included. `command` needs at least two entries, since the error
// message names the second.
double RunMs(const std::vector<std::string>& command, const std::vector<std::string>& environment) {
    const Finished run = RunToEnd(command, {}, environment);
    if (run.status != 0)
        throw std::runtime_error("\"" + command.front() + " " + command[1] + "\" failed");
    return static_cast<double>(run.elapsedNs) / 1e6;
}

// The card's root as the camera's drive (as a real card is), once the program has started on
// it.
fs::path CompleteDrive(const Setup& setup, const SlowCardMount& card) {
    // Made through the backing folder, so that building the drive costs no calls to the model; the
    // program then starts on it through the mount.
    MakeDrive(DEMO_DRIVE, card.Backing(), 1 << 10);
    StartOnce(card.Path(), setup.environment);
    return card.Path();
}

// Marks a moment in the card model's call log (SLOW_CARD_LOG), when there is one.
void MarkCallLog(const char* moment) {
    if (const char* log = std::getenv("SLOW_CARD_LOG"))
        std::ofstream(log, std::ios::app) << "--- " << moment << "\n";
}

void Settle() {
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
}

void StartRows(const Setup& setup, Table& table, const SlowCardMount& card, const fs::path& drive) {
    RowCalls calls(card);
    // Only the program's half is inside Count; the floor window reads the same card, but its calls
    // stay out of the row.
    const Pair start = Paired(
        setup.runs,
        [&] {
            return calls.Count([&] { return FirstPaintOf(setup, {FIRST_PAINT_APP}, drive).ms; });
        },
        [&] { return FirstPaintOf(setup, {SAME_CONTENT_WINDOW}, drive).ms; });
    AddRow(table, "start, complete slow-read card", start, 1.5, "same-content window on that card",
           calls, 15);

    std::vector<double> firstCalls;
    std::string firstLast;
    for (int run = 0; run < setup.runs; ++run) {
        // A new card for each run, because a first start happens only once on a drive. It is taken
        // down at the end of the loop's pass, which frees its name for the next.
        const SlowCardMount fresh(SLOW_CARD_FS, "first", slowReadCallMs);
        MakeDrive(DEMO_DRIVE, fresh.Backing(), 1 << 10);
        // Read after MakeDrive and before the start, so that the difference holds the start's
        // calls alone.
        const CardCalls before = fresh.Calls();
        // The driver answers once a first start's files are on the card.
        StartOnce(fresh.Path(), setup.environment);
        const CardCalls after = fresh.Calls();
        firstCalls.push_back(static_cast<double>(TotalCalls(before, after)));
        firstLast = CallsBetween(before, after);
    }
    table.Add("first start until its files are written, card calls", Pair{firstCalls, {}},
              Goal::AbsoluteAtMost, 70, "-", firstLast);
}

void WindowRows(const Setup& setup, Table& table, const SlowCardMount& card,
                const fs::path& drive) {
    const fs::path config = drive / "ActionConfig";
    Conversation driver({DRIVER, drive.string()}, setup.environment);
    // Asked before anything is timed, so that the driver's own start doesn't fall into the first
    // click.
    driver.Ask("state");
    // Sends one action and times it until the driver has also answered the "wait 0" after it. Any
    // answer but "ok" throws, so a refused action can't pass for a fast one.
    const auto act = [&driver](const std::string& line) {
        const long long start = MonotonicNanoseconds();
        if (const std::string answer = driver.Ask(line); answer != "ok")
            throw std::runtime_error("the driver answered \"" + answer + "\" to " + line);
        driver.Ask("wait 0");
        return MsSince(start);
    };

    // Shared by the clicks and the language changes. Its parity flips at each action, so that
    // neighbouring runs ask for different values: 1 gives Ntsc, 2 gives Pal, 3 Ntsc again.
    int turn = 0;
    RowCalls click(card);
    const Pair clicks = Paired(
        setup.runs,
        [&] {
            return click.Count([&] {
                return act(++turn % 2 ? "command GeneralPage Ntsc" : "command GeneralPage Pal");
            });
        },
        [&] {
            const long long start = MonotonicNanoseconds();
            // Writes back the bytes it has just read, so the floor leaves the program's settings
            // as they were.
            DurablyReplace(config, ReadFile(config), card);
            return MsSince(start);
        });
    AddRow(table, "click on the slow-read card", clicks, 1.2, "one durable replace", click, 10);

    RowCalls language(card);
    const Pair languages = Paired(
        setup.runs,
        [&] {
            return language.Count([&] {
                return act("select MainWindow LanguageList " + std::to_string(++turn % 2));
            });
        },
        [&] {
            const long long start = MonotonicNanoseconds();
            DurablyReplaceTogether({config, drive / "setting.ini"});
            return MsSince(start);
        });
    AddRow(table, "language change on the slow-read card", languages, 1.2,
           "durable replace of both files in one batch", language, 20);
    // The runs may have ended on either language; this puts the list back on its first entry
    // before the idle rows and the command rows.
    act("select MainWindow LanguageList 0");

    // Idle: what the window asks of the card, and how often it wakes, while nothing happens:
    // once the files the actions and their floors wrote have settled and been taken.
    std::this_thread::sleep_for(std::chrono::seconds(15));
    MarkCallLog("idle window");
    // The log only grows, so its length now marks where the idle calls begin.
    const std::size_t logBefore = card.CallLog().size();
    const long long switchesBefore = ContextSwitches(driver.Pid());
    std::this_thread::sleep_for(std::chrono::seconds(10));
    // The wait above is 10 s, so 15 switches come to 1.5 a second.
    const double wakeUps = static_cast<double>(ContextSwitches(driver.Pid()) - switchesBefore) / 10;
    MarkCallLog("idle window ends");
    // Only the window's own calls: any other process on this machine that looks for cameras
    // finds the card too, and its calls are not the window's.
    const CallsOfProcess idle = SplitCallLog(card.CallLog().substr(logBefore), driver.Pid());
    const std::string others = CallsBetween({}, idle.others);
    // Ten seconds hold five spans of 2 s: 5 calls give 1, which just meets the limit. The other
    // processes' calls are shown beside the window's but not judged.
    table.Add("idle window, card calls per 2 s",
              Pair{{static_cast<double>(TotalCalls({}, idle.own)) / 5.0}, {}}, Goal::AbsoluteAtMost,
              1, "-",
              CallsBetween({}, idle.own) + (others == "0" ? "" : "; other processes: " + others));
    table.Add("idle window, wake-ups/s", Pair{{wakeUps}, {}}, Goal::AbsoluteAtMost, 2, "-");
    driver.Ask("quit");
}

// Sets the clock of every one of `drives` to a moment long past and lets the files settle, so
// that the sync after it writes on every card, whatever second the last sync wrote.
void MakeClocksStale(const Setup& setup, const std::vector<std::string>& drives) {
    // One command sets all the drives, so a single wait afterwards covers them.
    std::vector<std::string> command{CLI, "clock", "set", "2020-01-02 03:04:05"};
    command.insert(command.end(), drives.begin(), drives.end());
    RunMs(command, setup.environment);
    Settle();
}

void CommandRows(const Setup& setup, Table& table, const SlowCardMount& card,
                 const fs::path& drive) {
    const fs::path config = drive / "ActionConfig";
    RowCalls show(card);
    const Pair shows = Paired(
        setup.runs,
        [&] {
            return show.Count([&] {
                return RunMs({CLI, "show", drive.string()}, setup.environment);
            });
        },
        [&] {
            // Run through RunMs like the program, so both sides pay for starting a process.
            return RunMs({"/bin/cat", config.string()}, {});
        });
    AddRow(table, "show on the slow-read card", shows, 1.5, "cat of the file", show, 5);

    int turn = 0;
    RowCalls set(card);
    const Pair sets = Paired(
        setup.runs,
        [&] {
            return set.Count([&] {
                return RunMs(
                    {CLI, "set", ++turn % 2 ? "tv-type=NTSC" : "tv-type=PAL", drive.string()},
                    setup.environment);
            });
        },
        [&] {
            const long long start = MonotonicNanoseconds();
            DurablyReplace(config, ReadFile(config), card);
            return MsSince(start);
        });
    AddRow(table, "set on the slow-read card", sets, 1.2, "a read and one durable replace", set,
           14);

    // Each mount is held by pointer, so its address stays the same while this vector grows;
    // `eight` keeps those addresses.
    std::vector<std::unique_ptr<SlowCardMount>> others;
    std::vector<const SlowCardMount*> eight{&card};
    std::vector<std::string> drives{drive.string()};
    // Starts at 1 because the caller's card is the first of the eight, which leaves seven to make.
    for (int other = 1; other < clockSyncCards; ++other) {
        others.push_back(std::make_unique<SlowCardMount>(
            SLOW_CARD_FS, "card-" + std::to_string(other), slowReadCallMs));
        drives.push_back(CompleteDrive(setup, *others.back()).string());
        eight.push_back(others.back().get());
    }
    std::vector<std::string> all{CLI, "clock", "sync"};
    all.insert(all.end(), drives.begin(), drives.end());
    RowCalls syncOne(card);
    RowCalls syncEight(eight);
    // Times and counts the sync alone: the stale clocks are set before Count begins. The drives
    // start at the fourth entry of `command`, after the program, "clock" and "sync". The check is
    // on the row's total, so eight cards need at least 8 flushes.
    const auto syncOf = [&](RowCalls& calls, const std::vector<std::string>& command) {
        MakeClocksStale(setup, {command.begin() + 3, command.end()});
        const double ms = calls.Count([&] { return RunMs(command, setup.environment); });
        // A sync whose card already held its second writes nothing: no pair of such runs.
        if (calls.lastFlushes < static_cast<long>(calls.cards.size()))
            throw std::runtime_error("a clock sync left a card unwritten: " + calls.last);
        return ms;
    };
    const Pair syncs = Paired(
        setup.runs, [&] { return syncOf(syncEight, all); },
        [&] {
            // The floor is the program's own sync of one card, so the limit of 1.2 asks that eight
            // cards take hardly longer than one.
            return syncOf(syncOne, {CLI, "clock", "sync", drive.string()});
        });
    table.Add("clock sync of 8 slow-read cards (ms)", syncs, Goal::AtMost, 1.2,
              "clock sync of one card",
              "8 cards: " + syncEight.last + "; one card: " + syncOne.last);
    // Brings the eight cards' total down to one card's share, to stand beside the one-card sync:
    // 96 calls become 12.
    std::vector<double> perCard;
    for (const double count : syncEight.counts)
        perCard.push_back(count / clockSyncCards);
    table.Add("clock sync, card calls per card", Pair{syncOne.counts, perCard},
              Goal::AbsoluteAtMost, 14, "the same, per card of the 8", syncOne.last);
}

// A complete drive in tmpfs whose program and camera speak `languageIndex` (of the list).
fs::path TmpfsDrive(const Setup& setup, const std::string& name, int languageIndex) {
    const fs::path drive = setup.root / name;
    MakeDrive(DEMO_DRIVE, drive, 1 << 10);
    Conversation driver({DRIVER, drive.string()}, setup.environment);
    driver.Ask("state");
    // Index 0 sends no selection, so that drive keeps the language it started with.
    if (languageIndex > 0)
        driver.Ask("select MainWindow LanguageList " + std::to_string(languageIndex));
    driver.Ask("quit");
    return drive;
}

} // namespace

// The first paint on tmpfs against the same content as plain widgets: time, peak memory, and
// what a CJK language adds.
void TmpfsPaint(const Setup& setup, Table& table) {
    constexpr int japanese = 4;
    const fs::path english = TmpfsDrive(setup, "drive-english", 0);
    const fs::path cjk = TmpfsDrive(setup, "drive-japanese", japanese);
    Settle();
    // These hold MiB in spite of their names: a peak of 51200 KiB is stored as 50. The paint runs
    // fill them on the side, so their row has to be added after those runs.
    std::vector<double> programKiB, floorKiB;
    const Pair paint = Paired(
        setup.runs,
        [&] {
            const FirstPaint run = FirstPaintOf(setup, {FIRST_PAINT_APP}, english);
            programKiB.push_back(static_cast<double>(run.peakKiB) / 1024);
            return run.ms;
        },
        [&] {
            const FirstPaint run = FirstPaintOf(setup, {SAME_CONTENT_WINDOW}, english);
            floorKiB.push_back(static_cast<double>(run.peakKiB) / 1024);
            return run.ms;
        });
    table.Add("first paint on tmpfs (ms)", paint, Goal::AtMost, 1.05, "same-content window");
    table.Add("peak memory at first paint (MiB)", Pair{programKiB, floorKiB}, Goal::AtMost, 1.02,
              "same-content window");
    // Each sample is the difference between two separate starts, so it can also be negative. With
    // no floor, the median itself is held to 4 MiB.
    std::vector<double> over;
    for (int run = 0; run < setup.runs; ++run)
        over.push_back(
            static_cast<double>(FirstPaintOf(setup, {FIRST_PAINT_APP}, cjk).peakKiB -
                                FirstPaintOf(setup, {FIRST_PAINT_APP}, english).peakKiB) /
            1024);
    table.Add("peak memory of Japanese over English (MiB)", Pair{over, {}}, Goal::AbsoluteAtMost, 4,
              "-");
}

void SlowReadCard(const Setup& setup, Table& table) {
    const SlowCardMount card(SLOW_CARD_FS, "read", slowReadCallMs, 0, true);
    std::printf("Slow-read card: %s.\n", card.Description().c_str());
    TmpfsPaint(setup, table);
    // The rows below rest on the calls the mount answers, and a plain folder answers none. The
    // tmpfs rows don't need the card and are already in the table.
    if (!card.Mounted()) {
        std::printf("No FUSE here: the slow-read card is not measured.\n");
        return;
    }
    const fs::path drive = CompleteDrive(setup, card);
    Settle();
    StartRows(setup, table, card, drive);
    WindowRows(setup, table, card, drive);
    // Comes after WindowRows, whose driver has been told to quit by then, so the commands don't
    // share the drive with an open window.
    CommandRows(setup, table, card, drive);
}

} // namespace bench
