// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "footage/CardImport.h"
#include "footage/Catalogue.h"
#include "platform/FileCalls.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// 2026-12-15 14:30:05 in Berlin, where the tests run.
inline constexpr std::int64_t captureSeconds = 1797341405;

// A file on a card with its bytes and time.
inline void PutFile(const fs::path& file, const std::string& bytes,
                    std::int64_t seconds = captureSeconds) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
}

inline std::string BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Some bytes that differ from file to file, `size` long.
inline std::string SomeBytes(std::size_t size, char seed) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7 + i / 251);
    return bytes;
}

// Every file below `folder`, by path below it, with its bytes.
inline std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = BytesOf(entry.path());
    return files;
}

// Counts what the import reads from the card and can spoil what it reads back from the
// destination, through the program's file calls. Real calls come back at the end of scope.
class CardCalls {
public:
    explicit CardCalls(fs::path card) : card(std::move(card)) {
        auto& calls = platform::CurrentFileCalls();
        calls.open = [this, real = calls.open](const char* path, int flags, mode_t mode) {
            const int fd = real(path, flags, mode);
            const std::lock_guard lock(mutex);
            if (fd >= 0) {
                paths[fd] = path;
                if (std::string_view(path).starts_with(this->card.string()))
                    ++cardOpens;
            }
            return fd;
        };
        calls.read = [this, real = calls.read](int fd, void* buffer, size_t size) {
            std::string path;
            {
                const std::lock_guard lock(mutex);
                path = paths[fd];
                if (path.starts_with(this->card.string()))
                    ++cardReads;
            }
            if (failCardReads && path.starts_with(this->card.string()) && --failCardReads == 0) {
                errno = cardReadError;
                return ssize_t{-1};
            }
            const ssize_t got = real(fd, buffer, size);
            const bool spoil = got > 0 && path.ends_with(".importing") && !spoiledName.empty() &&
                               path.find(spoiledName) != path.npos && spoilsLeft > 0;
            if (spoil) {
                --spoilsLeft;
                static_cast<char*>(buffer)[0] ^= 0x55;
            }
            return got;
        };
    }
    ~CardCalls() { platform::RestoreFileCalls(); }
    CardCalls(const CardCalls&) = delete;
    CardCalls& operator=(const CardCalls&) = delete;

    // The read-back of the copy of a file whose name holds `name` differs `times` times.
    void SpoilReadBack(const std::string& name, int times) {
        spoiledName = name;
        spoilsLeft = times;
    }
    // The `count`-th read of the card from now on fails with `error`.
    void FailCardRead(int count, int error) {
        failCardReads = count;
        cardReadError = error;
    }

    int CardOpens() const { return cardOpens; }
    int CardReads() const { return cardReads; }

private:
    fs::path card;
    std::mutex mutex;
    std::map<int, std::string> paths;
    std::atomic<int> cardOpens = 0;
    std::atomic<int> cardReads = 0;
    std::string spoiledName;
    std::atomic<int> spoilsLeft = 0;
    std::atomic<int> failCardReads = 0;
    int cardReadError = 0;
};

// A card folder, a destination and a catalogue of one test's own, in a fresh temporary folder.
class FootageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names carry local time; the expected ones are Berlin's.
        ::setenv("TZ", "Europe/Berlin", 1);
        ::tzset();
        std::string pattern = (fs::temp_directory_path() / "footage-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        card = scratch / "card";
        destination = scratch / "videos";
        fs::create_directories(card);
        fs::create_directories(destination);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(scratch, fs::perms::owner_all, ignored);
        fs::remove_all(scratch, ignored);
    }

    footage::ImportSummary Import(bool deleteAfter = false,
                                  const footage::ImportHooks& hooks = {}) {
        footage::Catalogue catalogue(scratch / "data" / "footage.sqlite");
        return footage::ImportCard({card, "CAMA", destination, deleteAfter}, catalogue, hooks);
    }

    // Puts files on the card as a camera names them; returns their paths below the card.
    std::vector<std::string> FillCard(int count, std::size_t size = 3000) {
        std::vector<std::string> paths;
        for (int i = 1; i <= count; ++i) {
            const std::string path = "DCIM/100MEDIA/FILE000" + std::to_string(i) + ".MP4";
            PutFile(card / path, SomeBytes(size + i, static_cast<char>(i)), captureSeconds + i);
            paths.push_back(path);
        }
        return paths;
    }

    fs::path scratch;
    fs::path card;
    fs::path destination;
};
