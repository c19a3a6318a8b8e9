// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

#include <string>
#include <vector>

// The release-notes box of the firmware page: its text and where it goes. The box grows with
// the notes up to 510 x 250 pixels and stays centred on the same point; the download button sits
// 20 pixels below it.

// The line of equal signs above and below the notes.
inline constexpr const char* notesSeparator = "=====================================";

// The box's text (UTF-8): separator, `detectedMessage` and every notes line (8-bit text), each
// followed by CR LF, then the separator again without a line end.
std::string NotesText(const std::vector<std::string>& notes, const std::string& detectedMessage);

// The length of the longest notes line in characters, at least the separator's 37.
int WidestNotesLine(const std::vector<std::string>& notes);

// The box in page pixels for the widest line and the number of notes lines.
QRect NotesBoxPlace(int widest, int notesLines);

// The top-left corner of a download button of `buttonWidth` pixels under the notes box.
QPoint DownloadButtonPlace(const QRect& notesBox, int buttonWidth);
