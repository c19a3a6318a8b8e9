// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/PlainFileRead.h"

namespace platform {

FileResult ReadPlainFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit,
                         std::optional<SeenFile>* seen) {
    // ReadWholeFile is already one open of the name and the fewest read calls its size allows;
    // this keeps what it saw for the write that may follow.
    return ReadWholeFile(path, bytes, ReadOptions{.limit = limit, .seen = seen});
}

} // namespace platform
