// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/firmware/FirmwareTestSupport.h"

#include "firmware/DownloadWorker.h"
#include "i18n/LanguageFiles.h"
#include "i18n/ProgramTexts.h"
#include "platform/TextEncoding.h"

#include <QTimer>

namespace firmwaretest {

LanguageDrive::LanguageDrive() {
    InitLanguage(drive.Path(), "English");
}

void LanguageDrive::UseLanguage(const std::string& stringLines) {
    const std::string text = "[Setting]\r\nLanguage=Testish\r\n[String]\r\n" + stringLines;
    // Language files are written as UTF-16 little-endian behind the byte order mark FF FE, while
    // the tests give their lines in UTF-8. The file has to exist before the language is chosen
    // below.
    drive.Write("Language/Multi_Testish.ini",
                "\xFF\xFE" + platform::EncodeUtf16Le(platform::Utf8ToUtf16(text)));
    InitLanguage(drive.Path(), "Testish");
}

void RecordingOwner::ShowProgress(const std::string& progressText) {
    // Progress can arrive on another thread while the test reads the texts, so both vectors are
    // touched only under the mutex.
    std::lock_guard lock(mutex);
    texts.push_back(progressText);
    threads.push_back(std::this_thread::get_id());
}

std::vector<std::string> RecordingOwner::Texts() const {
    std::lock_guard lock(mutex);
    return texts;
}

bool RecordingOwner::AllFromOtherThreads() const {
    std::lock_guard lock(mutex);
    // Compares with the calling thread, so this must be called from the test's own thread. With no
    // texts recorded the answer is true.
    for (const std::thread::id id : threads)
        if (id == std::this_thread::get_id())
            return false;
    return true;
}

WhenReady::WhenReady(std::function<bool()> ready, std::function<void()> action)
    : timer(new QTimer) {
    QObject::connect(timer, &QTimer::timeout, [this, ready, action] {
        if (ran || !ready())
            return;
        // Set before the action, which may run an event loop of its own: a further timeout in
        // there must not start the action again.
        ran = true;
        timer->stop();
        action();
    });
    timer->start(5);
}

WhenReady::~WhenReady() {
    // Deleting the timer also drops its connection, so the lambda can't run with a dangling
    // `this`.
    delete timer;
}

FreeSpace::FreeSpace(std::uint64_t bytes) {
    SetFreeSpaceProbe([bytes](const std::filesystem::path&) { return bytes; });
}

FreeSpace::~FreeSpace() {
    // The probe is shared by all transfers, so these objects don't nest: the first one destroyed
    // ends the override for the other too.
    SetFreeSpaceProbe({});
}

std::string UpdateList(const std::string& version, const std::string& fileName,
                       const std::string& digest, const std::vector<std::string>& notes) {
    std::string list = version + "\r\n" + fileName + "\r\n" + digest + "\r\n";
    for (const std::string& line : notes)
        list += line + "\r\n";
    return list;
}

} // namespace firmwaretest
