// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a language file kept as UTF-8 in the repository into the bytes the program ships:
// UTF-16 little-endian with a byte-order mark, CR LF line ends, no line end after the last line.

#include "platform/TextEncoding.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " SOURCE.utf8 TARGET\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    std::string source{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    while (!source.empty() && (source.back() == '\n' || source.back() == '\r'))
        source.pop_back();

    std::string text;
    for (const char c : source) {
        if (c == '\r')
            continue;
        if (c == '\n')
            text += '\r';
        text += c;
    }

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << "\xFF\xFE" << platform::EncodeUtf16Le(platform::Utf8ToUtf16(text));
    return out ? 0 : 1;
}
