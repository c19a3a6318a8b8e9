// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/TransferProgress.h"

#include "firmware/ByteSize.h"
#include "i18n/TextLookup.h"

#include <QString>

namespace {

// The longest progress text, in UTF-16 units, as the status box's text buffer holds it.
constexpr qsizetype longestProgressText = 255;

std::string CutToLongest(const std::string& text) {
    QString units = QString::fromStdString(text);
    if (units.size() <= longestProgressText)
        return text;
    units.truncate(longestProgressText);
    if (units.back().isHighSurrogate())
        units.chop(1);
    return units.toStdString();
}

} // namespace

bool TransferProgress::OnProgress(std::uint64_t transferred, std::uint64_t total) {
    if (owner->cancelRequested.load() != 0)
        return false;
    // The language file lies on the camera drive, which may go away at any moment; a report
    // whose text can't be read (the lookup gives its default) is left out and the transfer goes on.
    const std::string downloaded = LoadText("MSG_DOWNLOADED");
    if (downloaded == "Not found")
        return true;
    // The language text is taken as it is: only the suffix is formatted, so a percent sign in a
    // translation stays a percent sign.
    if (total == 0) {
        progressText =
            CutToLongest(downloaded + " " + FormatByteSize(transferred) + " (total size unknown)");
        return true;
    }
    progressText =
        CutToLongest(downloaded + " " + FormatByteSize(transferred) + "/" + FormatByteSize(total));
    // Reports come far more often than the shown sizes change; the page only needs the changes.
    if (progressText != lastShown) {
        lastShown = progressText;
        owner->ShowProgress(progressText);
    }
    return true;
}
