/*
 * Shows a running transfer as one terminal line that is rewritten in place. Each report goes to
 * Update, which drops those that come too soon after the last one shown and has Text build the
 * line from the byte counts and the time since construction. The length of the line last shown is
 * what lets Update wipe leftovers and tells Finish whether there is a line to end.
 */
#include "cli/FirmwareProgress.h"

#include "firmware/ByteSize.h"

#include <ostream>

namespace {

constexpr std::chrono::milliseconds shownEvery{200};

std::string TimeLeft(std::uint64_t seconds) {
    const auto two = [](std::uint64_t number) {
        return (number < 10 ? "0" : "") + std::to_string(number);
    };
    // 3725 seconds give "1:02:05"; below an hour the hours are left out, so 65 seconds give
    // "1:05".
    if (seconds >= 3600)
        return std::to_string(seconds / 3600) + ":" + two(seconds / 60 % 60) + ":" +
               two(seconds % 60);
    return std::to_string(seconds / 60) + ":" + two(seconds % 60);
}

} // namespace

// lastShown starts one interval in the past so that the first report is shown at once. It is
// computed from `start`, which must stay declared before it.
ProgressLine::ProgressLine(std::ostream& out, bool terminal, std::string what)
    : out(out), terminal(terminal), what(std::move(what)), start(std::chrono::steady_clock::now()),
      lastShown(start - shownEvery) {}

std::string ProgressLine::Text(const std::string& what, std::uint64_t transferred,
                               std::uint64_t total, std::chrono::milliseconds elapsed) {
    std::string text = what + " ";
    if (total > 0 && transferred <= total)
        text += std::to_string(transferred * 100 / total) + "% ";
    text += FormatByteSize(transferred);
    if (total > 0)
        text += "/" + FormatByteSize(total);
    const auto milliseconds = static_cast<std::uint64_t>(elapsed.count());
    // Too early for a meaningful speed; this also keeps zero out of the divisions by
    // `milliseconds` below.
    if (milliseconds < 500 || transferred == 0)
        return text;
    // Bytes per second from the whole transfer so far: steadier than the last moment's.
    const std::uint64_t speed =
        transferred / milliseconds * 1000 + transferred % milliseconds * 1000 / milliseconds;
    text += "  " + FormatByteSize(speed) + "/s";
    // Rounded up, so that 1000 bytes left at 300 a second show 4 seconds and not 3.
    if (total > transferred && speed > 0)
        text += "  " + TimeLeft((total - transferred + speed - 1) / speed) + " left";
    return text;
}

void ProgressLine::Update(std::uint64_t transferred, std::uint64_t total) {
    if (!terminal)
        return;
    const auto now = std::chrono::steady_clock::now();
    // The report that completes the transfer skips the wait, or the line could stay below 100%.
    if (now - lastShown < shownEvery && !(total > 0 && transferred == total))
        return;
    lastShown = now;
    const std::string text =
        Text(what, transferred, total,
             std::chrono::duration_cast<std::chrono::milliseconds>(now - start));
    // Spaces wipe what a longer line before left.
    const std::size_t wipe = shownLength > text.size() ? shownLength - text.size() : 0;
    out << "\r" << text << std::string(wipe, ' ') << std::flush;
    shownLength = text.size();
}

void ProgressLine::Finish() {
    if (shownLength > 0)
        out << "\n" << std::flush;
    shownLength = 0;
}
