// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/FirmwareProblem.h"

namespace {

// Sorts a transfer's outcome into a firmware failure and words any such failure in two ways, as an
// English sentence part and as a language file key. The page stores what ProblemOfTransfer returns
// and later looks up the key, adding the detail on a line of its own, while ProblemSentence joins
// the detail after a colon. No state is kept between calls. The two wording switches have no
// default and name each failure, so a new failure needs a case in both.
std::string WithDetail(std::string sentence, const std::string& detail) {
    return detail.empty() ? sentence : sentence + ": " + detail;
}

} // namespace

FirmwareProblem ProblemOfTransfer(const TransferReport& report, const std::string& what) {
    // The detail names what was being fetched first: "the firmware image" with a report of "timed
    // out" gives "the firmware image: timed out", and an empty report leaves no dangling colon.
    const std::string detail = report.detail.empty() ? what : what + ": " + report.detail;
    switch (report.problem) {
    case TransferProblem::Stopped:
        // A stop carries no particulars, so ShowFailure adds no detail line for it.
        return {FirmwareFailure::Stopped, {}};
    case TransferProblem::Certificate:
        return {FirmwareFailure::Certificate, detail};
    case TransferProblem::InsecureRedirect:
        return {FirmwareFailure::InsecureRedirect, detail};
    case TransferProblem::ServerStatus:
        return {FirmwareFailure::ServerError, detail};
    case TransferProblem::TooLarge:
        // The size and room failures name just the thing fetched and drop the report's own words.
        // ProblemSentence then gives "larger than any firmware image: the update list".
        return {FirmwareFailure::TooLarge, what};
    case TransferProblem::TooSlow:
        return {FirmwareFailure::TooSlow, detail};
    case TransferProblem::NoRoom:
        return {FirmwareFailure::NoRoom, what};
    case TransferProblem::WriteFailed:
        return {FirmwareFailure::WriteFailed, detail};
    default:
        // Any transfer problem not named above, one added later included, counts as an unreachable
        // server.
        return {FirmwareFailure::Unreachable, detail};
    }
}

std::string ProblemSentence(const FirmwareProblem& problem) {
    switch (problem.failure) {
    case FirmwareFailure::Stopped:
        return "stopped";
    case FirmwareFailure::Unreachable:
        return WithDetail("the server could not be reached", problem.detail);
    case FirmwareFailure::Certificate:
        return WithDetail("the server's certificate does not verify", problem.detail);
    case FirmwareFailure::InsecureRedirect:
        return WithDetail("the server redirected from https to an address that is not https",
                          problem.detail);
    case FirmwareFailure::ServerError:
        return WithDetail("the server answered with an error", problem.detail);
    case FirmwareFailure::Key:
        return WithDetail("the public key can't be used", problem.detail);
    case FirmwareFailure::Signature:
        return WithDetail("the update list's signature does not hold", problem.detail);
    case FirmwareFailure::Replayed:
        return WithDetail("the update list is not current", problem.detail);
    case FirmwareFailure::BadList:
        return WithDetail("the update list is not valid", problem.detail);
    case FirmwareFailure::TooLarge:
        return WithDetail("larger than any firmware image", problem.detail);
    case FirmwareFailure::TooSlow:
        return WithDetail("the download was too slow", problem.detail);
    case FirmwareFailure::Digest:
        return WithDetail("the image does not match the update list's digest", problem.detail);
    case FirmwareFailure::NoRoom:
        return WithDetail("not enough free space", problem.detail);
    case FirmwareFailure::WriteFailed:
        return WithDetail("could not be written", problem.detail);
    }
    // Reached just for a value outside the enumeration, since each named failure returns above;
    // the detail is then all there is to tell.
    return problem.detail;
}

const char* ProblemTextKey(FirmwareFailure failure) {
    switch (failure) {
    case FirmwareFailure::Stopped:
        return "MSG_DOWNLOAD_CANCELED";
    case FirmwareFailure::Certificate:
        return "MSG_FAILED_CERTIFICATE";
    case FirmwareFailure::InsecureRedirect:
        return "MSG_FAILED_INSECURE_REDIRECT";
    case FirmwareFailure::ServerError:
        return "MSG_FAILED_SERVER_ERROR";
    case FirmwareFailure::Key:
        return "MSG_FAILED_PUBLIC_KEY";
    case FirmwareFailure::Signature:
        return "MSG_FAILED_SIGNATURE";
    case FirmwareFailure::Replayed:
        return "MSG_FAILED_REPLAYED";
    case FirmwareFailure::BadList:
        return "MSG_FAILED_BAD_LIST";
    case FirmwareFailure::TooLarge:
        return "MSG_FAILED_TOO_LARGE";
    case FirmwareFailure::TooSlow:
        return "MSG_FAILED_TOO_SLOW";
    case FirmwareFailure::Digest:
        return "MSG_FAILED_DIGEST";
    case FirmwareFailure::NoRoom:
        return "MSG_FAILED_NO_ROOM";
    case FirmwareFailure::WriteFailed:
        return "MSG_FAILED_WRITE";
    case FirmwareFailure::Unreachable:
        // Leaves the switch for the shared return below, so a value outside the enumeration also
        // gets a real key and the caller never receives null.
        break;
    }
    return "MSG_FAILED_UNREACHABLE";
}
