// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/ImportBench.h"

#include "bench/Drives.h"
#include "bench/Processes.h"
#include "bench/SlowCardMount.h"
#include "footage/Catalogue.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace bench {
namespace {

// What a USB 2 card reader reads of a good card. The cards have no per-call delay: with one,
// the model would measure the size of cp's reads rather than the card's rate.
constexpr int cardReadMiBPerSecond = 40;
constexpr int catalogueFiles = 2000;

// A camera's mix: long clips, short ones, photos and the small side files, cycled until the card
// holds `bytes`. Returns the number of files.
int FillCard(const fs::path& backing, std::uint64_t bytes) {
    const std::uint64_t sizes[] = {24u << 20, 4u << 20, 3u << 20, 256u << 10, 32u << 10};
    const char* extensions[] = {".MP4", ".MP4", ".JPG", ".THM", ".LRV"};
    std::ofstream(backing / "ActionConfig") << "[1,1,1,1,1,0,0,0,0,0,0,0,0,0,]\r\n";
    fs::create_directories(backing / "DCIM" / "100MEDIA");
    std::uint64_t filled = 0;
    int files = 0;
    for (int i = 0; filled < bytes; ++i) {
        const std::uint64_t size = std::min(sizes[i % 5], bytes - filled);
        const fs::path file =
            backing / "DCIM" / "100MEDIA" / ("FILE" + std::to_string(1000 + i) + extensions[i % 5]);
        MakeImage(file, size);
        filled += size;
        ++files;
    }
    return files;
}

double SecondsOf(const Finished& run, const std::string& what) {
    if (run.status != 0)
        throw std::runtime_error(what + " failed:\n" + run.output);
    return static_cast<double>(run.elapsedNs) / 1e9;
}

struct Rig {
    std::vector<std::unique_ptr<SlowCardMount>> cards;
    std::uint64_t bytesPerCard = 0;
    int filesPerCard = 0;
};

class Runs {
public:
    Runs(const Setup& setup, const Rig& rig) : setup(setup), rig(rig) {}

    // One import of the first `count` cards into a fresh destination with a fresh catalogue.
    double ImportSeconds(std::size_t count) {
        const fs::path run = Fresh();
        // --json: events on the output, which the run keeps, rather than progress on the terminal.
        std::vector<std::string> command{CLI, "import", "--json"};
        for (std::size_t i = 0; i < count; ++i)
            command.push_back(rig.cards[i]->Path().string());
        command.insert(command.end(), {"--to", (run / "footage").string()});
        std::vector<std::string> environment = setup.environment;
        environment.push_back("XDG_DATA_HOME=" + (run / "data").string());
        environment.push_back("XDG_CONFIG_HOME=" + (run / "config").string());
        return SecondsOf(RunToEnd(command, {}, environment), "import");
    }

    // `cp -r` of the same cards' DCIM folders, all at once, into a fresh folder.
    double CopySeconds(std::size_t count) {
        const fs::path run = Fresh();
        std::string script;
        for (std::size_t i = 0; i < count; ++i)
            script += "cp -r '" + (rig.cards[i]->Path() / "DCIM").string() + "' '" +
                      (run / "footage").string() + std::to_string(i) + "' & ";
        return SecondsOf(RunToEnd({"/bin/sh", "-c", script + "wait"}), "cp -r");
    }

private:
    fs::path Fresh() {
        const fs::path run = setup.root / "import-run";
        fs::remove_all(run);
        fs::create_directories(run / "footage");
        return run;
    }

    const Setup& setup;
    const Rig& rig;
};

// Milliseconds per file of recording and then finding every file of a card in the catalogue.
double CatalogueMsPerFile(const fs::path& folder) {
    fs::remove_all(folder);
    footage::Catalogue catalogue(folder / "footage.sqlite");
    if (!catalogue.IsOpen())
        throw std::runtime_error(catalogue.Error());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < catalogueFiles; ++i) {
        const footage::CatalogueKey key{"CAMA",
                                        "",
                                        "DCIM/100MEDIA/FILE" + std::to_string(i) + ".MP4",
                                        25u << 20,
                                        1797341405'000'000'000 + i,
                                        "/home/me/Videos"};
        catalogue.Record(key, {0x1234567890abcdefu, "2026-12-15/20261215-143005_CAMA_FILE.MP4"});
        catalogue.Find(key);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           catalogueFiles;
}

// The same lines appended to a text file and flushed to the page cache: the least a record of
// each file costs.
double TextLinesMsPerFile(const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream out(folder / "footage.txt");
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < catalogueFiles; ++i)
        out << "CAMA\tDCIM/100MEDIA/FILE" << i << ".MP4\t26214400\t1797341405\t/home/me/Videos\t"
            << "1234567890abcdef\t2026-12-15/20261215-143005_CAMA_FILE.MP4\n"
            << std::flush;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           catalogueFiles;
}

} // namespace

void Import(const Setup& setup, Table& table) {
    Rig rig;
    rig.bytesPerCard = static_cast<std::uint64_t>(setup.importMiBPerCard) << 20;
    for (int i = 0; i < 3; ++i) {
        rig.cards.push_back(std::make_unique<SlowCardMount>(
            SLOW_CARD_FS, "import-" + std::to_string(i), 0, cardReadMiBPerSecond));
        if (!rig.cards.back()->Mounted())
            throw std::runtime_error("the import benchmark needs FUSE for its card model");
        rig.filesPerCard = FillCard(rig.cards.back()->Backing(), rig.bytesPerCard);
    }
    Runs runs(setup, rig);
    const std::string size = std::to_string(setup.importMiBPerCard) + " MiB";
    const std::string model = std::to_string(cardReadMiBPerSecond) + " MiB/s card";

    const Pair three = Paired(
        setup.runs, [&] { return runs.ImportSeconds(3); }, [&] { return runs.CopySeconds(3); });
    table.Add("import 3 cards x " + size + ", " + model + " (s)", three, Goal::AtMost, 1.05,
              "3 x cp -r at once");
    const Pair one = Paired(
        setup.runs, [&] { return runs.ImportSeconds(1); }, [&] { return runs.CopySeconds(1); });
    table.Add("import 1 card x " + size + ", " + model + " (s)", one, Goal::AtMost, 1.05, "cp -r");

    // What one import reads of the card, against what cp -r reads of it.
    const auto readsOf = [&](const std::function<double()>& run) {
        const auto before = rig.cards[0]->ReadsSoFar();
        run();
        const auto after = rig.cards[0]->ReadsSoFar();
        return std::pair{static_cast<double>(after.opens - before.opens) / rig.filesPerCard,
                         static_cast<double>(after.bytes - before.bytes) /
                             static_cast<double>(rig.bytesPerCard)};
    };
    const auto imported = readsOf([&] { return runs.ImportSeconds(1); });
    const auto copied = readsOf([&] { return runs.CopySeconds(1); });
    table.Add("card opens per file, import", Pair{{imported.first}, {copied.first}}, Goal::AtMost,
              1.0, "cp -r");
    table.Add("card bytes read per byte, import", Pair{{imported.second}, {copied.second}},
              Goal::AtMost, 1.0, "cp -r");

    const fs::path scratch = setup.root / "import-catalogue";
    const Pair catalogue = Paired(
        setup.runs, [&] { return CatalogueMsPerFile(scratch); },
        [&] { return TextLinesMsPerFile(scratch); });
    table.Add("catalogue record and find per file (ms)", catalogue, Goal::AbsoluteAtMost, 1.0,
              "a text line per file");
    fs::remove_all(scratch);
    fs::remove_all(setup.root / "import-run");
}

} // namespace bench
