// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "config/ClockRecord.h"
#include "config/ConfigRecord.h"
#include "config/RecordOperations.h"
#include "config/SettingCatalogue.h"
#include "platform/CameraWriteLock.h"
#include "platform/LocalTime.h"
#include "platform/SafeFile.h"

#include <QObject>

#include <memory>
#include <optional>
#include <span>

class ActionConfigFile;

// Record (1,1).
struct PhotoSettings {
    int resolution = 0; // 1 16MP, 2 5MP, 3 3MP, 4 VGA
    int mode = 0;       // 1 Single, 2 Burst, 3 Time Lapse
    int interval = 0;   // 1 5 s, 2 10 s, 3 30 s, 4 60 s
};

// Record (1,2).
struct VideoSettings {
    int fullHd = 0; // 1 1080P, 2 960P
    int hd = 0;     // 1 720P60, 2 720P30
};

// The settings the window's option rows choose, each one field of one record.
enum class Setting {
    PhotoResolution,
    PhotoMode,
    PhotoInterval,
    FullHdResolution,
    HdResolution,
    TvType,
    Frequency,
    AutoPowerOff,
    AutoRotation,
};

// The one owner of the camera's settings while the window is open: it reads the card, tidies
// every record once, writes each user action as one save and tells the pages what changed.
// The pages only show what it holds and hand it the user's choices.
class SettingsModel : public QObject {
    Q_OBJECT
public:
    explicit SettingsModel(std::shared_ptr<ActionConfigFile> store);
    ~SettingsModel() override;

    // Takes the values from the card's records as the store holds them, writing nothing.
    void Read();
    // Reads the card and writes back, in one save and only when that changes the file, each
    // record in the form the window keeps it: the photo, video and general records with their
    // unused fields 0 and an interval of 5 seconds for none, and any missing record at its
    // default (the version record included).
    void Load();

    const PhotoSettings& Photo() const { return photo; }
    const VideoSettings& Video() const { return video; }
    const GeneralSettings& General() const { return general; }
    int Value(Setting setting) const;
    // The camera clock as the card holds it; raises platform::TimeConversionError for a clock
    // no time value can hold.
    platform::TimeValue Clock() const;
    // Whether a time value holds the camera clock, so that Clock() gives it.
    bool HasClock() const { return clock.has_value(); }
    // The camera language's place in the language lists; -1 for a number outside 1 to 9, and
    // while the clock can't be read (the general record is then left as it is).
    int LanguageIndex() const;

    // Shows what another program changed in "ActionConfig" since the model last read or wrote
    // it. Cheap while nothing changed: the file's stamp is looked at, the file not read.
    void NoticeCardChange();

    // Stores `value` and writes its record, unless it already holds it. Like every write of the
    // model it first takes what others changed on the card, so only this change is written.
    void Choose(Setting setting, int value);
    // Writes the camera language, with the program's own language files `alongside` in the same
    // batch.
    void StoreLanguageNumber(int number, std::span<const platform::FileToWrite> alongside = {});
    // Writes record (1,3) whole: the general fields and the day of `date` at the time of day
    // of `time`.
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

    ActionConfigFile& Store() const { return *store; }

    // Each action holds the camera's write lock from reading the card to saving it, so no other
    // writer's change lands in between and is saved over. A lock that can't be had within its
    // wait (a hung writer) does not stop the user's change. An action run from inside another
    // (a language switch that follows Reset All) is already covered by the outer one, and so is
    // one run inside a longer action of the model's owner that holds a CardLock of its own (the
    // firmware page's, from the image's first byte to its version record).
    struct CardLock {
        explicit CardLock(const SettingsModel& model);
        ~CardLock();
        CardLock(const CardLock&) = delete;
        CardLock& operator=(const CardLock&) = delete;
        // Whether the camera's lock is held by this lock or an outer one; why not, when not.
        bool Held() const;
        std::string Error() const;
        const SettingsModel& model;
        std::optional<platform::CameraWriteLock> lock;
    };

signals:
    void photoChanged();
    void videoChanged();
    void generalChanged();

private:
    mutable int cardLocks = 0;

    template <typename Model> static auto& MemberOf(Model& model, Setting setting);
    // Record (group,item) as held, or the default a missing record gets.
    RecordValues HeldValues(RecordId record) const;
    void ReadPhoto();
    void ReadVideo();
    // Reads record (1,3): its general fields always, its clock when a time value can hold it.
    void ReadGeneral();
    void WritePhoto();
    void WriteVideo();
    void WriteGeneral();
    // The store put the card's lines back after a save the card refused.
    void ShowCardAgain();

    std::shared_ptr<ActionConfigFile> store;
    PhotoSettings photo;
    VideoSettings video;
    GeneralSettings general;
    std::optional<platform::TimeValue> clock;
};
