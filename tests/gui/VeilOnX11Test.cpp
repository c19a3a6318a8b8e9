// SPDX-License-Identifier: GPL-3.0-or-later
// The veil on a plain X server without a compositor: what the display shows while the Reset All
// question is open is the main window's client area darkened translucently, the page showing
// through, and nothing darkened outside it.

#include "resources/dialogs/MainWindowTable.h"
#include "resources/dialogs/ResetQuestionTable.h"
#include "tests/gui/DriverSession.h"

#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An Xvfb server of this test's own, on the first free display number from 40 on.
class XvfbDisplay {
public:
    XvfbDisplay() {
        for (int number = 40 + ::getpid() % 50; number < 140 && server < 0; ++number) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            if (std::filesystem::exists(socket) ||
                std::filesystem::exists("/tmp/.X" + std::to_string(number) + "-lock"))
                continue;
            name = ":" + std::to_string(number);
            server = ::fork();
            if (server == 0) {
                ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1024x768x24", "-br",
                         "-nolisten", "tcp", static_cast<char*>(nullptr));
                ::_exit(127);
            }
            for (int tries = 0; tries < 100 && !std::filesystem::exists(socket); ++tries)
                ::usleep(50'000);
            if (!std::filesystem::exists(socket))
                Stop();
        }
    }
    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool Running() const { return server > 0; }
    const std::string& Display() const { return name; }

private:
    void Stop() {
        if (server > 0) {
            ::kill(server, SIGTERM);
            ::waitpid(server, nullptr, 0);
        }
        server = -1;
    }

    pid_t server = -1;
    std::string name;
};

int Distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The veil's dark grey laid at 220 of 255 over `below`.
QRgb Veiled(QRgb below) {
    const auto mix = [](int under) { return (50 * 220 + under * 35 + 127) / 255; };
    return qRgb(mix(qRed(below)), mix(qGreen(below)), mix(qBlue(below)));
}

TEST(VeilOnX11, DarkensExactlyTheClientAreaAndLetsThePageShowThrough) {
    XvfbDisplay x11;
    ASSERT_TRUE(x11.Running()) << "Xvfb did not start";
    GuiDrive drive("typical.ActionConfig");
    DriverSession program(drive, x11.Display());
    ASSERT_EQ(program.Send("wait 300"), "ok");
    const QJsonArray rect = Window(program.State(), dialogs::MainWindow::Number)["rect"].toArray();
    ASSERT_EQ(rect.size(), 4);
    const QRect client(rect[0].toInt(), rect[1].toInt(), rect[2].toInt(), rect[3].toInt());

    const std::string before = (drive.Root() / "before.png").string();
    const std::string during = (drive.Root() / "during.png").string();
    ASSERT_EQ(program.Send("screenshot " + before), "ok");
    ASSERT_EQ(program.Act("click SettingsHost ResetAll"), "ok");
    ASSERT_EQ(program.Send("wait 300"), "ok");
    ASSERT_TRUE(Window(program.State(), dialogs::ResetQuestion::Number)["visible"].toBool());
    ASSERT_EQ(program.Send("screenshot " + during), "ok");
    const QImage page(QString::fromStdString(before));
    const QImage veiled(QString::fromStdString(during));
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(veiled.size(), page.size());

    // Inside: the edges and corners of the client area, away from the question in the middle.
    const QRect inner = client.adjusted(0, 0, -1, -1);
    for (const QPoint at :
         {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight(),
          QPoint(inner.left(), inner.center().y()), QPoint(inner.center().x(), inner.top() + 30)})
        EXPECT_LE(Distance(veiled.pixel(at), Veiled(page.pixel(at))), 3)
            << "at " << at.x() << "," << at.y();
    // Outside: one pixel beyond each edge, where the screen has one, is as it was.
    for (const QPoint at : {QPoint(client.right() + 1, client.center().y()),
                            QPoint(client.center().x(), client.bottom() + 1),
                            QPoint(client.left() - 1, client.center().y()),
                            QPoint(client.center().x(), client.top() - 1)})
        if (page.rect().contains(at)) {
            EXPECT_EQ(veiled.pixel(at), page.pixel(at)) << "at " << at.x() << "," << at.y();
        }
}

} // namespace
