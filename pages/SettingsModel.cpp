// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SettingsModel.h"

#include "config/ActionConfigFile.h"
#include "config/ConfigRecord.h"
#include "config/RecordKey.h"
#include "config/RecordOperations.h"
#include "i18n/LanguageNumbers.h"

RecordValues SettingsModel::HeldValues(RecordId record) const {
    // What FindRecord would append for a missing record, without appending it.
    RecordValues values = DefaultRecord(record);
    if (const std::string* line = FindHeldRecord(*store, record.group, record.item))
        ParseRecord(*line, values);
    return values;
}

SettingsModel::SettingsModel(std::shared_ptr<ActionConfigFile> fileStore)
    : store(std::move(fileStore)) {
    // A change the card refused is taken back on every page.
    store->SetReloadHandler([this] { ShowCardAgain(); });
}

SettingsModel::~SettingsModel() {
    store->SetReloadHandler({});
}

SettingsModel::CardLock::CardLock(const SettingsModel& owner) : model(owner) {
    if (model.cardLocks++ == 0)
        lock.emplace(std::filesystem::absolute(model.store->File()).parent_path());
}

SettingsModel::CardLock::~CardLock() {
    --model.cardLocks;
}

bool SettingsModel::CardLock::Held() const {
    return !lock || lock->Held();
}

std::string SettingsModel::CardLock::Error() const {
    return lock ? lock->Error() : std::string();
}

void SettingsModel::Read() {
    ReadPhoto();
    ReadVideo();
    ReadGeneral();
}

void SettingsModel::Load() {
    const CardLock lock(*this);
    Read();
    store->SaveOnceAfter([this] {
        // Time Lapse needs an interval; none reads as 5 seconds.
        if (photo.interval == 0)
            photo.interval = 1;
        WritePhoto();
        WriteVideo();
        // A clock no time value can hold stays as it is, and so do the general fields around it.
        if (clock)
            WriteGeneral();
        store->FindRecord(versionRecord.group, versionRecord.item);
    });
}

void SettingsModel::ReadPhoto() {
    const RecordValues values = HeldValues(photoRecord);
    photo = {values[2], values[3], values[4]};
}

void SettingsModel::ReadVideo() {
    const RecordValues values = HeldValues(videoRecord);
    video = {values[2], values[3]};
}

void SettingsModel::ReadGeneral() {
    const RecordValues values = HeldValues(generalRecord);
    general = GeneralSettingsOf(values);
    try {
        clock = ClockOf(values);
    } catch (const platform::TimeConversionError&) {
        clock.reset();
    }
}

void SettingsModel::WritePhoto() {
    FormatRecord({photoRecord.group, photoRecord.item, photo.resolution, photo.mode, photo.interval,
                  0, 0, 0, 0, 0, 0, 0, 0, 0},
                 store->FindRecord(photoRecord.group, photoRecord.item));
    store->Save();
}

void SettingsModel::WriteVideo() {
    FormatRecord(
        {videoRecord.group, videoRecord.item, video.fullHd, video.hd, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        store->FindRecord(videoRecord.group, videoRecord.item));
    store->Save();
}

void SettingsModel::WriteGeneral() {
    WriteClockRecord(general, *store);
}

platform::TimeValue SettingsModel::Clock() const {
    if (!clock)
        throw platform::TimeConversionError("clock outside the convertible range");
    return *clock;
}

void SettingsModel::NoticeCardChange() {
    if (!store->TakeCardChanges())
        return;
    Read();
    emit photoChanged();
    emit videoChanged();
    emit generalChanged();
}

int SettingsModel::LanguageIndex() const {
    if (!clock)
        return -1;
    const int number = general.languageNumber;
    const int languages = static_cast<int>(LanguageNumbers.size());
    return number >= 1 && number <= languages ? number - 1 : -1;
}

template <typename Model> auto& SettingsModel::MemberOf(Model& model, Setting setting) {
    switch (setting) {
    case Setting::PhotoResolution:
        return model.photo.resolution;
    case Setting::PhotoMode:
        return model.photo.mode;
    case Setting::PhotoInterval:
        return model.photo.interval;
    case Setting::FullHdResolution:
        return model.video.fullHd;
    case Setting::HdResolution:
        return model.video.hd;
    case Setting::TvType:
        return model.general.tvType;
    case Setting::Frequency:
        return model.general.frequency;
    case Setting::AutoPowerOff:
        return model.general.autoPowerOff;
    case Setting::AutoRotation:
        break;
    }
    return model.general.autoRotation;
}

int SettingsModel::Value(Setting setting) const {
    return MemberOf(*this, setting);
}

void SettingsModel::Choose(Setting setting, int value) {
    const CardLock lock(*this);
    NoticeCardChange();
    int& member = MemberOf(*this, setting);
    // The interval list writes what it shows even when it is held already: after Reset All the
    // card keeps no interval until the photo record's next write.
    if (member == value && setting != Setting::PhotoInterval)
        return;
    member = value;
    switch (setting) {
    case Setting::PhotoResolution:
    case Setting::PhotoMode:
    case Setting::PhotoInterval:
        WritePhoto();
        emit photoChanged();
        return;
    case Setting::FullHdResolution:
    case Setting::HdResolution:
        WriteVideo();
        emit videoChanged();
        return;
    default:
        WriteGeneral();
        emit generalChanged();
    }
}

void SettingsModel::StoreLanguageNumber(int number,
                                        std::span<const platform::FileToWrite> alongside) {
    const CardLock lock(*this);
    NoticeCardChange();
    general.languageNumber = number;
    store->SaveOnceAfter([this] { WriteGeneral(); }, alongside);
    emit generalChanged();
}

void SettingsModel::WriteClock(platform::TimeValue time, platform::TimeValue date) {
    const CardLock lock(*this);
    NoticeCardChange();
    WriteClockFromTimes(general, *store, time, date);
    ReadGeneral();
    emit generalChanged();
}

platform::FileResult SettingsModel::ResetAll(std::span<const platform::FileToWrite> alongside) {
    const CardLock lock(*this);
    NoticeCardChange();
    const platform::FileResult result =
        store->SaveOnceAfter([this] { ResetAllRecords(*store); }, alongside);
    if (!result)
        return result;
    ReadPhoto();
    // Shown as 5 seconds; written with the photo record's next change.
    photo.interval = 1;
    ReadVideo();
    ReadGeneral();
    emit photoChanged();
    emit videoChanged();
    emit generalChanged();
    return result;
}

platform::FileResult SettingsModel::RequestFormat() {
    const CardLock lock(*this);
    NoticeCardChange();
    return store->SaveOnceAfter([this] { WriteFormatRecord(*store); });
}

VersionTexts SettingsModel::FirmwareVersion() const {
    if (const std::string* line = FindHeldRecord(*store, versionRecord.group, versionRecord.item))
        return VersionTextsOf(*line);
    std::string missing;
    FormatRecord(DefaultRecord(versionRecord), missing);
    return VersionTextsOf(missing);
}

platform::FileResult SettingsModel::WriteFirmwareVersion(const VersionTexts& installed) {
    const CardLock lock(*this);
    NoticeCardChange();
    return store->SaveOnceAfter([this, &installed] { WriteVersionStrings(installed, *store); });
}

void SettingsModel::ShowCardAgain() {
    ReadPhoto();
    ReadVideo();
    ReadGeneral();
    emit photoChanged();
    emit videoChanged();
    emit generalChanged();
}
