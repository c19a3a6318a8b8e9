// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WindowSystemStart.h"

#include "platform/StandardError.h"

#include <QString>

#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// Builds the QApplication under a temporary message handler, so that a failed start ends in one
// line on standard error and status 1. HoldOrEnd queues the non-fatal messages here. Once
// construction has succeeded, StartWindowSystem puts the previous handler back and replays the
// queue through it in order.
std::vector<std::pair<QtMsgType, QString>> heldMessages;

void HoldOrEnd(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, message);
        return;
    }
    const bool noDisplayNamed = qEnvironmentVariableIsEmpty("DISPLAY") &&
                                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                                qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    platform::SayOnStandardError(
        noDisplayNamed ? "action-companion: no display to show the window on (DISPLAY and "
                         "WAYLAND_DISPLAY are unset); start it in a desktop session\n"
                       : "action-companion: the window system could not be started; check "
                         "DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM\n");
    // Qt is half started here: nothing of ours is open, and its clean-up must not run.
    ::_exit(1);
}

} // namespace

std::unique_ptr<QApplication> StartWindowSystem(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(HoldOrEnd);
    auto application = std::make_unique<QApplication>(argc, argv);
    // The previous handler must be back before the replay: with HoldOrEnd still installed, the
    // replayed messages would land in heldMessages again instead of being passed on.
    qInstallMessageHandler(previous);
    const QMessageLogContext context;
    for (const auto& [type, message] : std::exchange(heldMessages, {}))
        qt_message_output(type, context, message);
    return application;
}
