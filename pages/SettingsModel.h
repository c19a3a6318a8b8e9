// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ConfigRecord.h"
#include "config/LockedUpdate.h"
#include "config/RecordOperations.h"
#include "platform/LocalTime.h"
#include "platform/SafeFile.h"

#include <QObject>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

class ActionConfigFile;

// The one owner of the camera's settings while the window is open: it tidies the card's records
// once, writes each user action through the locked update (UpdateActionConfig) with the writers
// the command line uses, and tells the pages what changed, by them or by another program. The
// pages only show what it holds and hand it the user's choices by catalogue key.
class SettingsModel : public QObject {
    Q_OBJECT
public:
    // `cameraFolder` is the root of the camera drive `store` lies on, where the pages find the
    // program's own files ("setting.ini", the "Language" folder, a firmware image).
    SettingsModel(std::shared_ptr<ActionConfigFile> store, std::filesystem::path cameraFolder);
    ~SettingsModel() override;

    const std::filesystem::path& CameraFolder() const { return cameraFolder; }

    // Tells every page to show the records as the store holds them, writing nothing.
    void Read();
    // The window's tidy at start (TidyRecords) under the camera's write lock, in one save and
    // only when that changes the file; then every page is told.
    void Load();

    // The number the card stores for the setting with catalogue key `key` (hidden ones
    // included); a missing record holds its default. 0 for a key the catalogue lacks.
    int Value(std::string_view key) const;
    // The camera clock as the card holds it; raises platform::TimeConversionError for a clock
    // no time value can hold.
    platform::TimeValue Clock() const;
    // Whether a time value holds the camera clock, so that Clock() gives it.
    bool HasClock() const;
    // The camera language's place in the language lists; -1 for a number outside 1 to 9 (Reset
    // All's 0 included: the texts are English, no language is picked until the user picks one),
    // and while the clock can't be read (the general record is then left as it is).
    int LanguageIndex() const;

    // Shows what another program changed in "ActionConfig" since the model last read or wrote
    // it. Cheap while nothing changed: the file's stamp is looked at, the file not read.
    void NoticeCardChange();

    // Stores `value` of the setting with catalogue key `key`, by the same writer as the command
    // line's `set`, unless the card holds it already.
    void Choose(std::string_view key, int value);
    // Writes the camera language, with the program's own language files `alongside` in the same
    // batch.
    void StoreLanguageNumber(int number, std::span<const platform::FileToWrite> alongside = {});
    // Writes record (1,3) whole: the general fields as held and the day of `date` at the time of
    // day of `time`.
    void WriteClock(platform::TimeValue time, platform::TimeValue date);
    // Writes the Reset All defaults, keeping the clock, in one save (with the files `alongside`
    // in the same batch); succeeds only once the card holds them.
    platform::FileResult ResetAll(std::span<const platform::FileToWrite> alongside = {});
    // Writes the request to format the card; succeeds only once the card holds it.
    platform::FileResult RequestFormat();

    // The firmware version and image file the version record holds; a missing record reads as
    // the default it would be given, and asking writes nothing.
    VersionTexts FirmwareVersion() const;
    // Records an installed firmware in the version record, keeping what others changed on the
    // card; succeeds only once the card holds it. Throws UnsafeVersionText, writing nothing, for
    // a text the record can't hold.
    platform::FileResult WriteFirmwareVersion(const VersionTexts& installed);
    // The same while the caller holds the camera's write lock `held` (the firmware page, from
    // the image's first byte on the card to this record).
    platform::FileResult WriteFirmwareVersion(const VersionTexts& installed,
                                              const platform::CameraWriteLock& held);

    ActionConfigFile& Store() const { return *store; }

signals:
    void PhotoChanged();
    void VideoChanged();
    void GeneralChanged();
    // Another program changed the card (NoticeCardChange found it), after the record signals.
    void ChangedElsewhere();

private:
    // The photo, video and general records as held.
    using ShownRecords = std::array<RecordValues, 3>;
    ShownRecords HeldRecords() const;
    // Tells the pages of each record that differs from `before`.
    void ShowChangesSince(const ShownRecords& before);
    // One user action: the locked update of the store, the user told when it could not be
    // written, the pages told what changed. The result is the save's, or Disconnected when the
    // card could not be read or another writer kept it.
    platform::FileResult Update(const std::function<void(ActionConfigFile& store)>& change,
                                std::span<const platform::FileToWrite> alongside = {},
                                const platform::CameraWriteLock* held = nullptr);
    // The store put the card's lines back after a save the card refused.
    void ShowCardAgain();

    std::shared_ptr<ActionConfigFile> store;
    std::filesystem::path cameraFolder;
};
