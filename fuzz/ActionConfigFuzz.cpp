// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as "ActionConfig": the record lines, written out and loaded again, are the same
// lines; every record reads, formats and reads again to the same fourteen values; a store
// loaded from the bytes finds its records and saves exactly the text of its lines.

#include "config/CFileClass.h"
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

using fuzzsupport::ReadFile;
using fuzzsupport::Require;

namespace {

const std::filesystem::path& ScratchFile() {
    static const std::filesystem::path file = fuzzsupport::ScratchFile("action-config-fuzz");
    return file;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::setMessageBoxPresenter([](const std::string&, const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto lines = RecordLinesOf(text);
    Require(RecordLinesOf(FileTextOf(lines)) == lines);
    Require(IsFileTextOf(lines, FileTextOf(lines)));
    Require(IsFileTextOf(lines, text) == (FileTextOf(lines) == text));

    for (const std::string& line : lines) {
        RecordValues values{};
        ParseRecord(line, values);
        std::string formatted;
        FormatRecord(values, formatted);
        RecordValues again{};
        ParseRecord(formatted, again);
        Require(again == values);
    }

    {
        std::ofstream(ScratchFile(), std::ios::binary | std::ios::trunc) << text;
        CFileClass store(ScratchFile());
        Require(store.Loaded() && store.Lines() == lines);
        VersionTexts texts;
        ReadVersionStrings(store, texts);
        WriteFormatRecord(store);
        Require(ReadFile(ScratchFile()) == FileTextOf(store.Lines()));
    }
    return 0;
}
