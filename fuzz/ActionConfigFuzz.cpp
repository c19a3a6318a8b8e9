// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as "ActionConfig": the record lines, written out and loaded again, are the same
// lines; CR LF, LF and a lone CR each end one line, so no held line holds a CR and writing every
// line end as LF gives the same lines; every record reads, formats and reads again to the same
// fourteen values and, given the values it reads as, keeps its bytes or takes the numeric form; a
// store loaded from the bytes finds its records and saves exactly the text of its lines, and one
// that refused them as no camera's file writes nothing.

#include "config/ActionConfigFile.h"
#include "config/ConfigFileText.h"
#include "config/ConfigRecord.h"
#include "config/RecordOperations.h"
#include "fuzz/FuzzSupport.h"
#include "platform/MessageBox.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

using fuzzsupport::ReadFile;
using fuzzsupport::Require;

namespace {

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = fuzzsupport::ScratchFile("action-config-fuzz");
    return file;
}

// The text with each CR LF and each lone CR written as LF.
std::string WithLfLineEnds(std::string_view text) {
    std::string lf;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            lf += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            lf += '\n';
    }
    return lf;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::SetMessageBoxPresenter([](const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = RecordLinesOf(text);
    Require(RecordLinesOf(FileTextOf(lines)) == lines);
    Require(IsFileTextOf(lines, FileTextOf(lines)));
    Require(IsFileTextOf(lines, text) == (FileTextOf(lines) == text));
    for (const std::string& line : lines)
        Require(line.find('\r') == std::string::npos);
    Require(RecordLinesOf(WithLfLineEnds(text)) == lines);

    for (const std::string& line : lines) {
        RecordValues values{};
        ParseRecord(line, values);
        std::string formatted;
        FormatRecord(values, formatted);
        RecordValues again{};
        ParseRecord(formatted, again);
        Require(again == values);
        // Giving a record the values it already reads as leaves its bytes alone, or gives it the
        // numeric form when it reads whole.
        std::string updated = line;
        UpdateRecord(values, updated);
        Require(updated == line || updated == formatted);
    }

    // A file bigger than any settings file is refused unread, so the store round trip is moot.
    if (size <= platform::maxCardFileBytes) {
        std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << text;
        ActionConfigFile store(ScratchFile());
        if (!store.Loaded()) {
            // Text that can't be a camera's file (something but no record, a last record cut
            // off) is a failed read, and such a store never writes.
            Require(store.ReadFailure().failure == platform::FileFailure::Unsettled);
            WriteFormatRecord(store);
            Require(ReadFile(ScratchFile()) == text);
            return 0;
        }
        Require(store.Lines() == lines);
        VersionTexts texts;
        ReadVersionStrings(store, texts);
        WriteFormatRecord(store);
        // A byte order mark the file started with stays.
        Require(store.HoldsFileText(ReadFile(ScratchFile())));
    }
    return 0;
}
