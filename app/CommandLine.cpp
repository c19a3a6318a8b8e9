// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include "platform/StandardError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdlib>

#ifndef ACTION_COMPANION_VERSION
#error "the build sets ACTION_COMPANION_VERSION"
#endif

namespace {

// Turns the argument list into a CommandLine, or ends the process when the answer is only a text.
// Syntax errors are dealt with first, so an unknown option is refused even beside --help. Help and
// version come next, ahead of the DRIVE checks, so they work without a folder.
// SetApplicationIdentity has to run before ParseCommandLine, since the usage error and the version
// text print the name and version it sets.
constexpr int usageErrorStatus = 2;

// Does not return, so the code after a call can rely on the condition that was checked.
[[noreturn]] void FailUsage(const QCommandLineParser& parser, const QString& why) {
    platform::SayOnStandardError(QCoreApplication::applicationName().toStdString() + ": " +
                                 why.toStdString() + "\n\n" + parser.helpText().toStdString());
    std::exit(usageErrorStatus);
}

} // namespace

void SetApplicationIdentity() {
    QCoreApplication::setApplicationName(QStringLiteral("action-companion"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ACTION_COMPANION_VERSION));
    // Lets the desktop match the windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(
        QStringLiteral("io.github.actioncompanion.ActionCompanion"));
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments, CommandLineUse use) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        use == CommandLineUse::Program
            ? QStringLiteral("Shows and changes the settings of the action camera connected by "
                             "USB, sets its clock and its menu language.")
            : QStringLiteral("Runs Action Companion on the camera folder DRIVE and takes text "
                             "commands, one per line, from standard input."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption serverOption(
        QStringLiteral("firmware-server"),
        QStringLiteral("Ask this server (http or https, host and port) for firmware."),
        QStringLiteral("URL"));
    if (use == CommandLineUse::Driver) {
        parser.addOption(serverOption);
        parser.addPositionalArgument(QStringLiteral("DRIVE"),
                                     QStringLiteral("The camera's folder."));
    } else {
        parser.addPositionalArgument(
            QStringLiteral("DRIVE"),
            QStringLiteral("The camera's folder. Without it the camera is looked for among the "
                           "mounted drives."),
            QStringLiteral("[DRIVE]"));
    }

    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromLocal8Bit(argument.c_str());
    // parse() only reports failure, where process() would print and exit by itself; this keeps the
    // message and status 2 in FailUsage.
    if (!parser.parse(list))
        FailUsage(parser, parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    // Only the parser's own processing prints Qt's options too, which Qt's application object
    // lists: made for this alone, since every other answer needs none. It ends the process.
    if (parser.isSet(QStringLiteral("help-all"))) {
        // Qt takes a writable argv, so it gets pointers into copies, not into the caller's
        // constant strings. The copies must not change once the pointers are taken.
        std::vector<std::string> copies = arguments;
        std::vector<char*> pointers;
        for (std::string& argument : copies)
            pointers.push_back(argument.data());
        // QCoreApplication keeps a reference to this count, so it has to be a variable that
        // outlives the object.
        int count = static_cast<int>(pointers.size());
        const QCoreApplication listing(count, pointers.data());
        parser.process(list);
    }
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();

    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        FailUsage(parser, QStringLiteral("more than one DRIVE given"));
    if (use == CommandLineUse::Driver && positional.isEmpty())
        FailUsage(parser, QStringLiteral("no DRIVE given"));

    CommandLine options;
    // For the program a missing DRIVE leaves the folder unset; the driver has already been refused
    // above.
    if (!positional.isEmpty())
        options.drive = std::filesystem::path(positional.front().toLocal8Bit().toStdString());
    // The use is tested first because the option is registered with the parser for the driver
    // only.
    if (use == CommandLineUse::Driver && parser.isSet(serverOption))
        options.firmwareServer = parser.value(serverOption).toStdString();
    return options;
}
