// SPDX-License-Identifier: GPL-3.0-or-later
#include "config/ActionConfigFile.h"

#include "config/ConfigFileText.h"
#include "config/ConfigRecord.h"
#include "config/RecordKey.h"
#include "config/SettingCatalogue.h"

#include <chrono>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace {

// How often a read is tried before the file counts as unsettled, and the pause between looks
// after the first two: long enough for a writer to finish a file this small.
constexpr int cardReadLooks = 10;
constexpr std::chrono::milliseconds cardReadPause{30};

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

} // namespace

ActionConfigFile::ActionConfigFile(std::filesystem::path configFile) : file(std::move(configFile)) {
    std::string text;
    readFailure = ReadCard(text);
    if (!readFailure)
        return;
    loaded = lastLookGood = true;
    TakeCardText(std::move(text));
}

platform::FileResult ActionConfigFile::ReadCard(std::string& text) const {
    std::optional<std::string> previous;
    int sameReads = 0;
    for (int look = 0; look < cardReadLooks; ++look) {
        if (look >= 2)
            std::this_thread::sleep_for(cardReadPause);
        std::string bytes;
        const platform::FileResult last =
            platform::ReadWholeFile(file, bytes, platform::ReadOptions{.seen = &lastSeen});
        // A read that failed is not tried again: its error is the card's answer.
        if (!last)
            return last;
        // A first read that can be the card's is taken: a second costs every read a card call.
        if (look == 0 && CanBeTheCardsText(bytes, false)) {
            text = std::move(bytes);
            return {};
        }
        sameReads = previous && bytes == *previous ? sameReads + 1 : 1;
        // Fewer records than before are believed once they stayed so over a pause.
        if (sameReads >= 2 && CanBeTheCardsText(bytes, sameReads >= 3)) {
            text = std::move(bytes);
            return {};
        }
        // Bytes that stay the same over a pause and still can't be the card's won't become so.
        if (sameReads >= 3)
            break;
        previous = std::move(bytes);
    }
    return {platform::FileFailure::Unsettled, 0};
}

bool ActionConfigFile::CanBeTheCardsText(std::string_view text, bool settled) const {
    const std::size_t records = RecordLinesOf(text).size();
    if (records == 0)
        return recordsSeen == 0 && IsBlank(text.substr(ByteOrderMarkOf(text).size()));
    if (records < recordsSeen && !settled)
        return false;
    // A writer half-way through leaves its last record cut off: no line end and no "]".
    const std::size_t lastLine = text.find_last_of("\r\n");
    const std::string_view last =
        lastLine == std::string_view::npos ? text : text.substr(lastLine + 1);
    return !last.starts_with('[') || last.find(']') != std::string_view::npos;
}

void ActionConfigFile::TakeCardText(std::string text) {
    byteOrderMark = ByteOrderMarkOf(text);
    lines = RecordLinesOf(text);
    recordsSeen = lines.size();
    onCard = std::move(text);
}

std::string ActionConfigFile::HeldFileText() const {
    return byteOrderMark + FileTextOf(lines);
}

bool ActionConfigFile::HoldsFileText(std::string_view bytes) const {
    const std::string_view mark = ByteOrderMarkOf(bytes);
    return mark == byteOrderMark && IsFileTextOf(lines, bytes.substr(mark.size()));
}

bool ActionConfigFile::TakeCardChanges() {
    lastLookGood = false;
    if (!loaded || std::exchange(loadTrusted, false))
        return false;
    if (CardHoldsWhatWasSeen()) {
        lastLookGood = true;
        return false;
    }
    std::string current;
    // A card that can't be read is left to the connection watch.
    if (!ReadCard(current))
        return false;
    lastLookGood = true;
    if (current == onCard)
        return false;
    TakeCardText(std::move(current));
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
            platform::ReplaceFiles(alongside);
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
    // a camera unplugged since the last save is not reported for a save that changes nothing,
    // and what another program wrote meanwhile stays.
    if (HoldsFileText(onCard)) {
        writeAlongside();
        return {};
    }
    if (platform::FileResult changed; !CardUnchangedSinceRead(changed)) {
        writeAlongside();
        if (firstFailure == platform::FileFailure::None)
            firstFailure = changed.failure;
        ReportFailure(changed);
        return changed;
    }
    std::string text = HeldFileText();
    // The card holds `onCard` (just seen, or trusted under the lock), which differs from `text`.
    std::vector<platform::FileToWrite> batch{
        {file, text, platform::IfMissing::Fail, {}, true, std::exchange(lastSeen, std::nullopt)}};
    batch.insert(batch.end(), alongside.begin(), alongside.end());
    const platform::FileResult result = platform::ReplaceFiles(batch).front();
    if (result) {
        recordsSeen = lines.size();
        onCard = std::move(text);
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

bool ActionConfigFile::CardHoldsWhatWasSeen() const {
    // One read that gives back exactly the known bytes is the card's: a driver's zeros or
    // another writer's half never match them.
    std::string current;
    return platform::ReadWholeFile(file, current, platform::ReadOptions{.seen = &lastSeen}) &&
           current == onCard;
}

bool ActionConfigFile::CardUnchangedSinceRead(platform::FileResult& failure) {
    if (std::exchange(readUnderHeldLock, false) || CardHoldsWhatWasSeen()) {
        failure = {};
        return true;
    }
    std::string current;
    failure = ReadCard(current);
    if (failure && current == onCard)
        return true;
    if (failure) {
        // Written over, this would put back what another program just changed.
        failure = {platform::FileFailure::ChangedElsewhere, 0};
        TakeCardText(std::move(current));
    } else {
        lines = RecordLinesOf(onCard);
    }
    return false;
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
