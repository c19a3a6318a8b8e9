// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SettingsModel.h"

#include "config/ActionConfigFile.h"
#include "config/GeneralRecord.h"
#include "config/SaveFailureText.h"
#include "config/SettingCatalogue.h"
#include "config/SettingRecords.h"
#include "i18n/LanguageNumbers.h"
#include "platform/MessageBox.h"

namespace {

// Said in English in every language: no language file has the words yet.
constexpr const char* busyText =
    "Another program kept the camera's settings busy. The change was not saved on the camera.";

} // namespace

// Sends no signal and writes nothing: the pages connect later and get their first values from Load
// or Read. The handler captures this model, so the destructor has to take it back.
SettingsModel::SettingsModel(std::shared_ptr<ActionConfigFile> fileStore,
                             std::filesystem::path folder)
    : store(std::move(fileStore)), cameraFolder(std::move(folder)) {
    // A change the card refused is taken back on every page.
    store->SetReloadHandler([this] { ShowCardAgain(); });
}

SettingsModel::~SettingsModel() {
    // The store is shared and can outlive the model; a handler left in it would then call a
    // destroyed object.
    store->SetReloadHandler({});
}

SettingsModel::ShownRecords SettingsModel::HeldRecords() const {
    // The order is fixed: ShowChangesSince reads index 0 as photo, 1 as video and 2 as general.
    return {HeldRecordValues(*store, photoRecord), HeldRecordValues(*store, videoRecord),
            HeldRecordValues(*store, generalRecord)};
}

void SettingsModel::ShowChangesSince(const ShownRecords& before) {
    const ShownRecords now = HeldRecords();
    if (now[0] != before[0])
        emit PhotoChanged();
    if (now[1] != before[1])
        emit VideoChanged();
    if (now[2] != before[2])
        emit GeneralChanged();
}

void SettingsModel::Read() {
    ShowCardAgain();
}

void SettingsModel::Load() {
    // The store has just read the card: a tidy that changes nothing reads it no second time.
    store->TrustLoadForNextLook();
    Update(TidyRecords);
    // Update signals only the records that differ, so a tidy that changed nothing would leave the
    // pages untold. This tells all three in any case.
    ShowCardAgain();
}

platform::FileResult
SettingsModel::Update(const std::function<void(ActionConfigFile& store)>& change,
                      std::span<const platform::FileToWrite> alongside,
                      const platform::CameraWriteLock* held) {
    // Copied before the update, because the store's held records change in place and the
    // comparison below needs the old values.
    const ShownRecords before = HeldRecords();
    const UpdateResult result = held ? UpdateActionConfig(*held, *store, change, alongside)
                                     : UpdateActionConfig(*store, change, alongside);
    // A card that can't be read is the connection watch's news; a refused save is told once per
    // kind, after the pages show the card's values again.
    if (result.outcome == UpdateOutcome::Busy)
        platform::ShowMessageBox(busyText, platform::applicationName);
    if (const platform::FileFailure failure = store->TakeFailureToTell();
        failure != platform::FileFailure::None)
        platform::ShowMessageBox(SaveFailureText(failure), platform::applicationName);
    ShowChangesSince(before);
    // Neither outcome has a save to report, so both become a failure that callers testing only the
    // result, such as the reset question, can see.
    if (result.outcome == UpdateOutcome::Busy || result.outcome == UpdateOutcome::Unreadable)
        return {platform::FileFailure::Disconnected, 0};
    return result.save;
}

int SettingsModel::Value(std::string_view key) const {
    const SettingKey* setting = FindAnySettingKey(key);
    // A caller can't tell an unknown key from a held 0 by the result, since 0 is also a real
    // value, as for the language after Reset All.
    return setting ? HeldSettingNumber(*store, *setting) : 0;
}

platform::TimeValue SettingsModel::Clock() const {
    return ClockOf(HeldRecordValues(*store, generalRecord));
}

bool SettingsModel::HasClock() const {
    try {
        // Run only for its exception. Any error other than TimeConversionError passes on to the
        // caller.
        Clock();
        return true;
    } catch (const platform::TimeConversionError&) {
        return false;
    }
}

void SettingsModel::NoticeCardChange() {
    // Must come before TakeCardChanges, which brings the other program's values into the store;
    // taken later, both sides would be equal and no page would be told.
    const ShownRecords before = HeldRecords();
    if (!store->TakeCardChanges())
        return;
    ShowChangesSince(before);
    // Sent even when none of the three compared records differs, for instance when only the
    // version record changed.
    emit ChangedElsewhere();
}

int SettingsModel::LanguageIndex() const {
    if (!HasClock())
        return -1;
    const int number = Value(LanguageKey);
    const int languages = static_cast<int>(LanguageNumbers.size());
    // Card numbers start at 1 and list places at 0: 1 gives 0, 9 gives 8, while 0 and 10 give -1.
    return number >= 1 && number <= languages ? number - 1 : -1;
}

void SettingsModel::Choose(std::string_view key, int value) {
    // An unknown key does nothing. The result is dropped here because Update itself tells the user
    // of a failed save.
    if (const SettingKey* setting = FindAnySettingKey(key))
        Update([setting, value](ActionConfigFile& card) { WriteSetting(card, *setting, value); });
}

void SettingsModel::StoreLanguageNumber(int number,
                                        std::span<const platform::FileToWrite> alongside) {
    // Relies on the catalogue having LanguageKey, as the pointer is used without a test.
    const SettingKey& language = *FindAnySettingKey(LanguageKey);
    Update([&language, number](ActionConfigFile& card) { WriteSetting(card, language, number); },
           alongside);
}

void SettingsModel::WriteClock(platform::TimeValue time, platform::TimeValue date) {
    Update([time, date](ActionConfigFile& card) { SetClock(card, time, date); });
}

platform::FileResult SettingsModel::ResetAll(std::span<const platform::FileToWrite> alongside) {
    return Update(ResetAllRecords, alongside);
}

platform::FileResult SettingsModel::RequestFormat() {
    return Update(WriteFormatRecord);
}

VersionTexts SettingsModel::FirmwareVersion() const {
    return VersionTextsOf(HeldVersionRecord(*store));
}

platform::FileResult SettingsModel::WriteFirmwareVersion(const VersionTexts& installed) {
    return Update([&installed](ActionConfigFile& card) { WriteVersionStrings(installed, card); });
}

platform::FileResult SettingsModel::WriteFirmwareVersion(const VersionTexts& installed,
                                                         const platform::CameraWriteLock& held) {
    // The empty span means no further files; `held` makes Update work under the caller's lock.
    return Update([&installed](ActionConfigFile& card) { WriteVersionStrings(installed, card); },
                  {}, &held);
}

void SettingsModel::ShowCardAgain() {
    // Signals without comparing, unlike ShowChangesSince: after a refused save a list may still
    // show the user's pick although the held value is the old one again.
    emit PhotoChanged();
    emit VideoChanged();
    emit GeneralChanged();
}
