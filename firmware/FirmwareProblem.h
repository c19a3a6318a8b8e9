// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "firmware/Transfer.h"

#include <string>

// Why getting firmware failed, named for the user: the window shows the text of its key, the
// command line its English sentence.
enum class FirmwareFailure {
    Stopped,
    Unreachable,
    Certificate,
    InsecureRedirect,
    ServerError,
    Key,
    Signature,
    Replayed, // a signed list older than one already taken, or past its age
    BadList,
    TooLarge,
    TooSlow,
    Digest,
    NoRoom,
    WriteFailed,
};

struct FirmwareProblem {
    FirmwareFailure failure;
    // The particulars, in English: the library's words, the file, the key id.
    std::string detail;
};

// The problem of a failed transfer of `what` ("the update list", "the firmware image").
FirmwareProblem ProblemOfTransfer(const TransferReport& report, const std::string& what);

// One English sentence part naming the reason and its particulars, for an error line.
std::string ProblemSentence(const FirmwareProblem& problem);

// The language file key of the reason, for the window.
const char* ProblemTextKey(FirmwareFailure failure);
