// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/firmware/MinisignKeys.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace firmwaretest {

namespace {

// A file that can't be opened gives an empty string, not an error.
std::string Slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Run(const std::string& command) {
    // Input comes from /dev/null so the tool can't wait at a prompt. Its output is dropped, so the
    // exception names only the command; a tool that isn't installed ends here too.
    if (std::system((command + " >/dev/null 2>&1 </dev/null").c_str()) != 0)
        throw std::runtime_error("failed: " + command);
}

// Quotes for the shell: a single quote closes the string, is added escaped and opens it again, so
// it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

MinisignKeys::MinisignKeys() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "minisign-keys-XXXXXX").string();
    // Replaces the six X in place, so `pattern` holds the real folder name afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder for the keys");
    folder = pattern;
    publicKey = folder / "minisign.pub";
    secretKey = folder / "minisign.key";
    // -W makes a secret key without a password, so signing needs no input.
    Run("minisign -G -W -p " + Quoted(publicKey) + " -s " + Quoted(secretKey));
}

MinisignKeys::~MinisignKeys() {
    std::error_code ignored;
    // The overload with an error code is used because a destructor must not throw.
    std::filesystem::remove_all(folder, ignored);
}

std::string MinisignKeys::PublicKeyText() const {
    return Slurp(publicKey);
}

std::string MinisignKeys::PublicKeyLine() const {
    const std::string text = PublicKeyText();
    // The key is the second line, after the "untrusted comment" line.
    const auto start = text.find('\n') + 1;
    return text.substr(start, text.find('\n', start) - start);
}

std::string MinisignKeys::Sign(const std::string& bytes, const std::string& trustedComment,
                               bool legacy) const {
    // Each call overwrites the same two files, so calls on one object must not overlap.
    const auto file = folder / "signed";
    const auto signature = folder / "signed.minisig";
    // The temporary stream is closed at the end of this statement, so the tool reads a complete
    // file.
    std::ofstream(file, std::ios::binary) << bytes;
    Run("minisign -S " + std::string(legacy ? "-l " : "") + "-s " + Quoted(secretKey) + " -m " +
        Quoted(file) + " -x " + Quoted(signature) + " -t " + Quoted(trustedComment));
    return Slurp(signature);
}

std::string CurrentComment(const std::string& words) {
    // Minisign timestamps are whole seconds since 1970; tabs separate the fields.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return "timestamp:" + std::to_string(now.count()) + "\tfile:update.txt\t" + words;
}

} // namespace firmwaretest
