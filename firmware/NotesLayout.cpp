// SPDX-License-Identifier: GPL-3.0-or-later
#include "firmware/NotesLayout.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace {
constexpr int characterWidth = 6;
constexpr int lineHeight = 13;
constexpr int widestBox = 510;
constexpr int highestBox = 250;
constexpr int boxAreaLeft = 25;
constexpr int boxAreaTop = 20;
constexpr int buttonAreaWidth = 555;
constexpr int buttonGap = 20;
} // namespace

std::string NotesText(const std::vector<std::string>& notes, const std::string& detectedMessage) {
    // Each notes line goes from Latin-1 to UTF-8 below: the byte E9 becomes C3 A9. The detected
    // message is added as it is and so must already be UTF-8.
    std::string text = std::string(notesSeparator) + "\r\n" + detectedMessage + "\r\n";
    for (const std::string& line : notes)
        text +=
            QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())).toStdString() +
            "\r\n";
    return text + notesSeparator;
}

// Counts bytes, which equals characters only in the 8-bit notes; lines already converted to UTF-8
// would measure too wide.
int WidestNotesLine(const std::vector<std::string>& notes) {
    int widest = static_cast<int>(std::strlen(notesSeparator));
    for (const std::string& line : notes)
        widest = std::max(widest, static_cast<int>(line.size()));
    return widest;
}

QRect NotesBoxPlace(int widest, int notesLines) {
    const int width = std::min(characterWidth * widest, widestBox);
    // The three extra lines are the two separators and the detected message: 10 notes lines give
    // 13 * 13 = 169 pixels.
    const int height = std::min(lineHeight * (notesLines + 3), highestBox);
    // Half the unused room goes on each side. A box of 222 x 169 lands at 25 + 144 = 169 and 20 +
    // 40 = 60.
    return {boxAreaLeft + (widestBox - width) / 2, boxAreaTop + (highestBox - height) / 2, width,
            height};
}

QPoint DownloadButtonPlace(const QRect& notesBox, int buttonWidth) {
    // Adds top and height because QRect::bottom() is one pixel less than their sum.
    return {(buttonAreaWidth - buttonWidth) / 2, notesBox.top() + notesBox.height() + buttonGap};
}
