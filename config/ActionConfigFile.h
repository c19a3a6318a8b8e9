// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/SafeFile.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The camera's configuration file "ActionConfig", held in memory as its record lines.
//
// Loaded once at construction; every change rewrites the whole file from the held lines. One
// store may be shared by several pages so that no save drops what another page saved.
class ActionConfigFile {
public:
    // Loads the file. When it can't be opened or read completely (missing, a folder, a link
    // leading out of the drive, a read error) the store starts empty, never writes the file and
    // says why in ReadFailure(); showing it is the caller's part.
    explicit ActionConfigFile(std::filesystem::path file = "ActionConfig");

    // The settings file this store reads and writes.
    const std::filesystem::path& File() const { return file; }
    virtual ~ActionConfigFile();

    ActionConfigFile(const ActionConfigFile&) = delete;
    ActionConfigFile& operator=(const ActionConfigFile&) = delete;

    // The held line whose key is (group, item), or nullptr; group 2 is matched by group alone,
    // since its field 2 is text. Looking a record up never changes the store or the card.
    const std::string* FindRecord(int group, int item) const;

    // The held line a writer changes: the line with that key, or, when the file lacks it, one
    // appended as [group,item,1,1,1,1,0,...,0,]. Nothing is saved here; the writer saves. The
    // reference stays valid until a save fails.
    std::string& RecordToWrite(int group, int item);

    // Replaces the file with the held lines, each "\n" as CR LF, so that the card holds either
    // the old or the new complete text (see platform::ReplaceFile); a file that is gone is not
    // created again, a store that did not load never writes, and held lines that are what the
    // store last read or wrote are not written at all. Nothing is written over a file that no
    // longer holds what the store last saw (another program changed it) or that can't be read
    // twice alike: the held lines become the card's and the user is told. When the write fails
    // the held lines go back to what the card holds, the user is told why (once, until a save
    // succeeds again) and the reload handler lets the pages show the card's values again.
    // `alongside` are other files of the same action, written in the same batch (one round of
    // flushes for all) whatever becomes of this file; their failures are theirs to ignore.
    platform::FileResult Save(std::span<const platform::FileToWrite> alongside = {});

    // While saves are held, Save() writes nothing and reports success; ReleaseSaves() then saves
    // once when any Save() was asked for meanwhile and returns that result, so that one action
    // made of several record writes is one save, and an action that asked for none writes none.
    void HoldSaves() { ++savesHeld; }
    platform::FileResult ReleaseSaves();

    // Runs `change` with the saves it makes held back, then saves once: a change of several
    // records reaches the card in one write, whole or not at all. A change that asks for no save
    // and has nothing alongside writes nothing.
    platform::FileResult SaveOnceAfter(const std::function<void()>& change,
                                       std::span<const platform::FileToWrite> alongside = {});

    // Takes the card's file again when another program changed it since this store last read
    // or wrote it; true when the held lines changed. The bytes are compared, not the file's
    // times or size, which some card drivers keep across an edit; a read that can't be trusted
    // (see ReadCard) changes nothing. The file is never held open.
    bool TakeCardChanges();

    // Made while the caller holds the camera's write lock and the store has just looked at the
    // card under it (loaded, or TakeCardChanges): when that look read the file well, the next
    // save trusts it rather than reading the file again before it writes. The trust ends with
    // that save or with this scope, however it is left, so no later save trusts an older read.
    class TrustedReadUnderLock {
    public:
        explicit TrustedReadUnderLock(ActionConfigFile& trusting) : store(trusting) {
            store.readUnderHeldLock = store.lastLookGood;
        }
        ~TrustedReadUnderLock() { store.readUnderHeldLock = false; }
        TrustedReadUnderLock(const TrustedReadUnderLock&) = delete;
        TrustedReadUnderLock& operator=(const TrustedReadUnderLock&) = delete;

    private:
        ActionConfigFile& store;
    };

    // For a look right after the load: the next TakeCardChanges takes the load's read as its
    // own instead of reading the card again. Not a read under the lock: a save after it still
    // reads the card before it writes.
    void TrustLoadForNextLook() { loadTrusted = loaded; }

    // True when `bytes` are what a save of the held lines writes.
    bool HoldsFileText(std::string_view bytes) const;

    // Called after a failed save has put the held lines back to the card's text.
    void SetReloadHandler(std::function<void()> handler) { reloadHandler = std::move(handler); }

    // True when the file was read completely at construction.
    bool Loaded() const { return loaded; }
    // Why the file could not be read when the store was made (or later taken again); no
    // failure while it could.
    const platform::FileResult& ReadFailure() const { return readFailure; }

    // The failure of a save the user has yet to hear of: each kind once, until a save succeeds
    // again. None when there is no news; taking it marks it told.
    platform::FileFailure TakeFailureToTell();

    // Why the first save of this store that the card refused failed; None while none has.
    platform::FileFailure FirstSaveFailure() const { return firstFailure; }

    // The bytes the card holds as far as this store knows: last read or written.
    const std::string& CardText() const { return onCard; }

    // The held record lines in file order, each ending in "\n".
    const std::deque<std::string>& Lines() const { return lines; }

private:
    // Reads the whole file into `text`, looking again until two reads agree on bytes that can
    // be the camera's file: a driver may hand a reader zeros while another program reads, and
    // another writer may be half-way through. Fails as Unsettled when no looks a short while
    // apart agree on such bytes, or when the same bytes that can't be the card's stay so over a
    // pause.
    platform::FileResult ReadCard(std::string& text) const;
    // False for bytes no whole camera file holds, as far as this store can tell: something but
    // no record at all, nothing at all where records were, a last record cut off, or fewer
    // records than this store has seen unless they stayed so over a pause (`settled`).
    bool CanBeTheCardsText(std::string_view text, bool settled) const;
    // Takes `text`, read from the card, as what it holds.
    void TakeCardText(std::string text);
    // The text a save of the held lines writes.
    std::string HeldFileText() const;
    void ReportFailure(const platform::FileResult& result);
    // True when one read of the card gives back exactly `onCard`.
    bool CardHoldsWhatWasSeen() const;
    // Before a write: true when the card still holds `onCard`. Otherwise the held lines become
    // the card's again and `failure` says why nothing may be written.
    bool CardUnchangedSinceRead(platform::FileResult& failure);

    std::filesystem::path file;
    // A deque keeps references to held lines valid when defaults are appended.
    std::deque<std::string> lines;
    bool loaded = false;
    // The bytes the card holds as far as this store knows: read at load, or last written.
    std::string onCard;
    // Kept before the first record when the card's file starts with one.
    std::string byteOrderMark;
    // The records the card held when this store last read or wrote it: a read with fewer may be
    // a torn one.
    std::size_t recordsSeen = 0;
    platform::FileResult readFailure;
    platform::FileFailure lastReported = platform::FileFailure::None;
    platform::FileFailure failureToTell = platform::FileFailure::None;
    platform::FileFailure firstFailure = platform::FileFailure::None;
    bool reloading = false;
    bool readUnderHeldLock = false;
    // Whether the last look at the card (the load or TakeCardChanges) read it well.
    bool lastLookGood = false;
    bool loadTrusted = false;
    // What the last read found of the file, for the save that may follow it under the lock.
    mutable std::optional<platform::SeenFile> lastSeen;
    int savesHeld = 0;
    bool saveRequested = false;
    std::function<void()> reloadHandler;
};
