#include "config/CFileClass.h"

#include "config/ConfigRecord.h"
#include "config/RecordKey.h"
#include "i18n/TextLookup.h"
#include "platform/MessageBox.h"

#include <cstdio>
#include <unistd.h>

namespace {

// The file's bytes; false when it can't be opened or read. A read error (the name is a folder,
// the drive went away) counts as unreadable instead of escaping the constructor as an exception.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in)
        return false;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        text.append(buffer, got);
    const bool readable = std::ferror(in) == 0;
    std::fclose(in);
    return readable;
}

} // namespace

CFileClass::CFileClass(std::filesystem::path configFile) : file(std::move(configFile)) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        platform::showMessageBox(LoadText("CONNECT_VORN_FAILED_MSG"), platform::applicationName);
        return;
    }
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        // Text-mode reading turns CR LF into LF; a lone CR stays part of the line.
        if (next != end && line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with('['))
            lines.emplace_back(std::string(line) + "\n");
        start = next;
    }
}

CFileClass::~CFileClass() = default;

std::string& CFileClass::FindRecord(int group, int item) {
    for (std::string& line : lines)
        if (HasRecordKey(line, group, item))
            return line;

    RecordValues values{group, item, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::string& added = lines.emplace_back();
    FormatRecord(values, added);
    Save();
    return added;
}

void CFileClass::Save() {
    std::FILE* out = std::fopen(file.c_str(), "r+b");
    if (!out)
        return;
    std::string text;
    for (const std::string& line : lines) {
        for (const char c : line) {
            if (c == '\n')
                text += '\r';
            text += c;
        }
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Stale bytes of a longer old file must not survive as records.
    if (written && std::fflush(out) == 0)
        static_cast<void>(::ftruncate(::fileno(out), static_cast<off_t>(text.size())));
    std::fclose(out);
}
