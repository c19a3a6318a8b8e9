// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ActionConfigFile.h"

#include "config/ConfigFileText.h"
#include "config/ConfigRecord.h"
#include "config/RecordKey.h"
#include "config/SettingCatalogue.h"

#include <utility>
#include <vector>

ActionConfigFile::ActionConfigFile(std::filesystem::path configFile) : file(std::move(configFile)) {
    if (!ReadCard(onCard))
        return;
    loaded = true;
    lines = RecordLinesOf(onCard);
}

bool ActionConfigFile::ReadCard(std::string& text) {
    const long long readStart = platform::wallClockNs();
    const std::optional<platform::FileStamp> before = platform::fileStampOf(file);
    if (const platform::FileResult read = platform::readWholeFile(file, text); !read) {
        readFailure = read;
        return false;
    }
    // Kept only when nothing changed the file while it was read and it had settled before.
    if (before && platform::isSettled(*before, readStart) && platform::fileStampOf(file) == before)
        onCardStamp = before;
    return true;
}

bool ActionConfigFile::TakeCardChanges() {
    if (!loaded || (onCardStamp && platform::fileStampOf(file) == onCardStamp))
        return false;
    std::string current;
    // A card that can't be read is left to the connection watch.
    if (!ReadCard(current) || current == onCard)
        return false;
    onCard = std::move(current);
    lines = RecordLinesOf(onCard);
    return true;
}

ActionConfigFile::~ActionConfigFile() = default;

const std::string* ActionConfigFile::FindRecord(int group, int item) const {
    for (const std::string& line : lines)
        if (HasRecordKey(line, group, item))
            return &line;
    return nullptr;
}

std::string& ActionConfigFile::RecordToWrite(int group, int item) {
    for (std::string& line : lines)
        if (HasRecordKey(line, group, item))
            return line;
    FormatRecord(DefaultRecord({group, item}), lines.emplace_back());
    return lines.back();
}

platform::FileResult ActionConfigFile::Save(std::span<const platform::FileToWrite> alongside) {
    const auto writeAlongside = [alongside] {
        if (!alongside.empty())
            platform::replaceFiles(alongside);
    };
    if (!loaded || reloading) {
        writeAlongside();
        return {platform::FileFailure::Disconnected, 0};
    }
    if (savesHeld > 0) {
        saveRequested = true;
        writeAlongside();
        return {};
    }
    // Nothing to write is no news: a write-protected card stays quiet until something changes,
    // and a camera unplugged since the last save is not reported for a save that changes nothing.
    if (IsFileTextOf(lines, onCard) && CardStillHoldsLastText()) {
        writeAlongside();
        return {};
    }
    std::string text = FileTextOf(lines);
    std::vector<platform::FileToWrite> batch{{file, text, platform::IfMissing::Fail}};
    batch.insert(batch.end(), alongside.begin(), alongside.end());
    const platform::FileResult result = platform::replaceFiles(batch).front();
    if (result) {
        onCard = std::move(text);
        onCardStamp.reset();
        lastReported = failureToTell = platform::FileFailure::None;
        return result;
    }
    lines = RecordLinesOf(onCard);
    if (firstFailure == platform::FileFailure::None)
        firstFailure = result.failure;
    ReportFailure(result);
    return result;
}

platform::FileResult ActionConfigFile::ReleaseSaves() {
    if (savesHeld > 0 && --savesHeld > 0)
        return {};
    if (!std::exchange(saveRequested, false))
        return {};
    return Save();
}

platform::FileResult
ActionConfigFile::SaveOnceAfter(const std::function<void()>& change,
                                std::span<const platform::FileToWrite> alongside) {
    struct Held {
        int& count;
        explicit Held(int& c) : count(c) { ++count; }
        ~Held() { --count; }
    };
    {
        const Held held(savesHeld);
        change();
    }
    const bool asked = saveRequested;
    if (savesHeld == 0)
        saveRequested = false;
    // A change that asked for no save, with nothing alongside, writes nothing and reads nothing.
    if (!asked && alongside.empty())
        return {};
    return Save(alongside);
}

bool ActionConfigFile::CardStillHoldsLastText() const {
    // The file as it was read, untouched since: no need to read it again to know that.
    if (onCardStamp && platform::fileStampOf(file) == onCardStamp)
        return true;
    std::string current;
    return !platform::readWholeFile(file, current) || current == onCard;
}

void ActionConfigFile::ReportFailure(const platform::FileResult& result) {
    // The pages show the card's values again before the message tells why.
    if (reloadHandler) {
        // The pages write their shown values back while they reload; those writes must not loop.
        struct Reloading {
            bool& flag;
            explicit Reloading(bool& f) : flag(f) { flag = true; }
            ~Reloading() { flag = false; }
        } scope(reloading);
        reloadHandler();
    }
    if (result.failure != lastReported) {
        lastReported = result.failure;
        failureToTell = result.failure;
    }
}

platform::FileFailure ActionConfigFile::TakeFailureToTell() {
    return std::exchange(failureToTell, platform::FileFailure::None);
}
