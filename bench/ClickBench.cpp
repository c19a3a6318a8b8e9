// companion-click DRIVE CLICKS: starts the whole program on DRIVE, then clicks PAL and NTSC of
// the general page in turn. After each click it writes the bytes the click left in
// "ActionConfig" once more the plainest way (open, write, fsync, close): the floor of a click.
// Prints "click <ns>" and "floor <ns>" per click, then ends at once.

#include "app/CVORN_UIApp.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/MessageBoxes.h"
#include "resources/dialogs/GeneralPage.h"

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

void WriteAndFlush(const std::string& bytes) {
    const int fd = ::open("ActionConfig", O_WRONLY | O_TRUNC);
    if (fd < 0)
        return;
    static_cast<void>(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
}

platform::Dialog* GeneralPageWindow() {
    for (platform::Dialog* window : platform::Dialog::All())
        if (window->TemplateNumber() == GeneralPage::Number && window->IsCreated())
            return window;
    return nullptr;
}

void ClickInTurn(int clicks) {
    platform::Dialog* generalPage = GeneralPageWindow();
    if (!generalPage) {
        std::fprintf(stderr, "the general page did not start\n");
        std::_Exit(1);
    }
    for (int i = 0; i < clicks; ++i) {
        auto* button = qobject_cast<QAbstractButton*>(
            generalPage->GetDlgItem(i % 2 == 0 ? GeneralPage::Pal : GeneralPage::Ntsc));
        const auto clickStart = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        const auto clickTime = Clock::now() - clickStart;

        const std::string bytes = ReadConfig();
        const auto floorStart = Clock::now();
        WriteAndFlush(bytes);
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
    platform::installFontSubstitutes();
    platform::installWindowMessageBoxes();
    QTimer::singleShot(0, [clicks] { ClickInTurn(clicks); });
    CVORN_UIApp app;
    app.InitInstance();
    return 0;
}
