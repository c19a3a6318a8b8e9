// SPDX-License-Identifier: GPL-3.0-or-later
// companion-click DRIVE CLICKS: starts the whole program on DRIVE, then clicks PAL and NTSC of
// the general page in turn. After each click it writes the bytes the click left in
// "ActionConfig" once more by the plainest durable replace (write a new file, flush it, rename it
// over, flush the folder): the floor of a click, the same work a save must do.
// Prints "click <ns>" and "floor <ns>" per click, then ends at once.

#include "app/CompanionApp.h"
#include "app/MessageBoxes.h"
#include "platform/FileCalls.h"
#include "platform/desktop/Fonts.h"
#include "platform/forms/Form.h"
#include "resources/dialogs/GeneralPageTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

long long Nanoseconds(Clock::duration span) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(span).count();
}

std::string ReadConfig() {
    std::ifstream in("ActionConfig", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Flushes go through the file-call seam, so that a delay injected there slows both sides.
void DurablyReplace(const std::string& bytes) {
    const int fd = ::open(".ActionConfig.bench", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    // A floor that wrote less than the program does would flatter the ratio: it stops instead.
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        ::close(fd);
        return;
    }
    platform::CurrentFileCalls().fsync(fd);
    ::close(fd);
    ::rename(".ActionConfig.bench", "ActionConfig");
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY);
    platform::CurrentFileCalls().fsync(folder);
    ::close(folder);
}

platform::Form* GeneralPageWindow() {
    for (platform::Form* page : platform::Form::Live())
        if (page->Table().number == dialogs::GeneralPage::Number)
            return page;
    return nullptr;
}

void ClickInTurn(int clicks) {
    platform::Form* generalPage = GeneralPageWindow();
    if (!generalPage) {
        std::fprintf(stderr, "the general page did not start\n");
        std::_Exit(1);
    }
    for (int i = 0; i < clicks; ++i) {
        auto* button = qobject_cast<QAbstractButton*>(generalPage->ControlNumbered(
            i % 2 == 0 ? dialogs::GeneralPage::Pal : dialogs::GeneralPage::Ntsc));
        const auto clickStart = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        const auto clickTime = Clock::now() - clickStart;

        const std::string bytes = ReadConfig();
        const auto floorStart = Clock::now();
        DurablyReplace(bytes);
        const auto floorTime = Clock::now() - floorStart;
        std::printf("click %lld\nfloor %lld\n", Nanoseconds(clickTime), Nanoseconds(floorTime));
    }
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || ::chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: %s DRIVE CLICKS\n", argv[0]);
        return 2;
    }
    const int clicks = std::atoi(argv[2]);
    QApplication application(argc, argv);
    platform::InstallFontSubstitutes();
    platform::InstallWindowMessageBoxes();
    QTimer::singleShot(0, [clicks] { ClickInTurn(clicks); });
    CompanionApp app;
    app.InitInstance();
    return 0;
}
